/*
 * Hand-built server packets go to a table set up by the fixture, and the tests read back the
 * window's controls and the shared hand state. Both packet builders pass 16 first and differ in
 * the last argument: 0 announces a coming hand, 2 names the dealer's wind. What a packet does
 * depends on globals set before delivery: BetweenHands decides whether the table is prepared,
 * WealthRate whether the rate is shown, and WatchMode and BossKeyActive hold parts back. Flags
 * count as on at -1.
 */
#include "link/loginreply.h"
#include "play/tablestatus.h"

#include "tests/support/tablesetupfixture.h"

#include <gtest/gtest.h>

namespace {

using namespace dorv;
using test::Deliver;
using test::ServerPacket;

// The rate is written as an unsigned 32-bit value at offset 16, so a test can also send one that
// no signed 32-bit integer holds.
Packet HandComing(uint32_t rate, int seatChange = 0, int runNow = 0) {
  Packet p = ServerPacket(16, 0, 0, seatChange, runNow, 0);
  test::PutU32(p, 16, rate);
  return p;
}

// Bytes 268 to 271 come back as ReconnectToken; values above 127 among them would show up a signed
// conversion.
Packet DealerWind(int mask) {
  Packet p = ServerPacket(16, mask, 0, 0, 0, 2);
  p[268] = 0xFE;
  p[269] = 0x01;
  p[270] = 0x80;
  p[271] = 0xFF;
  return p;
}

// Bit 8 wins over lower bits (15) and over a higher one (0x18), and an empty mask falls back to
// the caption of mask 1.
TEST(DealerWindCaption, ByMask) {
  struct Case {
    int mask;
    const char *wind;
  } cases[] = {{1, "北"}, {2, "西"}, {4, "南"}, {8, "东"}, {0, "北"}, {15, "东"}, {0x18, "东"}};
  for (const Case &c : cases)
    EXPECT_EQ(DealerWindCaption(c.mask), c.wind) << c.mask;
}

// Three digits need the smaller font, so the place switches between 99 and 100. On the reduced
// table the left offset is added after scaling: 52 x 0.78125 + 10 = 50.625.
TEST(HandComingWealthPlace, Table) {
  struct Case {
    float scale;
    int32_t rate;
    double font, left, top;
  } cases[] = {
      {1, 100, 13, 52, 622},
      {1, 99, 18, 56, 616},
      {0.78125f, 100, 13, 52 * 0.78125 + 10, 619 * 0.78125},
      {0.78125f, 99, 18, 56 * 0.78125 + 8, 620 * 0.78125},
  };
  for (const Case &c : cases) {
    const WealthLabelPlace p = HandComingWealthPlace(c.rate, c.scale, c.scale);
    EXPECT_DOUBLE_EQ(p.fontSize, c.font);
    EXPECT_DOUBLE_EQ(p.left, c.left);
    EXPECT_DOUBLE_EQ(p.top, c.top);
  }
}

class TableStatus : public test::TableSetup {};

TEST_F(TableStatus, DealerWindNamesTheDealerAndKeepsTheToken) {
  // The masks are out of seat order, so the dealer must be found by comparing SeatMask: 8 is seat
  // 3 and 1 is seat 2.
  const int masks[4] = {4, 2, 1, 8};
  for (int j = 0; j < 4; ++j)
    PlayerHand[j].SeatMask = static_cast<uint8_t>(masks[j]);
  BetweenHands = 0;
  Main().ImgShuffle.SetVisible(true);
  Deliver(DealerWind(8));
  EXPECT_EQ(Main().Zhuang.Caption(), "东");
  EXPECT_EQ(PlayerHand[3].IsDealer, -1);
  EXPECT_EQ(PlayerHand[0].IsDealer, 0);
  const uint8_t token[4] = {0xFE, 0x01, 0x80, 0xFF};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ReconnectToken[i], token[i]);
  EXPECT_EQ(BetweenHands, -1);
  EXPECT_FALSE(Main().ImgShuffle.Visible());

  Deliver(DealerWind(1));
  EXPECT_EQ(Main().Zhuang.Caption(), "北");
  EXPECT_EQ(PlayerHand[2].IsDealer, -1);
  Deliver(DealerWind(0)); // no such seat: only the caption
  EXPECT_EQ(Main().Zhuang.Caption(), "北");
}

