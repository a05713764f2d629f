#pragma once
// Watch mode's claims (server command 7), for any seat, the watched one included: the claimer's
// bubble and voice with a two-second pause once the watch is live (not while packets wait behind
// it, play/watchpause.h), the claimed discard taken back out of its river, the meld laid out,
// kongs' replacement draws from the tail, the red dragons and wild tiles laid on their piles, and
// the hand's first winner marked. Nothing is sent.

#include <array>
#include <cstdint>

namespace dorv {

// Claim `kind` (a ClaimKind) of the seat `seatMask` with the claim's three tiles as the server
// sent them. A run-time error takes the standard fatal exit.
void WatchApplyClaim(int kind, uint8_t seatMask, const std::array<int, 3> &tiles);

} // namespace dorv
