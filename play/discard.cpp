/*
 * Puts a discard on the table and shows the ready-hand declaration that may come with it.
 * OnDiscard passes the tile to ShowDiscard, or to its watch-mode counterpart, and then lets packet
 * byte 16 choose between an open hand, a concealed one and nothing more. ShowDiscard comes first
 * because it lowers another seat's ConcealedCount, by which the declaration then walks the hand.
 * LastDiscarder and LastDiscardImage outlive the call: a later draw uses them to move the picture
 * into the river.
 */
#include "play/discard.h"

#include "link/scheduler.h"
#include "platform/errors.h"
#include "play/profiles.h"
#include "play/tilesizes.h"
#include "play/watchdiscard.h"
#include "table/gifresource.h"
#include "table/handsort.h"
#include "table/mainform.h"
#include "table/sound.h"
#include "table/state.h"
#include "table/tiles.h"

#include <string>

namespace dorv {

namespace {

// Pic1's size is divided by this to match the pictures' units: a width of 15000 counts as 1000,
// which puts a picture 40 wide at left 480.
constexpr double kTwipsPerPixel = 15;
constexpr int kOpenHandMark = 2;
constexpr int kConcealedHandMark = 3;
constexpr int kOpenHandBubble = 8;
constexpr int kConcealedHandBubble = 7;
constexpr int kReadyMarkOffset = 16;
constexpr int kConcealedTilesOffset = 20;
constexpr int kMostConcealed = 14;

platform::Image &Picture(int picture) { return Main().MJ_Image[platform::CheckIndex(picture, 0, 135)]; }
HandEntry &EntryAt(PlayerHandRecord &hand, int k) { return hand.Entry[platform::CheckIndex(k, 0, 17)]; }

void PlayDiscardVoice(int seat, int tile) {
  // A missing voice is no reason to stop the discard.
  try {
    // The file name is built inside the try too, so a run-time error there is as silent as one in
    // the playback.
    if (SoundOn != 0)
      PlaySoundFile(SeatVoiceFile(seat, DiscardVoiceSuffix(tile)), 0);
  } catch (const platform::RuntimeError &) {
  }
}

// Another seat's discard: its last concealed picture, face up, centred by the size it had in the
// hand and then shrunk to the centre size.
void LayOtherDiscardInCentre(int seat, int tile) {
  SetRiverSize(seat);
  PlayerHandRecord &hand = PlayerHand[seat];
  // Draws give the other seats no tile codes, so the last picture serves for whichever tile was
  // discarded. With FirstConcealed 4 and ConcealedCount 11 it is that of entry 14; the count may
  // drop only after this lookup.
  LastDiscardImage = EntryAt(hand, hand.FirstConcealed + hand.ConcealedCount - 1).Image;
  ShowTileFace(LastDiscardImage, TileFaceIndex(seat, tile));
  MainForm &m = Main();
  platform::Image &image = Picture(LastDiscardImage);
  image.Move((m.Pic1.Width() / kTwipsPerPixel - image.Width()) / 2,
             (m.Pic1.Height() / kTwipsPerPixel - image.Height()) / 2, TileW[seat], TileH[seat]);
  // The right-hand seat's tiles lie behind, as its river does.
  image.ZOrder(seat == 3 ? 1 : 0);
  --hand.ConcealedCount;
}

// SortOwnHand in play/deal.cpp makes the same choice for the own seat; keep the two alike.
void SortShownHand(int seat, int count) {
  if (OpenedFlag != 0)
    SortSeatHand(seat, count);
  else
    SortSeatHandWildFirst(seat, count);
}

// The mark stands beside the seat's hand, partly over the wall: it comes in front of the tiles.
void ShowReadyMark(int seat) {
  platform::Image &mark = Main().imgTing[seat];
  mark.SetVisible(true);
  mark.ZOrder(0);
}

void ShowConcealedHand(int seat) {
  ShowReadyMark(seat);
  if (seat < 1)
    return;
  PlayerHandRecord &hand = PlayerHand[seat];
  for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k) {
    const int image = EntryAt(hand, k).Image;
    platform::Image &picture = Picture(image);
    // The picture keeps its place and changes only its size, which OnDiscard has prepared through
    // SetShownSizes.
    picture.Move(picture.Left(), picture.Top(), TileW[seat], TileH[seat]);
    ShowTileFace(image, LyingBackFace(seat));
  }
  ShowSpeechBubble(seat, kConcealedHandBubble);
}

} // namespace

