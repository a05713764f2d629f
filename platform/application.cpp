/*
 * Stops exceptions at Qt's event delivery, shows them as a run-time error and ends the program.
 */
#include "platform/application.h"

#include "platform/errors.h"
#include "platform/msgbox.h"

#include <string>

namespace dorv::platform {

void EndOnUnhandledEventError(const std::exception &failure) {
  const RuntimeError e = AsRuntimeError(failure);
  try {
    MsgBox("Run-time error '" + std::to_string(e.Number()) + "':\n\n" + e.what());
    EndProgram();
  } catch (const ProgramEnded &) {
  }
}

bool Application::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception &e) {
    EndOnUnhandledEventError(e);
  }
  return false;
}

} // namespace dorv::platform
