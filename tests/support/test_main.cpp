// The main of every test binary: one application object, the program's own, offscreen unless a
// display is asked for.

#include "mainwindow/windowevents.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/webbrowser.h"
#include "play/commands.h"
#include "table/mainform.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Each test process gets its own runtime folder: windows and the instance lock of parallel test
  // runs must not meet. Child processes a test starts inherit it.
  QTemporaryDir runtime;
  if (runtime.isValid())
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  dorv::platform::PrepareWebEngine(argc, argv);
  dorv::platform::Application app(argc, argv);
  // What the program's main installs before its table window is created: the window's event
  // wiring and table play's handlers in the dispatcher's table.
  dorv::InstallTableWindowEvents();
  dorv::InstallPlayCommands();
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  // The table window's widgets must go while the application still exists.
  dorv::ResetMainForm();
  return result;
}
