#pragma once
// The local player's discard of one of its own concealed tiles: the one routine behind the tile
// click, the ready-hand time-out and the turn time-out discard.

namespace dorv {

// Whether the own hand holds the extra tile, so a discard is due: (ConcealedCount - 2) Mod 3 = 0.
bool OwnDiscardDue();

// Discards own concealed entry `entry`: queues the discard of its tile, shows the tile's small face
// and lays its picture in the table centre at river size, behind the other pictures, where it stays
// as the pending discard (LastDiscardImage, LastDiscarder 0) until the right-hand seat draws; the
// own ConcealedCount goes down by one. The entry itself is left as it is (see CloseUpOwnHand).
// Returns false and changes nothing when no discard is due, in watch mode, or when the discard
// cannot be queued: a tile never leaves the hand without its discard being sent.
// An entry outside the concealed part raises error 9.
bool DiscardOwnEntry(int entry);

// After DiscardOwnEntry(entry): the later concealed entries move up one place each, closing the
// gap at the hand's spacing, and the concealed part is sorted again (wild tiles first until the
// hand is opened).
void CloseUpOwnHand(int entry);

} // namespace dorv
