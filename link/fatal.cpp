#include "link/fatal.h"

#include "link/seams.h"
#include "platform/errors.h"

namespace dorv {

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

} // namespace dorv
