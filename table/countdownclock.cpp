#include "table/countdownclock.h"

#include "platform/controls.h"
#include "table/mainform.h"
#include "table/slotstate.h"
#include "table/state.h"

#include <string>

namespace dorv {

using namespace platform;

namespace {

constexpr Color kGreen = RGB(0, 255, 0); // &HFF00
constexpr Color kRed = RGB(255, 0, 0);   // &HFF

} // namespace

Color CountdownColor(int seconds) { return seconds > kCountdownWarningSeconds ? kGreen : kRed; }

void ShowCountdownSeconds(int seconds) {
  Label& number = Main().Number;
  number.SetCaption(std::to_string(seconds));
  number.SetForeColor(CountdownColor(seconds));
}

void StartReadyCountdown(int seconds) {
  MainForm &m = Main();
  // Both countdowns count ChoiceCountdown: a turn clock still on as the hand ends (another seat's
  // prompt, or an own prompt answered before its time ran out) would count this one down with it.
  SlotEnabled[kTurnSlot] = false;
  SlotEnabled[kReadySlot] = true;
  SlotTicks[kReadySlot] = 0;
  ChoiceCountdown = seconds;
  ShowCountdownSeconds(seconds);
  m.Number.SetVisible(true);
  m.Time_Img.SetVisible(true);
  m.Time_Img.ZOrder(0);
  m.Number.ZOrder(0);
}

} // namespace dorv
