#pragma once
// The program's application object. An error that no procedure handled and that reaches the event
// loop (from a timer, a control's event, a posted message) ends the program with the run-time
// error's message, as an unhandled error in an event does; Qt itself lets no exception pass
// through its event delivery.

#include <QApplication>

#include <exception>

namespace dorv::platform {

// Shows the run-time error that the exception stands for and ends the program.
void EndOnUnhandledEventError(const std::exception &e);

class Application : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace dorv::platform
