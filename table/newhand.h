#pragma once
// Putting the table back into its start position for a new hand: the pictures and claim records
// (ClearTable), the wall laid out face down and hidden (InitWall), and the hand records and per-hand
// variables (ResetHandState). None has an error handler: a failing control call reaches the caller.

#include <cstdint>

namespace dorv {

void ClearTable();
void InitWall();
void ResetHandState();

// TileW/TileH of the four views at the current scale.
void SetTileSizes();

// Where the upper tile of a stack stands when the wall is laid out, in the table's pixels,
// unrounded; its lower tile has the same Left and lies LowerTileOffset(side) x ScaleY lower.
struct WallPlace {
  double left, top;
};
WallPlace UpperTilePlace(int side, int stack);
int LowerTileOffset(int side); // 22, 20, 16, 20

// Counts every InitWall; a sequence that waits while other events run compares it to see
// whether the table was laid out anew meanwhile (the table left, or a new hand).
extern uint32_t WallLayoutCount;

} // namespace dorv
