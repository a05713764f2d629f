#pragma once
// The scheduler's slot state: each slot's flag and tick counter, which the table, the link, the
// windows and table play switch on and off. The scheduler itself (link/scheduler.h) runs the slots
// and resets this state with its own.

#include <cstdint>

namespace dorv {

inline constexpr int kSchedulerInterval = 50; // ms
inline constexpr int kSlotCount = 10;

// The slots that code outside the scheduler switches by name.
inline constexpr int kSendSlot = 0;     // sends a packet off the send ring
inline constexpr int kReceiveSlot = 1;  // takes a packet off the receive ring
inline constexpr int kLoginSlot = 2;    // sends the login once connected
inline constexpr int kWatchdogSlot = 5; // watches the socket for a lost connection
inline constexpr int kTurnSlot = 6;     // the turn countdown
inline constexpr int kReadySlot = 7;    // the ready countdown

// Slot flags 0-8 (slot 9's flag is SpeechBubbleShown) and tick counters 0-9.
extern bool SlotEnabled[9];
extern int SlotTicks[kSlotCount];
// -1 while a claim bubble is shown; the seat whose bubble slot 9 hides.
extern int SpeechBubbleShown;
extern int SpeechBubbleSeat;

// Turns of the receive slot without a dispatched packet during a hand.
extern int32_t SilenceTicks;
inline constexpr int32_t kSilenceLimit = 5000;

} // namespace dorv
