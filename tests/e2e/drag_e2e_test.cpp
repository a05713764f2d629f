// The player drags the table window by its title bar (xdotool on a display of the run's own, with
// no window manager): the window follows the pointer, and the rules page that was open over it is
// centred on it again once the button is let go. On a screen no larger than the table the window
// has no title bar, and the same gesture moves nothing.

#include "tests/e2e/e2e_support.h"
#include "tools/tableserver/table.h"

#include "platform/gbk.h"

#include <cmath>
#include <string>

namespace dorv::e2e {
namespace {

namespace ts = tableserver;

constexpr int kLong = 60000;
constexpr int kTwips = 15;

class TitleBarDragRun : public PracticeTable, public ::testing::WithParamInterface<ScreenSize> {
protected:
  void SetUp() override {
    PracticeTable::SetUp();
    const ScreenSize s = GetParam();
    if (!StartDisplay(QString("%1x%2").arg(s.width).arg(s.height)))
      GTEST_SKIP() << "no virtual display (Xvfb)";
  }
  // A screen with room for the frame: a 1040 x 796 window with the table 8 pixels in and 20 down.
  bool Framed() const { return GetParam().width >= 1040 && GetParam().height >= 796; }
  double S() const { return GetParam().width >= 1024 && GetParam().height >= 768 ? 1.0 : 0.78125; }
  // A point of the table (its own pixels at full size) on the screen, with the window at `at`.
  int X(const Rect &at, double x) const { return at.left + (Framed() ? 8 : 0) + int(x * S()); }
  int Y(const Rect &at, double y) const { return at.top + (Framed() ? 20 : 0) + int(y * S()); }
  // The table window: the top-level window under a point of the table near its top left corner,
  // where no other window stands.
  Rect TableWindow(const Rect &at) { return WindowAt(X(at, 120), Y(at, 120)); }
};

INSTANTIATE_TEST_SUITE_P(Screens, TitleBarDragRun,
                         ::testing::Values(ScreenSize{1280, 1024}, ScreenSize{1024, 768},
                                           ScreenSize{800, 600}),
                         ScreenName());

// Centred as the drag's end centres it: in twips, whole pixels on the screen, halves to even.
int Centred(int mainStart, int mainSize, int size, int extraTwips = 0) {
  const double twips = mainStart * kTwips + (mainSize * kTwips - size * kTwips) / 2.0 + extraTwips;
  return int(std::nearbyint(twips / kTwips));
}

TEST_P(TitleBarDragRun, TheWindowFollowsThePointerAndTheRulesPageIsCentredOnItAgain) {
  ts::TableConfig config;
  config.seed = 3;
  config.humanSeat = 1;
  config.botThinkMs = 100;
  InstallClient(
      {{"rule.ini", QByteArray::fromStdString(platform::ToGbk("练习桌规则\r\n\r\n一副牌共136张。\r\n"))}});
  Start(config);
  ASSERT_TRUE(WaitUntil([&] { return Has("login of"); }, kLong)) << Log();
  Pause(2000);

  const Rect origin{0, 0, 0, 0};
  const Rect before = TableWindow(origin);
  ASSERT_EQ(before.left, 0);
  ASSERT_EQ(before.top, 0);
  ASSERT_EQ(before.width, Framed() ? 1040 : GetParam().width);

  // The rules button (规则) opens the rules page centred on the window.
  Click(X(before, 818), Y(before, 746));
  const Rect rulesBefore = WindowAt(before.width / 2, before.height / 2);
  ASSERT_EQ(rulesBefore.width, 343) << "the rules page is open";
  Shot("before");

  // The title bar runs along the top of the window, 20 pixels high. Without it the press lands on
  // the wood above the table, between the top seat's picture and its name.
  const int dx = 160, dy = 120;
  const int pressX = Framed() ? 400 : int(460 * S()), pressY = Framed() ? 10 : int(5 * S());
  Drag(pressX, pressY, pressX + dx, pressY + dy);
  Shot("after");

  if (!Framed()) {
    // The table covers the place where the title bar would be: the gesture was a click on the
    // table, which puts the rules page away.
    EXPECT_EQ(WindowAt(before.width / 2, before.height / 2).width, before.width);
    const Rect after = TableWindow(origin);
    EXPECT_EQ(after.left, 0);
    EXPECT_EQ(after.top, 0);
    EXPECT_EQ(after.width, before.width);
    EXPECT_FALSE(ClientExited());
    return;
  }
  const Rect moved{dx, dy, 0, 0};
  const Rect after = TableWindow(moved);
  EXPECT_EQ(after.left, dx) << "the window followed the pointer";
  EXPECT_EQ(after.top, dy);
  EXPECT_EQ(after.width, 1040);
  EXPECT_EQ(after.height, 796);
  // Once the button is let go the rules page stands centred on the window again, a pixel low.
  const Rect rules = WindowAt(after.left + after.width / 2, after.top + after.height / 2);
  ASSERT_EQ(rules.width, 343) << "the rules page is still open";
  EXPECT_EQ(rules.left, Centred(after.left, after.width, rules.width));
  EXPECT_EQ(rules.top, Centred(after.top, after.height, rules.height, 15));

  // The window answers the mouse where it now is: the rules button closes the page.
  Click(X(after, 818), Y(after, 746));
  EXPECT_EQ(WindowAt(after.left + after.width / 2, after.top + after.height / 2).width, 1040);
  Shot("rules-closed");
  EXPECT_FALSE(Has("rejected")) << Log();
  EXPECT_FALSE(ClientExited());
}

} // namespace
} // namespace dorv::e2e
