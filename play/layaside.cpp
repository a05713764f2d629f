#include "play/layaside.h"

#include "platform/errors.h"
#include "play/river.h"
#include "play/tilesizes.h"
#include "table/fatal.h"
#include "table/mainform.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

namespace {

struct Laid {
  int picture = -1;
  int seat = 0;
};

// Returns false once the snapshot's range of wall pictures is used up.
bool LaySeatTiles(int seat, Laid &laid) {
  for (int i = 0; i < SetAsideCounts[seat]; ++i) {
    if (SetAsideTaken > SetAsideMax)
      return false;
    const int p = WallPosition(HeadWallPos + static_cast<long long>(SetAsideTaken));
    ++SetAsideTaken;
    const PlayerHandRecord &hand = PlayerHand[seat];
    RiverDropX = hand.RiverX;
    RiverDropY = hand.RiverY;
    LayInRiver(seat, p);
    Main().MJ_Image[p].SetVisible(true);
    ShowTileFace(p, LyingBackFace(seat));
    laid = {p, seat};
  }
  return true;
}

} // namespace

void LayAsideWallTiles() {
  try {
    SetRiverSizes();
    Laid laid;
    for (int seat = 0; seat < 4; ++seat)
      if (!LaySeatTiles(seat, laid))
        break;
    // The last tile laid may be the discard a claim is about to take; it is the claimed picture
    // then, taken from the river it lies in (RiverDropX/Y hold its place). No draw lays it again.
    LastDiscardImage = laid.picture;
    LaidAsideImage = laid.picture;
    if (laid.picture >= 0)
      LastDiscarder = static_cast<uint8_t>(laid.seat);
  } catch (const platform::RuntimeError &) {
    FatalExit();
  }
}

} // namespace dorv
