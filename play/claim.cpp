#include "play/claim.h"

#include "link/packet.h"
#include "link/scheduler.h"
#include "platform/errors.h"
#include "play/announcement.h"
#include "play/chichoice.h"
#include "play/kongchoice.h"
#include "play/ownmelds.h"
#include "play/profiles.h"
#include "play/river.h"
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

// Picture sizes of the claim's views: the own meld tile, then the other seats' hand tiles.
constexpr int kClaimSizes[4][2] = {{45, 60}, {45, 35}, {34, 40}, {45, 35}};
constexpr int kOwnHandSize[2] = {48, 78};
constexpr int kMaxKongs = 16;
// Kong kinds of KongKinds.
enum KongKind : int { KongExposed = 1, KongAdded = 2, KongConcealed = 3 };

HandEntry &EntryOf(PlayerHandRecord &hand, int k) { return hand.Entry[platform::CheckIndex(k, 0, 17)]; }
platform::Image &PictureOf(PlayerHandRecord &hand, int k) { return Main().MJ_Image[EntryOf(hand, k).Image]; }

// ---- The announcement of another seat's claim ----

void Announce(int rel, int kind, const Tiles &tiles) {
  MainForm &m = Main();
  platform::Image &bubble = m.Speak[rel];
  if (kind > ClaimPass) {
    bubble.SetVisible(true);
    bubble.ZOrder(0);
  }
  if (SoundOn == -1)
    PlaySoundFile(SoundPaths[2], 0);
  const ClaimAnnouncement a = ClaimAnnouncementOf(kind, tiles[2]);
  if (a.bubble != kNoBubble)
    LoadGifResource(std::stoi(SpeakGifIds[rel][a.bubble]), "GIF", bubble);
  if (SoundOn != 0) {
    if (a.voice.empty()) {
      StopSound();
    } else {
      PlaySoundFile(SeatVoiceFile(rel, a.voice), 0);
      SetSoundVolume(3000);
    }
  }
  SpeechBubbleShown = -1;
  SlotTicks[9] = 0;
  SpeechBubbleSeat = rel;
  for (int s = 1; s <= 3; ++s)
    if (s != rel)
      m.Speak[s].SetVisible(false);
}

// ---- Another seat's meld pictures ----

// Where meld entry e of another seat lies: a left seat's row runs down with a skew, a top seat's
// runs right to left, a right seat's runs up.
void PlaceOtherMeldTile(int rel, int e) {
  PlayerHandRecord &hand = PlayerHand[rel];
  platform::Image &p = PictureOf(hand, e);
  switch (rel) {
  case 1:
    p.Move(hand.HandX - 5 * ScaleX * e, hand.HandY + e * (TileH[1] - 17 * ScaleY));
    p.ZOrder(0);
    break;
  case 2: p.Move(hand.HandX - e * TileW[2], hand.HandY); break;
  default:
    p.Move(hand.HandX - 10 * ScaleX - 5 * ScaleX * e, hand.HandY - e * (TileH[3] - 17 * ScaleY));
    p.ZOrder(1);
    break;
  }
}

void SizeAsView(platform::Image &p, int rel) {
  p.SetWidth(TileW[rel]);
  p.SetHeight(TileH[rel]);
}

void RecordKong(int rel, int kongKind, int tile) {
  const int n = platform::CheckIndex(KongCount, 0, kMaxKongs - 1);
  KongKinds[n][rel] = kongKind;
  KongTiles[n] = tile;
  ++KongCount;
}

// ---- The table update by kind ----

