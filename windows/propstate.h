#pragma once
// State of the prop glue that the table window and the result code share.

namespace dorv {

// 1 a hand result is waiting for the prop scores, 2 shown, 0 shown after a deferred prop exit.
extern int ResultPhase;
// -1 while the prop component's exit waits for the hand result to be shown.
extern int PropExitDeferred;

// -1 while a drawn hand's board waits for the prop scores.
extern int DrawnHandPending;
// -1 while the treasure boxes are shown.
extern int PropBoxesShown;
// -1 once the server announced prop scores: the hand result waits until the component has them.
extern int PropScorePending;

void ResetPropState();

} // namespace dorv
