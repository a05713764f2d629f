#include "play/claim.h"

#include "play/discard.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

namespace {
constexpr int kReadyMarkOffset = 16;
constexpr int kOpenHandMark = 2;
} // namespace

void ApplyClaim(int, uint8_t, const int (&)[3]) {}

void OnClaim(PacketHeader &header, const Packet &packet) {
  const int tiles[3] = {header.Param[1], header.Param[2], header.Param[3]};
  // Watch mode applies claims with its own display-only routine, which comes with watch mode.
  if (!WatchMode)
    ApplyClaim(header.Param[0], header.Seat, tiles);
  const int seat = RelativeSeat(PlayerHand[0].SeatMask, header.Seat & 0x0F);
  if (packet[kReadyMarkOffset] == kOpenHandMark && OpenHandShown[seat] == 1)
    ShowOpenHand(seat, packet, false);
}

} // namespace dorv
