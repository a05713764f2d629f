/*
 * Sends a discard first and only then changes the table, so a full send ring leaves hand and
 * picture untouched. DiscardOwnEntry lowers ConcealedCount but leaves the entry in place;
 * CloseUpOwnHand relies on that lowered count and must follow with the same entry. TileW[0] and
 * TileH[0] are shared: they take the river size while the discard is laid, then the hand size
 * again.
 */
#include "play/owndiscard.h"

#include "platform/errors.h"
#include "play/moves.h"
#include "play/tilesizes.h"
#include "table/handsort.h"
#include "table/mainform.h"
#include "table/rounding.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

namespace {

constexpr double kTwipsPerPixel = 15;

void SetOwnTileSize(const int (&size)[4][2]) {
  TileW[0] = Scaled(size[0][0], ScaleX);
  TileH[0] = Scaled(size[0][1], ScaleY);
}

} // namespace

// Due at 2, 5, 8, 11 or 14 tiles; at 13 the remainder is 2, and at 0 it is -2, so an empty hand
// owes none.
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

  SetOwnTileSize(kRiverTile);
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
  SetOwnTileSize(kHandTile);
  --hand.ConcealedCount;
  return true;
}

void CloseUpOwnHand(int entry) {
  PlayerHandRecord &hand = PlayerHand[0];
  MainForm &m = Main();
  SetOwnTileSize(kHandTile);
  // The count is already one lower, so e + 1 reaches the old last entry: with FirstConcealed 0 and
  // 14 tiles before, discarding entry 5 copies 6-13 to 5-12.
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
