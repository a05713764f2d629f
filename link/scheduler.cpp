#include "link/scheduler.h"

#include "link/slots.h"
#include "table/mainform.h"

#include <cstring>

namespace dorv {

Packet HeldPacketA{};
Packet HeldPacketB{};
int HoldFlagA = 0;
int HoldFlagB = 0;
int HoldLeaveNotices = 0;

namespace {

std::function<void()> g_works[kSlotCount];
std::function<void()> g_afterSlots;

bool SlotOn(int slot) { return slot == 9 ? SpeechBubbleShown != 0 : SlotEnabled[slot]; }

void RunSlot(int slot) {
  if (slot == 6 || slot == 7) {
    // The countdowns count seconds on their own clock; their tick counters only wrap.
    if (g_works[slot])
      g_works[slot]();
    if (SlotTicks[slot] >= 20)
      SlotTicks[slot] = 0;
    return;
  }
  const int period = SlotPeriod(slot);
  if (SlotOn(slot) && SlotTicks[slot] >= period) {
    if (slot != 1)
      SlotTicks[slot] = 0;
    if (g_works[slot])
      g_works[slot]();
  }
  if (SlotTicks[slot] >= period)
    SlotTicks[slot] = 0;
}

} // namespace

int SlotPeriod(int slot) {
  switch (slot) {
  case 0: return 1;
  case 1: return 2;
  case 2: return 4;
  case 3: return 8;
  case 5:
  case 9: return 40;
  case 6:
  case 7: return 20;
  default: return 1 << 15; // never switched on
  }
}

void SetSlotWork(int slot, std::function<void()> work) {
  if (slot >= 0 && slot < kSlotCount)
    g_works[slot] = std::move(work);
}

void SetAfterSlotsWork(std::function<void()> work) { g_afterSlots = std::move(work); }

void InstallDefaultSlotWorks() {
  g_works[0] = SendSlot;
  g_works[1] = ReceiveSlot;
  g_works[2] = LoginSlot;
  g_works[3] = BlinkSlot;
  g_works[5] = SocketWatchdogSlot;
  g_works[9] = BubbleSlot;
}

void SchedulerTick() {
  MainForm& form = Main();
  // A slot may wait with events running; switching the timer off keeps a second tick out. The
  // timer comes back on however the tick ends, so a stop requested inside a tick is overridden.
  form.TimerBong.SetEnabled(false);
  struct Restart {
    ~Restart() {
      if (MainExists())
        Main().TimerBong.SetEnabled(true);
    }
  } restart;
  for (int k = 0; k <= 7; ++k)
    ++SlotTicks[k];
  ++SlotTicks[9];
  for (int slot : kSlotOrder)
    RunSlot(slot);
  if (g_afterSlots)
    g_afterSlots();
}

void ResetScheduler() {
  std::memset(SlotEnabled, 0, sizeof SlotEnabled);
  std::memset(SlotTicks, 0, sizeof SlotTicks);
  SpeechBubbleShown = 0;
  SpeechBubbleSeat = 0;
  SilenceTicks = 0;
  HeldPacketA.fill(0);
  HeldPacketB.fill(0);
  HoldFlagA = HoldFlagB = HoldLeaveNotices = 0;
  ResetSlotState();
  InstallDefaultSlotWorks();
}

} // namespace dorv
