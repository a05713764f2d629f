#include "table/handsort.h"

#include "platform/errors.h"
#include "table/state.h"
#include "table/tiles.h"

#include <utility>

namespace dorv {

namespace {

constexpr int kEntries = 18;

// The seat's concealed range [first, first + count); entry numbers come from the server's play, so
// every one is checked before it is touched.
struct ConcealedRange {
  PlayerHandRecord &hand;
  int first;
  int count;

  HandEntry &operator[](int k) const { return hand.Entry[platform::CheckIndex(k, 0, kEntries - 1)]; }
};

ConcealedRange RangeOf(int seat, int count) {
  PlayerHandRecord &hand = PlayerHand[platform::CheckIndex(seat, 0, 3)];
  return {hand, hand.FirstConcealed, count};
}

void ExchangeSort(const ConcealedRange &range) {
  const int last = range.first + range.count - 1;
  for (int i = range.first; i < last; ++i)
    for (int j = i + 1; j <= last; ++j)
      if (TileOutOfOrder(range[i].Tile, range[j].Tile))
        std::swap(range[i].Tile, range[j].Tile);
}

// Faces of the range; `largeOwnFaces` selects view 4 for the local seat. While a wild tile is
// known the local seat reloads only the faces its pictures do not show yet (a re-sort after every
// draw): a tile that moved, and every tile when the view changed (the open hand's small faces and
// the large ones of the other sort), so the hand never shows two sizes.
void Redraw(int seat, const ConcealedRange &range, bool largeOwnFaces) {
  for (int k = range.first; k < range.first + range.count; ++k) {
    const HandEntry &entry = range[k];
    int view = seat == 0 && largeOwnFaces ? 4 : seat;
    int face = TileFaceIndex(view, entry.Tile);
    if (seat == 0 && WildTile > 0 && ShowsTileFace(entry.Image, face))
      continue;
    ShowTileFace(entry.Image, face);
  }
}

} // namespace

bool TileOutOfOrder(int a, int b) {
  return TileSuit(a) < TileSuit(b) || (TileSuit(a) == TileSuit(b) && TileNumber(a) > TileNumber(b));
}

void SortSeatHand(int seat, int count) {
  ConcealedRange range = RangeOf(seat, count);
  ExchangeSort(range);
  Redraw(seat, range, true);
}

void SortSeatHandWildFirst(int seat, int count) {
  ConcealedRange range = RangeOf(seat, count);

  int wilds = 0;
  for (int k = range.first; k < range.first + range.count; ++k)
    if (range[k].Tile == WildTile)
      ++wilds;
  range.hand.WildCount = wilds;

  ExchangeSort(range);

  // Equal tiles are adjacent now: shift what precedes the wild run up by its length and fill the
  // front with the wild tile.
  for (int k = range.first; k < range.first + range.count; ++k) {
    if (range[k].Tile != WildTile)
      continue;
    for (int i = k - 1; i >= range.first; --i)
      range[i + wilds].Tile = range[i].Tile;
    for (int i = range.first; i < range.first + wilds; ++i)
      range[i].Tile = WildTile;
    break;
  }

  Redraw(seat, range, OpenHandShown[0] == 0);
}

void SortTiles(std::span<int> tiles, uint8_t n) {
  platform::CheckIndex(n, 0, static_cast<long long>(tiles.size()));
  for (int i = 0; i + 1 < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (TileOutOfOrder(tiles[i], tiles[j]))
        std::swap(tiles[i], tiles[j]);
}

int FindOwnHandEntry(int picture) {
  const PlayerHandRecord &hand = PlayerHand[0];
  for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k)
    if (hand.Entry[platform::CheckIndex(k, 0, kEntries - 1)].Image == picture)
      return k;
  return -1;
}

bool IsOwnConcealedImage(int picture) { return FindOwnHandEntry(picture) >= 0; }

} // namespace dorv
