#include "play/watchdeal.h"

#include "platform/errors.h"
#include "play/deal.h"
#include "play/indicator.h"
#include "play/profiles.h"
#include "play/tilesizes.h"
#include "play/watchpause.h"
#include "table/fatal.h"
#include "table/handsort.h"
#include "table/mainform.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

namespace {

constexpr double kFaceDownPause = 0.8;
constexpr int kPileRoom = 4;

platform::Image &Picture(int picture) { return Main().MJ_Image[platform::CheckIndex(picture, 0, 135)]; }
HandEntry &EntryAt(PlayerHandRecord &hand, int k) { return hand.Entry[platform::CheckIndex(k, 0, 17)]; }

bool WatchedSeatShown() { return PlayerInfo[0].WatchPermission != 0; }

// A watcher's indicator is laid on the new tail stack again after every tail tile.
int TakeWatchedWallPosition(bool fromTail) {
  const int p = TakeWallPosition(fromTail);
  if (fromTail)
    ShowWildIndicator();
  return p;
}

void PlaceTile(int rel, int k, platform::Image &picture, double gap) {
  const PlayerHandRecord &hand = PlayerHand[rel];
  switch (rel) {
  case 0: picture.Move(hand.HandX + k * TileW[0] + gap, hand.HandY, TileW[0], TileH[0]); break;
  case 1:
    picture.Move(hand.HandX - 5 * k * ScaleX, hand.HandY + k * TileW[1] / 2.0, TileW[1], TileH[1]);
    picture.ZOrder(0);
    break;
  case 2: picture.Move(hand.HandX - k * TileW[2], hand.HandY, TileW[2], TileH[2]); break;
  default:
    picture.Move(hand.HandX - 5 * (k + 1) * ScaleX, hand.HandY - (k + 1) * TileW[3] / 2.0, TileW[3], TileH[3]);
    picture.ZOrder(1);
    break;
  }
}

// The watched seat's single draw: once the wild tile is known the row closes up first and the new
// tile stands half a tile apart, as a tile from the tail always does.
double CloseUpWatchedRow(bool fromTail) {
  PlayerHandRecord &hand = PlayerHand[0];
  if (WildTile > 0)
    for (int i = hand.FirstConcealed; i <= hand.FirstConcealed + hand.ConcealedCount - 2; ++i)
      Picture(EntryAt(hand, i).Image).Move(hand.HandX + i * TileW[0], hand.HandY);
  return fromTail || WildTile > 0 ? TileW[0] / 2.0 : 0;
}

// With permission to see the watched hand: once its deal is complete it turns face down for a
// moment and comes back sorted, as the player's own deal does.
void CompleteWatchedDeal() {
  PlayerHandRecord &hand = PlayerHand[0];
  const bool complete = hand.ConcealedCount == 14 || (hand.ConcealedCount == 13 && hand.IsDealer == 0);
  if (!complete || WildTile >= 0 || WatchLive == 0)
    return;
  for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k)
    ShowTileFace(EntryAt(hand, k).Image, StandingBackFace(0));
  WatchPause(kFaceDownPause);
  SortSeatHandWildFirst(0, hand.ConcealedCount);
}

} // namespace

void WatchTakeTiles(uint8_t seatMask, uint8_t count, const int (&tiles)[4]) {
  const int rel = RelativeSeat(PlayerHand[0].SeatMask, seatMask);
  SetHandSizes();
  try {
    PlayerHandRecord &hand = PlayerHand[rel];
    int k = hand.FirstConcealed + hand.ConcealedCount;
    hand.ConcealedCount += count;
    const bool fromTail = count == 1 && DrawFromHead == 0;
    const double gap = rel == 0 && count == 1 ? CloseUpWatchedRow(fromTail) : 0;
    for (int i = 0; i < count; ++i, ++k) {
      const int p = TakeWatchedWallPosition(fromTail);
      HandEntry &entry = EntryAt(hand, k);
      entry.State = EntryConcealed;
      entry.Image = p;
      const int code = (count == 1 ? tiles[3] : tiles[i]) & 0xFF;
      if (rel == 0)
        entry.Tile = code;
      PlaceTile(rel, k, Picture(p), gap);
      ShowTileFace(p, rel == 0 && WatchedSeatShown() ? TileFaceIndex(4, code) : StandingBackFace(rel));
    }
    if (rel == 0 && count == 1 && WatchedSeatShown())
      CompleteWatchedDeal();
    // The end of the left hand reaches over the watched seat's wild-tile pile.
    if (rel == 1 && fromTail)
      for (int j = 0; j < PlayerHand[0].StackCountB && j < kPileRoom; ++j)
        Picture(StackOrder[0][kPileRoom + j]).ZOrder(0);
    DrawFromHead = -1;
  } catch (const platform::RuntimeError &) {
    FatalExit();
  }
}

} // namespace dorv
