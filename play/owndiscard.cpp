#include "play/owndiscard.h"

#include "mainwindow/mainform.h"
#include "platform/errors.h"
#include "play/moves.h"
#include "table/handsort.h"
#include "table/rounding.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

namespace {

constexpr double kTwipsPerPixel = 15;

void SetOwnTileSize(int width, int height) {
  TileW[0] = Scaled(width, ScaleX);
  TileH[0] = Scaled(height, ScaleY);
}

} // namespace

bool OwnDiscardDue() { return (PlayerHand[0].ConcealedCount - 2) % 3 == 0; }

bool DiscardOwnEntry(int entry) {
  PlayerHandRecord &hand = PlayerHand[0];
  if (WatchMode || !OwnDiscardDue())
    return false;
  platform::CheckIndex(entry, hand.FirstConcealed, hand.FirstConcealed + hand.ConcealedCount - 1);
  const HandEntry &tile = hand.Entry[platform::CheckIndex(entry, 0, 17)];
  const int face = TileFaceIndex(0, tile.Tile);
  if (!QueueDiscard(tile.Tile))
    return false;
  DiscardAllowed = 0;

  SetOwnTileSize(36, 50);
  const int picture = tile.Image;
  ShowTileFace(picture, face);
  LastDiscardImage = picture;
  LastDiscarder = 0;
  // Centred by the size the picture has in the hand, as every discard is, then shrunk.
  MainForm &m = Main();
  platform::Image &image = m.MJ_Image[picture];
  image.Move((m.Pic1.Width() / kTwipsPerPixel - image.Width()) / 2,
             (m.Pic1.Height() / kTwipsPerPixel - image.Height()) / 2, TileW[0], TileH[0]);
  image.ZOrder(1);
  image.SetVisible(true);
  SetOwnTileSize(48, 78);
  --hand.ConcealedCount;
  return true;
}

void CloseUpOwnHand(int entry) {
  PlayerHandRecord &hand = PlayerHand[0];
  MainForm &m = Main();
  SetOwnTileSize(48, 78);
  const int last = hand.FirstConcealed + hand.ConcealedCount - 1;
  for (int e = entry; e <= last; ++e) {
    HandEntry &target = hand.Entry[platform::CheckIndex(e, 0, 17)];
    target = hand.Entry[platform::CheckIndex(e + 1, 0, 17)];
    m.MJ_Image[target.Image].Move(hand.HandX + e * TileW[0], hand.HandY);
  }
  if (OpenedFlag != 0)
    SortSeatHand(0, hand.ConcealedCount);
  else
    SortSeatHandWildFirst(0, hand.ConcealedCount);
}

} // namespace dorv
