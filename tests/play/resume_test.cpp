#include "play/resume.h"

#include "mainwindow/commandbuttons.h"
#include "play/profiles.h"
#include "table/gifresource.h"
#include "tests/play/playtable.h"

namespace dorv::test {
namespace {

using protocol::kEast;
using protocol::kNorth;
using protocol::kSouth;
using protocol::kWest;
namespace server = protocol::server;

class ResumeState : public PlayTable {
protected:
  void TearDown() override {
    ResetResumeState();
    PlayTable::TearDown();
  }
  static int ButtonPicture(int k) { return Main().AnNiu[k].GetPicture().ResourceId(); }
};
INSTANTIATE_TEST_SUITE_P(Scales, ResumeState, ::testing::Values(1.0f, 0.78125f));

// The dealer's wind is shown by the seat bits of the packet's seat byte.
TEST_P(ResumeState, ShowsTheDealersWindAndKeepsTheHandsValues) {
  struct Case {
    int seat;
    int dealer;
    const char *wind;
  } cases[] = {{0x18, kEast, "东"}, {kSouth, kSouth, "南"}, {kWest, kWest, "西"}, {kNorth, kNorth, "北"}, {0x10, 0, "北"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.seat);
    Send(server::ResumeState(uint8_t(c.seat), 5, 9, 0, 0x27));
    EXPECT_EQ(DealerSeat, c.dealer);
    EXPECT_EQ(LastHeader.Seat, c.dealer);
    EXPECT_EQ(Main().Zhuang.Caption(), c.wind);
    EXPECT_TRUE(Main().Zhuang.Visible());
    EXPECT_TRUE(Main().Host.Visible());
    EXPECT_EQ(WildTile, 0) << "a wild tile of 0 is kept as it is";
    EXPECT_EQ(IndicatorTile, 0x27);
    EXPECT_EQ(Dice2[0], 5);
    EXPECT_EQ(Dice2[1], 9);
  }
}

// The table is cleared for the hand that the snapshots describe; the send, chat and start buttons
// are off with their second pictures. A second resume clears again and keeps its own values.
TEST_P(ResumeState, ClearsTheTableAndTurnsTheFirstThreeButtonsOff) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Picture(10).SetVisible(true);
    PlayerHand[2].ConcealedCount = 13;
    TableCleared = 0;
    Send(server::ResumeState(kWest, 1, 2, 0x25 + round, 0x24 + round));
    EXPECT_FALSE(Picture(10).Visible());
    EXPECT_EQ(PlayerHand[2].ConcealedCount, 0);
    EXPECT_EQ(TableCleared, -1);
    EXPECT_EQ(WildTile, 0x25 + round);
    EXPECT_EQ(IndicatorTile, 0x24 + round);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(ButtonPressed[k], -1) << k;
      EXPECT_FALSE(Main().AnNiu[k].Enabled()) << k;
      if (HaveGifResources()) {
        EXPECT_EQ(ButtonPicture(k), std::stoi(ButtonGifIds[2 * k + 1])) << k;
      }
    }
    EXPECT_TRUE(Main().AnNiu[3].Enabled());
  }
}

// A player back at its own hand still has the head and tail of its draws before it went away; the
// resume puts them back where the hand broke the wall, so the snapshot does not count the drawn
// tiles twice. The dealer's record is marked. A watcher's seats are not known yet at this point:
// its seat restore does the same a little later.
TEST_P(ResumeState, ThePlayersWallStartsAgainWhereTheHandBrokeIt) {
  struct Case {
    int watch;
    uint8_t dealer;
    int n0, n1;
    int head; // -1: left as it was
  } cases[] = {
      // The dealer at the right seat (3): side (3 + 13 - 4) mod 4 = 0, stack 4 + 5.
      {0, kEast, 4, 5, 18},
      // The dealer at the own seat (0): side (13 - 3) mod 4 = 2, stack 3 + 8.
      {0, kSouth, 3, 8, 90},
      {-1, kSouth, 3, 8, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "watch " << c.watch << ", dealer " << int(c.dealer));
    WatchMode = c.watch;
    HeadWallPos = 77;
    TailWallPos = 50;
    Send(server::ResumeState(c.dealer, c.n0, c.n1, 0x25, 0x24));
    if (c.head < 0) {
      EXPECT_EQ(HeadWallPos, 77);
      EXPECT_EQ(TailWallPos, 50);
      EXPECT_EQ(PlayerHand[0].IsDealer, 0);
      continue;
    }
    EXPECT_EQ(HeadWallPos, c.head);
    EXPECT_EQ(TailWallPos, (c.head + 134) % 136);
    for (int rel = 0; rel < 4; ++rel)
      EXPECT_EQ(PlayerHand[rel].IsDealer, Mask(rel) == c.dealer ? -1 : 0) << rel;
  }
}

// The buttons come back with the next hand's dealer-wind notice, with their usual pictures; a
// watcher's stay off.
TEST_P(ResumeState, TheNextHandGivesThePlayerItsButtonsBack) {
  for (int watch : {0, -1}) {
    SCOPED_TRACE(watch);
    WatchMode = watch;
    Send(server::ResumeState(kEast, 1, 2, 0x25, 0x24));
    // The fourth button (the settings) was never the resume's: the notice leaves it as it is.
    Main().AnNiu[3].SetEnabled(false);
    LoadGifResource(201, "GIF", Main().AnNiu[3]);
    Send(server::DealerWind(kNorth, 0x01020304));
    EXPECT_FALSE(Main().AnNiu[3].Enabled());
    EXPECT_EQ(ButtonPicture(3), 201);
    Main().AnNiu[3].SetEnabled(true);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Main().AnNiu[k].Enabled(), watch == 0) << k;
      if (HaveGifResources() && watch == 0) {
        EXPECT_EQ(ButtonPicture(k), std::stoi(ButtonGifIds[CommandButtonFaceEntry(k, false)])) << k;
      }
    }
    // Only a resume turns them off: a later dealer-wind notice leaves them as they are.
    Main().AnNiu[0].SetEnabled(false);
    Send(server::DealerWind(kNorth, 0x01020304));
    EXPECT_FALSE(Main().AnNiu[0].Enabled());
    Main().AnNiu[0].SetEnabled(true);
  }
}

} // namespace
} // namespace dorv::test
