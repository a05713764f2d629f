/*
 * Runs one box round from the laying out of the closed boxes to the showing of the held result.
 * StartBoxRound starts the countdown; BoxCountdownStep or a click calls OpenBox, which flies boxes
 * to the reveal point and starts TimerProp; BoxRevealTick then counts the rewards up through
 * ShowBoxRewards and, at the limit, flies the opened boxes out and shows the result. The flights
 * wait with events running, so other handlers can run in the middle of OpenBox or BoxRevealTick.
 * That is why flags are set before a flight and g_generation is compared after it.
 */
#include "windows/boxround.h"

#include "link/propcomponent.h"
#include "platform/errors.h"
#include "platform/timing.h"
#include "table/mainform.h"
#include "table/playerinfo.h"
#include "table/propstate.h"
#include "table/random.h"
#include "table/text.h"
#include "windows/Talk.h"
#include "windows/propglue.h"
#include "windows/propnotices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dorv {

using namespace platform;

// Boxes are numbered in groups of five, so a choice also tells its group: box 7 lies in the group
// of boxes 5 to 9. StartBoxRound clears these choices but not BoxChosen, which has to be 0 before
// a new round; ResetBoxRound clears both.
int BoxChoice[4] = {-1, -1, -1, -1};
int BoxChosen = 0;
int BoxCountdownActive = 0;
int BoxTickCount = 0;
int BoxSecondsLeft = 0;
std::string PropResultTexts[4];
int BoxRoundOpen = 0;

