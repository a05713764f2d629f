/*
 * Follows the end of a hand, from the score and result packets to the score board, the session
 * list, the players' coins and the saved hand record. Four score reports come first and are only
 * stored until the last; if all amounts are zero the hand is drawn, otherwise four result reports
 * follow and fill the board. With props active the display waits until the bonus amounts are
 * known, and the tests then call the show function themselves. Board lists 0 to 3 hold the seats'
 * details and 4 to 7 their final scores.
 */
#include "play/results.h"

#include "link/scheduler.h"
#include "platform/profile.h"
#include "play/tablestatus.h"
#include "table/inifile.h"
#include "tests/support/resultfixture.h"
#include "tests/support/testprops.h"
#include "windows/handresult.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace dorv;
using test::Deliver;
using Lines = std::vector<std::string>;
namespace srv = protocol::server;

// The amount lies in bytes 16 to 23. Missing array elements are zero, so a case may list just its
// low bytes: {0x64} is 100.
Packet AmountPacket(std::array<uint8_t, 8> bytes) {
  Packet p{};
  for (int k = 0; k < 8; ++k)
    p[16 + k] = bytes[k];
  return p;
}

// The eight bytes are a signed number, lowest byte first, and a param1 of 0 negates it. 0x9C
// followed by seven 0xFF is -100, so with param1 0 it becomes 100. The cases near the ends of the
// range make sure that neither the reading nor the negation overflows.
TEST(ScoreAmount, EightBytesAndTheNegateWord) {
  struct Case {
    std::array<uint8_t, 8> bytes;
    int param1;
    int64_t amount;
  } cases[] = {
      {{0x64}, 1, 100},
      {{0x64}, 0, -100},
      {{0x9C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, -100},
      {{0x9C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 100},
      {{0x00, 0x5E, 0xD0, 0xB2}, 1, 3000000000}, // above 2^31: neither ends nor wraps
      {{0x00, 0xA2, 0x2F, 0x4D, 0xFF, 0xFF, 0xFF, 0xFF}, 1, -3000000000},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 0, -INT64_MAX},
      {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x81}, 0, -(-INT64_MAX + (int64_t{1} << 56) - 1) + 0},
      {{}, 0, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ScoreAmount(AmountPacket(c.bytes), c.param1), c.amount) << c.amount;
}

// A top byte of 0x80 raises a runtime error even when nothing is to be negated, whereas 0x81 in
// the table above is still accepted.
TEST(ScoreAmount, ATopByteOf128DoesNotFit) {
  EXPECT_THROW(ScoreAmount(AmountPacket({0, 0, 0, 0, 0, 0, 0, 0x80}), 1), platform::RuntimeError);
}

// The text starts at byte 235, is decoded from GBK, ends at the first zero byte and loses the
// spaces at both ends: the bytes 0xB0 0xA1 become one character.
TEST(ResultWinText, BytesUpToTheFirstZero) {
  struct Case {
    std::vector<uint8_t> bytes; // from 235
    const char *text;
  } cases[] = {
      {{}, ""},
      {{'A', 'B', 'C'}, "ABC"},
      {{0xB0, 0xA1}, "啊"},
      {{' ', ' ', 0xBA, 0xFA, 0xC5, 0xC6, ' '}, "胡牌"},
      {{'A', 0, 'B'}, "A"},
  };
  for (const Case &c : cases) {
    Packet p{};
    std::copy(c.bytes.begin(), c.bytes.end(), p.begin() + 235);
    EXPECT_EQ(ResultWinText(p), c.text);
  }
  // A pair that starts at byte 255 takes byte 256 as its second byte.
  Packet p{};
  // Twenty letters fill bytes 235 to 254, which puts the first half of the pair on byte 255, the
  // last place where a character may start.
  std::fill(p.begin() + 235, p.begin() + 255, 'x');
  p[255] = 0xB0;
  p[256] = 0xA1;
  EXPECT_EQ(ResultWinText(p), std::string(20, 'x') + "啊");
}

class Results : public test::ResultTable {
protected:
  void SetUp() override {
    test::ResultTable::SetUp();
    // WinnerSeat starts at -1, so a test that expects a winner, or none, does not depend on the
    // hand of an earlier test.
    WinnerSeat = -1;
  }
  // The value is read back from the record file with a new reader, so it shows what was really
  // saved and not what the windows display.
  std::string HistoryValue(int hand, const std::string &key) {
    classIniFile file;
    file.INIFileName(HandRecordPath());
    return file.GetIniKey(HandRecordSection(hand), key);
  }
};

TEST_F(Results, ThreeScoreReportsOnlyStoreTheAmounts) {
  ScoreWindow().State[1].AddItem("old");
  ScoreWindow().State[5].AddItem("old");
  // A score report clears the two lists of its own seat, r and r + 4. Seat 3 sends no report in
  // this test, so its line has to stay.
  ScoreWindow().State[3].AddItem("kept");
  WealthRate = 2;
  HeldPacketA.fill(7);
  // Seat 1 reports a negative amount, and the last argument, r + 1, ends up in CapReached. The
  // fourth report is left out on purpose: with three, nothing may be shown yet.
  for (int r = 0; r < 3; ++r)
    Deliver(srv::ScoreReport(Mask(r), 100 * (r + 1), r == 1, uint8_t(r + 1)).Get());
  EXPECT_EQ(PlayerHand[0].HandTotal, 100);
  EXPECT_EQ(PlayerHand[1].HandTotal, -200);
  EXPECT_EQ(PlayerHand[2].HandTotal, 300);
  EXPECT_EQ(CapReached[1], 2);
  EXPECT_EQ(ScoreBatch, 3);
  EXPECT_TRUE(BoardLines(1).empty());
  EXPECT_TRUE(BoardLines(5).empty());
  EXPECT_EQ(BoardLines(3), Lines{"kept"});
  EXPECT_EQ(HoldFlagA, -1);
  EXPECT_EQ(HoldFlagB, -1);
  EXPECT_EQ(HoldLeaveNotices, -1);
  EXPECT_EQ(HeldPacketA[3], 0);
  EXPECT_EQ(HandInProgress, 0);
  EXPECT_EQ(HeroWindow().Num.ListCount(), 0);
  EXPECT_FALSE(SlotEnabled[7]);
}

// Four zero amounts mean a drawn hand, which is shown at once when props are not active. The
// countdown needs a player who takes part in a session that goes on; the boss key keeps the score
// window closed but not the countdown from running.
TEST_F(Results, ADrawnHandWithoutProps) {
  struct Case {
    const char *what;
    int watch, sessionOver, bossKey;
    bool countdown, shown;
  } cases[] = {
      {"playing", 0, 0, 0, true, true},
      {"watching", -1, 0, 0, false, true},
      {"session over", 0, -1, 0, false, true},
      {"boss key", 0, 0, -1, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ResetResultWindows();
    // The slot is switched off again for each case, since the first one turns it on and the
    // watching case expects it to be off.
    SlotEnabled[7] = false;
    InGame = -1;
    WatchMode = c.watch;
    SessionOver = c.sessionOver;
    BossKeyActive = c.bossKey;
    HandNumber = 3;
    DeliverScores({0, 0, 0, 0});
    for (int t = 0; t < 4; ++t) {
      EXPECT_EQ(BoardLines(t), Lines{"      黄  庄"});
      EXPECT_EQ(BoardLines(t + 4), Lines{"最终分：0金币"});
      // The amount is padded to nine places before the unit, so the columns line up: 0 takes eight
      // spaces here, 20 takes seven in a later test.
      EXPECT_EQ(ListLines(HeroWindow().Grade[t]), Lines{"0        金币"});
      EXPECT_EQ(ScoreWindow().ID[t].Caption(), SeatProfile[t].Nickname);
    }
    EXPECT_EQ(ListLines(HeroWindow().Num), Lines{"3           "});
    EXPECT_EQ(InGame, 0);
    EXPECT_EQ(HoldLeaveNotices, 0);
    EXPECT_EQ(ButtonPressed[2], 0);
    EXPECT_EQ(Main().Sysmsg[0].List(0), "请点击【继续】按钮继续游戏！");
    EXPECT_EQ(Main().Sysmsg[1].List(0), "游戏将在15秒内开始");
    EXPECT_EQ(SlotEnabled[7], c.countdown);
    if (c.countdown) {
      EXPECT_EQ(ChoiceCountdown, 15);
      EXPECT_EQ(Main().Number.Caption(), "15");
      EXPECT_EQ(Main().Number.ForeColor(), 65280u);
    }
    EXPECT_EQ(ScoreWindow().Visible(), c.shown);
    // The two numbers in the key are the list and the line within it. The saved text has lost the
    // six leading spaces that centre it on the board.
    EXPECT_EQ(HistoryValue(3, "count( 2 )( 0 )"), "黄  庄");
    EXPECT_EQ(HistoryValue(3, "name( 1 )"), "玩家B");
  }
}

// Without props too: a list coloured by an earlier hand's bonus (here one the player looked up
// again) is drawn in the design's colour.
TEST_F(Results, ADrawnHandWithoutPropsStartsFromTheListsOwnColour) {
  // The colour is set directly to stand for one left by an earlier bonus; the drawn hand must
  // bring the four detail lists back to 0.
  for (int t = 0; t < 4; ++t)
    ScoreWindow().State[t].SetForeColor(255);
  DeliverScores({0, 0, 0, 0});
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(ScoreWindow().State[t].ForeColor(), 0u) << t;
}

class PropResults : public Results {
protected:
  void SetUp() override {
    Results::SetUp();
    test::ActivateTestProps(registry_);
  }
  static std::vector<std::string> Calls() { return test::TestPropCalls(); }
  std::unique_ptr<QTemporaryDir> registry_;
};

// With props active the fourth score report only marks the hand as waiting and asks the component
// for its final scores. Text and coins left from an earlier hand must be cleared at this point, or
// they would be paid again. The board stays empty and the player still counts as in the game.
TEST_F(PropResults, ADrawnHandWaitsForThePropScores) {
  PropBonusText[2] = "left over";
  PropBonusCoins[1] = 5;
  DeliverScores({0, 0, 0, 0});
  EXPECT_EQ(ResultPending, -1);
  EXPECT_EQ(ResultPhase, 1);
  EXPECT_EQ(DrawnHandPending, -1);
  EXPECT_EQ(Calls(), Lines{"InitShowEnd"});
  EXPECT_TRUE(PropBonusText[2].empty());
  EXPECT_EQ(PropBonusCoins[1], 0);
  EXPECT_TRUE(BoardLines(0).empty());
  EXPECT_EQ(HeroWindow().Num.ListCount(), 0);
  EXPECT_FALSE(SlotEnabled[7]);
  EXPECT_EQ(InGame, -1);
  EXPECT_EQ(HoldLeaveNotices, 0);
}

TEST_F(PropResults, ADrawnHandShowsItsPropBonusOnceTheScoresAreIn) {
  DeliverScores({0, 0, 0, 0});
  // The last eight digits of a bonus text are its colour and the rest is the line shown, so this
  // one reads as the text before them in colour 255.
  PropBonusText[1] = "宝箱奖励00000255";
  PropBonusCoins[1] = 20;
  PropBonusCoins[3] = 5; // coins without any text
  ShowDrawnHandResult();
  EXPECT_EQ(BoardLines(0), (Lines{"      黄  庄", ""}));
  EXPECT_EQ(BoardLines(1), (Lines{"      黄  庄", "宝箱奖励", ""}));
  EXPECT_EQ(ScoreWindow().State[1].ForeColor(), 255u);
  // The hand itself gave 0, so the final score is the bonus alone. It is added to the 1000 coins
  // as well, which makes 1020.
  EXPECT_EQ(BoardLines(5), Lines{"最终分：20金币"});
  EXPECT_EQ(BoardLines(7), Lines{"最终分：5金币"});
  EXPECT_DOUBLE_EQ(PlayerInfo[1].Coins, 1020);
  EXPECT_EQ(Main().Cash[3].Caption(), "1005金币");
  EXPECT_EQ(ListLines(HeroWindow().Grade[1]), Lines{"20       金币"});
  EXPECT_EQ(HeroWindow().sumScore[3].Caption(), "5金币");
  // The bonus is emptied once it has been shown, so a later hand cannot count it a second time.
  EXPECT_EQ(PropBonusCoins[1], 0);
  EXPECT_TRUE(PropBonusText[1].empty());
  EXPECT_EQ(InGame, 0);
  EXPECT_TRUE(SlotEnabled[7]);
  EXPECT_EQ(ResultPhase, 2);
  EXPECT_EQ(HistoryValue(1, "count( 1 )( 1 )"), "宝箱奖励");
}

// Each drawn hand's board starts from the lists' own colour: the bonus colour of the drawn hand
// before stays off a seat that has no bonus this time.
TEST_F(PropResults, EachDrawnHandBoardStartsFromTheListsOwnColour) {
  DeliverScores({0, 0, 0, 0});
  PropBonusText[1] = "宝箱奖励00000255";
  ShowDrawnHandResult();
  // The colour must really have changed here, otherwise the check after the second hand would
  // prove nothing.
  ASSERT_EQ(ScoreWindow().State[1].ForeColor(), 255u);
  DeliverScores({0, 0, 0, 0});
  PropBonusText[2] = "好运00065280";
  ShowDrawnHandResult();
  EXPECT_EQ(BoardLines(1), (Lines{"      黄  庄", ""}));
  EXPECT_EQ(ScoreWindow().State[1].ForeColor(), 0u);
  EXPECT_EQ(ScoreWindow().State[2].ForeColor(), 65280u);
}

// The won hand waits in the same way as the drawn one. DrawnHandPending stays 0, which tells the
// two apart when the prop scores arrive.
TEST_F(PropResults, AWonHandWaitsForThePropScores) {
  WinOnDiscard(200, 1);
  EXPECT_EQ(ResultPending, -1);
  EXPECT_EQ(ResultPhase, 1);
  EXPECT_EQ(DrawnHandPending, 0);
  EXPECT_EQ(Calls(), Lines{"InitShowEnd"});
  EXPECT_TRUE(BoardLines(0).empty());
  EXPECT_EQ(InGame, -1);
}

// A seat's win or loss goes by its final score, and with a score of 0 by its hand total.
TEST_F(Results, ASeatWithoutAScoreCountsByItsHandTotal) {
  DeliverScores({200, -200, 50, -30});
  // Seats 2 and 3 keep a final score of 0 in their results, so their hand totals of 50 and -30
  // decide: one win for seat 2, one loss for seat 3.
  std::array<protocol::server::ResultFields, 4> fields{};
  fields[0].score = 200;
  fields[0].flushKinds = 64;
  fields[0].fanExponent = 1;
  fields[1].winKind = 1;
  fields[1].score = 200;
  fields[1].negative = true;
  DeliverResults(fields);
  EXPECT_EQ(PlayerInfo[2].Wins, 1);
  EXPECT_EQ(PlayerInfo[2].Losses, 0);
  EXPECT_EQ(PlayerInfo[3].Wins, 0);
  EXPECT_EQ(PlayerInfo[3].Losses, 1);
}

// The whole path of a won hand without props: seat 0 wins 200 from seat 1. The board text, the
// coins (1000 becomes 1200 and 800), the win counts, the session list, the controls and the saved
// record are all compared, so a change in any line's text or order shows up here.
TEST_F(Results, AWonHandShowsEverySeat) {
  TableCleared = -1;
  Main().Sysmsg[1].AddItem("a line of the hand before");
  WinOnDiscard(200, 1);
  // Between the hands: the start button is the next step, and the table is still to be cleared.
  EXPECT_EQ(Main().Sysmsg[0].List(0), "请点击【继续】按钮继续游戏！");
  EXPECT_EQ(Main().Sysmsg[1].ListCount(), 1);
  EXPECT_EQ(Main().Sysmsg[1].List(0), "游戏将在15秒内开始");
  EXPECT_EQ(TableCleared, 0);
  const std::string dash = "   --------------- ";
  EXPECT_EQ(BoardLines(0),
            (Lines{"房间底金:  10", " ", "初始金币:1000", " ", " 门清 ×4", " ", "    ", " ", " ", "  ", dash,
                   " 吃炮    ", "====================", "总分：200金币", "", " ", "胡牌", "最终分:200金币"}));
  EXPECT_EQ(BoardLines(1), (Lines{"房间底金:  10", " ", "初始金币:1000", " ", "    ", " ", " 开门   ×2", " ",
                                  " ", "  ", dash, " 点炮   ×2", "====================", "总分：-200金币", "",
                                  "包胡", " ", "最终分:-200金币"}));
  EXPECT_EQ(BoardLines(2),
            (Lines{"房间底金:  10", " ", "初始金币:1000", " ", "    ", " ", "    ", " ", " ", "  ", dash, "",
                   "====================", "总分：0金币", "", " ", " ", "最终分:0金币"}));
  EXPECT_EQ(BoardLines(4), Lines{"最终分：200金币"});
  EXPECT_EQ(BoardLines(5), Lines{"最终分：-200金币"});
  EXPECT_EQ(WinnerSeat, 0);
  EXPECT_DOUBLE_EQ(HandScore[0], 200);
  EXPECT_DOUBLE_EQ(PlayerInfo[0].Coins, 1200);
  EXPECT_DOUBLE_EQ(PlayerInfo[1].Coins, 800);
  EXPECT_DOUBLE_EQ(PlayerInfo[1].Points, 1); // below 0 it becomes 1
  EXPECT_EQ(PlayerInfo[0].Wins, 1);
  EXPECT_EQ(PlayerInfo[1].Losses, 1);
  EXPECT_EQ(PlayerInfo[2].Losses, 1); // nothing won, nothing in the hand total
  EXPECT_EQ(Main().Cash[0].Caption(), "1200金币");
  Hero &hero = HeroWindow();
  EXPECT_EQ(ListLines(hero.Num), Lines{"1           "});
  EXPECT_EQ(ListLines(hero.Grade[1]), Lines{"-200     金币"});
  EXPECT_EQ(hero.sumScore[0].Caption(), "200金币");
  EXPECT_DOUBLE_EQ(SessionTotal[1], -200);
  EXPECT_TRUE(ScoreWindow().Visible());
  EXPECT_EQ(ScoreWindow().ID[3].Caption(), "玩家D");
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(HoldLeaveNotices, 0);
  EXPECT_EQ(ButtonPressed[2], 0);
  EXPECT_TRUE(SlotEnabled[7]);
  EXPECT_EQ(ChoiceCountdown, 15);
  EXPECT_EQ(ResultPhase, 2);
  EXPECT_EQ(HistoryValue(1, "count( 0 )"), "18");
  EXPECT_EQ(HistoryValue(1, "count( 0 )( 4 )"), "门清 ×4");
  EXPECT_EQ(HistoryValue(1, "count( 0 ) ForeColor"), "0");
  EXPECT_EQ(HistoryValue(1, "PicIndex( 3 )"), "15");
}

// Three thousand million is above 2^31, so the total, the text and the coins all have to be
// carried in wider types.
TEST_F(Results, AmountsBeyond32Bits) {
  WinOnDiscard(3000000000, 2);
  EXPECT_EQ(PlayerHand[0].HandTotal, 3000000000);
  // Index 13 is the total line: eleven lines down to the dashes, then the way of winning and the
  // separator, come before it.
  EXPECT_EQ(BoardLines(0)[13], "总分：3000000000金币");
  EXPECT_EQ(BoardLines(6), Lines{"最终分：-3000000000金币"});
  EXPECT_DOUBLE_EQ(PlayerInfo[0].Coins, 3000001000.0);
  EXPECT_DOUBLE_EQ(PlayerInfo[2].Coins, 0); // a loser ends at 0 coins
  EXPECT_EQ(Ends(), 0);
}

TEST_F(Results, DoublingRulesAddTheirLines) {
  // The dice factor of 3 and the wealth factor of 2 are already contained in the reported 90. The
  // board works back to the subtotal, 90 / 3 / 2 = 15, and then lists both factors before the
  // total.
  DiceDoubling = 1;
  Main().lblDifen.SetCaption("3");
  WealthRate = 2;
  WealthFactor = 2;
  Main().lbwealth.SetCaption("2");
  Deliver(srv::ScoreReport(Mask(0), 90).Get());
  // The last argument marks seat 1 as capped, which adds the word for it between its total and its
  // final score.
  Deliver(srv::ScoreReport(Mask(1), -90, false, 1).Get()); // capped
  Deliver(srv::ScoreReport(Mask(2), 0).Get());
  Deliver(srv::ScoreReport(Mask(3), 0).Get());
  std::array<srv::ResultFields, 4> fields{};
  fields[0].score = 90;
  fields[1].score = 90;
  fields[1].negative = true;
  // Seat 1 sends 2 as its unit and the others 1, so its totals and its cash caption are given in
  // 金条 instead of 金币.
  for (int r = 0; r < 4; ++r)
    Deliver(srv::ResultReport(Mask(r), 10, r == 1 ? 2 : 1, fields[r]).Get());
  const Lines seat0 = BoardLines(0);
  const Lines tail0(seat0.end() - 8, seat0.end());
  EXPECT_EQ(tail0, (Lines{"小计:15金币", "骰子加倍 ×3", "财富加倍 ×2", "总分：90金币", "", " ", "",
                          "最终分:90金币"}));
  const Lines seat1 = BoardLines(1);
  const Lines tail1(seat1.end() - 7, seat1.end());
  EXPECT_EQ(tail1, (Lines{"骰子加倍 ×3", "财富加倍 ×2", "总分：-90金条", "", "封顶", " ", "最终分:-90金条"}));
  EXPECT_EQ(seat1[seat1.size() - 8], "小计:-15金币");
  EXPECT_EQ(Main().Cash[1].Caption(), "910金条");
}

// The owner of a concealed kong is paid by the three others: seat 2 gets 150 and seat 3 pays 50.
// Following the dealer works the other way round, as the dealer pays each of the three: seat 2
// gets 20 and seat 3, the dealer, pays 60.
TEST_F(Results, KongAndDealerFollowingLines) {
  KongCount = 1;
  KongKinds[0][2] = 3;
  KongTiles[0] = 0x27;
  DeliverScores({40, -20, 0, -20});
  std::array<srv::ResultFields, 4> fields{};
  fields[0].score = 40;
  fields[3].dealer = 1;
  fields[2].dealerFollowing = 1;
  DeliverResults(fields);
  const Lines seat2 = BoardLines(2);
  const auto at = std::find(seat2.begin(), seat2.end(), "====================");
  // The test must stop here if the separator is absent, because the next lines read the entries
  // after it.
  ASSERT_NE(at, seat2.end());
  EXPECT_EQ(*(at + 1), "7条暗杠: 150金币");
  EXPECT_EQ(*(at + 2), "跟庄:   20金币");
  const Lines seat3 = BoardLines(3);
  const auto at3 = std::find(seat3.begin(), seat3.end(), "====================");
  EXPECT_EQ(*(at3 + 1), "7条暗杠: - 50金币");
  EXPECT_EQ(*(at3 + 2), "跟庄: - 60金币");
}

// With the window minimised and the player only watching, neither the countdown nor the score
// window may appear. The lists behind them are filled all the same, so the result is there when it
// is opened.
TEST_F(Results, WatchingOrMinimisedShowsLessButFillsTheBoard) {
  WatchMode = -1;
  Main().SetWindowState(1);
  WinOnDiscard(100, 3);
  EXPECT_FALSE(SlotEnabled[7]);
  EXPECT_FALSE(ScoreWindow().Visible());
  EXPECT_EQ(BoardLines(4), Lines{"最终分：100金币"});
  EXPECT_EQ(HeroWindow().Num.ListCount(), 1);
  EXPECT_EQ(Main().Sysmsg[1].List(0), "游戏将在15秒内开始");
}

TEST_F(Results, AHistoryLoadBetweenScoresAndResultsMixesNothing) {
  WinOnDiscard(200, 1);
  const Lines first = BoardLines(0);
  // The second hand has to be numbered and marked as running, since its own record is saved under
  // this number beside the first.
  HandNumber = 2;
  HandInProgress = -1;
  std::array<int64_t, 4> amounts{0, 0, 100, -100};
  DeliverScores(amounts);
  // The hand-result button between the two series shows the hand before.
  LoadHandRecord(HandNumber);
  // Hand 1 is the one with a record, and its lines now fill the same lists the running hand is
  // about to use.
  LoadHandRecord(1);
  EXPECT_FALSE(BoardLines(0).empty());
  std::array<srv::ResultFields, 4> fields{};
  fields[2].score = 100;
  fields[3].score = 100;
  fields[3].negative = true;
  DeliverResults(fields);
  const Lines second = BoardLines(0);
  EXPECT_EQ(second.size(), 17u);
  // A single separator shows that the lists were emptied before the second hand was written, and
  // not appended to the loaded one.
  EXPECT_EQ(std::count(second.begin(), second.end(), "===================="), 1);
  EXPECT_EQ(second.back(), "最终分:0金币");
  EXPECT_EQ(BoardLines(6), Lines{"最终分：100金币"});
  EXPECT_EQ(HistoryValue(2, "count( 0 )"), "17");
  EXPECT_EQ(HistoryValue(2, "count( 4 )"), "1");
  EXPECT_EQ(HistoryValue(1, "count( 0 )( 17 )"), "最终分:200金币");
}

TEST_F(Results, PropBonusLinesAndCoins) {
  InGame = -1;
  WinOnDiscard(100, 1); // the first hand, without props
  ResultPhase = 1;
  PropExitDeferred = -1;
  int stops = 0;
  Services().StopProps = [&](int) { ++stops; };
  // Props become active only after the first hand, which is therefore shown at once and adds 100
  // to the session total.
  PropState = 1;
  HandNumber = 2;
  DeliverScores({100, -100, 0, 0});
  // A bar separates two bonuses. Each gets a line of its own, and since a list has one colour, the
  // last one's 65280 remains.
  PropBonusText[0] = "宝箱奖励00000255|道具加成00065280";
  PropBonusCoins[0] = 30;
  PropBonusCoins[2] = 7; // coins without any text still count
  PropBoxData[1][3] = "box";
  ShowHandResult();
  const Lines seat0 = BoardLines(0);
  const Lines tail(seat0.end() - 5, seat0.end());
  EXPECT_EQ(tail, (Lines{"最终分:100金币", "", "宝箱奖励", "道具加成", ""}));
  EXPECT_EQ(ScoreWindow().State[0].ForeColor(), 65280u);
  // The final score includes the bonus, 100 + 30 = 130, and the session total adds the first hand
  // to it, 230.
  EXPECT_EQ(BoardLines(4), Lines{"最终分：130金币"});
  EXPECT_EQ(BoardLines(6), Lines{"最终分：7金币"});
  EXPECT_DOUBLE_EQ(PlayerInfo[2].Coins, 1007);
  EXPECT_DOUBLE_EQ(SessionTotal[2], 7);
  EXPECT_EQ(HeroWindow().sumScore[0].Caption(), "230金币");
  EXPECT_EQ(PropBonusCoins[0], 0);
  EXPECT_TRUE(PropBonusText[0].empty());
  EXPECT_TRUE(PropBoxData[1][3].empty());
  EXPECT_EQ(HistoryValue(2, "count( 0 ) ForeColor"), "65280");
  EXPECT_EQ(stops, 1); // the deferred prop exit
  // A deferred exit is carried out once the result has been shown, and the phase then returns to 0
  // instead of 2.
  EXPECT_EQ(ResultPhase, 0);
}

// One seat has lost and none has a total above 0, so no winner may be named. The fan of seat 0
// must not appear either; the fifth line of each board stays blank.
TEST_F(Results, NoPositiveTotalNamesNoWinner) {
  DeliverScores({0, -5, 0, 0});
  std::array<srv::ResultFields, 4> fields{};
  fields[0].fanExponent = 2;
  DeliverResults(fields);
  EXPECT_EQ(WinnerSeat, -1);
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(BoardLines(s)[4], "    ");
}

// One more win would overflow the 32-bit counter, so the program ends through its fatal exit
// instead of wrapping to a negative count.
TEST_F(Results, ACountOfWinsAtItsLimitTakesTheFatalExit) {
  PlayerInfo[0].Wins = INT32_MAX;
  EXPECT_THROW(WinOnDiscard(100, 1), platform::ProgramEnded);
  EXPECT_EQ(Ends(), 1);
}

} // namespace
