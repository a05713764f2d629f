// The real client and the practice table's ready hands: the table offers the player a declaration
// when a discard leaves the hand ready, and the player's mouse (xdotool on a display of the run's
// own) presses 潇, chooses 潇洒 and throws a raised tile; the table takes it and the hand plays on.
// At another table a bot declares, and the client shows it at the bot's seat. Both at both sizes.

#include "tests/e2e/e2e_support.h"
#include "tools/tableserver/table.h"

#include <cmath>
#include <string>

namespace dorv::e2e {
namespace {

namespace ts = tableserver;

class ReadyRun : public PracticeScreenRun {
protected:
  static double Round(double v) { return std::nearbyint(v); }
  void Press(double x, double y) { Click(int(x), int(y)); }
  // The ready-hand button among the action buttons, and own concealed entry k.
  void PressReadyButton() { Press((358 + 50 * 3 + 25) * S(), (461 + 35) * S()); }
  void PressOwnTile(int k) {
    Press(Round(19 * S()) + k * Round(48 * S()) + Round(48 * S()) / 2.0,
          Round(564 * S()) + Round(78 * S()) / 2.0);
  }
  // The choice window stands unscaled, 320 x 180, centred over the table window.
  bool ChoiceWindowOpen() { return WindowAt(Width() / 2, Height() / 2).width == 320; }
  void PressXiaosa() { Press((Width() - 320) / 2.0 + 78 + 30, (Height() - 180) / 2.0 + 112 + 15); }
};

INSTANTIATE_TEST_SUITE_P(Screens, ReadyRun, ::testing::Values("1024x768", "800x600"), ScreenName());

// Seed 105 offers the player (seat 2) a ready hand on its second turn.
TEST_P(ReadyRun, ThePlayerDeclaresAnOpenReadyHand) {
  ts::TableConfig config;
  config.seed = 105;
  config.humanSeat = 2;
  config.turnSeconds = 10;
  config.botThinkMs = 300;
  config.firstHandWithoutReady = true;
  Start(config);
  ASSERT_TRUE(WaitUntil([&] { return Has("the client may declare a ready hand"); }, 90000)) << Log();
  const int offer = Logged("the client may declare a ready hand");
  Pause(1500);
  Shot("1-the-offer");
  // 潇 opens the choice window once the prompt is in; 潇洒 closes it and raises the tiles.
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (ChoiceWindowOpen())
          return true;
        PressReadyButton();
        Pause(400);
        return false;
      },
      20000))
      << "no choice window";
  Shot("2-the-choice-window");
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (!ChoiceWindowOpen())
          return true;
        PressXiaosa();
        Pause(400);
        return false;
      },
      10000))
      << "the choice window stays";
  Pause(500);
  Shot("3-the-raised-tiles");
  // Only a raised tile is taken while the declaration is being made: press them all in turn.
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (Logged("declaring an open ready hand", offer) >= 0)
          return true;
        for (int k = 4; k <= 17 && Logged("client discards", offer) < 0; ++k)
          PressOwnTile(k);
        return false;
      },
      20000))
      << Log();
  const int declared = Logged("declaring an open ready hand", offer);
  EXPECT_EQ(Logged("client discards", offer), declared) << "the first discard after the offer declares";
  Pause(1500);
  Shot("4-the-open-hand");
  // The next turn throws the drawn tile by itself, and the table takes it.
  ASSERT_TRUE(WaitUntil([&] { return Logged("client discards", declared + 1) >= 0 || Has("over"); }, 90000));
  EXPECT_EQ(Logged("rejected"), -1) << Log();
  EXPECT_EQ(Logged("did not act"), -1) << Log();
  EXPECT_FALSE(ClientExited());
}

// Seed 103: a bot declares a concealed ready hand while the player lets its turns run out.
TEST_P(ReadyRun, ABotsDeclarationShowsAtItsSeat) {
  ts::TableConfig config;
  config.seed = 103;
  config.humanSeat = 2;
  config.turnSeconds = 2;
  config.botThinkMs = 300;
  config.firstHandWithoutReady = true;
  Start(config);
  ASSERT_TRUE(WaitUntil([&] { return Has("declares a concealed ready hand"); }, 120000)) << Log();
  Pause(900);
  Shot("a-bots-concealed-ready-hand");
  ASSERT_TRUE(WaitUntil([&] { return Has("hand 1 over"); }, 120000));
  EXPECT_EQ(Logged("rejected"), -1) << Log();
  EXPECT_FALSE(ClientExited());
}

} // namespace
} // namespace dorv::e2e
