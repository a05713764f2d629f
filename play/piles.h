#pragma once
// The two piles beside each seat's hand: its laid-aside red dragons (StackOrder columns 0-3) and
// wild tiles (columns 4-7), four at most each.

namespace dorv {

inline constexpr int kPileRoom = 4;

// The left and right seats' piles put back into their stacking order against the hand: the left
// seat's first pictures lie under its hand and its later ones over it, the right seat's piles lie
// in front. Other seats have nothing to restack.
void RestackSidePiles(int seat);

} // namespace dorv
