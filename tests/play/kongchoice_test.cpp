/*
 * Checks which kongs are found in a hand and what pressing the kong button then leads to. The
 * search is tested on its own with hand records built here, while the fixture tests put the hand
 * and the offered kinds into the shared table state and call ChooseKong. One candidate is sent as
 * a claim at once, two are shown as pictures to click, and with none nothing is sent. A hand whose
 * counts do not fit its record ends the program.
 */
#include "play/kongchoice.h"

#include "link/packet.h"
#include "link/scheduler.h"
#include "tests/support/claimtable.h"

namespace {

using namespace dorv;

// Single bits, joined with | where several kinds are offered together.
constexpr int kAdded = ClaimAddedKong, kExposed = ClaimExposedKong, kConcealed = ClaimConcealedKong;

struct Held {
  std::vector<int> pengs; // tiles of own pengs in entries 1-3, 4-6 ...
  std::vector<int> concealed;
};

// Melds fill the entries from 1 in threes and the concealed tiles follow directly. MeldCursor
// names the last entry of the next meld, so the three tiles go to MeldCursor - 2 up to MeldCursor.
// With one peng the cursor ends at 6 and the concealed tiles start at 7; with none the values stay
// 3 and 4.
PlayerHandRecord HandOf(const Held &h) {
  PlayerHandRecord hand;
  hand.MeldCursor = 3;
  hand.FirstConcealed = 4;
  for (int tile : h.pengs) {
    for (int k = 0; k < 3; ++k)
      hand.Entry[hand.MeldCursor - 2 + k] = {EntryPeng, tile, 0};
    hand.MeldCursor += 3;
    hand.FirstConcealed += 3;
  }
  hand.ConcealedCount = int(h.concealed.size());
  for (size_t i = 0; i < h.concealed.size(); ++i)
    hand.Entry[hand.FirstConcealed + i] = {EntryConcealed, h.concealed[i], 0};
  return hand;
}

} // namespace
namespace dorv {
// Lets a failed comparison print its candidates. The test library finds the operator through the
// argument's namespace, so it stands in dorv, and the unnamed namespace is closed and reopened
// around it.
std::ostream &operator<<(std::ostream &o, const KongCandidate &c) { return o << "{" << c.entry << ", " << c.kind << "}"; }
} // namespace dorv
namespace {

// For an added kong the entry is that of the matching concealed tile, not of the peng: after one
// peng, 0x44, 0x81, 0x11 lie in 7 to 9, so 0x81 gives 8. For the other kinds it is the first of
// the equal tiles. Fourteen equal tiles hold a run of four from each of the entries 4 to 14, of
// which the first five are kept.
TEST(KongCandidates, ByOfferedKindAndHand) {
  const int wild = 0x25;
  struct Case {
    const char *what;
    Held hand;
    int offered, discard;
    std::vector<KongCandidate> found;
  } cases[] = {
      {"an addable peng", {{0x81}, {0x44, 0x81, 0x11}}, kAdded, 0, {{8, kAdded}}},
      {"a peng whose tile is not held", {{0x81}, {0x44, 0x82, 0x11}}, kAdded, 0, {}},
      {"added kong not offered", {{0x81}, {0x44, 0x81, 0x11}}, kConcealed, 0, {}},
      {"two addable pengs, in meld order", {{0x81, 0x13}, {0x44, 0x81, 0x13}}, kAdded, 0,
       {{11, kAdded}, {12, kAdded}}},
      {"three equal to the discard", {{}, {0x81, 0x44, 0x44, 0x44, 0x11}}, kExposed, 0x44, {{5, kExposed}}},
      {"three equal to the discard and a fourth: one candidate", {{}, {0x44, 0x44, 0x44, 0x44, 0x11}},
       kExposed, 0x44, {{4, kExposed}}},
      {"two equal to the discard", {{}, {0x81, 0x44, 0x44, 0x11}}, kExposed, 0x44, {}},
      {"four equal tiles", {{}, {0x81, 0x44, 0x44, 0x44, 0x44, 0x11}}, kConcealed, 0, {{5, kConcealed}}},
      {"four wild tiles never", {{}, {0x25, 0x25, 0x25, 0x25, 0x11}}, kConcealed, 0, {}},
      {"two quads", {{}, {0x81, 0x81, 0x81, 0x81, 0x44, 0x44, 0x44, 0x44, 0x11}}, kConcealed, 0,
       {{4, kConcealed}, {8, kConcealed}}},
      {"an addable peng and a quad: the added kong first", {{0x13}, {0x81, 0x81, 0x81, 0x81, 0x13}},
       kAdded | kConcealed, 0, {{11, kAdded}, {7, kConcealed}}},
      {"several kinds offered, one candidate", {{}, {0x81, 0x81, 0x81, 0x81, 0x13}},
       kAdded | kExposed | kConcealed, 0x44, {{4, kConcealed}}},
      {"a quad that was not offered", {{}, {0x81, 0x81, 0x81, 0x81}}, kExposed, 0x81, {{4, kExposed}}},
      {"nothing offered", {{0x81}, {0x81, 0x44, 0x44, 0x44, 0x44}}, 0, 0x44, {}},
      {"more than the five pictures", {{}, std::vector<int>(14, 0x44)}, kConcealed, 0,
       {{4, kConcealed}, {5, kConcealed}, {6, kConcealed}, {7, kConcealed}, {8, kConcealed}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindKongCandidates(HandOf(c.hand), c.offered, c.discard, wild), c.found);
  }
}

class ChooseKongTest : public test::ScaledClaimTable {
protected:
  void SetUp() override {
    ScaledClaimTable::SetUp();
    MainForm &m = Main();
    // As the kong button leaves them.
    TileW[0] = Scaled(48, ScaleX);
    TileH[0] = Scaled(78, ScaleY);
    m.Operation[2].SetVisible(true);
    // The tile an exposed kong is matched against; the exposed case below holds three of it.
    LastDiscardTile = 0x44;
    LastDiscardImage = 99;
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, ChooseKongTest, ::testing::Values(1.0f, 0.78125f));

// An added kong carries its tile in the last word alone, the other kinds carry it in three words
// after the kind. Tiles go out with 0x2000 added, so 0x13 is expected as 0x2013.
TEST_P(ChooseKongTest, ALoneCandidateIsSentAsAClaimOfItsKind) {
  struct Case {
    const char *what;
    int offered;
    bool peng;
    std::vector<int> hand;
    int words[4];
  } cases[] = {
      {"added", kAdded | kConcealed, true, {0x81, 0x13, 0x44}, {kAdded, 0, 0, 0x2013}},
      {"exposed", kExposed, false, {0x81, 0x44, 0x44, 0x44}, {kExposed, 0x2044, 0x2044, 0x2044}},
      {"concealed, with every kind offered", kAdded | kExposed | kConcealed, false,
       {0x81, 0x81, 0x81, 0x81, 0x13}, {kConcealed, 0x2081, 0x2081, 0x2081}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The peng and tiles of the case before must go, or they could add a second candidate and
    // nothing would be sent.
    FreshHands();
    if (c.peng)
      Melded(EntryPeng, 0x13, 60);
    Hold(c.hand);
    ActionFlags = c.offered;
    Main().Operation[2].SetVisible(true);
    ChooseKong();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(sent[0].words[k], c.words[k]) << k;
    EXPECT_FALSE(Main().Operation[2].Visible());
    EXPECT_FALSE(Main().Gang[0].Visible());
  }
}

TEST_P(ChooseKongTest, TwoCandidatesStandInAColumnAboveTheChiButton) {
  MainForm &m = Main();
  for (int i = 0; i <= 5; ++i)
    m.Operation[i].SetVisible(true);
  Melded(EntryPeng, 0x13, 60);
  // The peng takes entries 1 to 3, so these six lie in 7 to 12: the four 0x81 start at 7 and the
  // 0x13 that extends the peng is 12. The added kong comes first although its entry is higher.
  Hold({0x81, 0x81, 0x81, 0x81, 0x44, 0x13});
  ActionFlags = kAdded | kConcealed;
  OperateTimeLimit = 8;
  ChooseKong();

  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(KongChoices[0], 12);
  EXPECT_EQ(KongChoices[1], 7);
  const int tiles[2] = {0x13, 0x81};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    platform::Image &choice = m.Gang[k];
    EXPECT_EQ(choice.Visible(), k < 2);
    if (k >= 2)
      continue;
    EXPECT_TRUE(choice.Enabled());
    EXPECT_DOUBLE_EQ(choice.Width(), 0.8 * TileW[0]);
    EXPECT_DOUBLE_EQ(choice.Height(), 0.8 * TileH[0]);
    // The step is 0.8 of the picture's own height, so neighbours overlap: with TileH[0] at 78 a
    // picture is 62.4 high and the next one stands 49.92 above it.
    EXPECT_DOUBLE_EQ(choice.Top(), m.Operation[0].Top() - 0.8 * choice.Height() * k);
    EXPECT_DOUBLE_EQ(choice.Left(), m.Operation[3].Left());
    if (test::HaveGifResources()) {
      EXPECT_EQ(choice.GetPicture().ResourceId(), 201 + TileFaceIndex(4, tiles[k]));
    }
  }
  for (int i = 0; i <= 5; ++i)
    EXPECT_EQ(m.Operation[i].Visible(), i == 2) << i;
  EXPECT_EQ(ChoiceCountdown, 4);
  EXPECT_TRUE(SlotEnabled[6]);
  EXPECT_EQ(m.Number.Caption(), "4");
  EXPECT_EQ(m.Number.ForeColor(), 65280u);
  EXPECT_TRUE(m.Time_Img.Visible());
}

TEST_P(ChooseKongTest, NoCandidateLeavesTheClockRunningWithNothingToClick) {
  Hold({0x81, 0x44, 0x11});
  ActionFlags = kConcealed;
  ChooseKong();
  EXPECT_TRUE(Sent().empty());
  for (int k = 0; k < 5; ++k)
    EXPECT_FALSE(Main().Gang[k].Visible());
  EXPECT_TRUE(Main().Operation[2].Visible());
  EXPECT_TRUE(SlotEnabled[6]);
}

TEST_P(ChooseKongTest, ABrokenHandTakesTheFatalExit) {
  PlayerHand[0].FirstConcealed = 16;
  Hold({0x44, 0x44});
  // Set after Hold so that the count no longer fits the two tiles: five from entry 16 would reach
  // entry 20.
  PlayerHand[0].ConcealedCount = 5; // beyond the record's last entry
  ActionFlags = kConcealed;
  EXPECT_THROW(ChooseKong(), platform::ProgramEnded);
  EXPECT_EQ(restores, 1);
  EXPECT_TRUE(Sent().empty());
}

} // namespace