namespace {

const char *const kChooseText = "请选择一个宝箱打开";
const char *const kWaitForOthersText = "请等待其他玩家打开宝箱";
const char *const kWaitText = "请等待玩家打开宝箱";
constexpr int kBoxesPerSeat = 5;
constexpr int kTicksPerSecond = 20;
constexpr int kChoiceSeconds = 5;
constexpr int kColumnPixels = 14;
constexpr int kNoticeHeight = 50;
constexpr int kRewardLinePixels = 30;
constexpr int kFlightSteps = 5;
constexpr int kFlightStepMs = 37;
constexpr int kHistoryColumns = 44;
constexpr Color kRewardColour = 0xFFFF;

// Moves on whenever the component stops: a flight that finds it changed leaves the boxes alone,
// they may be gone.
int g_generation = 0;
double g_shownAmount[4] = {};
double g_amountStep[4] = {};
int g_amountWidth = 0;

// Random() x 4 rounded, halves to even: boxes 0 and 4 come half as often as the others.
int RandomBox() { return static_cast<int>(std::nearbyint(RandomUnit() * 4)); }

bool BoxExists(int box) { return box >= 0 && box < kBoxCount && Main().ImgProp.Exists(box); }

void LayOutClosedBox(int box, bool enabled) {
  Image &b = Main().ImgProp[box];
  // BoxPlaces holds the left positions first and the top positions kBoxCount entries later.
  b.Move(BoxPlaces[box], BoxPlaces[box + kBoxCount], BoxClosedSize[0], BoxClosedSize[1]);
  b.SetPicture(BoxClosedPicture);
  b.SetVisible(true);
  b.SetEnabled(enabled);
  b.ZOrder(0);
}

void ShowSeconds(const std::string &text) {
  Main().LbProp.SetCaption(std::to_string(BoxSecondsLeft) + "\n" + text);
}

// Splits the seat's item text at the bars: "a|b" gives two items and an empty text none. A bar at
// the end, or two in a row, yields an empty item, which still counts as a line in the layout.
std::vector<std::string> Items(int seat) {
  std::vector<std::string> items;
  const std::string &all = PropBoxData[1][seat];
  if (all.empty())
    return items;
  size_t start = 0;
  for (;;) {
    const size_t bar = all.find('|', start);
    items.push_back(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos)
      return items;
    start = bar + 1;
  }
}

std::string RewardLine(int seat, double amount) {
  return PropResultTexts[seat] + PadRight(AmountText(std::trunc(amount)), g_amountWidth) + "金币";
}

std::string Joined(const std::vector<std::string> &lines, const char *between) {
  std::string text;
  for (const std::string &line : lines)
    text += (text.empty() ? "" : between) + line;
  return text;
}

void LayOutRewards() {
  MainForm &m = Main();
  int labelWidth = 0, widestItem = 0, lines = 0;
  double largest = 0;
  for (int seat = 0; seat < 4; ++seat) {
    PropResultTexts[seat] = PropBoxData[0][seat];
    labelWidth = std::max(labelWidth, TextDisplayWidth(PropResultTexts[seat]));
    g_shownAmount[seat] = 0;
    g_amountStep[seat] = 0;
    if (PropBonusCoins[seat] > 0) {
      // With 1000 coins and a limit of 10 the step is 100. CountRewardsUp shows before it adds, so
      // tick 1 shows 0 and tick 9 shows 800; ShowFinalRewards then puts in the exact 1000.
      g_amountStep[seat] = PropBonusCoins[seat] / PropEffectLimit;
      largest = std::max(largest, PropBonusCoins[seat]);
      lines += 2;
    }
    for (const std::string &item : Items(seat)) {
      ++lines;
      widestItem = std::max(widestItem, TextDisplayWidth(item));
    }
  }
  g_amountWidth = static_cast<int>(SplitCharacters(AmountText(largest)).size());
  Label &notice = m.LbProp;
  notice.SetCaption("");
  // A coin win counted two lines and an item one: one win with two items makes 4 lines and a
  // height of 120, while a single win alone stays at 50.
  const double height = lines < 3 ? kNoticeHeight : lines * kRewardLinePixels;
  const double width = (std::max(labelWidth + g_amountWidth, widestItem) + 4) * kColumnPixels;
  notice.Move(BoxNoticePoint[0] - width / 2, BoxNoticePoint[1], width, height);
  notice.SetAlignment(2);
  notice.SetForeColor(kRewardColour);
  notice.SetVisible(true);
  notice.ZOrder(0);
}

void CountRewardsUp() {
  std::vector<std::string> lines;
  for (int seat = 0; seat < 4; ++seat)
    if (PropBonusCoins[seat] != 0)
      lines.push_back(RewardLine(seat, g_shownAmount[seat]));
  Main().LbProp.SetCaption(Joined(lines, "\n"));
  for (int seat = 0; seat < 4; ++seat)
    g_shownAmount[seat] += g_amountStep[seat];
}

// Takes the amounts from PropBonusCoins and not from the running sums, so rounding in the steps
// does not reach the final figures. The coin lines of all seats come first, then the items in seat
// order.
void ShowFinalRewards() {
  std::vector<std::string> lines;
  for (int seat = 0; seat < 4; ++seat)
    if (PropBonusCoins[seat] != 0)
      lines.push_back(RewardLine(seat, PropBonusCoins[seat]));
  for (int seat = 0; seat < 4; ++seat)
    for (const std::string &item : Items(seat))
      lines.push_back(item);
  for (const std::string &line : lines)
    AddChatHistoryText(line, kHistoryColumns);
  // A status line holds one line of text.
  PutInStatusLines(Joined(lines, " "));
  Label &notice = Main().LbProp;
  notice.SetCaption(Joined(lines, "\n"));
  notice.ZOrder(0);
}

bool Aborted(int generation) { return generation != g_generation; }

} // namespace

bool SeatTakesPart(int seat) {
  return PropBonusCoins[seat] > 0 || !PropBoxData[0][seat].empty() || !PropBoxData[1][seat].empty();
}

void StartBoxRound() {
  MainForm &m = Main();
  try {
    m.LbProp.SetCaption("");
    for (int &choice : BoxChoice)
      choice = -1;
    int first = -1;
    for (int seat = 0; seat < 4 && first < 0; ++seat)
      if (SeatTakesPart(seat))
        first = seat;
    if (first < 0) {
      FinishHeldHandResult();
      return;
    }
    BoxRoundOpen = -1;
    std::string text;
    if (first == 0) {
      for (int box = 0; box < kBoxesPerSeat; ++box)
        LayOutClosedBox(box, true);
      text = kChooseText;
    } else {
      int group = 0;
      for (int seat = 1; seat < 4; ++seat) {
        if (!SeatTakesPart(seat))
          continue;
        // Groups go to the taking seats without gaps: if only seats 1 and 3 take part, seat 1 gets
        // boxes 0 to 4 and seat 3 boxes 5 to 9. The choices are drawn now and opened later by
        // OpenBox(-1).
        const int base = group++ * kBoxesPerSeat;
        for (int box = base; box < base + kBoxesPerSeat; ++box)
          if (BoxExists(box))
            LayOutClosedBox(box, false);
        BoxChoice[seat] = base + RandomBox();
      }
      text = kWaitForOthersText;
    }
    Label &notice = m.LbProp;
    notice.SetAlignment(2);
    const double width = TextDisplayWidth(text) * kColumnPixels;
    notice.Move(BoxNoticePoint[0] - width / 2, BoxNoticePoint[1], width, kNoticeHeight);
    notice.SetCaption(std::to_string(kChoiceSeconds) + "\n" + text);
    notice.SetVisible(true);
    notice.ZOrder(0);
    PropNoticeShown = 0;
    BoxCountdownActive = -1;
    BoxTickCount = 0;
    BoxSecondsLeft = kChoiceSeconds;
  } catch (const RuntimeError &) {
    // A round that cannot start must not keep the hand's result back.
    BoxCountdownActive = 0;
    FinishHeldHandResult();
  }
}

