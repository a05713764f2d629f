/*
 * Runs tables of hand-built result data through the functions that turn it into text lines,
 * amounts and a winner's seat. The seat functions read an array of four seats by 48 int fields, or
 * one seat's row of it, and the line functions return one list per seat. Record builds the full
 * array, while the amount and title tests fill a bare row. Text is compared exactly, so leading
 * spaces, fillers and empty strings are part of what is checked.
 */
#include "windows/resultrows.h"

#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

using namespace dorv;
using Lines = std::vector<std::string>;

// A result record: (seat, field, value) triples over all zeros.
struct Record {
  int fields[4][48] = {};
  // Left implicit so that a case table can write a record as nested braces; {} gives the all-zero
  // record. A later triple for the same seat and field overwrites an earlier one, and the indexes
  // are not range-checked.
  Record(std::initializer_list<std::array<int, 3>> set) {
    for (const auto &[seat, field, value] : set)
      fields[seat][field] = value;
  }
};

const std::string kDash = "   --------------- ";

// The factor is 2 to the exponent in field 47, plus one if the hand is concealed, meaning field 12
// of the winner is 0. Flush with exponent 3 gives 2^(3+1) = 16. Seven pairs (field 3) gets no such
// extra, so exponent 1 stays ×2. The exponent is looked up across the seats: with 5 on seat 0 and
// 2 on seat 2, winner 0 shows 2^2 = 4.
TEST(ScoreItemRows, FanLineOfTheWinner) {
  struct Case {
    const char *what;
    Record record;
    int winner;
    const char *fan;
  } cases[] = {
      {"all zero: concealed", {}, 0, " 门清 ×2"},
      {"plain win, concealed", {{1, 4, 64}}, 1, " 门清 ×2"},
      {"plain win on another seat's field", {{3, 4, 64}}, 1, " 门清 ×2"},
      {"plain win, exposed", {{1, 4, 64}, {1, 12, 2}, {1, 47, 1}}, 1, " 屁胡 ×2"},
      {"flush, concealed, exponent 3", {{2, 4, 8}, {2, 47, 3}}, 2, " 清一色门清 ×16"},
      {"half flush, exposed", {{2, 4, 4}, {2, 12, 1}, {2, 47, 1}}, 2, " 混一色 ×2"},
      {"dragons", {{0, 4, 2}, {0, 12, 1}}, 0, " 本混龙 ×1"},
      {"straight", {{0, 4, 1}, {0, 12, 1}}, 0, " 一条龙 ×1"},
      {"飘 alone (192)", {{0, 4, 192}, {0, 12, 1}, {0, 47, 3}}, 0, " 飘 ×8"},
      {"flush then 飘 (136)", {{0, 4, 136}, {0, 12, 1}, {0, 47, 4}}, 0, " 清一色飘 ×16"},
      {"飘, concealed", {{0, 4, 128}}, 0, " 飘门清 ×2"},
      {"no pattern, exposed", {{3, 12, 1}, {3, 47, 2}}, 3, "  ×4"},
      {"seven pairs is never concealed", {{1, 3, 1}, {1, 47, 1}}, 1, " 七对 ×2"},
      {"three-luxury seven pairs", {{1, 3, 8}, {1, 47, 4}}, 1, " 三豪华七对 ×16"},
      {"super-luxury seven pairs", {{1, 3, 4}}, 1, " 超豪华七对 ×1"},
      {"luxury seven pairs", {{1, 3, 3}}, 1, " 豪华七对 ×1"},
      {"the last positive exponent counts", {{0, 47, 5}, {2, 47, 2}, {0, 12, 1}}, 0, "  ×4"},
      {"a huge exponent stays in 64 bits", {{0, 47, 255}}, 0, " 门清 ×9223372036854775808"},
  };
  for (const Case &c : cases) {
    const SeatLines lines = ScoreItemRows(c.record.fields, c.winner);
    // Must stop the test here, since the next check indexes element 0, which is undefined on an
    // empty list.
    ASSERT_FALSE(lines[c.winner].empty()) << c.what;
    EXPECT_EQ(lines[c.winner][0], c.fan) << c.what;
    for (int s = 0; s < 4; ++s)
      if (s != c.winner) {
        // Losers keep a four-space filler in the first place.
        EXPECT_EQ(lines[s][0], "    ") << c.what << " seat " << s;
      }
  }
}

