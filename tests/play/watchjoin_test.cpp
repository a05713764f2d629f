#include "play/profiles.h"
#include "play/resume.h"
#include "tests/play/snapshottable.h"
#include "windows/Score.h"

namespace dorv::test {
namespace {

namespace server = protocol::server;

class WatchJoin : public SnapshotTable {
protected:
  void SetUp() override {
    SnapshotTable::SetUp();
    WatchMode = -1;
    WatchLive = 0;
    for (PlayerHandRecord &hand : PlayerHand)
      hand.SeatMask = 0;
    PlayerInfo[0].UserId = 9002; // the launch line's watched player
  }
  void TearDown() override {
    ResetResumeState();
    SnapshotTable::TearDown();
  }
  // A watcher's join: the resume state, the four players' profiles, a snapshot of each seat.
  static void Join() {
    Send(server::ResumeState(protocol::kNorth, 1, 2, kWild, 0x28));
    const uint8_t masks[4] = {protocol::kNorth, protocol::kWest, protocol::kSouth, protocol::kEast};
    for (int k = 0; k < 4; ++k) {
      Profile p;
      p.nickname = "p" + std::to_string(k);
      p.account = "acc" + std::to_string(k);
      p.avatar = k % 2 ? "w3" : "m4";
      p.sex = k % 2 ? 0 : 1;
      p.userId = 9000 + k;
      p.coins = 1000 * (k + 1);
      Deliver(ProfilePacket(masks[k], p));
    }
    // Seen from the watched south seat: west is left, north across, east right.
    for (uint8_t mask : {protocol::kSouth, protocol::kWest, protocol::kNorth, protocol::kEast}) {
      std::vector<protocol::server::SnapshotTile> pairs;
      for (int t = 0; t < 13; ++t)
        pairs.push_back({0x10, uint8_t(mask == protocol::kSouth ? 0x41 + t % 9 : 0)});
      Send(server::SeatSnapshot(mask, 2, 60, 135, pairs));
    }
  }
};
INSTANTIATE_TEST_SUITE_P(Scales, WatchJoin, ::testing::Values(1.0f, 0.78125f));

// The watcher learns its seats from the profiles, its dealer and wall from the resume state, and the
// table from the snapshots; from then on the watch is live.
TEST_P(WatchJoin, TheWatcherFindsItsSeatsAndTheTable) {
  Join();
  EXPECT_EQ(Ends(), 0);
  const uint8_t masks[4] = {protocol::kSouth, protocol::kWest, protocol::kNorth, protocol::kEast};
  for (int rel = 0; rel < 4; ++rel) {
    EXPECT_EQ(PlayerHand[rel].SeatMask, masks[rel]) << rel;
    EXPECT_EQ(PlayerHand[rel].ConcealedCount, 13) << rel;
    EXPECT_FALSE(SeatProfile[rel].AvatarNumber.empty()) << rel;
  }
  EXPECT_EQ(PlayerInfo[0].Account, "acc2");
  EXPECT_EQ(PlayerHand[2].IsDealer, -1) << "north, across, deals";
  // North across (relative 2): side (2 + 13 - 1) mod 4 = 2, stack 1 + 2; the snapshot then moved
  // the head past the 60 tiles taken.
  EXPECT_EQ(HeadWallPos, ((2 * 17 + 3) * 2 + 60) % 136);
  EXPECT_EQ(WatchLive, -1);
  EXPECT_EQ(ButtonPressed[2], -1);
  EXPECT_FALSE(Main().AnNiu[2].Enabled()) << "a watcher's buttons stay off";
}

// A watcher lives through every hand's end: a drawn hand's board and a won hand's result window
// find each seat's profile.
TEST_P(WatchJoin, AWatcherLivesThroughTheHandsEnd) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won);
    ResetProfileState();
    PlayerInfo[0].UserId = 9002;
    for (PlayerHandRecord &hand : PlayerHand)
      hand.SeatMask = 0;
    Join();
    if (won)
      Send(server::Claim(protocol::kWest, ClaimWin, 0, 0, 0));
    for (uint8_t mask : {protocol::kSouth, protocol::kWest, protocol::kNorth, protocol::kEast})
      Send(server::ScoreReport(mask, won ? (mask == protocol::kWest ? 30 : -10) : 0));
    if (won)
      for (uint8_t mask : {protocol::kSouth, protocol::kWest, protocol::kNorth, protocol::kEast}) {
        server::ResultFields fields;
        fields.score = mask == protocol::kWest ? 30 : 10;
        fields.negative = mask != protocol::kWest;
        Send(server::ResultReport(mask, 10, 1, fields, "胡牌"));
      }
    EXPECT_EQ(Ends(), 0);
    EXPECT_EQ(restores, 0);
    const char *names[4] = {"p2", "p1", "p0", "p3"};
    const int coins[4] = {3000, 2000, 1000, 4000};
    for (int rel = 0; rel < 4; ++rel) {
      EXPECT_EQ(boardNames[rel], names[rel]) << rel;
      EXPECT_EQ(SeatProfile[rel].Nickname, names[rel]) << rel;
      // The hand's start was never seen: the board starts from the coins of the profiles.
      if (won) {
        const platform::ListBox &list = ScoreWindow().State[rel];
        ASSERT_GT(list.ListCount(), 2) << rel;
        EXPECT_EQ(list.List(2), "初始金币:" + std::to_string(coins[rel])) << rel;
      }
    }
  }
}

} // namespace
} // namespace dorv::test
