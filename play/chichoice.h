#pragma once
// The chi choice: which pairs of the local player's concealed tiles make a run with a discard,
// and what the chi button does with them.

#include "table/state.h"

#include <utility>
#include <vector>

namespace dorv {

// An option: two own hand entries, the lower first.
using ChiOption = std::pair<int, int>;

// Wild tiles standing at the front of the concealed part: the entries from FirstConcealed on that
// hold `wildTile`, up to the first that does not.
int CountLeadingWildTiles(const PlayerHandRecord &hand, int wildTile);

// The chi options for discard `tile` in the sorted concealed part of `hand`, whose first
// `wildCount` entries are wild tiles set before the others. The wild tile counts only at its own
// face value, next to a plain tile of its suit; winds never make a run, dragons only with the
// other two. At most three options, in the order the rules test them; none when the hand holds
// no plain tile of the discard's suit.
std::vector<ChiOption> FindChiOptions(const PlayerHandRecord &hand, int tile, int wildTile, int wildCount);

// The chi button: sorts the own hand, works out the options into ChiChoices, sends a lone option
// at once and shows two or three as pairs of choice pictures above the action buttons, with the
// turn clock restarted at half the turn time. With no option nothing is shown or sent.
void ChooseChi(int tile);

} // namespace dorv
