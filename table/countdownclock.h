#pragma once
// The table's clock (Time_Img with its seconds in Number), which both countdowns show, and the
// start of the ready countdown: the result display, a drawn hand and a player leaving between
// hands start it. The countdowns themselves are the table window's (mainwindow/countdowns.h).

#include <cstdint>

namespace dorv::platform {
using Color = uint32_t;
}

namespace dorv {

// From this many seconds down the digits are red and the turn clock warns.
inline constexpr int kCountdownWarningSeconds = 5;

// The digits are green above 5 seconds and red from 5 down.
platform::Color CountdownColor(int seconds);
// Shows the seconds in Number, in their colour.
void ShowCountdownSeconds(int seconds);

// Starts the ready countdown at `seconds` and shows it on the table's clock; the turn countdown
// stops, so only one counts.
void StartReadyCountdown(int seconds);

} // namespace dorv
