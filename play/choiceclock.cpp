/*
 * Restarts the shared turn slot for a choice: a limit of 15 gives 7 seconds, and the ticks return
 * to zero.
 */
#include "play/choiceclock.h"

#include "link/scheduler.h"
#include "table/mainform.h"
#include "table/state.h"

#include <string>

namespace dorv {

namespace {
constexpr platform::Color kGreen = 65280;
} // namespace

void StartChoiceClock() {
  MainForm &m = Main();
  ChoiceCountdown = OperateTimeLimit / 2;
  SlotEnabled[kTurnSlot] = true;
  SlotTicks[kTurnSlot] = 0;
  m.Number.SetCaption(std::to_string(ChoiceCountdown));
  m.Number.SetForeColor(kGreen);
  m.Time_Img.SetVisible(true);
  m.Number.SetVisible(true);
  // Raised before the number, which then ends up in front.
  m.Time_Img.ZOrder(0);
  m.Number.ZOrder(0);
}

} // namespace dorv
