#include "tests/link/connfixture.h"

#include "link/scheduler.h"
#include "table/state.h"

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace dorv {
namespace {

using test::FakeLobby;

class WindowEvents : public test::ConnTest {};

TEST_F(WindowEvents, LeavingTheBossKeySetsTheStandardTurnLimit) {
  LobbyTitle = "Lobby-under-test";
  FakeLobby lobby(LobbyTitle);
  // Whatever the limit was before the boss key (a login reply's 10, a custom lobby's 3), and
  // whatever it was while the table was hidden.
  for (int before : {10, 3, 0, 8}) {
    SCOPED_TRACE(before);
    BossKeyActive = -1;
    OperateTimeLimit = before;
    MissedTurns = 2;
    MainForm_Resize();
    EXPECT_EQ(OperateTimeLimit, 8);
    EXPECT_EQ(BossKeyActive, 0);
    EXPECT_EQ(MissedTurns, 0);
  }
  // Without the boss key the limit stays as it is.
  OperateTimeLimit = 5;
  MainForm_Resize();
  EXPECT_EQ(OperateTimeLimit, 5);
  test::Pump(10);
  EXPECT_TRUE(lobby.Got(0xF020)); // the lobby is put down
}

TEST_F(WindowEvents, ResizeWithTheLobbyGoneEndsTheProgram) {
  LobbyTitle = "No-such-lobby";
  EXPECT_THROW(MainForm_Resize(), platform::ProgramEnded);
}

TEST_F(WindowEvents, KeepAliveQueuesCommandTwentyFourWhateverTheSocket) {
  PlayerHand[0].SeatMask = 2;
  TimerKeepAlive_Timer();
  TimerKeepAlive_Timer();
  EXPECT_EQ(QueuedPackets(), 2);
  Packet p;
  ASSERT_TRUE(TakeQueuedPacket(p));
  EXPECT_EQ(p[3], CmdKeepAlive);
  EXPECT_EQ(p[6], 2);
  EXPECT_EQ(Main().TimerKeepAlive.Interval(), 5000);
}

TEST_F(WindowEvents, SeatChangeCaptionCycles) {
  ShuffleTexts[0] = "正在随机换座中..";
  ShuffleTexts[1] = "正在随机换座中...";
  ShuffleTexts[2] = "正在随机换座中....";
  ShuffleTexts[3] = "正在随机换座中.....";
  ShuffleTextIndex = 0;
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    TimerShuffle_Timer();
    seen.push_back(Main().LblShuffle.Caption());
  }
  EXPECT_EQ(seen[0], ShuffleTexts[0]);
  EXPECT_EQ(seen[3], ShuffleTexts[3]);
  EXPECT_EQ(seen[4], ShuffleTexts[0]);
  EXPECT_EQ(Main().TimerShuffle.Interval(), 300);
}

TEST_F(WindowEvents, ChatTimerFiresOnceAndAllowsTheNextLine) {
  ChatAllowed = 0;
  Main().TimerChat.SetEnabled(true);
  TimerChat_Timer();
  EXPECT_EQ(ChatAllowed, -1);
  EXPECT_FALSE(Main().TimerChat.Enabled());
  EXPECT_EQ(Main().TimerChat.Interval(), 800);
}

// An arrival switches the receive slot on from a counter of 0: it takes the bytes a whole period
// (two ticks) later, whatever the counter had reached while the slot was off.
TEST_F(WindowEvents, AnArrivalIsTakenTwoTicksLater) {
  int runs = 0;
  SetSlotWork(1, [&] { ++runs; });
  DirectData = -1;
  SlotEnabled[1] = false;
  SlotTicks[1] = 1;
  const uint8_t byte = 7;
  ReceiveBytes(&byte, 1);
  SchedulerTick();
  EXPECT_EQ(runs, 0);
  SchedulerTick();
  EXPECT_EQ(runs, 1);
}

TEST_F(WindowEvents, SchedulerTimerRunsEveryFiftyMilliseconds) {
  EXPECT_EQ(Main().TimerBong.Interval(), 50);
  EXPECT_FALSE(Main().TimerBong.Enabled());
}

// A run-time error inside a tick shows its box once: the scheduler stays stopped while the box
// waits for its answer, so no further tick can raise a second box over it.
TEST_F(WindowEvents, ATicksRunTimeErrorShowsOneBoxWithTheSchedulerStopped) {
  int ticks = 0;
  std::vector<bool> timerOnWhileShown;
  SetSlotWork(0, [&] {
    ++ticks;
    throw platform::RuntimeError(platform::ErrSubscriptOutOfRange);
  });
  SlotEnabled[0] = true;
  platform::SetMsgBoxRecorder(platform::vbOK, [&] {
    timerOnWhileShown.push_back(Main().TimerBong.Enabled());
    test::Pump(300); // six ticks' worth of events while the box is up
  });
  Main().TimerBong.SetEnabled(true);
  EXPECT_THROW(TimerBong_Timer(), platform::ProgramEnded);
  EXPECT_EQ(ticks, 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].buttons & platform::vbCritical, platform::vbCritical);
  EXPECT_EQ(timerOnWhileShown, std::vector<bool>{false});
  EXPECT_EQ(Ends(), 1);
}

// Whatever a slot throws takes that path: a run-time error of ours shows its own number, an
// exception of the standard library the number of the run-time error it stands for.
TEST_F(WindowEvents, AnyErrorInATickTakesTheRunTimeErrorsPath) {
  struct Case {
    const char *name;
    std::function<void()> raise;
    int number;
  };
  const Case cases[] = {
      {"run-time error", [] { throw platform::RuntimeError(platform::ErrDivisionByZero); }, 11},
      {"index outside a container", [] { (void)std::vector<int>{}.at(3); }, 9},
      {"out of memory", [] { throw std::bad_alloc(); }, 7},
      {"overflow", [] { throw std::overflow_error("too large"); }, 6},
      {"any other", [] { (void)std::stoi("not a number"); }, 51},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    platform::ClearRecordedMsgBoxes();
    platform::ClearEndProgramHook();
    platform::SetEndProgramHook(nullptr);
    SetSlotWork(0, c.raise);
    SlotEnabled[0] = true;
    SlotTicks[0] = 0;
    Main().TimerBong.SetEnabled(true);
    EXPECT_THROW(TimerBong_Timer(), platform::ProgramEnded);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text.rfind("运行时错误 '" + std::to_string(c.number) + "':", 0), 0u)
        << Boxes()[0].text;
    EXPECT_FALSE(Main().TimerBong.Enabled());
    EXPECT_EQ(Ends(), 1);
  }
}

} // namespace
} // namespace dorv
