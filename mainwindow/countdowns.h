#pragma once
// The turn and ready countdowns: scheduler slots 6 and 7, each counting ChoiceCountdown down in the
// Number label once a second on a clock of its own. At zero the turn countdown answers a timed-out
// own turn by itself; the ready countdown presses the start button (the player ready for the next
// hand).

#include "table/countdownclock.h"

#include <cstdint>
#include <functional>

namespace dorv {

// The works of slots 6 and 7; the scheduler calls them on every tick and they gate themselves.
void TurnCountdownSlot();
void ReadyCountdownSlot();
// Fills slots 6 and 7 with their works.
void InstallCountdownSlots();

// The milliseconds clock both countdowns read (tests drive their own; nullptr: the platform's).
void SetCountdownClock(std::function<uint32_t()> clock);
// Neither countdown has fired yet.
void ResetCountdownState();

} // namespace dorv
