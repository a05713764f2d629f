#include "play/ownmelds.h"

#include "platform/errors.h"
#include "table/mainform.h"
#include "table/rounding.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

namespace {

constexpr int kMeldSize[2] = {45, 60};
constexpr int kConcealedSize[2] = {48, 78};
// Meld tiles overlap by this many designed pixels; a kong's fourth tile stands this much higher.
constexpr double kMeldOverlap = 2;
constexpr double kFourthLift = 18;

HandEntry &OwnEntry(int k) { return PlayerHand[0].Entry[platform::CheckIndex(k, 0, 17)]; }
platform::Image &Picture(int image) { return Main().MJ_Image[image]; }

void SetOwnSize(const int (&size)[2]) {
  TileW[0] = Scaled(size[0], ScaleX);
  TileH[0] = Scaled(size[1], ScaleY);
}

enum class MeldLook { Faces, KeepSize, Backs };

// Steps 1-4 of every meld with a row of its own: the three meld entries' pictures into the row.
void LayMeldRow(const std::array<int, 3> &tiles, MeldLook look) {
  const PlayerHandRecord &hand = PlayerHand[0];
  const int m = hand.MeldCursor;
  if (look != MeldLook::Backs)
    OpenedFlag = -1;
  SetOwnSize(kMeldSize);
  for (int k = 2; k >= 0; --k) {
    const int e = m - k;
    platform::Image &p = Picture(OwnEntry(e).Image);
    p.Move(hand.HandX + (e + 1) * (TileW[0] - kMeldOverlap * ScaleX), hand.HandY);
    switch (look) {
    case MeldLook::Faces:
      p.SetWidth(TileW[0]);
      p.SetHeight(TileH[0]);
      ShowTileFace(OwnEntry(e).Image, TileFaceIndex(0, tiles[2 - k]));
      p.ZOrder(0);
      break;
    case MeldLook::KeepSize: ShowTileFace(OwnEntry(e).Image, TileFaceIndex(0, tiles[2])); break;
    case MeldLook::Backs:
      p.SetWidth(TileW[0]);
      p.SetHeight(TileH[0]);
      ShowTileFace(OwnEntry(e).Image, LyingBackFace(0));
      break;
    }
  }
}

// A kong's fourth tile, face up over the middle tile of the meld just laid.
void LayFourthTile(int image, int tile) {
  const PlayerHandRecord &hand = PlayerHand[0];
  platform::Image &p = Picture(image);
  p.Move(Picture(OwnEntry(hand.MeldCursor - 1).Image).Left(), hand.HandY - kFourthLift * ScaleY, TileW[0],
         TileH[0]);
  ShowTileFace(image, TileFaceIndex(0, tile));
  p.ZOrder(0);
}

// Copies entry i - d to entry i for i = from down to to, moving each copied picture right by d
// tile widths.
void ShiftRight(int from, int to, int d) {
  for (int i = from; i >= to; --i) {
    HandEntry &target = OwnEntry(i);
    target = OwnEntry(i - d);
    platform::Image &p = Picture(target.Image);
    p.SetLeft(p.Left() + d * TileW[0]);
  }
}

} // namespace

void LayOwnChi(int a, int b, const std::array<int, 3> &tiles) {
  LayMeldRow(tiles, MeldLook::Faces);
  SetOwnSize(kConcealedSize);
  const PlayerHandRecord &hand = PlayerHand[0];
  const int f = hand.FirstConcealed, c = hand.ConcealedCount;
  ShiftRight(b, a + 2, 1);
  ShiftRight(a + 1, f + 2, 2);
  ShiftRight(f + c, f + 3, 1);
}

bool LayOwnPeng(const std::array<int, 3> &tiles) {
  const PlayerHandRecord &hand = PlayerHand[0];
  const int f = hand.FirstConcealed, c = hand.ConcealedCount;
  int pair = -1;
  for (int i = f; i <= f + c - 2; ++i)
    if (OwnEntry(i).Tile == tiles[0] && OwnEntry(i + 1).Tile == tiles[0]) {
      pair = i;
      break;
    }
  if (pair < 0)
    return false;
  LayMeldRow(tiles, MeldLook::Faces);
  SetOwnSize(kConcealedSize);
  ShiftRight(pair + 1, f + 2, 2);
  ShiftRight(f + c, f + 3, 1);
  return true;
}

void LayOwnExposedKong(int a, const std::array<int, 3> &tiles) {
  LayMeldRow(tiles, MeldLook::KeepSize);
  LayFourthTile(LastDiscardImage, tiles[2]);
  SetOwnSize(kConcealedSize);
  ShiftRight(a + 2, PlayerHand[0].FirstConcealed + 3, 3);
}

void LayOwnConcealedKong(int a, const std::array<int, 3> &tiles) {
  LayMeldRow(tiles, MeldLook::Backs);
  LastDiscardImage = OwnEntry(a + 3).Image;
  LayFourthTile(LastDiscardImage, tiles[2]);
  SetOwnSize(kConcealedSize);
  const PlayerHandRecord &hand = PlayerHand[0];
  const int f = hand.FirstConcealed, c = hand.ConcealedCount;
  for (int i = a + 3; i >= f + 4; --i)
    OwnEntry(i) = OwnEntry(i - 4);
  // The four tiles leave the concealed part, so its row is laid anew at the new places.
  for (int i = f + 3; i <= f + c - 2; ++i) {
    HandEntry &target = OwnEntry(i);
    target = OwnEntry(i + 1);
    Picture(target.Image).Move(hand.HandX + i * TileW[0], hand.HandY, TileW[0], TileH[0]);
  }
}

void LayOwnAddedKong(int a) {
  const PlayerHandRecord &hand = PlayerHand[0];
  LastDiscardImage = OwnEntry(hand.MeldCursor - 2).Image;
  LastDiscardTile = OwnEntry(a).Tile;
  SetOwnSize(kConcealedSize);
  for (int i = a; i <= hand.FirstConcealed + hand.ConcealedCount - 2; ++i) {
    HandEntry &target = OwnEntry(i);
    target = OwnEntry(i + 1);
    platform::Image &p = Picture(target.Image);
    p.SetLeft(p.Left() - TileW[0]);
  }
}

} // namespace dorv
