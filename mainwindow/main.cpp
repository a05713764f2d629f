// dorv: the table client. The lobby starts it with a launch line; everything else happens in the
// table window's events.

#include "link/scheduler.h"
#include "mainwindow/countdowns.h"
#include "mainwindow/proppolling.h"
#include "mainwindow/startup.h"
#include "mainwindow/windowevents.h"
#include "platform/app.h"
#include "platform/application.h"
#include "platform/termination.h"
#include "platform/webbrowser.h"
#include "play/commands.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "windows/propglue.h"
#include "windows/resultwindows.h"
#include "windows/secondary.h"

int main(int argc, char** argv) {
  // Before anything can start a child process that would inherit it.
  dorv::platform::TakePrivateLaunchLine();
  dorv::platform::PrepareWebEngine(argc, argv);
  dorv::platform::Application app(argc, argv);
  dorv::platform::EndProgramOnTerminationSignals();
  dorv::InstallTableWindowEvents();
  dorv::InstallPlayCommands();
  dorv::InstallLinkHooks();
  dorv::InstallDefaultSlotWorks();
  dorv::InstallResultWindows();
  dorv::InstallCountdownSlots();
  dorv::InstallSecondaryWindows();
  dorv::InstallPropGlue();
  dorv::MainForm& form = dorv::Main();
  form.OnLoad = dorv::MainForm_Load;
  form.Show();
  int result = app.exec();
  // Every window goes while the application object still stands (a window slot left to the
  // statics would outlive it).
  dorv::ResetSecondaryWindows();
  dorv::ResetMainForm();
  return result;
}
