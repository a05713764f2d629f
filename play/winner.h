#pragma once
// The first win of a hand: who won, and the hand board's names marked (the winner in red, the
// others in green). A second win in the same hand changes nothing.

namespace dorv {

// Returns false when the hand already has its winner.
bool MarkWinner(int rel);

} // namespace dorv
