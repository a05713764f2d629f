#include "play/watchdiscard.h"

#include "platform/errors.h"
#include "play/profiles.h"
#include "play/river.h"
#include "play/tilesizes.h"
#include "play/watchpause.h"
#include "table/mainform.h"
#include "table/sound.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

namespace {

using platform::IgnoringErrors;

constexpr double kTwipsPerPixel = 15;
constexpr double kEnlargement = 1.2;
constexpr double kShowSeconds = 1;
constexpr int kOwnHandTileWidth = 48;

platform::Image &Picture(int picture) { return Main().MJ_Image[platform::CheckIndex(picture, 0, 135)]; }
HandEntry &EntryAt(PlayerHandRecord &hand, int k) { return hand.Entry[platform::CheckIndex(k, 0, 17)]; }

bool WatchedSeatShown() { return PlayerInfo[0].WatchPermission != 0; }

// The picture that shows the discard: the seat's last concealed one (every concealed picture but a
// shown watched hand's stands face down, so any one serves), or the shown watched hand's entry of
// that tile. Returns that entry, -1 when none matched.
int TakeDiscardPicture(int rel, int tile) {
  PlayerHandRecord &hand = PlayerHand[rel];
  if (rel == 0 && WatchedSeatShown()) {
    for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k)
      if (EntryAt(hand, k).Tile == tile) {
        LastDiscardImage = EntryAt(hand, k).Image;
        return k;
      }
    return -1;
  }
  const int k = hand.FirstConcealed + hand.ConcealedCount - 1;
  LastDiscardImage = EntryAt(hand, k).Image;
  return k;
}

void ShowEnlargedInCentre(int rel) {
  MainForm &m = Main();
  platform::Image &picture = Picture(LastDiscardImage);
  picture.SetHeight(kEnlargement * TileH[rel]);
  picture.SetWidth(kEnlargement * TileW[rel]);
  picture.Move((m.Pic1.Width() / kTwipsPerPixel - picture.Width()) / 2,
               (m.Pic1.Height() / kTwipsPerPixel - picture.Height()) / 2);
  picture.ZOrder(rel == 0 || rel == 3 ? 1 : 0);
  WatchPause(kShowSeconds);
}

// The shown watched hand closes up over the discarded tile's entry.
void CloseUpShownHand(int from) {
  PlayerHandRecord &hand = PlayerHand[0];
  for (int i = from; i <= hand.FirstConcealed + hand.ConcealedCount - 2; ++i) {
    HandEntry &entry = EntryAt(hand, i);
    entry = EntryAt(hand, i + 1);
    Picture(entry.Image).Move(hand.HandX + i * kOwnHandTileWidth * ScaleX, hand.HandY);
  }
}

} // namespace

void WatchShowDiscard(uint8_t seatMask, int tile) {
  LastDiscardTile = tile;
  const int rel = RelativeSeat(PlayerHand[0].SeatMask, seatMask);
  int entry = -1;
  IgnoringErrors([&] {
    if (SoundOn != 0) {
      PlaySoundFile(SeatVoiceFile(rel, DiscardVoiceSuffix(tile)), 0);
      SetSoundVolume(3000);
    }
  });
  LastDiscarder = static_cast<uint8_t>(rel);
  SetRiverSize(rel);
  IgnoringErrors([&] {
    entry = TakeDiscardPicture(rel, tile);
    ShowTileFace(LastDiscardImage, TileFaceIndex(rel, tile));
  });
  if (WatchLive != 0)
    IgnoringErrors([&] { ShowEnlargedInCentre(rel); });
  // Laid where the seat's next discard goes, the right river restacked, and the place moved on;
  // a claim puts the place back to where this discard lies.
  const PlayerHandRecord &hand = PlayerHand[rel];
  RiverDropX = hand.RiverX;
  RiverDropY = hand.RiverY;
  IgnoringErrors([&] { LayInRiver(rel, LastDiscardImage); });
  if (rel == 0 && WatchedSeatShown() && entry >= 0)
    IgnoringErrors([&] { CloseUpShownHand(entry); });
  --PlayerHand[rel].ConcealedCount;
  IgnoringErrors([&] { Picture(IndicatorWallPos).ZOrder(0); });
}

} // namespace dorv
