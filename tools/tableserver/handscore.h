#pragma once
// What the table tells the players when a hand ends: each seat's amount and, after a win, each
// seat's result fields (the 46 result bytes of the result report, field f in byte f - 2 here).
//
// The practice table's own scoring: the patterns it can tell from the winning hand (seven pairs
// and their quads, one suit with or without honours, a full straight, all pungs, the plain win),
// the way the hand was won (on a discard or self-drawn, after a kong, on the first turn), the
// wait (edge, closed, single), an open or first-turn ready-hand declaration, the dealer and the
// dealer-following penalty, the kongs and the dice doubling each multiply or add to the amounts,
// and the fields say so.

#include "table.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tableserver {

struct HandEnd {
  int winner = -1; // -1: the hand was drawn
  bool selfDrawn = false;
  int discarder = -1; // whose discard the winner took
  int dealer = 0;
  Tile wild = 0;
  Tile winningTile = 0;
  Hand concealed; // the winner's concealed tiles, the winning tile included
  std::array<std::vector<Meld>, 4> melds;
  bool kongDraw = false;          // the winner's own draw came from the tail after its kong
  bool discardAfterKong = false;  // the discard won on came right after its discarder's kong
  bool firstTurn = false;         // the winner won before any discard of its own and any claim
  bool dealerFollowed = false;    // the first round's four discards were the dealer's tile
  bool openDeclaration = false;   // the winner had declared an open ready hand (潇洒)
  bool declaredFirstTurn = false; // the winner declared its ready hand with its first discard
  std::array<int64_t, 4> kongAmounts{};
  int baseStake = 10;
  int diceFactor = 1;                     // the dice-doubling factor; 1 while that rule is off
  std::array<std::string, 4> levelTitles; // UTF-8, double-byte characters
};

using ResultBytes = std::array<uint8_t, 46>;

struct HandScore {
  std::array<int64_t, 4> amounts{};
  std::array<ResultBytes, 4> fields{};
};

HandScore ScoreHand(const HandEnd &end);

// The field numbers of the result report that the scoring writes.
enum ResultField : int {
  FieldSevenPairs = 3,
  FieldPattern = 4,
  FieldCatchFive = 5,
  FieldWinKind = 6,
  FieldKongDraw = 9,
  FieldKongDiscard = 10,
  FieldExposedMelds = 12,
  FieldDealer = 13,
  FieldDealerFollowing = 14,
  FieldEdgeWait = 15,
  FieldClosedWait = 16,
  FieldSingleWait = 17,
  FieldOpenReady = 18,
  FieldFirstTurnReady = 20,
  FieldFirstTurnWin = 21,
  FieldAmount = 22, // 22-29, little-endian
  FieldNegative = 30,
  FieldLevelTitle = 31, // 31-46
  FieldFanExponent = 47,
};

} // namespace tableserver
