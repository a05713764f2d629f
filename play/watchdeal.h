#pragma once
// Watch mode's deal and draws (server commands 1 and 5): the tiles come off the wall into the
// seat's hand, face down for every seat, the watched one included; nothing is sent or sorted.

#include <cstdint>

namespace dorv {

// Deals or draws `count` tiles (4 or 1) for the seat of `seatMask`: a deal from the head, a single
// draw from the head, or from the tail right after a kong. The watched seat's entries keep the
// tile codes of `tiles` (all four for a deal, the fourth for a draw). A run-time error takes the
// standard fatal exit.
void WatchTakeTiles(uint8_t seatMask, uint8_t count, const int (&tiles)[4]);

} // namespace dorv
