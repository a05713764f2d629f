#pragma once
// What the start button does, which the ready countdown also does by itself at zero: the boards put
// away, then either the table left (when play here is over) or the player ready for the coming hand,
// once: the own ready mark, the table cleared once, the ready to the server and a requested random
// seat change.

namespace dorv {

// The start button's whole work. After the first ready of a coming hand it only puts the boards
// away, and a watcher is never ready.
void PressStartButton();

// ClearTable, InitWall and ResetHandState, unless the table was cleared for this hand already.
void ClearTableForNextHand();
// Queues the ready signal (command 16, word 3 = 1). A watching client sends nothing.
void QueueReady();
// When a seat change was requested and the server offers one: every seat's mask to 0 and the
// seat-change display; the request is used up.
void StartRequestedSeatChange();

} // namespace dorv
