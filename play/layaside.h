#pragma once
// The river tiles of a seat snapshot: a table joined during a hand gets each seat's river as that
// many face-down wall tiles, since the snapshot names only how many lie there.

namespace dorv {

// Lays SetAsideCounts(r) face-down tiles into the river of each relative seat r in turn, taking the
// wall pictures from (HeadWallPos + SetAsideTaken) Mod 136 on, as long as SetAsideTaken stays
// within SetAsideMax. Leaves no pending discard behind: none of these tiles is a discard a draw
// or claim could take. A run-time error takes the standard fatal exit.
void LayAsideWallTiles();

} // namespace dorv
