/*
 * Checks the win detector against hands written as text, which Tiles turns into tiles for the
 * call. A table of cases drives FindWin over complete and incomplete hands, and the plain tests
 * after it cover WinningTiles, ReadyDiscards and the quad count. Exposed melds are not in the hand
 * text but passed as a number, so a complete hand has 14 tiles less 3 for each meld. The tests
 * share no changing state, so their order does not matter.
 */
#include "handnotation.h"
#include "windetect.h"

#include <gtest/gtest.h>

using namespace tableserver;

namespace {

// The hand text holds the concealed tiles alone: with 2 melds, "456m 789p 55z" has 14 - 2 * 3 = 8
// tiles. The sevenPairs value is compared just for rows that should win, so in a losing row it has
// no effect.
struct WinCase {
  const char *name;
  const char *hand;
  int melds;
  const char *wild; // "" for none
  bool wins;
  bool sevenPairs;
};

const WinCase kCases[] = {
    // Plain hands, no wild tile in them.
    {"four sets and a pair", "123m 456m 789p 111s 55z", 0, "", true, false},
    {"runs only", "123m 234m 345m 678p 99p", 0, "", true, false},
    {"overlapping runs", "112233m 456p 789s 11z", 0, "", true, false},
    {"the pair is inside a run shape", "11123m 456p 789s 222z", 0, "", true, false},
    {"one tile short of a set", "123m 456m 789p 11s 55z 7z", 0, "", false, false},
    {"no pair", "123m 456m 789p 111s 56z", 0, "", false, false},
    {"honours make no runs", "123z 456m 789p 111s 55z", 0, "", false, false},
    {"a run does not cross suits", "89m 1p 456m 789p 111s 55z", 0, "", false, false},
    {"with exposed melds", "456m 789p 55z", 2, "", true, false},
    {"a single wait after four melds", "55z", 4, "", true, false},
    {"wrong size for the melds", "123m 456m 789p 111s 55z", 1, "", false, false},
    // Seven pairs.
    {"seven pairs", "1133m 5577p 99s 1122z", 0, "", true, true},
    {"seven pairs with four equal tiles", "1111m 5577p 99s 1122z", 0, "", true, true},
    {"six pairs and two singles", "1133m 5577p 99s 1z 2z 33z", 0, "", false, false},
    {"seven pairs need a closed hand", "1133m 5577p 99s 11z", 1, "", false, false},
    // The wild tile (east wind here) stands for any tile.
    {"wild fills a run gap", "13m 1z 456m 789p 111s 55z", 0, "1z", true, false},
    {"wild below 8 and 9", "89m 1z 456m 789p 111s 55z", 0, "1z", true, false},
    {"wild completes the pair", "123m 456m 789p 111s 5z 1z", 0, "1z", true, false},
    {"two wilds make a triplet", "123m 456m 789p 111s 7z 11z 5z", 0, "1z", false, false},
    {"two wilds and a tile make a set", "123m 456m 789p 1s 11z 55z", 0, "1z", true, false},
    {"three wilds are a set by themselves", "123m 456m 789p 111z 55z", 0, "1z", true, false},
    {"wild cannot mend two gaps", "13m 57m 1z 789p 111s 55z", 0, "1z", false, false},
    {"wild in seven pairs", "1133m 5577p 99s 2z 1z 66z", 0, "1z", true, true},
    {"without the wild rule east is just east", "13m 1z 456m 789p 111s 55z", 0, "", false, false},
    {"the wild tile may stand as itself", "123m 456m 789p 111z 55z", 0, "1z", true, false},
};

class WinDetector : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinDetector, DecidesTheHand) {
  const WinCase &c = GetParam();
  Tile wild = *c.wild ? T(c.wild) : 0;
  WinShape shape = FindWin(Tiles(c.hand), c.melds, wild);
  EXPECT_EQ(shape.wins, c.wins) << c.name << ": " << HandText(Tiles(c.hand));
  if (c.wins) {
    EXPECT_EQ(shape.sevenPairs, c.sevenPairs) << c.name;
  }
}

// Gtest wants parameter names that are unique and made of letters, digits and underscores, so
// "runs only" becomes runs_only. Two rows whose names differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Hands, WinDetector, ::testing::ValuesIn(kCases), [](const auto &info) {
  std::string name;
  // The cast is needed because isalnum is undefined for negative values, which a plain char may
  // hold.
  for (const char *p = info.param.name; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(WinDetector, ReadyHandWaits) {
  // 23m next to 456m waits on 1m, 4m and 7m; a lone tile waits on its pair.
  EXPECT_EQ(WinningTiles(Tiles("23m 456m 789p 111s 55z"), 0, 0), Tiles("147m"));
  EXPECT_EQ(WinningTiles(Tiles("1m 456m 789p 111s 555z"), 0, 0), Tiles("1m"));
  EXPECT_TRUE(WinningTiles(Tiles("123m 456m 789p 111s 7z"), 0, 0) == Tiles("7z"));
}

// The hand here includes the tile about to be thrown. A kind held several times is listed once:
// the complete hand has 111s and 55z, yet its result names 1s and 5z a single time. Throwing one
// 5z there leaves a wait on the other.
TEST(WinDetector, ReadyDiscardsAreTheTilesWhoseDiscardLeavesAWait) {
  struct Case {
    const char *what;
    const char *hand;
    int melds;
    const char *wild;
    const char *discards;
  } cases[] = {
      {"one stray tile", "23m 456m 789p 111s 55z 7z", 0, "", "7z"},
      {"a complete hand stays ready whatever it throws", "123m 456m 789p 111s 55z", 0, "",
       "123456m 789p 1s 5z"},
      {"far from ready", "159m 159p 159s 1234567z", 0, "", ""},
      {"after melds", "23m 55z 9p", 3, "", "9p"},
      {"the wild tile fills the gap; throwing it does not", "13m 456m 789p 111s 5z 1z 9s", 0, "1z", "9s 5z"},
      {"a hand of the wrong size", "23m 456m 789p 111s 55z", 0, "", ""},
  };
  for (const Case &c : cases) {
    const Tile wild = *c.wild ? T(c.wild) : 0;
    Hand expected = Tiles(c.discards);
    SortHand(expected);
    // Comparing as text makes the order count, which is why the expected tiles are sorted first.
    EXPECT_EQ(HandText(ReadyDiscards(Tiles(c.hand), c.melds, wild)), HandText(expected)) << c.what;
  }
}

TEST(WinDetector, CountsQuadsInSevenPairs) {
  // Four equal tiles count as two pairs here, so the hand has 2 + 2 + 1 + 2 = 7.
  EXPECT_EQ(FindWin(Tiles("1111m 5555p 99s 1122z"), 0, 0).quads, 2);
}

} // namespace
