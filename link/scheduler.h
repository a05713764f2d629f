#pragma once
// The 50 ms scheduler: one tick of TimerBong runs the numbered slots in a fixed order, each slot
// when its flag is on and its tick counter has reached its period.

#include "link/packet.h"

#include <cstdint>
#include <functional>

namespace dorv {

inline constexpr int kSchedulerInterval = 50; // ms
inline constexpr int kSlotCount = 10;

// Slot flags 0-8 (slot 9's flag is SpeechBubbleShown) and tick counters 0-9.
extern bool SlotEnabled[9];
extern int SlotTicks[kSlotCount];
// -1 while a claim bubble is shown; the seat whose bubble slot 9 hides.
extern int SpeechBubbleShown;
extern int SpeechBubbleSeat;

// Turns of the receive slot without a dispatched packet during a hand.
extern int32_t SilenceTicks;
inline constexpr int32_t kSilenceLimit = 5000;

// The hold-back between hands: two kinds of outgoing prop packets and the player-left notices.
extern Packet HeldPacketA;
extern Packet HeldPacketB;
extern int HoldFlagA;
extern int HoldFlagB;
extern int HoldLeaveNotices;

// Slot periods in ticks (slots 4 and 8 are never switched on; 6 and 7 gate on a clock of their own).
int SlotPeriod(int slot);

// The order in which a tick runs the slots.
inline constexpr int kSlotOrder[] = {0, 1, 2, 3, 6, 7, 5, 9};

// What a slot does when it runs. Slots 6 and 7 and the step after the slots are filled in by their
// owners (the countdowns and the prop polling); they are called on every tick and gate themselves.
// The others run only when due. An empty work does nothing.
void SetSlotWork(int slot, std::function<void()> work);
void SetAfterSlotsWork(std::function<void()> work);
// Puts the scheduler's own works back (tests that replaced them call it to start clean).
void InstallDefaultSlotWorks();

// One tick of TimerBong.
void SchedulerTick();

// Every scheduler variable to its start value and the default works installed.
void ResetScheduler();

} // namespace dorv
