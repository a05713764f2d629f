/*
 * Shows one claim on a watched table: chi, peng, a kong or a win. The claim's tile sizes are set
 * first, because the placements read TileW and TileH. Another seat's claim is announced next if
 * WatchLive is set, and the table changes only after that pause. In the handlers M, F and C hold
 * the meld cursor, first concealed entry and concealed count from before the claim; a new meld
 * takes entries M - 2 to M. Side seats are restacked last, from the updated counts.
 */
#include "play/watchclaim.h"

#include "link/packet.h"
#include "platform/errors.h"
#include "play/announcement.h"
#include "play/piles.h"
#include "play/profiles.h"
#include "play/river.h"
#include "play/tilesizes.h"
#include "play/watchmelds.h"
#include "play/watchpause.h"
#include "play/winner.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "table/rounding.h"
#include "table/sound.h"
#include "table/state.h"
#include "table/tiles.h"

#include <string>

namespace dorv {

namespace {

using Tiles = std::array<int, 3>;

// The claim's views: a watched-seat meld tile, then the other seats' meld tiles.
constexpr int kClaimTile[4][2] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
constexpr int kRedDragon = 0x15;
constexpr double kBubbleSeconds = 2;

platform::Image &Picture(int picture) { return Main().MJ_Image[platform::CheckIndex(picture, 0, 135)]; }
HandEntry &EntryOf(PlayerHandRecord &hand, int k) { return hand.Entry[platform::CheckIndex(k, 0, 17)]; }
platform::Image &PictureOf(PlayerHandRecord &hand, int k) { return Picture(EntryOf(hand, k).Image); }

// Only the low byte of a claim's tile value names the tile, so the rest is masked off before the
// lookup.
int FaceOf(int view, int tile) { return TileFaceIndex(view, tile & 0xFF); }

// Only while the watcher may see the watched hand are its claimed tiles looked up by value.
bool FaceDownPath(int rel) { return rel != 0 || PlayerInfo[0].WatchPermission == 0; }

void SetClaimSizes() {
  for (int v = 0; v < 4; ++v) {
    TileW[v] = Scaled(kClaimTile[v][0], ScaleX);
    TileH[v] = Scaled(kClaimTile[v][1], ScaleY);
  }
}

// ---- Bubble, voice and pause ----

void PlaceBubble(int rel, platform::Image &bubble) {
  const MainForm &m = Main();
  const double sx = ScaleX, sy = ScaleY;
  switch (rel) {
  case 1: bubble.Move(136 * sx, 360 * sy); break;
  case 2: {
    const platform::Image &avatar = m.Tou[2];
    bubble.Move(avatar.Width() + avatar.Left() - 20 * sy, 0.8 * avatar.Height() + avatar.Top() + 65 * sy);
    break;
  }
  default: bubble.Move(760 * sx, 360 * sy); break;
  }
}

// The claimer's bubble stays on the table for the pause, which blocks, and then goes.
void Announce(int rel, int kind, const Tiles &tiles) {
  platform::Image &bubble = Main().Speak[rel];
  // A pass shows no bubble, yet it still goes through the sound step and the pause below.
  if (kind > ClaimPass) {
    PlaceBubble(rel, bubble);
    bubble.SetVisible(true);
    bubble.ZOrder(0);
  }
  const ClaimAnnouncement a = ClaimAnnouncementOf(kind, tiles[2] & 0xFF);
  if (a.bubble != kNoBubble)
    LoadGifResource(std::stoi(SpeakGifIds[rel][a.bubble]), "GIF", bubble);
  // A claim without a voice silences whatever is playing instead of letting it run on.
  if (SoundOn != 0) {
    if (a.voice.empty())
      StopSound();
    else
      PlaySoundFile(SeatVoiceFile(rel, a.voice), 0);
    SetSoundVolume(3000);
  }
  WatchPause(kBubbleSeconds);
  bubble.SetVisible(false);
}

// ---- Layout ----

// Meld picture of entry k, at the claim's size of the seat's view.
void PlaceMeldTile(int rel, int k, bool kong) {
  // Neighbouring tiles overlap by a fixed margin. At scale 1 an own tile is 45 wide and steps 43,
  // so entry 3 lies 129 right of HandX; a left-seat tile is 35 high and steps 18, so entry 2 lies
  // 36 down and 10 to the left.
  PlayerHandRecord &hand = PlayerHand[rel];
  platform::Image &p = PictureOf(hand, k);
  const double sx = ScaleX, sy = ScaleY;
  switch (rel) {
  case 0:
    p.Move(hand.HandX + k * (TileW[0] - 2 * sx), hand.HandY, TileW[0], TileH[0]);
    // In a kong the fourth tile is brought to the front separately, so the other three are not
    // raised here.
    if (!kong)
      p.ZOrder(0);
    break;
  case 1:
    p.Move(hand.HandX - 5 * sx * k, hand.HandY + k * (TileH[1] - 17 * sy), TileW[1], TileH[1]);
    p.ZOrder(0);
    break;
  case 2: p.Move(hand.HandX - k * TileW[2], hand.HandY, TileW[2], TileH[2]); break;
  default:
    p.Move(hand.HandX - 5 * sx * k - 10 * sx, hand.HandY - k * (TileH[3] - 17 * sy), TileW[3], TileH[3]);
    p.ZOrder(1);
    break;
  }
}

// After a chi or peng a side seat's last concealed picture is the one the meld moved to the end of
// its record; it goes to the end of the row, as the draws lay the row.
void MoveLastToRowEnd(int rel) {
  PlayerHandRecord &hand = PlayerHand[rel];
  // The counts must already be those after the meld, or this names the wrong entry.
  const int k = hand.FirstConcealed + hand.ConcealedCount - 1;
  platform::Image &p = PictureOf(hand, k);
  const double sx = ScaleX;
  // TileW holds the claim's sizes at this point, so the row step is worked out from the hand size.
  // At scale 1 a side seat steps 35 * 0.5 = 17.5 down or up for each entry.
  switch (rel) {
  case 1: p.Move(hand.HandX - 5 * sx * k, hand.HandY + k * Scaled(kHandTile[1][0], sx) * 0.5); break;
  case 2: p.SetLeft(hand.HandX - k * Scaled(kHandTile[2][0], sx)); break;
  default: p.Move(hand.HandX - 5 * sx * (k + 1), hand.HandY - (k + 1) * Scaled(kHandTile[3][0], sx) * 0.5); break;
  }
}

// ---- The table update by kind ----

void WatchChiOrPeng(int rel, int kind, const Tiles &tiles) {
  // The discard leaves the river first, since its picture becomes part of the meld.
  TakeBackLastRiverTile();
  PlayerHandRecord &hand = PlayerHand[rel];
  const int M = hand.MeldCursor, F = hand.FirstConcealed, C = hand.ConcealedCount;
  if (FaceDownPath(rel)) {
    // The tiles are not searched for here: the first concealed entries supply the pictures, and
    // the faces come from the claim's tiles further down.
    EntryOf(hand, M - 2) = EntryOf(hand, F);
    EntryOf(hand, M - 1) = EntryOf(hand, F + 1);
    EntryOf(hand, M).Image = LastDiscardImage;
    // PlaceOnPeng looks for this state and tile when a fourth tile is added later, so a peng has
    // to record both.
    if (kind == ClaimPeng)
      for (int j = 0; j < 3; ++j) {
        EntryOf(hand, M - 2 + j).State = EntryPeng;
        EntryOf(hand, M - 2 + j).Tile = tiles[j] & 0xFF;
      }
    // The row starts three entries later but loses only two tiles, so it ends one entry further
    // on. With F = 5 and C = 10 it ran from 5 to 14 and now runs from 8 to 15; entry 7 fills 15.
    EntryOf(hand, F + C) = EntryOf(hand, F + 2);
  } else if (kind == ClaimChi) {
    WatchMeldChi(tiles[0], tiles[1]);
  } else {
    WatchMeldPeng(tiles[0]);
  }
  hand.ConcealedCount -= 2;
  hand.FirstConcealed += 3;
  // M still points at the new meld; the cursor moves past it only after this loop.
  for (int j = 0; j < 3; ++j) {
    PlaceMeldTile(rel, M - 2 + j, false);
    ShowTileFace(EntryOf(hand, M - 2 + j).Image, FaceOf(rel, tiles[j]));
  }
  hand.MeldCursor += 3;
  if (rel != 0)
    MoveLastToRowEnd(rel);
}

void WatchKong(int rel, int kind, const Tiles &tiles) {
  const bool concealed = kind == ClaimConcealedKong;
  DrawFromHead = 0;
  // A concealed kong uses no discard, so the river stays as it is.
  if (!concealed)
    TakeBackLastRiverTile();
  PlayerHandRecord &hand = PlayerHand[rel];
  const int M = hand.MeldCursor, F = hand.FirstConcealed, C = hand.ConcealedCount;
  if (FaceDownPath(rel)) {
    EntryOf(hand, M) = EntryOf(hand, F);
    EntryOf(hand, M - 1) = EntryOf(hand, F + 1);
    EntryOf(hand, M - 2) = EntryOf(hand, F + 2);
    // The steps below take the fourth tile's picture from LastDiscardImage, so the last concealed
    // tile's picture is stored there.
    if (concealed)
      LastDiscardImage = EntryOf(hand, F + C - 1).Image;
  } else if (concealed) {
    WatchMeldConcealedKong(tiles[0]);
  } else {
    WatchMeldExposedKong(tiles[0]);
  }
  platform::Image &fourth = Picture(LastDiscardImage);
  fourth.ZOrder(0);
  // Three tiles go into the meld's entries. A concealed kong gives up a fourth, taken off further
  // down, so 14 concealed tiles become 10; an exposed kong turns 13 into 10.
  hand.ConcealedCount -= 3;
  hand.FirstConcealed += 3;
  for (int j = 0; j < 3; ++j) {
    const int e = M - 2 + j;
    PlaceMeldTile(rel, e, true);
    // The own seat shows tiles[2] on all three, the others their own tiles[j]. A concealed kong
    // shows backs here, and only the own seat's fourth tile lies face up.
    const int face = concealed ? LyingBackFace(rel) : FaceOf(rel, tiles[rel == 0 ? 2 : j]);
    ShowTileFace(EntryOf(hand, e).Image, face);
  }

  // The fourth tile lies across the middle one.
  const double sy = ScaleY;
  // The middle tile must have been placed by the loop above, because the fourth takes its position
  // from it.
  const platform::Image &middle = PictureOf(hand, M - 1);
  fourth.SetWidth(TileW[rel]);
  fourth.SetHeight(TileH[rel]);
  fourth.ZOrder(0);
  switch (rel) {
  case 0: fourth.Move(middle.Left(), hand.HandY - 18 * sy); break;
  case 2: fourth.Move(hand.HandX - (M - 1) * TileW[2], hand.HandY - 18 * sy); break;
  default:
    fourth.Move(middle.Left(), middle.Top() - 18 * sy);
    fourth.ZOrder(0);
    break;
  }
  const bool faceDown = concealed && rel != 0;
  ShowTileFace(LastDiscardImage, faceDown ? LyingBackFace(rel) : FaceOf(rel, tiles[2]));
  if (concealed)
    hand.ConcealedCount -= 1;
  hand.MeldCursor += 3;
}

// Where the added tile goes: the seat's red-dragon pile, its wild-tile pile, or over the middle
// tile of its peng of that tile.
void PlaceOnRedDragonPile(int rel, PlayerHandRecord &hand, platform::Image &p, int picture) {
  const double sx = ScaleX, sy = ScaleY;
  const int a = hand.StackCountA;
  // Each tile lies 18 scaled pixels above the one before, so with two already there the third goes
  // 36 up at scale 1.
  p.Move(rel == 3 ? hand.HandX - 10 * sx : hand.HandX, hand.HandY - a * 18 * sy);
  if (rel != 2)
    StackOrder[rel][platform::CheckIndex(a, 0, kPileRoom - 1)] = picture;
  hand.StackCountA = a + 1;
}

void PlaceOnWildPile(int rel, PlayerHandRecord &hand, platform::Image &p, int picture) {
  const double sx = ScaleX, sy = ScaleY;
  const int b = hand.StackCountB;
  double left = hand.HandX, top = hand.HandY - b * 18 * sy;
  switch (rel) {
  case 0: left = hand.HandX + TileW[0] - 2; break;
  case 1:
    left = hand.HandX - 5 * sx;
    top += TileH[1] - 17 * sy;
    break;
  case 2: left = hand.HandX - TileW[2]; break;
  default:
    left = hand.HandX - 15 * sx;
    top -= TileH[3] - 17;
    break;
  }
  p.Move(left, top);
  // Both piles share one StackOrder row: red dragons from 0, wild tiles from kPileRoom.
  if (rel != 2)
    StackOrder[rel][platform::CheckIndex(b, 0, kPileRoom - 1) + kPileRoom] = picture;
  hand.StackCountB = b + 1;
}

// Returns false when the seat has no peng of that tile.
bool PlaceOnPeng(int rel, PlayerHandRecord &hand, platform::Image &p, int tile) {
  const double sx = ScaleX, sy = ScaleY;
  // Melds take three entries each, and M - 5 is where the last complete one starts. For the own
  // seat with two melds the cursor is 9, so entries 1 and 4 are tried.
  for (int i = rel == 0 ? 1 : 2; i <= hand.MeldCursor - 5; i += 3) {
    const HandEntry &meld = EntryOf(hand, i);
    if (meld.Tile != tile || meld.State != EntryPeng)
      continue;
    const int mid = i + 1;
    switch (rel) {
    case 0: p.Move(hand.HandX + mid * (TileW[0] - 2 * sx), hand.HandY - 18 * sy); break;
    case 1: p.Move(hand.HandX - 5 * sx * mid, hand.HandY + mid * (TileH[1] - 17 * sy) - 17 * sy); break;
    case 2: p.Move(hand.HandX - mid * TileW[2], hand.HandY - 18 * sy); break;
    default:
      p.Move(PictureOf(hand, mid).Left(), hand.HandY - mid * (TileH[3] - 17 * sy) - 17 * sy);
      break;
    }
    return true;
  }
  return false;
}

void WatchAddedKong(int rel, const Tiles &tiles) {
  // The added tile passes through entry M - 2, just past the last meld. The cursor does not
  // advance, so the next meld writes over that entry.
  DrawFromHead = 0;
  PlayerHandRecord &hand = PlayerHand[rel];
  const int M = hand.MeldCursor;
  const int added = tiles[2] & 0xFF;
  if (FaceDownPath(rel))
    EntryOf(hand, M - 2) = EntryOf(hand, hand.FirstConcealed + hand.ConcealedCount - 1);
  else
    WatchMeldAddedKong(added);
  const int picture = EntryOf(hand, M - 2).Image;
  platform::Image &p = Picture(picture);
  p.ZOrder(0);
  p.SetWidth(TileW[rel]);
  p.SetHeight(TileH[rel]);
  hand.ConcealedCount -= 1;
  // This has to come before the pile is laid, which raises StackCountA: entry 0 takes the first
  // red dragon only.
  if (added == kRedDragon && hand.StackCountA == 0)
    hand.Entry[0] = EntryOf(hand, M - 2);

  // Tested before the wild tile, so a red dragon that is also wild goes onto the red-dragon pile.
  if (TileNumber(added) == 5 && TileSuit(added) == 1) {
    PlaceOnRedDragonPile(rel, hand, p, picture);
  } else if (added != WildTile) {
    // Without a matching peng the picture keeps its place and face.
    if (!PlaceOnPeng(rel, hand, p, added))
      return;
  } else {
    PlaceOnWildPile(rel, hand, p, picture);
  }
  ShowTileFace(picture, FaceOf(rel, added));
  const bool pile = added == kRedDragon || added == WildTile;
  if (pile && rel == 1)
    p.ZOrder(1);
  else if (pile && rel == 3)
    p.ZOrder(0);
}

// The side seats' concealed pictures shown again one by one, so the left seat's later ones lie
// over the earlier ones and the right seat's under them; after an added kong the piles too.
void Restack(int rel, int kind) {
  if (rel != 1 && rel != 3)
    return;
  PlayerHandRecord &hand = PlayerHand[rel];
  const int F = hand.FirstConcealed, C = hand.ConcealedCount;
  // F and C are read after the claim has changed them, so tiles now in melds are left out; with no
  // concealed tiles both loops do nothing.
  for (int k = F; k < F + C; ++k)
    PictureOf(hand, k).SetVisible(false);
  for (int k = F; k < F + C; ++k) {
    platform::Image &p = PictureOf(hand, k);
    p.SetVisible(true);
    p.ZOrder(rel == 1 ? 0 : 1);
  }
  if (kind == ClaimAddedKong)
    RestackSidePiles(rel);
}

} // namespace

void WatchApplyClaim(int kind, uint8_t seatMask, const std::array<int, 3> &tiles) {
  SetClaimSizes();
  try {
    const int rel = RelativeSeat(PlayerHand[0].SeatMask, seatMask);
    // The own seat's claims are not announced here, and WatchLive at 0 skips the announcement and
    // its pause for the other seats too.
    if (rel != 0 && WatchLive != 0)
      Announce(rel, kind, tiles);
    switch (kind) {
    case ClaimChi:
    case ClaimPeng: WatchChiOrPeng(rel, kind, tiles); break;
    case ClaimExposedKong:
    case ClaimConcealedKong: WatchKong(rel, kind, tiles); break;
    case ClaimAddedKong: WatchAddedKong(rel, tiles); break;
    case ClaimWin: MarkWinner(rel); break;
    default: break; // a pass or an unknown kind changes nothing on the table
    }
    Restack(rel, kind);
  } catch (const platform::RuntimeError &) {
    // A run-time error can come after the record is partly changed, so the program exits instead
    // of going on with a half-applied claim.
    FatalExit();
  }
}

} // namespace dorv