void BoxCountdownStep() {
  if (++BoxTickCount >= kTicksPerSecond) {
    BoxTickCount = 0;
    --BoxSecondsLeft;
  }
  if (BoxChosen != 0) {
    BoxCountdownActive = 0;
    return;
  }
  if (SeatTakesPart(0)) {
    ShowSeconds(kChooseText);
    if (BoxSecondsLeft < 1) {
      // Cleared before OpenBox, because the flight lets events run and the next countdown step
      // would otherwise open a second box.
      BoxCountdownActive = 0;
      OpenBox(RandomBox());
    }
  } else {
    ShowSeconds(kWaitText);
    // The count starts at 5 and ends here at 2, so the wait for the other seats lasts 60 ticks,
    // about three seconds, against 100 ticks for an own choice.
    if (BoxSecondsLeft <= 2) {
      BoxCountdownActive = 0;
      OpenBox(-1);
    }
  }
}

void ImgProp_Click(int index) {
  MainForm &m = Main();
  if (PropState == 2) {
    // Only the own boxes are enabled. The own choice is made once: by a click, or by the countdown
    // while its box is in flight.
    const bool ownBox = m.ImgProp.Exists(index) && m.ImgProp[index].Enabled();
    if (ownBox && BoxRoundOpen != 0 && BoxChosen == 0 && BoxChoice[0] < 0) {
      BoxChosen = -1;
      OpenBox(index);
    }
    return;
  }
  for (int i = m.ImgProp.UBound(); i >= 1; --i)
    if (m.ImgProp.Exists(i))
      m.ImgProp.Unload(i);
}

void OpenBox(int box) {
  MainForm &m = Main();
  const int generation = g_generation;
  if (box == -1) {
    for (int seat = 1; seat < 4; ++seat) {
      if (BoxChoice[seat] < 0)
        continue;
      MoveBox(BoxChoice[seat], true, 0);
      if (Aborted(generation))
        return;
    }
  } else {
    // Noted before the flight, since ImgProp_Click refuses a click as soon as this is no longer
    // negative.
    BoxChoice[0] = box;
    MoveBox(box, true, 0);
    if (Aborted(generation))
      return;
  }
  for (int choice : BoxChoice) {
    if (choice >= 0 && BoxExists(choice)) {
      m.ImgProp[choice].SetVisible(false);
      m.ImgProp[choice].SetEnabled(false);
    }
  }
  if (PropState == 2)
    PropObject().Call("ShowGif", {Variant(int16_t(1)), Variant(true)});
  m.TimerProp.SetInterval(BoxRevealTiming[0]);
  // The limit must be set before ShowBoxRewards(-1), which divides by it. The timer is enabled
  // last, so that its first tick finds the layout done and the tick count at 0.
  PropEffectTicks = 0;
  PropEffectBusy = -1;
  PropNoticeShown = 0;
  PropEffectLimit = BoxRevealTiming[1];
  ShowBoxRewards(-1);
  m.TimerProp.SetEnabled(true);
}