// Pins the order of the lines and each filler. A flag on one seat can add a place to the other
// seats' lists too: field 9 on seats 0 and 2 adds two kong places, each holding text for its own
// seat and eight spaces for the others. Lists may still differ in length: in the kong discard case
// seat 0 has 11 lines and the others 10.
TEST(ScoreItemRows, WholeListsOfAHand) {
  struct Case {
    const char *what;
    Record record;
    int winner;
    SeatLines lines;
  } cases[] = {
      {"all zero with a winner",
       {},
       2,
       {Lines{"    ", " ", "    ", " ", " ", "  ", kDash}, Lines{"    ", " ", "    ", " ", " ", "  ", kDash},
        Lines{" 门清 ×2", " ", "    ", " ", " ", "  ", kDash},
        Lines{"    ", " ", "    ", " ", " ", "  ", kDash}}},
      {"winner on a discard, dealer, an open loser, catch-five",
       {{0, 4, 64}, {0, 5, 128}, {0, 13, 1}, {1, 6, 1}, {1, 12, 2}, {3, 12, 1}, {0, 47, 2}},
       0,
       {Lines{" 门清 ×8", " 庄家   ×2", "    ", " 捉五   ×2", " ", " ", "  ", kDash, " 吃炮    "},
        Lines{"    ", " ", " 开门   ×4", "", " ", " ", "  ", kDash, " 点炮   ×2"},
        Lines{"    ", " ", "    ", "", " ", " ", "  ", kDash, ""},
        Lines{"    ", " ", " 开门   ×2", "", " ", " ", "  ", kDash, ""}}},
      {"two kong draws, self-drawn",
       {{0, 9, 1}, {2, 9, 1}, {2, 6, 2}, {2, 12, 1}},
       2,
       {Lines{"    ", " ", "    ", " 杠开   ×2", "        ", " ", " ", "  ", kDash, "    "},
        Lines{"    ", " ", "    ", "        ", "        ", " ", " ", "  ", kDash, "    "},
        Lines{"  ×1", " ", "    ", "        ", " 杠开   ×2", " ", " ", "  ", kDash, " 自摸   ×2"},
        Lines{"    ", " ", "    ", "        ", "        ", " ", " ", "  ", kDash, "    "}}},
      {"kong discard, wait flags, first-turn ready and win",
       {{1, 10, 1},
        {3, 11, 1},
        {3, 16, 1},
        {3, 18, 1},
        {3, 20, 2},
        {3, 21, 2},
        {3, 13, 1},
        {0, 20, 2},
        {3, 12, 1}},
       3,
       {Lines{"    ", " ", "    ", "", "    ", "    ", " ", " ", " ", "  ", kDash},
        Lines{"    ", " ", "    ", " 杠上点   ×2", "    ", "    ", " ", " ", "  ", kDash},
        Lines{"    ", " ", "    ", "", "    ", "    ", " ", " ", "  ", kDash},
        Lines{"  ×1", " 庄家   ×2", "    ", " 干的   ×2", " 卡张   ×2", " 潇洒   ×2", " 天听   ×2",
              " 天胡   ×4", "  ", kDash}}},
      {"干的 beside an open loser: the fillers go by field 11 alone",
       {{3, 11, 1}, {1, 12, 1}},
       3,
       {Lines{"    ", " ", "    ", "    ", " ", " ", "  ", kDash},
        Lines{"    ", " ", " 开门   ×2", "    ", " ", " ", "  ", kDash},
        Lines{"    ", " ", "    ", "    ", " ", " ", "  ", kDash},
        Lines{" 门清 ×2", " ", "    ", " 干的   ×2", " ", " ", "  ", kDash}}},
      {"no winner: no winner's line anywhere",
       {{0, 5, 128}, {1, 6, 1}, {2, 20, 2}, {2, 21, 2}, {2, 4, 8}},
       -1,
       {Lines{"    ", " ", "    ", "", " ", " ", "  ", kDash, ""},
        Lines{"    ", " ", "    ", "", " ", " ", "  ", kDash, " 点炮   ×2"},
        Lines{"    ", " ", "    ", "", " ", " ", " 地胡   ×4", "  ", kDash, ""},
        Lines{"    ", " ", "    ", "", " ", " ", "  ", kDash, ""}}},
  };
  for (const Case &c : cases) {
    const SeatLines lines = ScoreItemRows(c.record.fields, c.winner);
    // Compares whole vectors, so a missing filler, or "" in place of " ", fails as surely as a
    // wrong word.
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(lines[s], c.lines[s]) << c.what << " seat " << s;
  }
}

// The exponent of 3 would show as a factor if any seat were taken for the winner. These values
// must match no seat and must not be used as an index.
TEST(ScoreItemRows, WinnerOutsideTheSeatsIsNoSeat) {
  const Record record({{0, 47, 3}});
  for (int winner : {-1, 4, 255, -32768}) {
    const SeatLines lines = ScoreItemRows(record.fields, winner);
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(lines[s][0], "    ") << winner;
  }
}

