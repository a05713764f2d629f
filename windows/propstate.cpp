/*
 * Defines the shared flags and one reset that returns them all to 0, their starting state.
 */
#include "windows/propstate.h"

namespace dorv {

int ResultPhase = 0;
int PropExitDeferred = 0;
int DrawnHandPending = 0;
int PropBoxesShown = 0;
int PropScorePending = 0;

void ResetPropState() {
  ResultPhase = 0;
  PropExitDeferred = 0;
  DrawnHandPending = 0;
  PropBoxesShown = 0;
  PropScorePending = 0;
}

} // namespace dorv
