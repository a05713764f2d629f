#pragma once
// What the start button and the ready countdown both do for the coming hand: clear the table once,
// tell the server the player is ready, and start a requested random seat change.

namespace dorv {

// ClearTable, InitWall and ResetHandState, unless the table was cleared for this hand already.
void ClearTableForNextHand();
// Queues the ready signal (command 16, word 3 = 1). A watching client sends nothing.
void QueueReady();
// When a seat change was requested and the server offers one: every seat's mask to 0 and the
// seat-change display; the request is used up.
void StartRequestedSeatChange();

} // namespace dorv