// Fields 22-29 hold the magnitude one byte each, lowest first, and 2 in field 30 makes it
// negative. 0x80 in the fifth byte is 128 × 2^32 = 549755813888. Eight bytes of 0xFF need an
// unsigned 64-bit value before the sign is applied.
TEST(ResultRows, SeatAmount) {
  struct Case {
    std::array<int, 9> bytes; // fields 22-30
    double amount;
  } cases[] = {
      {{0x64}, 100},
      {{0x64, 0, 0, 0, 0, 0, 0, 0, 2}, -100},
      {{0x64, 0, 0, 0, 0, 0, 0, 0, 1}, 100},
      {{0, 0, 0, 0, 0x80}, 549755813888.0},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2}, -18446744073709551615.0},
      {{}, 0},
  };
  for (const Case &c : cases) {
    int fields[48] = {};
    for (int k = 0; k < 9; ++k)
      fields[22 + k] = c.bytes[k];
    EXPECT_DOUBLE_EQ(SeatAmount(fields), c.amount);
  }
}

// 257 is 0x101 and -255 ends in the byte 0x01, so both count as 1; -1 ends in 0xFF and does not.
TEST(ResultRows, CurrencyWordByTheLowByte) {
  const std::pair<int, const char *> cases[] = {{1, "金币"}, {257, "金币"}, {-255, "金币"},
                                                {0, "金条"}, {2, "金条"},   {-1, "金条"}};
  for (const auto &[unit, word] : cases)
    EXPECT_EQ(CurrencyWord(unit), word) << unit;
}

TEST(ResultRows, LevelTitleEndsAtALeadByteZero) {
  int fields[48] = {};
  // GBK takes two bytes for each of these characters, so the first four bytes are two whole
  // characters and the zero in field 35 ends the title.
  const std::string gbk = platform::ToGbk("长工地主");
  // The cast keeps bytes above 0x7F positive where char is signed; without it they would be stored
  // as negative ints.
  for (size_t k = 0; k < 4; ++k)
    fields[31 + k] = static_cast<uint8_t>(gbk[k]);
  EXPECT_EQ(SeatLevelTitle(fields), "长工");
  for (size_t k = 0; k < gbk.size(); ++k)
    fields[31 + k] = static_cast<uint8_t>(gbk[k]);
  EXPECT_EQ(SeatLevelTitle(fields), "长工地主");
  int empty[48] = {};
  EXPECT_EQ(SeatLevelTitle(empty), "");
}

// Exponents are clamped to 0-63, so -3 gives 1 and 256 gives 2^63, a value that fits only an
// unsigned 64-bit integer.
TEST(ResultRows, PowersOfTwo) {
  const std::pair<int, const char *> cases[] = {{-3, "1"},
                                                {0, "1"},
                                                {1, "2"},
                                                {15, "32768"},
                                                {40, "1099511627776"},
                                                {63, "9223372036854775808"},
                                                {256, "9223372036854775808"}};
  for (const auto &[n, text] : cases)
    EXPECT_EQ(PowerOfTwoText(n), text) << n;
}

// The last seat with a positive total wins, not the largest: seat 3 with 2 beats seat 1 with 5.
// Without a positive total the result is -1.
TEST(ResultRows, WinnerFromTotals) {
  EXPECT_EQ(WinnerFromTotals({0, 5, -3, 2}), 3);
  EXPECT_EQ(WinnerFromTotals({9, 0, 0, 0}), 0);
  EXPECT_EQ(WinnerFromTotals({0, 0, -1, 0}), -1);
}

// Each amount comes from the seat's own stake in field 0. Seat 2, with stake 20, collects 3 × 20 ×
// 5 = 300 for its 暗杠, while the others pay 10 × 5 = 50. For the other two kinds the multiplier is
// 10, so seat 2 pays 200 where stake 10 pays 100.
TEST(ResultRows, KongLines) {
  Record record({{0, 0, 10}, {1, 0, 10}, {2, 0, 20}, {3, 0, 0x10A}}); // seat 3's stake is its low byte, 10
  int kinds[16][4] = {};
  int tiles[16] = {};
  // The first index is the kong record, the second the seat that made it; tiles runs parallel to
  // the records.
  kinds[0][1] = 1;
  tiles[0] = 0x15;
  kinds[1][2] = 3;
  tiles[1] = 0x45;
  kinds[2][0] = 2;
  tiles[2] = 0x89;
  kinds[3][3] = 4; // no such kind
  tiles[3] = 0x21;
  const SeatLines lines = KongLines(record.fields, 4, kinds, tiles);
  EXPECT_EQ(lines[1], (Lines{"红中杠: 300金币", "5万暗杠: - 50金币", "9筒开杠: - 100金币"}));
  EXPECT_EQ(lines[2], (Lines{"红中杠: - 200金币", "5万暗杠: 300金币", "9筒开杠: - 200金币"}));
  EXPECT_EQ(lines[0], (Lines{"红中杠: - 100金币", "5万暗杠: - 50金币", "9筒开杠: 300金币"}));
  EXPECT_EQ(lines[3], (Lines{"红中杠: - 100金币", "5万暗杠: - 50金币", "9筒开杠: - 100金币"}));
  // A count beyond the sixteen records reads only those.
  EXPECT_EQ(KongLines(record.fields, 400, kinds, tiles)[1].size(), 3u);
}

