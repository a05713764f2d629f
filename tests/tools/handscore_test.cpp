/*
 * Builds finished hands as HandEnd values, passes them to ScoreHand and checks both halves of the
 * result: the signed amount of each seat and the byte fields kept per seat. Winning hands start
 * from one helper that fixes the seats, so a case sets only what makes it different. A table of
 * cases covers patterns, waits and ways of winning; the tests after it follow the amounts through
 * the multipliers, the ready-hand declarations and a drawn hand. Seats count from 0, and a
 * negative amount is a payment.
 */
#include "handnotation.h"
#include "handscore.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace tableserver;

namespace {

// Seat 0 wins; seat 1 discarded, seat 2 is the dealer unless a case says otherwise.
HandEnd Won(const std::string &hand, const std::string &winning, bool selfDrawn) {
  HandEnd end;
  end.winner = 0;
  end.selfDrawn = selfDrawn;
  // A self-drawn win has no discarder, which -1 stands for; seat 0 would be the winner itself.
  end.discarder = selfDrawn ? -1 : 1;
  end.dealer = 2;
  end.concealed = Tiles(hand);
  end.winningTile = T(winning);
  // The winning tile joins the concealed tiles even when it came from a discard, so this hand is
  // complete and has that tile last.
  end.concealed.push_back(end.winningTile);
  return end;
}

// Field numbers start at 2 while the array starts at 0, so field 2 is read from index 0. A smaller
// field number would index before the array.
uint8_t F(const HandScore &s, int seat, int field) { return s.fields[seat][field - 2]; }

TEST(HandScore, PatternsWaitsAndHowItWasWon) {
  // A case names just the fields it is about; what ScoreHand puts in the others goes unchecked.
  struct Case {
    const char *what;
    HandEnd end;
    std::vector<std::pair<int, int>> winnerFields; // field, value, for seat 0
  } cases[] = {
      {"plain win, open",
       [] {
         // The open meld added below stands for three tiles, so only ten are written here: 10 + 1
         // winning tile + 3 makes 14.
         HandEnd e = Won("123m 456p 789p 5z", "5z", false);
         e.melds[0] = {{MeldKind::Peng, T("1s")}};
         return e;
       }(),
       {{FieldPattern, 64},
        {FieldSingleWait, 1},
        {FieldWinKind, 0},
        {FieldExposedMelds, 1},
        {FieldFanExponent, 0}}},
      {"clean flush, concealed, self-drawn",
       Won("1112345678999m", "5m", true),
       {{FieldPattern, 8}, {FieldFanExponent, 4}, {FieldWinKind, 2}}},
      {"mixed flush", Won("123456m 789m 111z 5z", "5z", false), {{FieldPattern, 4}, {FieldFanExponent, 2}}},
      {"straight", Won("123456789m 11z 55p", "5p", false), {{FieldPattern, 1}, {FieldFanExponent, 1}}},
      {"all pungs", Won("111m 222p 333s 444z 5z", "5z", false), {{FieldPattern, 128}, {FieldFanExponent, 1}}},
      {"seven pairs with a quad",
       Won("1111m 55p 77p 99s 11z 2z", "2z", false),
       {{FieldSevenPairs, 2}, {FieldPattern, 0}, {FieldFanExponent, 2}}},
      {"edge wait", Won("12m 456p 789p 111s 55z", "3m", false), {{FieldEdgeWait, 1}, {FieldClosedWait, 0}}},
      {"closed wait on five: catch-five",
       Won("46m 456p 789p 111s 55z", "5m", false),
       {{FieldClosedWait, 1}, {FieldCatchFive, 128}}},
      {"two waits: no wait flag",
       Won("23m 456p 789p 111s 55z", "4m", false),
       {{FieldEdgeWait, 0}, {FieldClosedWait, 0}, {FieldSingleWait, 0}}},
      {"kong draw",
       [] {
         HandEnd e = Won("123m 456p 789p 55z", "5z", true);
         // A concealed kong sits among the melds but must not count as exposed, hence the expected
         // 0 for FieldExposedMelds.
         e.melds[0] = {{MeldKind::ConcealedKong, T("9s")}};
         e.kongDraw = true;
         return e;
       }(),
       {{FieldKongDraw, 1}, {FieldExposedMelds, 0}}},
      {"on the discard after a kong",
       [] {
         HandEnd e = Won("123m 456p 789p 111s 5z", "5z", false);
         e.discardAfterKong = true;
         return e;
       }(),
       {{FieldKongDiscard, 1}, {FieldKongDraw, 0}}},
      {"first turn",
       [] {
         HandEnd e = Won("123m 456p 789p 111s 5z", "5z", true);
         e.firstTurn = true;
         return e;
       }(),
       {{FieldFirstTurnWin, 2}}},
      {"an open ready hand (潇洒) declared with the first discard",
       [] {
         HandEnd e = Won("123m 456p 789p 111s 5z", "5z", false);
         e.openDeclaration = true;
         e.declaredFirstTurn = true;
         return e;
       }(),
       {{FieldOpenReady, 1}, {FieldFirstTurnReady, 2}}},
      {"a concealed ready hand declared later",
       [] {
         HandEnd e = Won("123m 456p 789p 111s 5z", "5z", false);
         return e;
       }(),
       {{FieldOpenReady, 0}, {FieldFirstTurnReady, 0}}},
  };
  // Whatever its own fields, every case must also balance to zero, pay the winner and mark seat 2
  // as the dealer.
  for (const Case &c : cases) {
    const HandScore s = ScoreHand(c.end);
    for (const auto &[field, value] : c.winnerFields)
      EXPECT_EQ(F(s, 0, field), value) << c.what << ", field " << field;
    EXPECT_EQ(std::accumulate(s.amounts.begin(), s.amounts.end(), int64_t{0}), 0) << c.what;
    EXPECT_GT(s.amounts[0], 0) << c.what;
    // Win kind 1 belongs to the seat that discarded the winning tile, so it can only be checked
    // when there was a discard.
    if (!c.end.selfDrawn) {
      EXPECT_EQ(F(s, 1, FieldWinKind), 1) << c.what;
    }
    EXPECT_EQ(F(s, 2, FieldDealer), 1) << c.what;
  }
}

TEST(HandScore, AmountsFollowTheMultipliers) {
  // A plain concealed win on seat 1's discard, the dealer seat 2: each loser pays 10 x 2
  // (concealed), the discarder twice that, the dealer twice that.
  HandEnd end = Won("123m 456p 789p 111s 5z", "5z", false);
  end.discarder = 1;
  HandScore s = ScoreHand(end);
  // A single wait doubles too.
  EXPECT_EQ(s.amounts[1], -10 * 2 * 2 * 2);
  // The discarder and the dealer each come to 10 x 2 x 2 x 2 = 80, while seat 3, being neither,
  // stays at 40.
  EXPECT_EQ(s.amounts[2], -10 * 2 * 2 * 2);
  EXPECT_EQ(s.amounts[3], -10 * 2 * 2);
  // An open loser pays two to the power of its exposed melds more.
  end.melds[3] = {{MeldKind::Peng, T("9m")}, {MeldKind::Chi, T("1s")}};
  s = ScoreHand(end);
  EXPECT_EQ(s.amounts[3], -10 * 2 * 2 * 4);
  EXPECT_EQ(F(s, 3, FieldExposedMelds), 2);
  // Kongs and the dealer-following penalty are added, then the dice factor multiplies it all.
  end.kongAmounts = {30, -10, -10, -10};
  end.dealerFollowed = true;
  end.diceFactor = 7;
  // Worked through for the dealer: (-80 - 10 - 60) x 7 = -1050. The penalty costs the dealer 60
  // and brings the other three 20 each, so the winner ends with (320 + 30 + 20) x 7 = 2590.
  const HandScore d = ScoreHand(end);
  EXPECT_EQ(d.amounts[2], (s.amounts[2] - 10 - 60) * 7);
  EXPECT_EQ(d.amounts[0], (s.amounts[0] + 30 + 20) * 7);
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_EQ(F(d, seat, FieldDealerFollowing), 1);
  EXPECT_EQ(std::accumulate(d.amounts.begin(), d.amounts.end(), int64_t{0}), 0);
  // The amount in the fields is its magnitude, the sign in field 30.
  EXPECT_EQ(F(d, 2, FieldNegative), 2);
  uint64_t magnitude = 0;
  // The amount takes eight fields, lowest byte first, so reading starts from the top one. For 1050
  // the two low bytes are 26 and 4, and 4 x 256 + 26 gives it back.
  for (int b = 7; b >= 0; --b)
    magnitude = magnitude * 256 + F(d, 2, FieldAmount + b);
  EXPECT_EQ(int64_t(magnitude), -d.amounts[2]);
}

TEST(HandScore, ReadyHandDeclarationsDoubleTheWin) {
  HandEnd end = Won("123m 456p 789p 111s 5z", "5z", false);
  const HandScore plain = ScoreHand(end);
  end.openDeclaration = true;
  const HandScore open = ScoreHand(end);
  // The open declaration is still set here, so this score carries both doublings: seat 1 goes from
  // 80 to 160 to 320.
  end.declaredFirstTurn = true;
  const HandScore first = ScoreHand(end);
  for (int seat = 1; seat < 4; ++seat) {
    EXPECT_EQ(open.amounts[seat], 2 * plain.amounts[seat]) << "seat " << seat;
    EXPECT_EQ(first.amounts[seat], 4 * plain.amounts[seat]) << "seat " << seat;
    EXPECT_EQ(F(first, seat, FieldOpenReady), 0) << "only the winner's hand was declared";
  }
}

TEST(HandScore, ADrawnHandPaysNothing) {
  HandEnd end;
  end.dealer = 1;
  // These are not zero on purpose: the checks below then show that a drawn hand drops kong
  // payments too.
  end.kongAmounts = {30, -10, -10, -10};
  end.levelTitles[3] = "长工";
  end.melds[2] = {{MeldKind::Peng, T("1m")}};
  const HandScore s = ScoreHand(end);
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(s.amounts[seat], 0);
    EXPECT_EQ(F(s, seat, FieldFanExponent), 0);
    EXPECT_EQ(F(s, seat, FieldWinKind), 0);
  }
  EXPECT_EQ(F(s, 1, FieldDealer), 1);
  EXPECT_EQ(F(s, 2, FieldExposedMelds), 1);
  // Each of the two characters takes two bytes in GBK, so indexes 0 and 3 are the first and last
  // bytes of the title.
  const std::string gbk = ToGbk("长工");
  EXPECT_EQ(F(s, 3, FieldLevelTitle), uint8_t(gbk[0]));
  EXPECT_EQ(F(s, 3, FieldLevelTitle + 3), uint8_t(gbk[3]));
}

} // namespace
