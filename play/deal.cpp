#include "play/deal.h"

#include "platform/errors.h"
#include "platform/timing.h"
#include "play/indicator.h"
#include "play/river.h"
#include "play/tilesizes.h"
#include "play/watchdeal.h"
#include "table/fatal.h"
#include "table/handsort.h"
#include "table/mainform.h"
#include "table/sound.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

int OwnDealUnderWay = 0;

// The tail takes the upper and then the lower tile of a stack and moves back one stack.
int TakeWallPosition(bool fromTail) {
  if (!fromTail) {
    const int p = platform::CheckIndex(HeadWallPos, 0, 135);
    HeadWallPos = WallPosition(HeadWallPos + 1LL);
    return p;
  }
  const int p = platform::CheckIndex(TailWallPos, 0, 135);
  TailWallPos = WallPosition(TailWallPos % 2 == 0 ? TailWallPos + 1LL : TailWallPos - 3LL);
  return p;
}

namespace {

constexpr double kDrawPause = 0.4;
constexpr double kFaceDownPause = 1;

HandEntry &EntryAt(PlayerHandRecord &hand, int k) { return hand.Entry[platform::CheckIndex(k, 0, 17)]; }
platform::Image &Picture(int picture) { return Main().MJ_Image[platform::CheckIndex(picture, 0, 135)]; }

// Step 1: the discard lying in the centre goes into its discarder's river, unless the draw is the
// one after a kong. The own discard waits for the right-hand seat's draw. The last river tile of
// a seat snapshot lies in its river already: until a discard comes, none is pending.
void LayPendingDiscard(uint8_t seatMask, uint8_t count) {
  if (KongPending != 0 || LastDiscardImage < 0 || LastDiscardImage == LaidAsideImage)
    return;
  if (count == 1)
    platform::SleepSeconds(kDrawPause);
  if (LastDiscarder == 0 && seatMask != PlayerHand[3].SeatMask)
    return;
  LayInRiver(LastDiscarder, LastDiscardImage);
  TileBlinkCount = 3;
}

// The indicator travels with the tail stack: on it with an odd dice sum, and with an even one
// once the tail has come to the indicator's own wall place.
void FollowTailWithIndicator() {
  if ((Dice[0] + Dice[1]) % 2 != 0) {
    ShowWildIndicator();
    return;
  }
  if (TailWallPos <= IndicatorWallPos) {
    // The indicator's own place is skipped; the wall goes round, so 135 moves on to 0.
    if (TailWallPos == IndicatorWallPos)
      TailWallPos = WallPosition(TailWallPos + 1LL);
    ShowIndicatorAt(IndicatorWallPos);
  }
  if (IndicatorWallPos == 0 && TailWallPos > 110)
    ShowIndicatorAt(IndicatorWallPos);
}

// The concealed pictures back at their places in the row, which also lowers a raised one.
void LayOwnRow(PlayerHandRecord &hand, int count) {
  for (int k = hand.FirstConcealed; k < hand.FirstConcealed + count; ++k)
    Picture(EntryAt(hand, k).Image).Move(hand.HandX + TileW[0] * k, hand.HandY);
}

void SortOwnHand(int count) {
  if (OpenedFlag != 0)
    SortSeatHand(0, count);
  else
    SortSeatHandWildFirst(0, count);
}

void TakeOwnTile(PlayerHandRecord &hand, int k, int code, bool fromTail, bool deal) {
  HandEntry &entry = EntryAt(hand, k);
  const int face = TileFaceIndex(4, code);
  const int p = TakeWallPosition(fromTail);
  entry.Tile = code;
  entry.State = EntryConcealed;
  entry.Image = p;
  ShowTileFace(p, face);
  double left = hand.HandX + TileW[0] * k;
  if (!deal && (fromTail || WildTile > 0))
    left += TileW[0] / 2.0; // the drawn tile stands apart
  Picture(p).Move(left, hand.HandY, TileW[0], TileH[0]);
}

// The own hand is complete: shown face down for a moment, then sorted face up.
void CompleteOwnDeal(PlayerHandRecord &hand) {
  const int count = hand.ConcealedCount;
  // With the wild tile known before the deal the last tile was set apart; the row closes first.
  LayOwnRow(hand, count);
  for (int k = hand.FirstConcealed; k < hand.FirstConcealed + count; ++k)
    ShowTileFace(EntryAt(hand, k).Image, StandingBackFace(0));
  platform::SleepSeconds(kFaceDownPause);
  SortSeatHandWildFirst(0, count);
  // With the wild tile known the sort redraws only the tiles it moved; the backs must all go.
  if (WildTile > 0)
    for (int k = hand.FirstConcealed; k < hand.FirstConcealed + count; ++k)
      ShowTileFace(EntryAt(hand, k).Image, TileFaceIndex(4, EntryAt(hand, k).Tile));
  OwnDealUnderWay = 0;
}

bool OwnDealComplete(const PlayerHandRecord &hand) {
  if (WildTile >= 0 && OwnDealUnderWay == 0)
    return false;
  return hand.ConcealedCount == 14 || (hand.ConcealedCount == 13 && hand.IsDealer == 0);
}

// Returns whether the own deal completed, which ends the call.
bool TakeOwnTiles(PlayerHandRecord &hand, int k, uint8_t count, const int (&tiles)[4], bool fromTail) {
  if (count == 4) {
    if (k == hand.FirstConcealed)
      OwnDealUnderWay = -1;
    for (int i = 0; i < 4; ++i)
      TakeOwnTile(hand, k + i, tiles[i] & 0xFF, false, true);
  } else {
    if (WildTile > 0) {
      LayOwnRow(hand, hand.ConcealedCount - 1);
      if (fromTail)
        SortOwnHand(hand.ConcealedCount - 1);
    }
    TakeOwnTile(hand, k, tiles[3] & 0xFF, fromTail, false);
  }
  if (!OwnDealComplete(hand))
    return false;
  CompleteOwnDeal(hand);
  return true;
}

void TakeOtherTiles(int rel, PlayerHandRecord &hand, int k, uint8_t count, bool fromTail) {
  // The drawn tile stands apart: after a kong always, and otherwise from the dealer's fourteenth on.
  const bool gap = fromTail || (count == 1 && (WildTile > 0 || hand.ConcealedCount == 14));
  for (int i = 0; i < count; ++i, ++k) {
    HandEntry &entry = EntryAt(hand, k);
    const int p = TakeWallPosition(fromTail);
    platform::Image &picture = Picture(p);
    double left = 0, top = 0;
    switch (rel) {
    case 1:
      left = hand.HandX - 5 * ScaleX * k;
      top = hand.HandY + TileW[1] * k / 2.0 + (gap ? 10 * ScaleY : 0);
      break;
    case 2:
      left = hand.HandX - TileW[2] * k - (gap ? 10 * ScaleX : 0);
      top = hand.HandY;
      break;
    default:
      left = hand.HandX - 5 * ScaleX * (k + 1);
      top = hand.HandY - TileW[3] * (k + 1) / 2.0 - (gap ? (OpenHandShown[3] == 1 ? 35 : 10) * ScaleY : 0);
      break;
    }
    picture.Move(left, top, TileW[rel], TileH[rel]);
    ShowTileFace(p, StandingBackFace(rel));
    if (rel == 1)
      picture.ZOrder(0);
    else if (rel == 3)
      picture.ZOrder(1);
    entry.Image = p;
    entry.State = EntryConcealed;
  }
  // The end of the left hand reaches over the own laid-aside wild tiles.
  if (rel == 1 && fromTail)
    for (int j = 0; j < PlayerHand[0].StackCountB && j < 4; ++j)
      Picture(StackOrder[0][4 + j]).ZOrder(0);
}

} // namespace

