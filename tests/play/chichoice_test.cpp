/*
 * Checks which pairs of concealed tiles can take a discard as a chi, and what the chi button does
 * with them. The first tests give FindChiOptions and CountLeadingWildTiles a hand that is already
 * sorted. The ChooseChi tests lay a hand on the table with Hold and press the button, which sorts
 * the hand, finds the options and stores them in ChiChoices as pairs of entry numbers. Several
 * options are shown as pictures with a countdown, one is sent straight away, and none changes
 * nothing on the table.
 */
#include "play/chichoice.h"

#include "link/scheduler.h"
#include "table/gifresource.h"
#include "tests/support/claimtable.h"

namespace {

using namespace dorv;
using Options = std::vector<ChiOption>;

// A hand whose concealed part (entries 4 on) holds `tiles` in the order given: already sorted,
// with counted wild tiles at the front.
PlayerHandRecord HandOf(const std::vector<int> &tiles) {
  PlayerHandRecord hand;
  hand.FirstConcealed = 4;
  hand.ConcealedCount = int(tiles.size());
  for (size_t i = 0; i < tiles.size(); ++i)
    hand.Entry[4 + i] = {EntryConcealed, tiles[i], int(40 + i)};
  return hand;
}

// An option is the pair of entry numbers of the two tiles that go with the discard, and the first
// tile of a hand is entry 4. In the first row 0x22 and 0x23 are the fourth and fifth tiles, so
// 0x21 gives {7, 8}. The high digit of a tile is its suit and the low digit its number.
TEST(ChiOptions, ByDiscardNumberWildTileAndSuit) {
  struct Case {
    const char *what;
    std::vector<int> hand;
    int discard, wild, wildCount;
    Options options;
  } cases[] = {
      {"1: only the two above", {0x81, 0x82, 0x44, 0x22, 0x23, 0x24, 0x11}, 0x21, -1, 0, {{7, 8}}},
      {"9: only the two below", {0x81, 0x82, 0x27, 0x28, 0x11}, 0x29, -1, 0, {{6, 7}}},
      {"2: around it and above it", {0x21, 0x23, 0x24}, 0x22, -1, 0, {{4, 5}, {5, 6}}},
      {"8: below it and around it", {0x26, 0x27, 0x29}, 0x28, -1, 0, {{4, 5}, {5, 6}}},
      {"the later of equal tiles", {0x22, 0x23, 0x23, 0x25, 0x26}, 0x24, -1, 0, {{4, 6}, {6, 7}, {7, 8}}},
      {"a run of another suit beside it", {0x83, 0x85, 0x43, 0x45}, 0x44, -1, 0, {{6, 7}}},
      {"the wild tile one below", {0x23, 0x81, 0x22, 0x25}, 0x24, 0x23, 1, {{4, 6}, {4, 7}}},
      {"the wild tile one above", {0x25, 0x23, 0x26}, 0x24, 0x25, 1, {{4, 5}, {4, 6}}},
      {"the wild tile two above", {0x26, 0x26, 0x25}, 0x24, 0x26, 2, {{4, 6}}},
      {"the wild tile two below", {0x22, 0x23}, 0x24, 0x22, 1, {{4, 5}}},
      {"the wild tile two below, by a tile like the discard", {0x22, 0x23, 0x24}, 0x24, 0x22, 1, {{4, 5}}},
      {"the wild tile too far away", {0x27, 0x25}, 0x24, 0x27, 1, {}},
      {"a wild tile of another suit", {0x25, 0x43}, 0x44, 0x25, 1, {}},
      {"an opened hand: the wild tile at its face value", {0x22, 0x23, 0x25}, 0x24, 0x23, 0, {{4, 5}, {5, 6}}},
      {"winds", {0x11, 0x12, 0x13}, 0x14, -1, 0, {}},
      {"a wind beside two dragons", {0x15, 0x16}, 0x14, -1, 0, {}},
      {"a dragon with the other two", {0x11, 0x15, 0x17}, 0x16, -1, 0, {{5, 6}}},
      {"a dragon with one other", {0x12, 0x15}, 0x16, -1, 0, {}},
      {"no tile of the suit", {0x81, 0x82, 0x11}, 0x24, -1, 0, {}},
      {"only wild tiles of the suit", {0x23, 0x81}, 0x24, 0x23, 1, {}},
      {"no concealed tile", {}, 0x24, -1, 0, {}},
  };
  // With counted wild tiles the expected pairs are still runs at face value; only the positions
  // differ. With 0x23 wild, the hand 0x23, 0x81, 0x22, 0x25 gives {4, 6} and {4, 7}: the wild tile
  // at the front is paired with 0x22 and with 0x25.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindChiOptions(HandOf(c.hand), c.discard, c.wild, c.wildCount), c.options);
  }
}

