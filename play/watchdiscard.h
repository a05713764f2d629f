#pragma once
// Watch mode's discard (server command 2): the discarder's voice, the tile turned face up, held
// enlarged in the table centre for a second once the watch is live (not while packets wait behind
// it, play/watchpause.h), then laid into the discarder's river at once; nothing blinks and nothing
// is sent.

#include <cstdint>

namespace dorv {

// The discard of `tile` by the seat of `seatMask` (already masked to its seat bits). A run-time
// error in a step is skipped and the next step runs.
void WatchShowDiscard(uint8_t seatMask, int tile);

} // namespace dorv