void TakeTilesFromWall(uint8_t seatMask, uint8_t count, const int (&tiles)[4]) {
  LayPendingDiscard(seatMask, count);
  KongPending = 0;
  try {
    const int rel = RelativeSeat(PlayerHand[0].SeatMask, seatMask);
    PlayerHandRecord &hand = PlayerHand[rel];
    SetHandSizes();
    const int k = hand.FirstConcealed + hand.ConcealedCount;
    hand.ConcealedCount += count;
    const bool fromTail = count == 1 && DrawFromHead == 0;
    if (rel == 0) {
      if (TakeOwnTiles(hand, k, count, tiles, fromTail)) {
        DrawFromHead = -1;
        return;
      }
    } else {
      TakeOtherTiles(rel, hand, k, count, fromTail);
    }
    if (fromTail)
      FollowTailWithIndicator();
    DrawFromHead = -1;
  } catch (const platform::RuntimeError &) {
    FatalExit();
  }
}

void OnDealTiles(PacketHeader &header, const Packet &) {
  KongPending = 0;
  if (SoundOn == -1) {
    PlaySoundFile(SoundPaths[3], 0);
    SetSoundVolume(3000);
  }
  if (WatchMode)
    WatchTakeTiles(header.Seat, 4, header.Param);
  else
    TakeTilesFromWall(header.Seat, 4, header.Param);
}

void OnDrawTile(PacketHeader &header, const Packet &) {
  if (WatchMode)
    WatchTakeTiles(header.Seat, 1, header.Param);
  else
    TakeTilesFromWall(header.Seat, 1, header.Param);
}

void ResetDealState() { OwnDealUnderWay = 0; }

} // namespace dorv
