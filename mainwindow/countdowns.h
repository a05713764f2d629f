#pragma once
// The turn and ready countdowns: scheduler slots 6 and 7, each counting ChoiceCountdown down in the
// Number label once a second on a clock of its own. At zero the turn countdown answers a timed-out
// own turn by itself; the ready countdown presses the start button (the player ready for the next
// hand).

#include <cstdint>
#include <functional>

namespace dorv::platform {
using Color = uint32_t;
}

namespace dorv {

// The digits are green above 5 seconds and red from 5 down.
platform::Color CountdownColor(int seconds);
// Shows the seconds in Number, in their colour.
void ShowCountdownSeconds(int seconds);

// The works of slots 6 and 7; the scheduler calls them on every tick and they gate themselves.
void TurnCountdownSlot();
void ReadyCountdownSlot();
// Starts the ready countdown at `seconds` and shows it on the table's clock; the turn countdown
// stops, so only one counts.
void StartReadyCountdown(int seconds);
// Fills slots 6 and 7 with their works.
void InstallCountdownSlots();

// The milliseconds clock both countdowns read (tests drive their own; nullptr: the platform's).
void SetCountdownClock(std::function<uint32_t()> clock);
// Neither countdown has fired yet.
void ResetCountdownState();

} // namespace dorv