void ShowDiscard(uint8_t seatMask, int tile) {
  LastDiscardTile = tile;
  const int rel = RelativeSeat(PlayerHand[0].SeatMask, seatMask);
  LastDiscarder = static_cast<uint8_t>(rel);
  PlayDiscardVoice(rel, tile);
  // For the own seat LastDiscardImage stays as it was set before this call.
  if (rel != 0)
    LayOtherDiscardInCentre(rel, tile);
  // The indicator lies on top of its stack, over whatever was moved.
  if ((Dice[0] + Dice[1]) % 2 != 0)
    Picture(IndicatorWallPos).ZOrder(0);
}

void ShowOpenHand(int seat, const Packet &packet, bool declaration) {
  PlayerHandRecord &hand = PlayerHand[platform::CheckIndex(seat, 0, 3)];
  if (seat == 0) {
    // The own codes are in the hand since the draw, so the packet is not read, and neither a
    // bubble nor a sort follows.
    for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k) {
      const HandEntry &entry = EntryAt(hand, k);
      ShowTileFace(entry.Image, TileFaceIndex(0, entry.Tile));
    }
    ShowReadyMark(0);
    return;
  }
  // CheckIndex limits the count here: 13 tiles take bytes 20 to 32, and a count above 14 raises
  // the run-time error.
  const int count = platform::CheckIndex(hand.ConcealedCount, 0, kMostConcealed);
  for (int i = 0; i < count; ++i) {
    const int tile = packet[kConcealedTilesOffset + i];
    EntryAt(hand, hand.FirstConcealed + i).Tile = tile;
    ConcealedCopy[seat][i] = tile;
  }
  // Every face is drawn before the sort, because with the wild tile known the wild-first sort
  // redraws only the tiles it moves.
  for (int i = 0; i < count; ++i) {
    const HandEntry &entry = EntryAt(hand, hand.FirstConcealed + i);
    platform::Image &picture = Picture(entry.Image);
    picture.Move(picture.Left(), picture.Top(), TileW[seat], TileH[seat]);
    ShowTileFace(entry.Image, TileFaceIndex(seat, entry.Tile));
  }
  if (declaration) {
    ShowReadyMark(seat);
    ShowSpeechBubble(seat, kOpenHandBubble);
  }
  SortShownHand(seat, count);
}

void ShowSpeechBubble(int seat, int kind) {
  MainForm &m = Main();
  platform::Image &bubble = m.Speak[platform::CheckIndex(seat, 0, 3)];
  LoadGifResource(std::stoi(SpeakGifIds[seat][platform::CheckIndex(kind, 0, 8)]), "GIF", bubble);
  bubble.SetVisible(false);
  bubble.ZOrder(0);
  bubble.SetVisible(true);
  SpeechBubbleShown = -1;
  // The slot counts from zero again, so a bubble shown shortly before does not shorten this one's
  // time.
  SlotTicks[9] = 0;
  SpeechBubbleSeat = seat;
  // Starting at 1 leaves the own bubble alone: a bubble for seat 2 hides those of seats 1 and 3
  // only.
  for (int k = 1; k <= 3; ++k)
    if (k != seat)
      m.Speak[k].SetVisible(false);
}

void OnDiscard(PacketHeader &header, const Packet &packet) {
  if (SoundOn == -1) {
    PlaySoundFile(SoundPaths[2], 0);
    SetSoundVolume(3000);
  }
  // Only the four seat bits may reach RelativeSeat: 0x14 becomes 0x04.
  header.Seat &= 0x0F;
  if (WatchMode)
    WatchShowDiscard(header.Seat, header.Param[3]);
  else
    ShowDiscard(header.Seat, header.Param[3]);
  const int seat = RelativeSeat(PlayerHand[0].SeatMask, header.Seat);
  // This has to follow ShowDiscard, which sizes its centre picture through SetRiverSize.
  SetShownSizes();
  switch (packet[kReadyMarkOffset]) {
  case kOpenHandMark:
    if (SoundOn != 0)
      PlaySoundFile(SeatVoiceFile(seat, "04.wav"), 0);
    ShowOpenHand(seat, packet, true);
    // TakeOtherTiles reads this flag for seat 3, whose drawn tile then stands 35 units apart
    // instead of 10.
    OpenHandShown[seat] = 1;
    break;
  case kConcealedHandMark: ShowConcealedHand(seat); break;
  default: break;
  }
}

} // namespace dorv