void ApplyChiOrPeng(int rel, int kind, const Tiles &tiles) {
  PlayerHandRecord &hand = PlayerHand[rel];
  if (rel == 0) {
    if (kind == ClaimChi)
      LayOwnChi(ChiChoices[0], ChiChoices[1], tiles);
    else if (!LayOwnPeng(tiles))
      return; // no pair of the tile to show the peng with: the hand stays as it is
    hand.ConcealedCount -= 2;
    hand.FirstConcealed += 3;
    hand.MeldCursor += 3;
    return;
  }
  const int M = hand.MeldCursor, F = hand.FirstConcealed, C = hand.ConcealedCount;
  EntryOf(hand, M - 2) = EntryOf(hand, F);
  EntryOf(hand, M - 1) = EntryOf(hand, F + 1);
  EntryOf(hand, M).Image = LastDiscardImage;
  if (kind == ClaimPeng)
    for (int k = 0; k < 3; ++k) {
      EntryOf(hand, M - 2 + k).State = EntryPeng;
      EntryOf(hand, M - 2 + k).Tile = tiles[k];
    }
  // The third tile taken from the front of the concealed part goes to its end.
  EntryOf(hand, F + C) = EntryOf(hand, F + 2);
  hand.ConcealedCount -= 2;
  hand.FirstConcealed += 3;
  for (int e = M - 2; e <= M; ++e) {
    platform::Image &p = PictureOf(hand, e);
    ShowTileFace(EntryOf(hand, e).Image, TileFaceIndex(rel, tiles[e - M + 2]));
    SizeAsView(p, rel);
    PlaceOtherMeldTile(rel, e);
  }
  hand.MeldCursor += 3;

  // That last tile stands apart, as a drawn tile does: the seat's next discard takes it.
  const int k = hand.FirstConcealed + hand.ConcealedCount - 1;
  platform::Image &last = PictureOf(hand, k);
  const platform::Image &before = PictureOf(hand, k - 1);
  switch (rel) {
  case 1: last.Move(before.Left() - 5 * ScaleX, before.Top() + 0.65 * TileW[1]); break;
  case 2: last.SetLeft(hand.HandX - (k + 1.3) * TileW[2]); break;
  default: last.Move(before.Left() - 5 * ScaleX, before.Top() - 0.65 * TileW[3]); break;
  }
}

void ApplyKong(int rel, int kind, const Tiles &tiles) {
  DrawFromHead = 0;
  KongPending = -1;
  PlayerHandRecord &hand = PlayerHand[rel];
  const bool concealed = kind == ClaimConcealedKong;
  int fourth = -1;
  if (rel != 0) {
    const int M = hand.MeldCursor, F = hand.FirstConcealed, C = hand.ConcealedCount;
    EntryOf(hand, M) = EntryOf(hand, F);
    EntryOf(hand, M - 1) = EntryOf(hand, F + 1);
    EntryOf(hand, M - 2) = EntryOf(hand, F + 2);
    if (concealed) {
      fourth = EntryOf(hand, F + C - 1).Image;
      LastDiscardImage = fourth;
      const int n = platform::CheckIndex(HiddenKongCount, 0, 15);
      HiddenKongImages[n] = fourth;
      HiddenKongTiles[n] = tiles[2];
      HiddenKongViews[n] = static_cast<uint8_t>(rel);
      ++HiddenKongCount;
    } else {
      fourth = LastDiscardImage;
    }
    Main().MJ_Image[fourth].ZOrder(0);
    hand.ConcealedCount -= 3;
    hand.FirstConcealed += 3;
  }
  RecordKong(rel, concealed ? KongConcealed : KongExposed, tiles[2]);
  for (int e = hand.MeldCursor - 2; e <= hand.MeldCursor; ++e)
    SizeAsView(PictureOf(hand, e), rel);

  if (rel == 0) {
    if (concealed)
      LayOwnConcealedKong(KongChoices[0], tiles);
    else
      LayOwnExposedKong(KongChoices[0], tiles);
    hand.ConcealedCount -= concealed ? 4 : 3;
    hand.FirstConcealed += 3;
    hand.MeldCursor += 3;
    return;
  }

  const int M = hand.MeldCursor;
  platform::Image &top = Main().MJ_Image[fourth];
  SizeAsView(top, rel);
  for (int e = M - 2; e <= M; ++e) {
    PlaceOtherMeldTile(rel, e);
    ShowTileFace(EntryOf(hand, e).Image, concealed ? LyingBackFace(rel) : TileFaceIndex(rel, tiles[e - M + 2]));
  }
  // The fourth tile lies across the middle one.
  const platform::Image &middle = PictureOf(hand, M - 1);
  if (rel == 2) {
    top.Move(hand.HandX - (M - 1) * TileW[2], hand.HandY - 18 * ScaleY);
  } else {
    top.Move(middle.Left(), middle.Top() - 18 * ScaleY);
    top.ZOrder(0);
  }
  ShowTileFace(fourth, concealed ? LyingBackFace(rel) : TileFaceIndex(rel, tiles[2]));
  if (concealed)
    hand.ConcealedCount -= 1;
  hand.MeldCursor += 3;
}

