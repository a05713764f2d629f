#pragma once
// The local player's moves as packets: the discard and the pass. Every move leaves from the own
// seat; a watching client sends none.

namespace dorv {

// Queues a move of the local player (command and its four words) with the own seat mask. Returns
// false, queueing nothing, in watch mode or when the send ring is full.
bool QueueMove(int command, int p0, int p1, int p2, int p3);

// The discard of `tile`: command 2 with the code in the fourth word, marked as a discard.
bool QueueDiscard(int tile);

// Answers the open offer with a pass, once: nothing when it was answered already (ClaimSent).
void PassOnce();

} // namespace dorv
