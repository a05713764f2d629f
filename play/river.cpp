#include "play/river.h"

#include "platform/errors.h"
#include "play/tilesizes.h"
#include "table/mainform.h"
#include "table/rounding.h"
#include "table/state.h"

namespace dorv {

namespace {

constexpr int kRowLength = 8;
// The side rivers slant left by this many pixels a tile, at every scale; a new column undoes
// eight of them.
constexpr int kSlant = 5;
constexpr int kRowSlant = kRowLength * kSlant;
constexpr int kRiverImageRoom = sizeof(RiverImages) / sizeof(RiverImages[0]);

// Brings the right river's pictures to the front so that within a row the earlier tiles lie over
// the later ones and the newest row over the one before; older rows stay where they are.
void RestackRightRiver() {
  MainForm &m = Main();
  auto front = [&m](int k) { m.MJ_Image[RiverImages[k]].ZOrder(0); };
  const int n = RiverCount;
  if (n <= kRowLength) {
    for (int k = n - 1; k >= 0; --k)
      front(k);
  } else if (n <= 2 * kRowLength) {
    for (int k = n - 1; k >= kRowLength; --k)
      front(k);
  } else {
    for (int k = 2 * kRowLength - 1; k >= kRowLength; --k)
      front(k);
    for (int k = n - 1; k >= 2 * kRowLength; --k)
      front(k);
  }
}

// The step between two tiles of a side river, and the divisor that tells a full column.
double SideStep(int view) { return TileH[view] - 17 * ScaleY; }

void Advance(PlayerHandRecord &h, int seat) {
  switch (seat) {
  case 0:
    h.RiverX = RoundToInteger(h.RiverX + TileW[0]);
    if ((h.RiverX - h.RiverRowX) / TileW[0] == kRowLength) {
      h.RiverX = h.RiverRowX;
      h.RiverY = RoundToInteger(h.RiverY - TileH[0] + 18 * ScaleY);
    }
    break;
  case 1:
    h.RiverY = RoundToInteger(h.RiverY + SideStep(1));
    h.RiverX -= kSlant;
    if ((h.RiverY - h.RiverRowY) / RoundToInteger(SideStep(1)) == kRowLength) {
      h.RiverY = h.RiverRowY;
      h.RiverX = RoundToInteger(h.RiverX + kRowSlant + TileW[1] - kSlant * ScaleX);
    }
    break;
  case 2:
    h.RiverX -= TileW[2];
    if ((h.RiverRowX - h.RiverX) / TileW[2] == kRowLength) {
      h.RiverX = h.RiverRowX;
      h.RiverY = RoundToInteger(h.RiverY + TileH[2] - 14 * ScaleY);
    }
    break;
  default:
    h.RiverY = RoundToInteger(h.RiverY - SideStep(3));
    h.RiverX -= kSlant;
    if ((h.RiverRowY - h.RiverY) / RoundToInteger(SideStep(3)) == kRowLength) {
      h.RiverY = h.RiverRowY;
      h.RiverX = RoundToInteger(h.RiverX + kRowSlant - TileW[3] + kSlant * ScaleX);
    }
    break;
  }
}

} // namespace

void LayInRiver(int seat, int picture) {
  seat = platform::CheckIndex(seat, 0, 3);
  PlayerHandRecord &h = PlayerHand[seat];
  SetRiverSize(seat);
  platform::Image &image = Main().MJ_Image[platform::CheckIndex(picture, 0, 135)];
  image.Move(h.RiverX, h.RiverY, TileW[seat], TileH[seat]);
  image.ZOrder(seat == 0 || seat == 3 ? 1 : 0);
  // The right river keeps room for three rows; a tile beyond them is laid but not restacked.
  if (seat == 3 && RiverCount < kRiverImageRoom) {
    RiverImages[RiverCount] = picture;
    ++RiverCount;
    RestackRightRiver();
  }
  Advance(h, seat);
}

void TakeBackLastRiverTile() {
  const int seat = platform::CheckIndex(LastDiscarder, 0, 3);
  PlayerHandRecord &h = PlayerHand[seat];
  h.RiverX = RoundToInteger(RiverDropX);
  h.RiverY = RiverDropY;
  if (seat == 3 && RiverCount > 0 && RiverImages[RiverCount - 1] == LastDiscardImage)
    --RiverCount;
}

} // namespace dorv
