/*
 * Unpacks a claim and routes it to the watching or playing handler. An open hand is redrawn
 * afterwards, since the claim changes the hand first.
 */
#include "play/claimcommand.h"

#include "play/claim.h"
#include "play/discard.h"
#include "play/watchclaim.h"
#include "table/state.h"
#include "table/tiles.h"

#include <array>

namespace dorv {

namespace {
constexpr int kReadyMarkOffset = 16;
constexpr int kOpenHandMark = 2;
} // namespace

void OnClaim(PacketHeader &header, const Packet &packet) {
  const std::array<int, 3> tiles = {header.Param[1], header.Param[2], header.Param[3]};
  if (WatchMode)
    WatchApplyClaim(header.Param[0], header.Seat, tiles);
  else
    ApplyClaim(header.Param[0], header.Seat, tiles);
  // Only the low four bits of the seat byte select the seat here.
  const int seat = RelativeSeat(PlayerHand[0].SeatMask, header.Seat & 0x0F);
  if (packet[kReadyMarkOffset] == kOpenHandMark && OpenHandShown[seat] == 1)
    ShowOpenHand(seat, packet, false);
}

} // namespace dorv