// Only the unbroken run at the front counts: in {0x81, 0x23} the wild tile comes second and the
// count is 0.
TEST(ChiOptions, WildTilesAtTheFrontAreCounted) {
  struct Case {
    std::vector<int> hand;
    int wild, count;
  } cases[] = {{{0x23, 0x23, 0x81}, 0x23, 2}, {{0x81, 0x23}, 0x23, 0}, {{0x23, 0x23}, 0x23, 2}, {{}, 0x23, 0}};
  for (const Case &c : cases)
    EXPECT_EQ(CountLeadingWildTiles(HandOf(c.hand), c.wild), c.count);
}

class ChooseChiTest : public test::ScaledClaimTable {
protected:
  void SetUp() override {
    ScaledClaimTable::SetUp();
    // All six buttons start visible and enabled, so a button found hidden afterwards was hidden by
    // ChooseChi.
    for (int i = 0; i <= 5; ++i) {
      Main().Operation[i].SetVisible(true);
      Main().Operation[i].SetEnabled(true);
    }
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, ChooseChiTest, ::testing::Values(1.0f, 0.78125f));

TEST_P(ChooseChiTest, SeveralOptionsStandInRowsAboveTheButtonsWithHalfTheTurnTime) {
  const double s = GetParam();
  // Sorted by the chi button: 0x83, 0x22, 0x23, 0x23, 0x25, 0x26 in entries 4-9.
  Hold({0x26, 0x83, 0x23, 0x22, 0x25, 0x23});
  ChooseChi(0x24);

  EXPECT_EQ(ConcealedTiles(), (std::vector<int>{0x83, 0x22, 0x23, 0x23, 0x25, 0x26}));
  // The options for 0x24 are {5, 7}, {7, 8} and {8, 9}, laid end to end. Of the equal tiles in
  // entries 6 and 7 the later one is used.
  const int expected[6] = {5, 7, 7, 8, 8, 9};
  MainForm &m = Main();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ChiChoices[i], expected[i]);
    platform::Image &choice = m.Chi[i];
    EXPECT_TRUE(choice.Visible());
    EXPECT_TRUE(choice.Enabled());
    EXPECT_DOUBLE_EQ(choice.Width(), 0.8 * Scaled(48, s));
    EXPECT_DOUBLE_EQ(choice.Height(), 0.8 * Scaled(78, s));
    // Two pictures make one option: i / 2 is its row, counted upwards from the buttons, and i % 2
    // the column. Picture 5 is thus the right one of the third row.
    EXPECT_DOUBLE_EQ(choice.Top(), m.Operation[0].Top() - 0.8 * choice.Height() * (i / 2));
    EXPECT_DOUBLE_EQ(choice.Left(), m.Operation[1].Left() + choice.Width() * (i % 2));
    if (test::HaveGifResources()) {
      EXPECT_EQ(choice.GetPicture().ResourceId(), 201 + TileFaceIndex(4, PlayerHand[0].Entry[expected[i]].Tile));
    }
  }
  EXPECT_TRUE(m.Operation[0].Visible());
  for (int i = 1; i <= 5; ++i) {
    EXPECT_FALSE(m.Operation[i].Visible()) << i;
    EXPECT_FALSE(m.Operation[i].Enabled()) << i;
  }
  // Slot 6 is started from 0 together with the countdown. When there is no choice to make it stays
  // off, as the tests below check.
  EXPECT_EQ(ChoiceCountdown, 5);
  EXPECT_TRUE(SlotEnabled[6]);
  EXPECT_EQ(SlotTicks[6], 0);
  EXPECT_EQ(m.Number.Caption(), "5");
  EXPECT_EQ(m.Number.ForeColor(), 65280u);
  EXPECT_TRUE(m.Number.Visible());
  EXPECT_TRUE(m.Time_Img.Visible());
  EXPECT_GT(m.Number.ZIndex(), m.Time_Img.ZIndex());
  // Nothing goes to the server while the player still has to choose.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(TileW[1], Scaled(35, s));
  EXPECT_EQ(TileH[2], Scaled(50, s));
}

