// The real client at the end of a hand at the practice table: a won hand and a drawn hand, each
// with its result window and its record in the client's hand history file.

#include "tests/e2e/e2e_support.h"

#include <cstdlib>
#include <sstream>

namespace dorv::e2e {
namespace {

namespace ts = tableserver;

class HandEnd : public PracticeTable {
protected:
  static std::string Key(const char *name, int i) {
    return std::string(name) + "( " + std::to_string(i) + " )";
  }

  // Plays the first hand of a table to its end and waits for the client's record of it.
  void PlayFirstHand(uint64_t seed, int seat, int wallReserve = 0) {
    ts::TableConfig config;
    config.seed = seed;
    config.humanSeat = seat;
    config.turnSeconds = 1;
    config.botThinkMs = 100;
    config.wallReserve = wallReserve;
    config.firstHandWithoutReady = true;
    Start(config);
    ASSERT_TRUE(WaitUntil([&] { return Logged("over; amounts") >= 0; }, 60000)) << "the hand never ended";
    // The colours are the section's last keys.
    ASSERT_TRUE(WaitUntil([&] { return !History(1, Key("count", 3) + " ForeColor").empty(); }, 20000))
        << "no record of the hand";
    EXPECT_EQ(Logged("rejected"), -1) << "the table turned a client packet away";
    EXPECT_FALSE(ClientExited());
    EXPECT_TRUE(Boxes().empty());
  }
  // The amounts of the hand by absolute seat, from the table's log.
  std::array<int64_t, 4> Amounts() const {
    std::array<int64_t, 4> a{};
    const std::string &line = log_[Logged("over; amounts")];
    std::istringstream in(line.substr(line.find("amounts") + 7));
    for (auto &x : a)
      in >> x;
    return a;
  }
  // The record is written right after the board is shown; the screen has it once the client has
  // painted it.
  void ShotOnceShown(const std::string &name) {
    if (ShotDisplay().empty())
      return;
    Pause(2000);
    Shot(name);
  }
  // Where the client sees an absolute seat of the table: 0 itself, 1 left, 2 top, 3 right.
  int Relative(int seat) const { return (table_->HumanSeat() - seat + 4) & 3; }
  std::vector<std::string> ListLines(int hand, int list) const {
    std::vector<std::string> lines;
    const int count = std::atoi(History(hand, Key("count", list)).c_str());
    for (int k = 0; k < count; ++k)
      lines.push_back(History(hand, Key("count", list) + "( " + std::to_string(k) + " )"));
    return lines;
  }
};

// A bot wins on its own draw before the client has any move to make, so the hand is the same
// whatever the client would choose.
TEST_F(HandEnd, AWonHandShowsItsResultAndKeepsIt) {
  PlayFirstHand(228, 1);
  ASSERT_GE(Logged("seat 0 wins on its own draw"), 0);
  ShotOnceShown("won-hand");
  const std::array<int64_t, 4> amounts = Amounts();
  for (int seat = 0; seat < 4; ++seat) {
    const int r = Relative(seat);
    EXPECT_EQ(History(1, Key("count", r + 4) + "( 0 )"), "最终分：" + std::to_string(amounts[seat]) + "金币")
        << seat;
    EXPECT_EQ(History(1, Key("name", r)), table_->Seat(seat).profile.nickname) << seat;
    EXPECT_EQ(History(1, Key("count", r) + "( 0 )"), "房间底金:  10") << seat;
  }
  // The winner's list says how it won and shows the table's text beside its amount.
  const std::vector<std::string> winner = ListLines(1, Relative(0));
  EXPECT_NE(std::find(winner.begin(), winner.end(), "自摸   ×2"), winner.end());
  EXPECT_NE(std::find(winner.begin(), winner.end(), "自摸"), winner.end());
  EXPECT_EQ(winner.back(), "最终分:" + std::to_string(amounts[0]) + "金币");
}

// The wall runs out after the first discards: every amount is 0 and the hand is drawn.
TEST_F(HandEnd, ADrawnHandShowsItsLinesAndKeepsThem) {
  PlayFirstHand(1, 0, 80);
  ASSERT_GE(Logged("a drawn hand"), 0);
  ShotOnceShown("drawn-hand");
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(ListLines(1, r), std::vector<std::string>{"黄  庄"}) << r;
    EXPECT_EQ(ListLines(1, r + 4), std::vector<std::string>{"最终分：0金币"}) << r;
  }
}

} // namespace
} // namespace dorv::e2e
