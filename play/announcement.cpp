#include "play/announcement.h"

#include "link/packet.h"
#include "table/state.h"

namespace dorv {

namespace {
constexpr int kRedDragon = 0x15;
// Bubble kinds of SpeakGifIds.
enum Bubble : int { BubbleChi = 0, BubblePeng, BubbleExposedKong, BubbleConcealedKong, BubbleAddedKong = 5,
                    BubbleWin };
} // namespace

ClaimAnnouncement ClaimAnnouncementOf(int kind, int addedTile) {
  switch (kind) {
  case ClaimChi: return {BubbleChi, "01.wav"};
  case ClaimPeng: return {BubblePeng, "02.wav"};
  case ClaimExposedKong: return {BubbleExposedKong, "03.wav"};
  case ClaimConcealedKong: return {BubbleConcealedKong, "03.wav"};
  case ClaimAddedKong:
    // The red dragon and the wild tile go onto the seat's piles with a voice of their own.
    if (addedTile == kRedDragon)
      return {kNoBubble, "04.wav"};
    if (addedTile == WildTile)
      return {kNoBubble, "05.wav"};
    return {BubbleAddedKong, "03.wav"};
  case ClaimWin: return {BubbleWin, "09.wav"};
  default: return {};
  }
}

} // namespace dorv
