/*
 * Holds the flags and per-seat results through which the prop component and the hand result wait
 * for each other, with one function that empties the results and one that resets everything.
 */
#include "table/propstate.h"

namespace dorv {

int ResultPhase = 0;
int PropExitDeferred = 0;
int DrawnHandPending = 0;
int PropBoxesShown = 0;
int ResultPending = 0;
int PropPollEnabled = 0;
std::string PropBonusText[4];
double PropBonusCoins[4];
std::string PropBoxData[2][4];

void ErasePropResults() {
  for (int s = 0; s < 4; ++s) {
    PropBonusText[s].clear();
    PropBonusCoins[s] = 0;
    // Here the seat is the second index.
    PropBoxData[0][s].clear();
    PropBoxData[1][s].clear();
  }
}
int PropScorePending = 0;

void ResetPropState() {
  ResultPhase = 0;
  PropExitDeferred = 0;
  DrawnHandPending = 0;
  PropBoxesShown = 0;
  ResultPending = 0;
  PropPollEnabled = 0;
  ErasePropResults();
  PropScorePending = 0;
}

} // namespace dorv