// Seats 1 and 2 are both flagged in field 14, yet each seat gets a single line. The dealer, marked
// by field 13, pays 3 × 20 = 60 and the others receive 20 each, twice the stake of 10.
TEST(ResultRows, DealerFollowingOnceFromTheFirstFlaggedSeat) {
  Record record({{0, 0, 10}, {1, 0, 10}, {2, 0, 10}, {3, 0, 10}, {1, 14, 1}, {2, 14, 1}, {3, 13, 1}});
  const SeatLines lines = DealerFollowingLines(record.fields);
  EXPECT_EQ(lines[3], Lines{"跟庄: - 60金币"});
  for (int s = 0; s < 3; ++s)
    EXPECT_EQ(lines[s], Lines{"跟庄:   20金币"});
  // Only the value 1 was a flag above; 2 yields no line.
  EXPECT_TRUE(DealerFollowingLines(Record({{0, 14, 2}}).fields)[0].empty());
}

// Divides the total by the factors in force and rounds halves to even: 45 / (2 × 3) = 7.5 becomes
// 8. If no factor applies, or one is zero or unreadable, there is no subtotal. The last total,
// 2^40 + 1, exceeds 32 bits and halves to 549755813888.5, which rounds down to the even number.
TEST(ResultRows, SubtotalWithoutTheDoublingFactors) {
  struct Case {
    int64_t total;
    const char *dice, *wealth;
    int32_t rate;
    int diceOn;
    int32_t factor;
    std::optional<double> subtotal;
  } cases[] = {
      {100, "2", "1", 0, 1, 1, 50},
      {5, "2", "1", 0, 1, 1, 2},   // 2.5: halves to even
      {7, "2", "1", 0, 1, 1, 4},   // 3.5
      {-5, "2", "1", 0, 1, 1, -2}, // -2.5
      {100, "1", "3", 5, 0, 3, 33},
      {90, "2", "3", 5, 1, 3, 15},
      {45, "2", "3", 5, 1, 3, 8}, // 7.5
      {100, "0", "3", 0, 1, 3, std::nullopt},
      {100, "2", "0", 5, 0, 3, std::nullopt},
      {100, "1", "1", 0, 0, 1, std::nullopt},
      {100, "1", "3", 5, 0, 0, std::nullopt}, // a factor of 0 cannot be divided by
      {100, "x", "3", 5, 1, 3, std::nullopt}, // no whole number on the label
      {(int64_t{1} << 40) + 1, "2", "1", 0, 1, 1, 549755813888.0},
  };
  for (const Case &c : cases) {
    const std::optional<double> s =
        Subtotal(c.total, DoublingRules{c.dice, c.wealth, c.rate, c.diceOn, c.factor});
    EXPECT_EQ(s, c.subtotal) << c.total << " " << c.dice << " " << c.wealth;
  }
}

// Pieces are split at '|', and eight trailing digits are cut off as a colour. The last valid
// colour wins, so 65280 replaces 255, while a piece without digits keeps its text and the earlier
// colour. 16777216 is 2^24, one past the 24-bit range: its digits are cut but give no colour.
TEST(ResultRows, BonusTextPiecesAndColour) {
  struct Case {
    const char *text;
    Lines lines;
    std::optional<platform::Color> colour;
  } cases[] = {
      {"宝箱奖励00000255|道具加成00065280", {"宝箱奖励", "道具加成"}, 65280},
      {"宝箱奖励00000255|没有颜色", {"宝箱奖励", "没有颜色"}, 255},
      {"短", {"短"}, std::nullopt},
      {"12345678", {""}, 12345678},
      {"超出16777216", {"超出"}, std::nullopt},
      {"甲|", {"甲", ""}, std::nullopt},
  };
  for (const Case &c : cases) {
    const BonusLines b = SplitBonusText(c.text);
    EXPECT_EQ(b.lines, c.lines) << c.text;
    EXPECT_EQ(b.colour, c.colour) << c.text;
  }
}

} // namespace