TEST_P(ChooseChiTest, TwoOptionsShowFourPicturesOnly) {
  Hold({0x21, 0x23, 0x24});
  ChooseChi(0x22);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Main().Chi[i].Visible(), i < 4) << i;
}

TEST_P(ChooseChiTest, ChoiceTimeIsHalfTheTurnTimeRoundedDown) {
  // The limits give 4, 4, 5 and 0, so an odd limit loses its half and no limit gives no time. Each
  // round needs fresh hands before Hold.
  for (int limit : {8, 9, 10, 0}) {
    OperateTimeLimit = limit;
    FreshHands();
    Hold({0x21, 0x23, 0x24});
    ChooseChi(0x22);
    EXPECT_EQ(ChoiceCountdown, limit / 2) << limit;
  }
}

TEST_P(ChooseChiTest, ALoneOptionIsSentAtOnce) {
  LastDiscardTile = 0x24;
  LastDiscardImage = 99;
  Hold({0x81, 0x22, 0x23});
  ChooseChi(0x24);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].words[0], ClaimChi);
  // Each tile is sent with 0x2000 added, the two from the hand first and the discard last: 0x22
  // goes out as 0x2022.
  EXPECT_EQ(sent[0].words[1], 0x2022);
  EXPECT_EQ(sent[0].words[2], 0x2023);
  EXPECT_EQ(sent[0].words[3], 0x2024);
  EXPECT_EQ(ChiChoices[0], 5);
  EXPECT_EQ(ChiChoices[1], 6);
  EXPECT_FALSE(Main().Operation[0].Visible());
  for (int i = 0; i < 6; ++i)
    EXPECT_FALSE(Main().Chi[i].Visible());
  EXPECT_FALSE(SlotEnabled[6]);
}

TEST_P(ChooseChiTest, NoOptionShowsAndSendsNothing) {
  Hold({0x81, 0x82, 0x11});
  // A value put there beforehand shows that ChooseChi leaves the old choices alone when it finds
  // no option.
  ChiChoices[0] = 7;
  ChooseChi(0x24);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ChiChoices[0], 7);
  EXPECT_TRUE(Main().Operation[1].Visible());
  for (int i = 0; i < 6; ++i)
    EXPECT_FALSE(Main().Chi[i].Visible());
  EXPECT_FALSE(SlotEnabled[6]);
}

TEST_P(ChooseChiTest, WildTilesGoFirstUntilTheHandIsOpened) {
  WildTile = 0x23;
  Hold({0x25, 0x81, 0x23, 0x22});
  ChooseChi(0x24);
  EXPECT_EQ(PlayerHand[0].WildCount, 1);
  EXPECT_EQ(ConcealedTiles(), (std::vector<int>{0x23, 0x81, 0x22, 0x25}));
  // The wild tile moved to entry 4, so the pairs are 0x23 with 0x22 in entry 6 and 0x23 with 0x25
  // in entry 7.
  EXPECT_EQ(ChiChoices[0], 4);
  EXPECT_EQ(ChiChoices[1], 6);
  EXPECT_EQ(ChiChoices[2], 4);
  EXPECT_EQ(ChiChoices[3], 7);

  FreshHands();
  // Once the hand is opened no wild tile is counted, and 0x23 is sorted among its suit. The same
  // two runs now lie in entries 5, 6 and 6, 7.
  OpenedFlag = -1;
  Hold({0x25, 0x81, 0x23, 0x22});
  ChooseChi(0x24);
  EXPECT_EQ(PlayerHand[0].WildCount, 0);
  EXPECT_EQ(ConcealedTiles(), (std::vector<int>{0x81, 0x22, 0x23, 0x25}));
  EXPECT_EQ(ChiChoices[0], 5);
  EXPECT_EQ(ChiChoices[1], 6);
  EXPECT_EQ(ChiChoices[2], 6);
  EXPECT_EQ(ChiChoices[3], 7);
}

} // namespace
