#include "play/reveal.h"

#include "platform/errors.h"
#include "play/tilesizes.h"
#include "table/handsort.h"
#include "table/mainform.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

namespace {

constexpr int kWallPeekOffset = 16;
constexpr int kWallPeekRoom = 5;
// RevealedTiles keeps a seat's hand from its first place; a hand is at most 14 tiles.
constexpr int kMostRevealed = 14;

platform::Image &Picture(int picture) { return Main().MJ_Image[platform::CheckIndex(picture, 0, 135)]; }
HandEntry &EntryAt(PlayerHandRecord &hand, int k) { return hand.Entry[platform::CheckIndex(k, 0, 17)]; }

// The tiles stored so far for relative seat `seat`: up to the first empty place.
int StoredCount(int seat) {
  for (int j = 0; j < kMostRevealed; ++j)
    if (RevealedTiles[seat - 1][j] == 0)
      return j;
  return kMostRevealed;
}

void SortLikeOwnHand(int seat, int count) {
  if (OpenedFlag != 0)
    SortSeatHand(seat, count);
  else
    SortSeatHandWildFirst(seat, count);
}

void ShowOwnHand() {
  PlayerHandRecord &hand = PlayerHand[0];
  if (!WatchMode) {
    for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k) {
      const HandEntry &entry = EntryAt(hand, k);
      ShowTileFace(entry.Image, TileFaceIndex(0, entry.Tile));
    }
    return;
  }
  SortLikeOwnHand(0, hand.ConcealedCount);
  // The watched tiles stood face down: every face is drawn, also where the sort moved no tile.
  const int view = OpenedFlag == 0 && OpenHandShown[0] != 0 ? 0 : 4;
  for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k) {
    const HandEntry &entry = EntryAt(hand, k);
    ShowTileFace(entry.Image, TileFaceIndex(view, entry.Tile));
    platform::Image &picture = Picture(entry.Image);
    picture.Move(picture.Left(), picture.Top(), TileW[0], TileH[0]);
  }
}

// Watch mode: the watched hand's tiles as the server names them. The watcher's own copy of them
// does not follow the hand (its claims and discards take pictures, not tile values), so the reveal
// packets for that seat, which a player's own reveal ignores, fill it in.
void StoreWatchedTiles(const int (&tiles)[4]) {
  PlayerHandRecord &hand = PlayerHand[0];
  for (int k = 0; k < 4 && WatchedRevealed < hand.ConcealedCount; ++k) {
    const int code = tiles[3 - k];
    if (code == 0)
      continue;
    EntryAt(hand, hand.FirstConcealed + WatchedRevealed).Tile = code;
    ++WatchedRevealed;
  }
}

bool OtherHandsComplete() {
  return PlayerHand[1].ConcealedCount == 0 && PlayerHand[2].ConcealedCount == 0 &&
         PlayerHand[3].ConcealedCount == 0;
}

// The discard the winner took, laid after its last revealed tile.
void LayWonDiscard(int seat, PlayerHandRecord &hand, int n) {
  const platform::Image &last = Picture(EntryAt(hand, hand.FirstConcealed + n - 1).Image);
  platform::Image &won = Picture(LastDiscardImage);
  ShowTileFace(LastDiscardImage, TileFaceIndex(seat, LastDiscardTile));
  switch (seat) {
  case 1:
    won.Move(last.Left() - 5 * ScaleX, last.Top() + TileH[1] - 13 * ScaleY, TileW[1], TileH[1]);
    won.ZOrder(0);
    break;
  case 2:
    won.Move(hand.HandX - (hand.FirstConcealed + n) * TileW[2] - 5 * ScaleX, hand.HandY, TileW[2], TileH[2]);
    break;
  default:
    won.Move(last.Left() - 5 * ScaleX, last.Top() - TileH[3] + 13 * ScaleY, TileW[3], TileH[3]);
    won.ZOrder(1);
    break;
  }
}

void ShowOtherHand(int seat) {
  PlayerHandRecord &hand = PlayerHand[seat];
  const int n = StoredCount(seat);
  const bool winner = seat == WinnerSeat;
  const bool holdsWinningTile = (n - 2) % 3 == 0;
  if (winner && holdsWinningTile) {
    const HandEntry &drawn = EntryAt(hand, hand.FirstConcealed + n - 1);
    ShowTileFace(drawn.Image, TileFaceIndex(seat, drawn.Tile));
    SortLikeOwnHand(seat, n - 1);
  } else {
    SortLikeOwnHand(seat, n);
  }
  for (int k = hand.FirstConcealed; k < hand.FirstConcealed + n; ++k) {
    platform::Image &picture = Picture(EntryAt(hand, k).Image);
    picture.Move(picture.Left(), picture.Top(), TileW[seat], TileH[seat]);
  }
  if (winner && !holdsWinningTile)
    LayWonDiscard(seat, hand, n);
}

} // namespace

void RevealHand(int seatMask, const int (&tiles)[4]) {
  SetShownSizes();
  const int rel = RelativeSeat(PlayerHand[0].SeatMask, static_cast<uint8_t>(seatMask));
  if (rel == 0) {
    if (!WatchMode)
      return;
    StoreWatchedTiles(tiles);
    if (!OtherHandsComplete())
      return;
    ShowOwnHand();
    for (int s = 1; s <= 3; ++s)
      ShowOtherHand(s);
    return;
  }
  PlayerHandRecord &hand = PlayerHand[rel];
  int j = StoredCount(rel);
  for (int k = 0; k < 4 && hand.ConcealedCount > 0; ++k, ++j) {
    const int code = tiles[3 - k];
    RevealedTiles[rel - 1][platform::CheckIndex(j, 0, 17)] = code;
    EntryAt(hand, hand.FirstConcealed + j).Tile = code;
    --hand.ConcealedCount;
  }
  // Laid out after every packet once all three are complete, so a late packet lays them again.
  if (!OtherHandsComplete())
    return;
  ShowOwnHand();
  for (int s = 1; s <= 3; ++s)
    ShowOtherHand(s);
}

void OnHandReveal(PacketHeader &header, const Packet &packet) {
  header.Seat &= 0x0F;
  RevealHand(header.Seat, header.Param);
  // The next wall tiles come with the first packet of a hand that names any.
  if (WallPeekCount != 0)
    return;
  int count = 0;
  for (int k = 0; k < kWallPeekRoom; ++k) {
    WallPeekTiles[k] = packet[kWallPeekOffset + k];
    if (WallPeekTiles[k] != 0)
      ++count;
  }
  WallPeekCount = static_cast<uint8_t>(count);
  // The next two replacement draws at the tail, then the next normal draws at the head.
  WallPeekImages[0] = TailWallPos;
  WallPeekImages[1] = WallPosition(TailWallPos % 2 == 0 ? TailWallPos + 1LL : TailWallPos + 133LL);
  for (int k = 2; k < count; ++k)
    WallPeekImages[k] = WallPosition(HeadWallPos + k - 2LL);
}

} // namespace dorv
