// The real client's ready countdown at the practice table. The hands are one discard long: the
// dealer (a bot) throws, and the next draw finds the wall at its reserve, so the hand ends drawn
// while the dealer's turn clock still runs on the client. The countdown after the result takes its
// full 15 seconds before the client sends the ready by itself; by then the bots' ready marks have
// cleared the table, and the ready leaves no board over it: the start button (继续), pressed by the
// player's mouse (xdotool on a display of the run's own) in the next hand, sends nothing.

#include "tests/e2e/e2e_support.h"
#include "tools/tableserver/table.h"

#include <string>

namespace dorv::e2e {
namespace {

namespace ts = tableserver;

constexpr int kScoreReport = 9; // the server's amount of one seat at a hand's end

class ReadyCountdownRun : public PracticeScreenRun {
protected:
  // The start button under the table.
  void PressStart() { Click(int((648 + 70 + 30) * S()), int((699 + 15) * S())); }
  // The top-level window over the table's centre is the table window itself (it fills the screen),
  // not a board.
  bool NothingOverTheTable() { return WindowAt(Width() / 2, Height() / 2).width == Width(); }
  int Readies() const { return int(ReceivedAt(ts::CmdTableStatus).size()); }
};

INSTANTIATE_TEST_SUITE_P(Screens, ReadyCountdownRun, ::testing::Values("1024x768", "800x600"), ScreenName());

TEST_P(ReadyCountdownRun, TheResultStaysTheWholeCountdownAndItsReadyEndsTheStartButtonsWork) {
  ts::TableConfig config;
  config.seed = 1;
  config.humanSeat = 0;
  // The longest turn time: the dealer's clock is still counting when the drawn hand's result comes.
  config.turnSeconds = 15;
  config.botThinkMs = 100;
  config.handEndPauseMs = 300;
  config.readyMarkMs = 300;
  config.meldClaims = false;
  config.wallReserve = 82; // what the deal leaves: the first draw after the dealer's discard
  config.firstHandWithoutReady = true;
  Start(config);
  ASSERT_TRUE(WaitUntil([&] { return Has("hand 1 over"); }, 60000)) << Log();
  ASSERT_EQ(Logged("hand 1: dealer seat 0"), -1) << "the player deals the first hand: " << Log();
  // The board with the countdown under way.
  ASSERT_TRUE(WaitUntil([&] { return SentAt(kScoreReport).size() == 4; }, 20000));
  Pause(4000);
  Shot("0-the-result-and-its-countdown");
  ASSERT_TRUE(WaitUntil([&] { return Readies() > 0; }, 40000)) << "no ready from the client\n" << Log();
  const int64_t readyAt = ReceivedAt(ts::CmdTableStatus)[0];
  // The drawn hand's result is shown at its fourth score report.
  int64_t resultAt = -1;
  for (int64_t at : SentAt(kScoreReport))
    if (at < readyAt)
      resultAt = at;
  ASSERT_GE(resultAt, 0);
  const int64_t gap = readyAt - resultAt;
  RecordProperty("ms_from_the_result_to_the_ready", std::to_string(gap));
  EXPECT_GE(gap, 14500) << "the countdown ran fast";
  EXPECT_LE(gap, 18000) << "the countdown ran slow";

  // The countdown's ready put the boards away and showed the own ready mark.
  Pause(300);
  Shot("1-after-the-countdowns-ready");
  EXPECT_TRUE(NothingOverTheTable()) << "a board stayed over the table";
  ASSERT_TRUE(WaitUntil([&] { return Has("hand 2:"); }, 20000)) << Log();
  Pause(1500);
  // The player presses 继续 in the next hand: the hand's ready went already.
  PressStart();
  Pause(1500);
  Shot("2-continue-pressed-in-the-next-hand");
  EXPECT_EQ(Readies(), 1) << Log();
  EXPECT_EQ(Logged("rejected"), -1) << Log();
  EXPECT_FALSE(ClientExited());
}

} // namespace
} // namespace dorv::e2e
