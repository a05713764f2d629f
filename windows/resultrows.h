#pragma once
// The lines of a won hand's result, as plain functions of the result record and the table state,
// so the hand board only has to add them to its lists. Each result is by relative seat 0-3.

#include "platform/controls.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dorv {

using SeatLines = std::array<std::vector<std::string>, 4>;
using ResultFields = int[48];
using ResultTable = int[4][48];

// "金币" for the coin unit 1 (the low byte of field 1), "金条" for anything else.
std::string CurrencyWord(int unitField);
// The seat's signed amount of the hand: fields 22-29 little-endian, negative when field 30 is 2.
double SeatAmount(const ResultFields &fields);
// The seat's level title: the double-byte characters of fields 31-46 up to a lead byte 0.
std::string SeatLevelTitle(const ResultFields &fields);
// 2 to the power n as decimal text; exponents from 63 on, which no server sends, show 2^63.
std::string PowerOfTwoText(int n);

// The multiplier lines of the hand (the fan, dealer, exposed melds, catch-five, kong, wait and
// first-turn lines and the way it was won) for each seat; `winner` outside 0-3 names none.
SeatLines ScoreItemRows(const ResultTable &result, int winner);

// The winner to show when no win claim named one: the last seat with a positive hand total, or
// -1 when none has one.
int WinnerFromTotals(const int64_t (&totals)[4]);

// One line per seat for each kong of the hand (kinds per seat: 1 exposed, 2 added, 3 concealed),
// from each seat's base stake (the low byte of field 0).
SeatLines KongLines(const ResultTable &result, int kongCount, const int (&kinds)[16][4],
                    const int (&tiles)[16]);
// One line per seat when the first seat with field 14 set makes the dealer pay for following.
SeatLines DealerFollowingLines(const ResultTable &result);

// The doubling rules of the room as the table shows them.
struct DoublingRules {
  std::string diceCaption;   // lblDifen: the dice factor
  std::string wealthCaption; // lbwealth: the wealth factor
  int32_t wealthRate = 0;    // 0 while wealth doubling is off
  int diceDoubling = 0;      // 0 while dice doubling is off
  int32_t wealthFactor = 0;  // the wealth factor as a number
};
// The hand total without the doubling factors in force, rounded to a whole number with halves to
// even; nothing when no factor is in force (or a factor cannot be divided by).
std::optional<double> Subtotal(int64_t handTotal, const DoublingRules &rules);

// A seat's prop bonus text split into its lines, each without its 8-digit colour; the colour of
// the last piece that ends in a valid one.
struct BonusLines {
  std::vector<std::string> lines;
  std::optional<platform::Color> colour;
};
BonusLines SplitBonusText(const std::string &text);

} // namespace dorv
