#pragma once
// State of the prop glue that the table window and the result code share.

#include <string>

namespace dorv {

// 1 a hand result is waiting for the prop scores, 2 shown, 0 shown after a deferred prop exit.
extern int ResultPhase;
// -1 while the prop component's exit waits for the hand result to be shown.
extern int PropExitDeferred;

// -1 while a drawn hand's board waits for the prop scores.
extern int DrawnHandPending;
// -1 once this hand's start put the treasure boxes away (each hand does it once).
extern int PropBoxesShown;
// -1 once the server announced prop scores: the hand result waits until the component has them.
extern int PropScorePending;

// -1 once a hand's result is complete and waits to be shown.
extern int ResultPending;
// -1 while the scheduler polls the prop component after its slots.
extern int PropPollEnabled;
// What the prop component adds to a hand's result, per relative seat: the bonus lines (pieces
// separated by "|", each ending in an 8-digit colour), the bonus coins, and the box texts.
extern std::string PropBonusText[4];
extern double PropBonusCoins[4];
extern std::string PropBoxData[2][4];
// Empties the three before the component is asked for a hand's scores.
void ErasePropResults();

void ResetPropState();

} // namespace dorv
