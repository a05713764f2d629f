#pragma once
// The 50 ms scheduler: one tick of TimerBong runs the numbered slots in a fixed order, each slot
// when its flag is on and its tick counter has reached its period. The slots' flags and counters
// are in table/slotstate.h.

#include "link/packet.h"
#include "table/slotstate.h"

#include <cstdint>
#include <functional>

namespace dorv {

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
