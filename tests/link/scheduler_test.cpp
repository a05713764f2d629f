/*
 * Drives the scheduler by calling SchedulerTick() directly, so time is counted in ticks and no
 * test waits for a real timer. The fixture replaces the work of the slots with recorders that
 * append the slot's number to one list, with 100 for the step after the slots, and order and
 * frequency are read from that list. The bubble and blink tests install the default work instead
 * and look at the form. Slot flags, counters and works outlive a test, so the fixture resets them
 * before and after each one.
 */
#include "link/scheduler.h"

#include "table/mainform.h"
#include "table/state.h"
#include "tests/support/tablefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace dorv {
namespace {

class SchedulerTest : public ::testing::Test {
protected:
  void SetUp() override {
    test::SetUpTable(1.0f);
    ResetScheduler();
    for (int k = 0; k < kSlotCount; ++k)
      SetSlotWork(k, [this, k] { ran.push_back(k); });
    SetAfterSlotsWork([this] { ran.push_back(100); });
  }
  // The recorders capture the fixture's address, so they must be removed before it is destroyed; a
  // later tick would otherwise write to a dead list.
  void TearDown() override {
    SetAfterSlotsWork(nullptr);
    for (int k = 0; k < kSlotCount; ++k)
      SetSlotWork(k, nullptr);
    ResetScheduler();
    test::TearDownTable();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i)
      SchedulerTick();
  }
  std::vector<int> ran;
};

TEST_F(SchedulerTest, SlotsRunInTheirOrderWhenAllAreDue) {
  for (int k : {0, 1, 2, 3, 5})
    SlotEnabled[k] = true;
  SpeechBubbleShown = -1;
  Ticks(39);
  ran.clear();
  Ticks(1); // tick 40: every period divides it
  // The order is not numerical: 6 and 7 come before 5. Slot 9 runs without being enabled here,
  // because the shown bubble lets it through.
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 6, 7, 5, 9, 100}));
}

TEST_F(SchedulerTest, PeriodsInTicks) {
  for (int k : {0, 1, 2, 3, 5})
    SlotEnabled[k] = true;
  SpeechBubbleShown = -1;
  // 80 ticks are two rounds of the longest period, 40, and divide evenly by the others: 80 / 2 =
  // 40, 80 / 4 = 20, 80 / 8 = 10.
  Ticks(80);
  std::map<int, int> counts;
  for (int k : ran)
    ++counts[k];
  EXPECT_EQ(counts[0], 80);
  EXPECT_EQ(counts[1], 40);
  EXPECT_EQ(counts[2], 20);
  EXPECT_EQ(counts[3], 10);
  EXPECT_EQ(counts[5], 2);
  EXPECT_EQ(counts[9], 2);
  // The countdown slots and the after-slot step gate themselves: called on every tick.
  EXPECT_EQ(counts[6], 80);
  EXPECT_EQ(counts[7], 80);
  EXPECT_EQ(counts[100], 80);
}

TEST_F(SchedulerTest, SwitchedOffSlotsDoNotRunAndTheirCountersWrap) {
  Ticks(100);
  for (int k : ran)
    EXPECT_TRUE(k == 6 || k == 7 || k == 100) << k;
  for (int k : {0, 1, 2, 3, 5, 9})
    EXPECT_LT(SlotTicks[k], SlotPeriod(k)) << k;
}

TEST_F(SchedulerTest, SwitchingOnWithCounterZeroRunsAfterOnePeriod) {
  Ticks(7);
  SlotEnabled[5] = true;
  // Zeroing the counter guarantees a full period of 40 ticks before the first run, whatever the
  // counter held when the slot was switched on.
  SlotTicks[5] = 0;
  ran.clear();
  for (int i = 1; i <= 40; ++i) {
    SchedulerTick();
    const bool ran5 = std::find(ran.begin(), ran.end(), 5) != ran.end();
    EXPECT_EQ(ran5, i == 40) << i;
  }
}

TEST_F(SchedulerTest, ReceiveSlotRerunsNextTickWhenItLeavesItsCounterAtOne) {
  SlotEnabled[1] = true;
  int turns = 0;
  SetSlotWork(1, [&] {
    ++turns;
    // The period is 2, so a counter left at 1 is due again on the next tick. Turns fall on ticks
    // 2, 3 and 4; the third leaves 0, tick 5 passes idle and tick 6 brings the fourth.
    SlotTicks[1] = turns < 3 ? 1 : 0;
  });
  Ticks(2);
  EXPECT_EQ(turns, 1);
  Ticks(1);
  EXPECT_EQ(turns, 2);
  Ticks(1);
  EXPECT_EQ(turns, 3);
  Ticks(1);
  EXPECT_EQ(turns, 3); // back to every second tick
  Ticks(1);
  EXPECT_EQ(turns, 4);
}

TEST_F(SchedulerTest, StopRequestInsideATickIsOverriddenOutsideItStops) {
  MainForm& m = Main();
  m.TimerBong.SetInterval(kSchedulerInterval);
  m.TimerBong.SetEnabled(true);
  SlotEnabled[0] = true;
  bool enabledDuringTick = true;
  SetSlotWork(0, [&] {
    enabledDuringTick = Main().TimerBong.Enabled();
    Main().TimerBong.SetEnabled(false);
  });
  SchedulerTick();
  EXPECT_FALSE(enabledDuringTick); // a wait inside a tick cannot start a second one
  // The tick switches the timer on again when it finishes, which undoes the stop made by the
  // slot's work.
  EXPECT_TRUE(m.TimerBong.Enabled());
  m.TimerBong.SetEnabled(false);
  EXPECT_FALSE(m.TimerBong.Running());
}

TEST_F(SchedulerTest, BubbleSlotHidesTheShownBubbleAndKeepsTheFlag) {
  InstallDefaultSlotWorks();
  Main().Speak[2].SetVisible(true);
  SpeechBubbleShown = -1;
  SpeechBubbleSeat = 2;
  SlotTicks[9] = 0;
  Ticks(39);
  EXPECT_TRUE(Main().Speak[2].Visible());
  Ticks(1);
  EXPECT_FALSE(Main().Speak[2].Visible());
  EXPECT_EQ(SpeechBubbleShown, -1);
}

TEST_F(SchedulerTest, ThreeBlinksOfADiscardEndShown) {
  InstallDefaultSlotWorks();
  SlotEnabled[3] = true;
  MainForm& m = Main();
  m.MJ_Image.Ensure(5).SetVisible(true);
  LastDiscardImage = 5;
  BlinkImage = -1;
  TileBlinkCount = 3;
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    Ticks(8);
    seen.push_back(m.MJ_Image[5].Visible());
  }
  // Slot 3 acts every 8 ticks. Starting from shown, three changes leave the tile hidden at tick
  // 24, so the turn at tick 32 has to show it.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(TileBlinkCount, 0);
}

} // namespace
} // namespace dorv