void ApplyAddedKong(int rel, const Tiles &tiles) {
  DrawFromHead = 0;
  KongPending = -1;
  PlayerHandRecord &hand = PlayerHand[rel];
  const int M = hand.MeldCursor;
  if (rel != 0) {
    // The tile just drawn is the fourth; it waits in the next meld's first entry.
    HandEntry &fourth = EntryOf(hand, M - 2);
    fourth = EntryOf(hand, hand.FirstConcealed + hand.ConcealedCount - 1);
    Main().MJ_Image[fourth.Image].SetVisible(false);
    LastDiscardImage = fourth.Image;
    LastDiscardTile = tiles[2];
    hand.ConcealedCount -= 1;
  }
  platform::Image &p = PictureOf(hand, M - 2);
  p.ZOrder(0);
  SizeAsView(p, rel);
  RecordKong(rel, KongAdded, tiles[2]);
  if (rel == 0) {
    LayOwnAddedKong(KongChoices[0]);
    hand.ConcealedCount -= 1;
  }

  // Onto the seat's peng of that tile, over its middle tile.
  for (int i = rel == 0 ? 1 : 2; i <= M - 5; i += 3) {
    const HandEntry &meld = EntryOf(hand, i);
    if (meld.Tile != tiles[2] || meld.State != EntryPeng)
      continue;
    const int mid = i + 1;
    switch (rel) {
    case 0: p.Move(PictureOf(hand, mid).Left(), hand.HandY - 18 * ScaleY); break;
    case 1: p.Move(hand.HandX - 5 * ScaleX * mid, hand.HandY + mid * (TileH[1] - 17 * ScaleY) - 17 * ScaleY); break;
    case 2: p.Move(hand.HandX - mid * TileW[2], hand.HandY - 18 * ScaleY); break;
    default:
      p.Move(PictureOf(hand, mid).Left(), hand.HandY - mid * (TileH[3] - 17 * ScaleY) - 17 * ScaleY);
      break;
    }
    ShowTileFace(EntryOf(hand, M - 2).Image, TileFaceIndex(rel, tiles[2]));
    break;
  }
}

void ApplyWin(int rel) {
  if (!MarkWinner(rel) || rel != 0)
    return;
  PlayerHandRecord &hand = PlayerHand[0];
  TileW[0] = Scaled(kOwnHandSize[0], ScaleX);
  TileH[0] = Scaled(kOwnHandSize[1], ScaleY);
  if ((hand.ConcealedCount - 2) % 3 == 0)
    return; // self-drawn: the winning tile is in the hand already
  // The discard won on joins the end of the hand, face up.
  const double left = PictureOf(hand, hand.FirstConcealed + hand.ConcealedCount - 1).Left() + TileW[0];
  Main().MJ_Image[LastDiscardImage].Move(left, hand.HandY, TileW[0], TileH[0]);
  ShowTileFace(LastDiscardImage, TileFaceIndex(0, LastDiscardTile));
}

// Right after a seat snapshot no discard lies in the centre: a chi, peng or exposed kong takes the
// tile the snapshot laid last, out of its river. Once taken it is a claimed discard like any other.
void TakeLaidAsideTile(int kind) {
  if (LaidAsideImage < 0 || LastDiscardImage != LaidAsideImage)
    return;
  if (kind != ClaimChi && kind != ClaimPeng && kind != ClaimExposedKong)
    return;
  TakeBackLastRiverTile();
  LaidAsideImage = -1;
}

// Side seats' concealed pictures overlap down the table: the left seat's lie over one another
// from the top, the right seat's under one another.
void Restack(int rel) {
  if (rel != 1 && rel != 3)
    return;
  MainForm &m = Main();
  PlayerHandRecord &hand = PlayerHand[rel];
  for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k)
    PictureOf(hand, k).ZOrder(rel == 1 ? 0 : 1);
  if (m.Speak[rel].Visible())
    m.Speak[rel].ZOrder(0);
}

} // namespace

void ApplyClaim(int kind, uint8_t seatMask, const std::array<int, 3> &tiles) {
  for (int v = 0; v < 4; ++v) {
    TileW[v] = Scaled(kClaimSizes[v][0], ScaleX);
    TileH[v] = Scaled(kClaimSizes[v][1], ScaleY);
  }
  const int rel = RelativeSeat(PlayerHand[0].SeatMask, seatMask);
  if (rel != 0)
    Announce(rel, kind, tiles);

  try {
    TakeLaidAsideTile(kind);
    switch (kind) {
    case ClaimChi:
    case ClaimPeng: ApplyChiOrPeng(rel, kind, tiles); break;
    case ClaimExposedKong:
    case ClaimConcealedKong: ApplyKong(rel, kind, tiles); break;
    case ClaimAddedKong: ApplyAddedKong(rel, tiles); break;
    case ClaimWin: ApplyWin(rel); break;
    default: break; // a pass or an unknown kind changes nothing on the table
    }
    Restack(rel);
  } catch (const platform::RuntimeError &) {
    FatalExit();
  }
}

} // namespace dorv
