#pragma once
// A claim the server announces (command 7), for any seat, the local player's own included: the
// meld on the table, the hand counters, the kong records, the replacement-draw flags and the
// winner of the hand.

#include <array>
#include <cstdint>

namespace dorv {

// Applies claim `kind` (a ClaimKind) of the seat `seatMask` with the claim's three tiles, as the
// server sent them. Returns once the pictures stand; sends nothing. A run-time error raised here
// (an entry or picture index beyond its array) is left to the dispatcher's fatal exit.
void ApplyClaim(int kind, uint8_t seatMask, const std::array<int, 3> &tiles);

} // namespace dorv
