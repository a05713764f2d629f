#include "table/fatal.h"

#include "platform/errors.h"
#include "platform/msgbox.h"
#include "table/mainform.h"

#include <exception>
#include <string>

namespace dorv {

using namespace platform;

std::function<void()> RestoreLobbyHook;

void FatalExit() {
  // Restoring the lobby may itself end the program (no lobby window); a failure on the way must
  // not keep the program from ending.
  try {
    if (RestoreLobbyHook)
      RestoreLobbyHook();
  } catch (const std::exception &) {
  }
  platform::EndProgram();
}

void EndOnUnhandledError(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception &failure) {
    // The tick has switched the timer back on as it unwound; the box waits with events running, so
    // the scheduler stays stopped until the program ends, and the box is shown once.
    const RuntimeError e = AsRuntimeError(failure);
    Main().TimerBong.SetEnabled(false);
    MsgBox(std::string("运行时错误 '") + std::to_string(e.Number()) + "':\n\n" + e.what(), vbCritical);
    EndProgram();
  }
}

} // namespace dorv
