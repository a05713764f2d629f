#include "windows/propstate.h"

namespace dorv {

int ResultPhase = 0;
int PropExitDeferred = 0;

void ResetPropState() {
  ResultPhase = 0;
  PropExitDeferred = 0;
}

} // namespace dorv
