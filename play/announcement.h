#pragma once
// What the table shows and plays when a seat claims: the claimer's speech bubble and its voice.

#include <string>

namespace dorv {

// No bubble for the claim.
inline constexpr int kNoBubble = -1;

struct ClaimAnnouncement {
  int bubble = kNoBubble; // a column of SpeakGifIds
  std::string voice;      // the seat's voice suffix ("01.wav" ...), "" for a kind without one
};

// The bubble and voice of claim `kind` (a ClaimKind); an added kong's tile picks its own voice.
ClaimAnnouncement ClaimAnnouncementOf(int kind, int addedTile);

} // namespace dorv