TEST_F(TableStatus, HandComingPreparesTheTableOnce) {
  BetweenHands = -1;
  InGame = -1;
  WealthRate = 5;
  Main().Imgwealth.Move(4, 617);
  Deliver(HandComing(120, 1, 0));
  EXPECT_EQ(BetweenHands, 0);
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(SeatChangeOption, -1);
  EXPECT_EQ(SeatChangePending, -1);
  EXPECT_DOUBLE_EQ(Main().Time_Img.Top(), 417);
  EXPECT_DOUBLE_EQ(Main().Number.Left(), 4 + 48);
  EXPECT_DOUBLE_EQ(Main().Number.Top(), 417 + 5);
  EXPECT_DOUBLE_EQ(Main().ImgShuffle.Left(), 136);
  EXPECT_DOUBLE_EQ(Main().LblShuffle.Top(), 526);
  EXPECT_EQ(WealthRate, 120);
  EXPECT_EQ(Main().lbwealth.Caption(), "120");
  EXPECT_DOUBLE_EQ(Main().lbwealth.Font().size, 13);
  EXPECT_TRUE(Main().lbwealth.Visible());

  // BetweenHands is 0 by now, so these marker values must survive the second packet, while the
  // rate label still follows it.
  SeatChangeOption = 0;
  Main().Time_Img.SetTop(1);
  Deliver(HandComing(99, 1, 0));
  EXPECT_EQ(SeatChangeOption, 0);
  EXPECT_DOUBLE_EQ(Main().Time_Img.Top(), 1);
  EXPECT_EQ(Main().lbwealth.Caption(), "99");
  EXPECT_DOUBLE_EQ(Main().lbwealth.Font().size, 18);
  EXPECT_DOUBLE_EQ(Main().lbwealth.Top(), 616);
}

// The rate of 300 is not taken over when the seat change runs at once. The browser, shown here
// with a URL set, starts at the shuffle picture's lower edge.
TEST_F(TableStatus, ARunningSeatChangeLeavesTheWealthRate) {
  BetweenHands = -1;
  WealthRate = 5;
  SeatChangeUrl = "http://127.0.0.1:9/ad";
  Deliver(HandComing(300, 0, 1));
  EXPECT_EQ(WealthRate, 5);
  EXPECT_TRUE(Main().ImgShuffle.Visible());
  EXPECT_TRUE(Main().LblShuffle.Visible());
  EXPECT_EQ(Main().LblShuffle.Caption(), "正在随机换座中..");
  EXPECT_TRUE(Main().TimerShuffle.Enabled());
  EXPECT_EQ(Main().TimerShuffle.Interval(), 300);
  EXPECT_TRUE(Main().WebBrowser2.Visible());
  EXPECT_DOUBLE_EQ(Main().WebBrowser2.Top(), Main().ImgShuffle.Top() + Main().ImgShuffle.Height());
  EXPECT_DOUBLE_EQ(Main().WebBrowser2.Height(), 2 * Main().ImgShuffle.Height());
}

// The rate held before the packet decides: from 0 a new 50 is ignored, from 7 even a new 0 is
// shown.
TEST_F(TableStatus, WithoutWealthDoublingThePictureIsHidden) {
  BetweenHands = 0;
  WealthRate = 0;
  Main().Imgwealth.SetVisible(true);
  Deliver(HandComing(50));
  EXPECT_EQ(WealthRate, 0);
  EXPECT_FALSE(Main().Imgwealth.Visible());
  EXPECT_FALSE(Main().lbwealth.Visible());
  WealthRate = 7;
  Deliver(HandComing(0));
  EXPECT_EQ(Main().lbwealth.Caption(), "0");
  EXPECT_TRUE(Main().Imgwealth.Visible());
}

// The packet offers a seat change, yet a watcher's option and pending flags stay 0.
TEST_F(TableStatus, WatchModeOnlyClearsTheFlagsAndUpdatesTheRate) {
  WatchMode = -1;
  BetweenHands = -1;
  InGame = -1;
  WealthRate = 3;
  Deliver(HandComing(9, 1, 0));
  EXPECT_EQ(BetweenHands, 0);
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(SeatChangeOption, 0);
  EXPECT_EQ(SeatChangePending, 0);
  EXPECT_EQ(WealthRate, 9);
}

// 0x80000000 is one more than the largest signed 32-bit value; the program ends before the old
// rate is overwritten.
TEST_F(TableStatus, ARateBeyondThirtyOneBitsOverflows) {
  WealthRate = 3;
  EXPECT_THROW(Deliver(HandComing(0x80000000u)), platform::ProgramEnded);
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(WealthRate, 3);
}

TEST_F(TableStatus, ReducedTablePlacesTheLabelWithFixedOffsets) {
  // The fixture has already built a table, which has to go before one at the reduced scale is set
  // up.
  test::TearDownTable();
  test::SetUpTable(0.78125f);
  WealthRate = 1;
  Deliver(HandComing(100));
  EXPECT_DOUBLE_EQ(Main().lbwealth.Left(), 52 * 0.78125 + 10);
  EXPECT_DOUBLE_EQ(Main().lbwealth.Top(), 619 * 0.78125);
}

} // namespace

namespace {

using namespace dorv;

class DealerWindWindow : public test::TableSetup {};

// The count rises once, when the window comes back; the last packet finds it already at state 0
// and leaves it alone.
TEST_F(DealerWindWindow, BringsAMinimisedTableBackUnlessTheBossKeyIsOn) {
  Main().SetWindowState(1);
  BossKeyActive = -1;
  test::Deliver(DealerWind(4));
  EXPECT_EQ(Main().WindowState(), 1);
  EXPECT_EQ(minimises, 0);
  BossKeyActive = 0;
  test::Deliver(DealerWind(4));
  EXPECT_EQ(Main().WindowState(), 0);
  EXPECT_EQ(minimises, 1);
  test::Deliver(DealerWind(4));
  EXPECT_EQ(minimises, 1);
}

} // namespace
