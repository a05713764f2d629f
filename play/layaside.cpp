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

// Returns false once the snapshot's range of wall pictures is used up.
bool LaySeatTiles(int seat, int &laid) {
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
    laid = p;
  }
  return true;
}

} // namespace

void LayAsideWallTiles() {
  try {
    SetRiverSizes();
    int laid = LastDiscardImage;
    bool complete = true;
    for (int seat = 0; seat < 4 && complete; ++seat)
      complete = LaySeatTiles(seat, laid);
    if (complete && laid >= 0)
      LastDiscarder = static_cast<uint8_t>(laid / 34);
    // No face-down river tile may pass for the pending discard.
    LastDiscardImage = -1;
  } catch (const platform::RuntimeError &) {
    FatalExit();
  }
}

} // namespace dorv