void MoveBox(int box, bool opening, int seat) {
  MainForm &m = Main();
  const int generation = g_generation;
  Image &b = m.ImgProp[box];
  if (opening) {
    b.ZOrder(0);
    // Integer division finds the first box of the group: 7 / 5 * 5 = 5, so boxes 5 to 9 except 7
    // are hidden and the groups of other seats stay.
    const int group = box / kBoxesPerSeat * kBoxesPerSeat;
    for (int other = group; other < group + kBoxesPerSeat; ++other)
      if (other != box && BoxExists(other) && m.ImgProp[other].Visible())
        m.ImgProp[other].SetVisible(false);
    AnimateMove(b.Left(), b.Top(), BoxRevealPoint[0] - BoxClosedSize[0] / 2.0,
                BoxRevealPoint[1] - BoxClosedSize[1] / 2.0, box);
    // The image is looked up anew instead of through b, as it may have been unloaded while the
    // flight waited.
    if (!Aborted(generation))
      m.ImgProp[box].SetVisible(false);
    return;
  }
  const int s = CheckIndex(seat, 0, 3);
  b.Move(BoxRevealPoint[0] - BoxOpenedSize[0] / 2.0, BoxRevealPoint[1] - BoxOpenedSize[1] / 2.0,
         BoxOpenedSize[0], BoxOpenedSize[1]);
  b.SetPicture(BoxOpenedPicture);
  b.SetVisible(true);
  AnimateMove(b.Left(), b.Top(), BoxSeatTargets[s], BoxSeatTargets[s + 4], box);
}

// A run-time error ends the flight quietly and leaves g_generation alone, so the caller carries on
// with the round. Each position is worked out from the start point: from 100 to 600 the box stands
// at 200, 300, 400, 500 and 600.
void AnimateMove(double x0, double y0, double x1, double y1, int box) {
  const int generation = g_generation;
  try {
    const double dx = (x1 - x0) / kFlightSteps;
    const double dy = (y1 - y0) / kFlightSteps;
    for (int i = 1; i <= kFlightSteps; ++i) {
      Main().ImgProp[box].Move(x0 + i * dx, y0 + i * dy);
      WaitMs(kFlightStepMs);
      if (Aborted(generation))
        return;
    }
  } catch (const RuntimeError &) {
  }
}

void WaitMs(int ms) { WaitSeconds(ms / 1000.0); }

void ShowBoxRewards(int step) {
  if (step == -1)
    LayOutRewards();
  else if (step >= 0 && step < PropEffectLimit)
    CountRewardsUp();
  else if (step == PropEffectLimit)
    ShowFinalRewards();
}

void BoxRevealTick() {
  MainForm &m = Main();
  if (++PropEffectTicks < PropEffectLimit) {
    ShowBoxRewards(PropEffectTicks);
    m.TimerProp.SetEnabled(true);
    return;
  }
  PropEffectBusy = 0;
  PropEffectTicks = 0;
  ShowBoxRewards(PropEffectLimit);
  if (PropState > 0)
    PropObject().Call("ShowGif", {Variant(int16_t(1)), Variant(false)});
  const int generation = g_generation;
  // With an own choice only that box flies out, to seat 0; otherwise the box of each seat that has
  // a choice flies to that seat, one after another.
  if (BoxChoice[0] < 0) {
    for (int seat = 1; seat < 4; ++seat) {
      if (BoxChoice[seat] < 0)
        continue;
      MoveBox(BoxChoice[seat], false, seat);
      if (Aborted(generation))
        return;
    }
  } else {
    MoveBox(BoxChoice[0], false, 0);
    if (Aborted(generation))
      return;
  }
  // Reached only when no flight was aborted. PropState is read again after this because it can
  // have changed while the flights waited.
  ShowHeldHandResult();
  if (PropState > 0) {
    PropObject().Call("InitShowNext", {Variant(false)});
    SleepSeconds(1);
    m.LbProp.SetVisible(false);
  }
}

void AbortBoxRound() {
  ++g_generation;
  BoxRoundOpen = 0;
  BoxCountdownActive = 0;
}

void ResetBoxRound() {
  for (int &choice : BoxChoice)
    choice = -1;
  BoxChosen = BoxCountdownActive = BoxTickCount = BoxSecondsLeft = 0;
  for (std::string &text : PropResultTexts)
    text.clear();
  BoxRoundOpen = 0;
  // Counted on and not set back to 0: a flight begun under generation 0 would otherwise find its
  // own number again and go on moving boxes.
  ++g_generation;
  std::fill(std::begin(g_shownAmount), std::end(g_shownAmount), 0);
  std::fill(std::begin(g_amountStep), std::end(g_amountStep), 0);
  g_amountWidth = 0;
}

} // namespace dorv
