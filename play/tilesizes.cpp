/*
 * Turns the design sizes into the shared TileW and TileH, which keep the last size set for a view
 * until another call replaces it.
 */
#include "play/tilesizes.h"

#include "table/rounding.h"
#include "table/state.h"

namespace dorv {

namespace {
// At ScaleX 0.5 a shown tile 45 wide gives 22.5, stored as 22.
void SetSize(int view, const int (&size)[4][2]) {
  TileW[view] = Scaled(size[view][0], ScaleX);
  TileH[view] = Scaled(size[view][1], ScaleY);
}
void SetSizes(const int (&size)[4][2]) {
  for (int view = 0; view < 4; ++view)
    SetSize(view, size);
}
} // namespace

void SetRiverSize(int view) { SetSize(view, kRiverTile); }
void SetRiverSizes() { SetSizes(kRiverTile); }
void SetHandSizes() { SetSizes(kHandTile); }
void SetShownSizes() { SetSizes(kShownTile); }

} // namespace dorv
