/*
 * Builds the text lines of a hand result from the raw 48-field records of the four seats. Each
 * function works only on its arguments and returns its lines by relative seat, so the functions
 * can be called in any order. ScoreItemRows gives filler lines to seats a multiplier does not
 * concern, since each seat's list is a separate column. The money lines start from the low byte of
 * field 0, and Subtotal and SplitBonusText share one strict number parser.
 */
#include "windows/resultrows.h"

#include "platform/gbk.h"
#include "table/text.h"
#include "table/tiles.h"

#include <cmath>

namespace dorv {

namespace {

// Names of the low nibble of field 4 (flush and dragon kinds) and of field 3 (seven pairs).
std::string FlushName(int nibble) {
  // Tested from the highest value down, so the highest set bit decides: 9 (8 + 1) gives the name
  // for 8, and the 1 is ignored.
  if (nibble >= 8)
    return "清一色";
  if (nibble >= 4)
    return "混一色";
  if (nibble >= 2)
    return "本混龙";
  return nibble == 1 ? "一条龙" : "";
}

std::string SevenPairsName(int nibble) {
  if (nibble >= 8)
    return "三豪华七对";
  if (nibble >= 4)
    return "超豪华七对";
  if (nibble >= 2)
    return "豪华七对";
  return nibble == 1 ? "七对" : "";
}

int BaseStake(const ResultTable &result, int seat) { return result[seat][0] & 255; }

bool IsSeat(int seat) { return seat >= 0 && seat <= 3; }

// A block that gives seat s its line for each seat flagged in `field`, and after each the
// filler to every seat `fills` picks.
template <typename Fills>
void FlaggedBlock(SeatLines &lines, const ResultTable &result, int field, int flag, const std::string &line,
                  const std::string &filler, Fills fills) {
  // The filler is added once per flagged seat, so two flagged seats can give another seat two
  // fillers.
  for (int s = 0; s < 4; ++s) {
    if (result[s][field] != flag)
      continue;
    lines[s].push_back(line);
    for (int t = 0; t < 4; ++t)
      if (fills(s, t))
        lines[t].push_back(filler);
  }
}

} // namespace

std::string CurrencyWord(int unitField) { return (unitField & 255) == 1 ? "金币" : "金条"; }

double SeatAmount(const ResultFields &fields) {
  // Starts at the most significant byte and works down: field 22 = 1 and field 23 = 2, the rest 0,
  // give 2 * 256 + 1 = 513. A double cannot overflow on eight bytes, but beyond 2^53 it no longer
  // holds every whole number exactly.
  double amount = fields[29];
  for (int f = 28; f >= 22; --f)
    amount = amount * 256 + fields[f];
  return fields[30] == 2 ? -amount : amount;
}

std::string SeatLevelTitle(const ResultFields &fields) {
  std::string gbk;
  // k steps over byte pairs, the last being fields 45 and 46. A zero second byte is left out, so a
  // single-byte character does not put a NUL into the text.
  for (int k = 0; k <= 14 && fields[31 + k] != 0; k += 2) {
    gbk += static_cast<char>(fields[31 + k]);
    if (fields[32 + k] != 0)
      gbk += static_cast<char>(fields[32 + k]);
  }
  return platform::FromGbk(gbk);
}

std::string PowerOfTwoText(int n) {
  if (n <= 0)
    return "1";
  // The shift is made on an unsigned 64-bit one, where 63 is the largest defined shift.
  return std::to_string(uint64_t{1} << std::min(n, 63));
}

SeatLines ScoreItemRows(const ResultTable &result, int winner) {
  SeatLines lines;
  const bool hasWinner = IsSeat(winner);

  std::string name;
  bool sevenPairs = false;
  bool catchFive = false;
  // The fan name is joined from the fields of all four seats, not just the winner's, in seat
  // order.
  for (int s = 0; s < 4; ++s) {
    name += FlushName(result[s][4] & 15);
    if ((result[s][4] >> 4) >= 8)
      name += "飘";
    const std::string pairs = SevenPairsName(result[s][3] & 15);
    if (!pairs.empty()) {
      name += pairs;
      sevenPairs = true;
    }
    if (result[s][5] == 128)
      catchFive = true;
  }
  // The plain name is used only when no seat contributed another one.
  if (name.empty())
    for (int s = 0; s < 4; ++s)
      if (result[s][4] == 64)
        name = "屁胡";
  // A winner without exposed melds (field 12 is 0) counts as concealed, except with seven pairs.
  // It replaces the plain name, is appended to any other, and adds one doubling below.
  const bool concealed = hasWinner && result[winner][12] == 0 && !sevenPairs;
  if (concealed) {
    if (name == "屁胡")
      name = "门清";
    else if (name != "门清")
      name += "门清";
  }
  // The last seat with a positive field 47 sets the exponent. With 3, a concealed hand shows 2^4 =
  // 16 and any other 2^3 = 8.
  int exponent = 0;
  for (int s = 0; s < 4; ++s)
    if (result[s][47] > 0)
      exponent = result[s][47];

  // From here each seat gets an entry even when it has nothing to show; the order of these blocks
  // is the order of the rows on the board.
  for (int s = 0; s < 4; ++s)
    lines[s].push_back(s == winner ? " " + name + " ×" + PowerOfTwoText(exponent + (concealed ? 1 : 0))
                                   : "    ");
  for (int s = 0; s < 4; ++s)
    lines[s].push_back(result[s][13] == 1 ? " 庄家   ×2" : " ");
  for (int s = 0; s < 4; ++s)
    lines[s].push_back(result[s][12] < 1 || s == winner ? "    "
                                                        : " 开门   ×" + PowerOfTwoText(result[s][12]));
  if (catchFive)
    for (int s = 0; s < 4; ++s)
      lines[s].push_back(s == winner ? " 捉五   ×2" : "");

  const auto others = [](int s, int t) { return t != s; };
  // The field is captured by value because the returned lambda outlives this call; result is
  // captured by reference and lasts through the whole function.
  const auto unflagged = [&result](int field) {
    return [&result, field](int, int t) { return result[t][field] == 0; };
  };
  FlaggedBlock(lines, result, 9, 1, " 杠开   ×2", "        ", others);
  FlaggedBlock(lines, result, 10, 1, " 杠上点   ×2", "",
               [&](int, int t) { return t != winner && result[t][10] == 0; });
  FlaggedBlock(lines, result, 11, 1, " 干的   ×2", "    ", unflagged(11));
  FlaggedBlock(lines, result, 15, 1, " 边张   ×2", "    ", unflagged(15));
  FlaggedBlock(lines, result, 16, 1, " 卡张   ×2", "    ", unflagged(16));
  FlaggedBlock(lines, result, 17, 1, " 单吊   ×2", "    ", unflagged(17));

  for (int s = 0; s < 4; ++s)
    lines[s].push_back(result[s][18] == 1 ? " 潇洒   ×2" : " ");
  // Only seats with field 20 equal to 2 get a row here, blank unless the seat is the winner. The
  // dealer (field 13 is 1) and the others have different names for it, as in the next block.
  for (int s = 0; s < 4; ++s)
    if (result[s][20] == 2)
      lines[s].push_back(s != winner ? " " : result[s][13] == 1 ? " 天听   ×2" : " 地听   ×2");
  for (int s = 0; s < 4; ++s)
    lines[s].push_back(result[s][21] != 2 ? " " : result[s][13] == 1 ? " 天胡   ×4" : " 地胡   ×4");
  for (int s = 0; s < 4; ++s) {
    lines[s].push_back("  ");
    lines[s].push_back("   --------------- ");
  }

  // A win on a discard: field 6 is 1 at the discarder. The winner gets the matching line and
  // uninvolved seats an empty one. A self-drawn win has 2 there and is handled after the loop.
  for (int s = 0; s < 4; ++s) {
    if (result[s][6] != 1)
      continue;
    lines[s].push_back(" 点炮   ×2");
    for (int t = 0; t < 4; ++t) {
      if (t == winner)
        lines[t].push_back(" 吃炮    ");
      else if (result[t][6] == 0)
        lines[t].push_back("");
    }
  }
  FlaggedBlock(lines, result, 6, 2, " 自摸   ×2", "    ", others);
  return lines;
}

int WinnerFromTotals(const int64_t (&totals)[4]) {
  int winner = -1;
  // No break, so a later seat replaces an earlier one: totals 0, 5, 0, 7 give seat 3.
  for (int s = 0; s < 4; ++s)
    if (totals[s] > 0)
      winner = s;
  return winner;
}

SeatLines KongLines(const ResultTable &result, int kongCount, const int (&kinds)[16][4],
                    const int (&tiles)[16]) {
  struct Kind {
    const char *name;
    int own, other;
  };
  // Indexed by kind - 1, hence the check for 1 to 3 before it is used. The owner's factor is three
  // times the one shown for each other seat.
  static const Kind kKinds[] = {{"杠: ", 30, 10}, {"开杠: ", 30, 10}, {"暗杠: ", 15, 5}};
  SeatLines lines;
  // The count is capped at the 16 entries that both arrays hold.
  for (int k = 0; k < std::min(kongCount, 16); ++k) {
    // The tile code packs two nibbles: 0x25 passes 5 and then 2 to TileName.
    const std::string tile = TileName(tiles[k] & 15, (tiles[k] / 16) & 15);
    for (int s = 0; s < 4; ++s) {
      if (kinds[k][s] < 1 || kinds[k][s] > 3)
        continue;
      const Kind &kind = kKinds[kinds[k][s] - 1];
      // Each line uses the stake of the seat it is shown to. With a stake of 2 everywhere, a kind
      // 1 kong shows 60 to its owner and - 20 to each other seat.
      lines[s].push_back(tile + kind.name + std::to_string(BaseStake(result, s) * kind.own) + "金币");
      for (int t = 0; t < 4; ++t)
        if (t != s)
          lines[t].push_back(tile + kind.name + "- " + std::to_string(BaseStake(result, t) * kind.other) +
                             "金币");
    }
  }
  return lines;
}

SeatLines DealerFollowingLines(const ResultTable &result) {
  SeatLines lines;
  for (int first = 0; first < 4; ++first) {
    if (result[first][14] != 1)
      continue;
    // With a stake of 5 everywhere, the dealer sees - 30 and each other seat 10. The break allows
    // one such set of lines per hand, however many seats are flagged.
    for (int n = 0; n < 4; ++n)
      lines[n].push_back(result[n][13] == 1 ? "跟庄: - " + std::to_string(BaseStake(result, n) * 6) + "金币"
                                            : "跟庄:   " + std::to_string(BaseStake(result, n) * 2) + "金币");
    break;
  }
  return lines;
}

namespace {

std::optional<long long> CaptionNumber(const std::string &caption) {
  // At most 18 characters keeps the value below 10^18, so the long long arithmetic cannot
  // overflow. A lone minus sign, a plus sign, a space or a decimal point makes the whole caption
  // no number.
  if (caption.empty() || caption.size() > 18)
    return std::nullopt;
  size_t i = caption[0] == '-' ? 1 : 0;
  if (i == caption.size())
    return std::nullopt;
  long long value = 0;
  for (; i < caption.size(); ++i) {
    if (caption[i] < '0' || caption[i] > '9')
      return std::nullopt;
    value = value * 10 + (caption[i] - '0');
  }
  return caption[0] == '-' ? -value : value;
}

} // namespace

std::optional<double> Subtotal(int64_t handTotal, const DoublingRules &rules) {
  const std::optional<long long> d = CaptionNumber(rules.diceCaption);
  const std::optional<long long> w = CaptionNumber(rules.wealthCaption);
  // The table shows whole numbers in both; anything else leaves the subtotal out.
  if (!d || !w)
    return std::nullopt;
  // A factor is in force only when its caption is not zero and its rule is switched on.
  const bool dice = *d != 0 && rules.diceDoubling != 0;
  const bool wealth = *w != 0 && rules.wealthRate != 0;
  double value = static_cast<double>(handTotal);
  // The wealth caption only decides whether the factor applies; the division uses wealthFactor. A
  // total of 240 with wealth 4 and dice 3 gives 240 / 4 / 3 = 20.
  if (wealth) {
    if (rules.wealthFactor == 0)
      return std::nullopt;
    value /= rules.wealthFactor;
  }
  if (dice)
    value /= static_cast<double>(*d);
  if (!dice && !wealth)
    return std::nullopt;
  // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  return std::nearbyint(value);
}

BonusLines SplitBonusText(const std::string &text) {
  BonusLines out;
  size_t start = 0;
  while (true) {
    const size_t bar = text.find('|', start);
    const std::string piece = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    const std::vector<std::string_view> chars = SplitCharacters(piece);
    // Counted in characters, not bytes, so multi-byte text before the colour is not cut in the
    // middle: "abc00000255" splits into "abc" and "00000255".
    const size_t keep = chars.size() >= 8 ? chars.size() - 8 : 0;
    std::string head, tail;
    for (size_t k = 0; k < chars.size(); ++k)
      (k < keep ? head : tail) += chars[k];
    if (const std::optional<long long> colour = CaptionNumber(tail);
        colour && *colour >= 0 && *colour <= 0xFFFFFF)
      out.colour = static_cast<platform::Color>(*colour);
    // A piece of eight or more characters loses its last eight even when they are no valid colour;
    // a shorter one is kept whole. Empty text gives one empty line.
    out.lines.push_back(chars.size() >= 8 ? head : piece);
    if (bar == std::string::npos)
      break;
    start = bar + 1;
  }
  return out;
}

} // namespace dorv
