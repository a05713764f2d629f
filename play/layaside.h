#pragma once
// The river tiles of a seat snapshot: a table joined during a hand gets each seat's river as that
// many face-down wall tiles, since the snapshot names only how many lie there.

namespace dorv {

// Lays SetAsideCounts(r) face-down tiles into the river of each relative seat r in turn, taking the
// wall pictures from (HeadWallPos + SetAsideTaken) Mod 136 on, as long as SetAsideTaken stays
// within SetAsideMax. The last tile laid is left as the discard a claim takes (LastDiscardImage,
// LastDiscarder the seat whose river holds it, RiverDropX/Y its place) and as LaidAsideImage, so
// that no draw lays it into a river again. A run-time error takes the standard fatal exit.
void LayAsideWallTiles();

} // namespace dorv
