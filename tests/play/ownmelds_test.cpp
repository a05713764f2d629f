// The local player's melds as the server confirms them: the sender prepares the meld entries, the
// claim command lays them out and moves the counters on.
#include "play/ownmelds.h"

#include "link/scheduler.h"
#include "play/claim.h"
#include "play/claimsenders.h"
#include "play/discard.h"
#include "tests/support/claimtable.h"
#include "tests/support/protocol/server.h"

#include <functional>

namespace {

using namespace dorv;

// Runs a claim in two steps: a Send function marks the own entries that go into the meld, then
// Confirm applies the server's answer. For a chi or a kong the entry numbers must be in ChiChoices
// or KongChoices before sending. Unless a test changes it, the last discard is 0x23 on picture 99,
// lying away from the hand, so the claim has to bring that picture over.
class OwnMelds : public test::ScaledClaimTable {
protected:
  void SetUp() override {
    ScaledClaimTable::SetUp();
    LastDiscardTile = 0x23;
    LastDiscardImage = 99;
    Picture(99).Move(500, 300, Scaled(36, ScaleX), Scaled(50, ScaleY));
  }
  double s() const { return GetParam(); }
  int W() const { return Scaled(48, s()); }
  int H() const { return Scaled(78, s()); }
  // Rounded to whole units: 45 by 60 at scale 1, 35 by 47 at 0.78125 (from 35.15625 and 46.875).
  int MeldW() const { return Scaled(45, s()); }
  int MeldH() const { return Scaled(60, s()); }
  // Neighbouring meld tiles overlap by 2 scaled units. Entry 1 lies 2 * 43 = 86 right of HandX at
  // scale 1, and 2 * 33.4375 = 66.875 at 0.78125.
  double MeldLeft(int e) const { return PlayerHand[0].HandX + (e + 1) * (MeldW() - 2 * s()); }

  // Applies the claim directly, without a packet; the open-hand test further down delivers packets
  // instead.
  static void Confirm(int kind, std::array<int, 3> tiles) { ApplyClaim(kind, protocol::kSouth, tiles); }

  // Every concealed tile stands in its own place of the hand row, in the hand size.
  void ExpectConcealedRowLaidOut() {
    const PlayerHandRecord &hand = PlayerHand[0];
    // Places are counted from entry 0, not from FirstConcealed, so after one meld the row begins
    // seven tile widths in and leaves room for the meld.
    for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k) {
      SCOPED_TRACE("concealed entry " + std::to_string(k));
      const platform::Image &p = Picture(hand.Entry[k].Image);
      EXPECT_DOUBLE_EQ(p.Left(), hand.HandX + k * W());
      EXPECT_DOUBLE_EQ(p.Top(), hand.HandY);
      EXPECT_DOUBLE_EQ(p.Width(), W());
      EXPECT_DOUBLE_EQ(p.Height(), H());
    }
  }
  // Meld entry e in the meld row with its picture's size and face.
  void ExpectMeldTile(int e, int state, int tile, double width, double height, int face) {
    SCOPED_TRACE("meld entry " + std::to_string(e));
    const PlayerHandRecord &hand = PlayerHand[0];
    EXPECT_EQ(hand.Entry[e].State, state);
    EXPECT_EQ(hand.Entry[e].Tile, tile);
    const platform::Image &p = Picture(hand.Entry[e].Image);
    EXPECT_DOUBLE_EQ(p.Left(), MeldLeft(e));
    EXPECT_DOUBLE_EQ(p.Top(), hand.HandY);
    EXPECT_DOUBLE_EQ(p.Width(), width);
    EXPECT_DOUBLE_EQ(p.Height(), height);
    if (test::HaveGifResources()) {
      EXPECT_EQ(Face(hand.Entry[e].Image), face);
    }
  }
  // The cursor stands on the last of the three entries kept free for the next meld, just before
  // the concealed part: 3 and 4 at the start, 6 and 7 after one meld, 12 and 13 after three.
  void ExpectCounters(int first, int count, int cursor) {
    EXPECT_EQ(PlayerHand[0].FirstConcealed, first);
    EXPECT_EQ(PlayerHand[0].ConcealedCount, count);
    EXPECT_EQ(PlayerHand[0].MeldCursor, cursor);
  }
  // Call this after the claim has moved the cursor on: 6 - 4 then gives entry 2, the middle of the
  // new meld in entries 1 to 3. The picture is raised by 18 scaled units and must be above the
  // other 135, or the tile it overlaps would cover it.
  void ExpectFourthTileOnTheMiddle(int image, int tile) {
    const platform::Image &p = Picture(image);
    EXPECT_DOUBLE_EQ(p.Left(), Picture(PlayerHand[0].Entry[PlayerHand[0].MeldCursor - 4].Image).Left());
    EXPECT_DOUBLE_EQ(p.Top(), PlayerHand[0].HandY - 18 * s());
    EXPECT_DOUBLE_EQ(p.Width(), MeldW());
    EXPECT_DOUBLE_EQ(p.Height(), MeldH());
    EXPECT_TRUE(p.Visible());
    for (int i = 0; i < 136; ++i)
      if (i != image) {
        EXPECT_GT(p.ZIndex(), Picture(i).ZIndex()) << i;
      }
    if (test::HaveGifResources()) {
      EXPECT_EQ(Face(image), TileFaceIndex(0, tile));
    }
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, OwnMelds, ::testing::Values(1.0f, 0.78125f));

// Entries 4-16 on pictures 40-52.
const std::vector<int> kThirteen = {0x81, 0x82, 0x22, 0x84, 0x85, 0x24, 0x87, 0x41, 0x42, 0x43, 0x11, 0x12, 0x13};

TEST_P(OwnMelds, ChiOfTheWorkedExample) {
  Hold(kThirteen);
  ChiChoices[0] = 6;
  ChiChoices[1] = 9;
  SendChi(6, 9);
  Confirm(ClaimChi, {0x22, 0x24, 0x23});

  // The hand gives two tiles and the discard is the third, so 13 concealed tiles become 11 while
  // the first entry moves from 4 to 7. The row now ends at entry 17 instead of 16, which means a
  // discard is due.
  ExpectCounters(7, 11, 6);
  EXPECT_EQ(ConcealedTiles(), (std::vector<int>{0x81, 0x82, 0x84, 0x85, 0x87, 0x41, 0x42, 0x43, 0x11, 0x12, 0x13}));
  ExpectConcealedRowLaidOut();
  ExpectMeldTile(1, EntryChi, 0x22, MeldW(), MeldH(), TileFaceIndex(0, 0x22));
  ExpectMeldTile(2, EntryChi, 0x24, MeldW(), MeldH(), TileFaceIndex(0, 0x24));
  // The claimed tile takes the last place of the meld, not its place in number order.
  ExpectMeldTile(3, EntryChi, 0x23, MeldW(), MeldH(), TileFaceIndex(0, 0x23));
  EXPECT_EQ(PlayerHand[0].Entry[3].Image, 99); // the discard's picture
  EXPECT_EQ(OpenedFlag, -1);
  EXPECT_EQ(TileW[0], W());
  EXPECT_EQ(TileH[0], H());
}

TEST_P(OwnMelds, ChiOrPengFromTheFrontOfTheHand) {
  struct Case {
    const char *what;
    std::vector<int> hand;
    std::function<void()> send;
    int kind;
    std::array<int, 3> tiles;
    std::vector<int> left;
  } cases[] = {
      {"chi of the first two, next to each other", {0x22, 0x24, 0x81, 0x82, 0x83, 0x84, 0x11},
       [] { ChiChoices[0] = 10, ChiChoices[1] = 11, SendChi(10, 11); }, ClaimChi, {0x22, 0x24, 0x23},
       {0x81, 0x82, 0x83, 0x84, 0x11}},
      {"chi of two apart", {0x81, 0x22, 0x82, 0x83, 0x24, 0x84, 0x11},
       [] { ChiChoices[0] = 11, ChiChoices[1] = 14, SendChi(11, 14); }, ClaimChi, {0x22, 0x24, 0x23},
       {0x81, 0x82, 0x83, 0x84, 0x11}},
      {"peng of the first pair", {0x23, 0x23, 0x81, 0x82, 0x83, 0x84, 0x11}, [] { SendPeng(0x23); }, ClaimPeng,
       {0x23, 0x23, 0x23}, {0x81, 0x82, 0x83, 0x84, 0x11}},
      {"peng of a pair in the middle", {0x81, 0x82, 0x23, 0x23, 0x83, 0x84, 0x11}, [] { SendPeng(0x23); },
       ClaimPeng, {0x23, 0x23, 0x23}, {0x81, 0x82, 0x83, 0x84, 0x11}},
      {"peng of three equal tiles: the first two", {0x81, 0x23, 0x23, 0x23, 0x83, 0x84, 0x11},
       [] { SendPeng(0x23); }, ClaimPeng, {0x23, 0x23, 0x23}, {0x81, 0x23, 0x83, 0x84, 0x11}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs new hands because a claim moves the counters. The two melds come before Hold,
    // which then fills entries 10 to 16.
    FreshHands();
    // Two melds on the table already; waiting for a claim, the concealed part ends at entry 16.
    Melded(EntryPeng, 0x19, 60);
    Melded(EntryPeng, 0x18, 63);
    Hold(c.hand);
    c.send();
    Confirm(c.kind, c.tiles);
    // The third meld lies in entries 7 to 9, entries 10 to 12 are free for the next, and the 7 - 2
    // = 5 tiles left stand in 13 to 17.
    ExpectCounters(13, 5, 12);
    EXPECT_EQ(ConcealedTiles(), c.left);
    ExpectConcealedRowLaidOut();
    for (int e = 7; e <= 9; ++e)
      ExpectMeldTile(e, c.kind == ClaimChi ? EntryChi : EntryPeng, c.tiles[e - 7], MeldW(), MeldH(),
                     TileFaceIndex(0, c.tiles[e - 7]));
  }
}

TEST_P(OwnMelds, APengThatTheHandCannotShowChangesNothing) {
  Hold(kThirteen);
  const std::vector<int> before = ConcealedTiles();
  const double left = Picture(44).Left();
  // No sender has run and the hand holds no 0x45, so there is no pair to lay down and the
  // confirmation must leave the hand as it is.
  Confirm(ClaimPeng, {0x45, 0x45, 0x45});
  ExpectCounters(4, 13, 3);
  EXPECT_EQ(ConcealedTiles(), before);
  EXPECT_DOUBLE_EQ(Picture(44).Left(), left);
  EXPECT_EQ(OpenedFlag, 0);
}

TEST_P(OwnMelds, ExposedKongWithTheDiscardOnTheMiddleTile) {
  LastDiscardTile = 0x45;
  Hold({0x81, 0x82, 0x45, 0x45, 0x45, 0x87, 0x41, 0x42, 0x43, 0x11, 0x12, 0x13, 0x14});
  // The choice names the first of the equal tiles, which stand in entries 6 to 8.
  KongChoices[0] = 6;
  SendExposedKong(6);
  Confirm(ClaimExposedKong, {0x45, 0x45, 0x45});

  // Three tiles leave the hand, 13 - 3 = 10. The first entry moves by three and not four, because
  // the fourth tile lies on the middle one and takes no entry.
  ExpectCounters(7, 10, 6);
  EXPECT_EQ(ConcealedTiles(), (std::vector<int>{0x81, 0x82, 0x87, 0x41, 0x42, 0x43, 0x11, 0x12, 0x13, 0x14}));
  ExpectConcealedRowLaidOut();
  for (int e = 1; e <= 3; ++e)
    ExpectMeldTile(e, EntryExposedKong, 0x45, MeldW(), MeldH(), TileFaceIndex(0, 0x45));
  ExpectFourthTileOnTheMiddle(99, 0x45);
  EXPECT_EQ(OpenedFlag, -1);
  EXPECT_EQ(DrawFromHead, 0);
  EXPECT_EQ(KongPending, -1);
  EXPECT_EQ(KongCount, 1);
  // The kind recorded is 1 for an exposed kong; the tests below expect 2 for an added and 3 for a
  // concealed one.
  EXPECT_EQ(KongKinds[0][0], 1);
  EXPECT_EQ(KongTiles[0], 0x45);
}

TEST_P(OwnMelds, ConcealedKongShowsThreeBacksAndTheFourthTileFaceUp) {
  // Holding the drawn tile: entries 4-17.
  Hold({0x81, 0x82, 0x45, 0x45, 0x45, 0x45, 0x87, 0x41, 0x42, 0x43, 0x11, 0x12, 0x13, 0x14});
  KongChoices[0] = 6;
  SendConcealedKong(6);
  Confirm(ClaimConcealedKong, {0x45, 0x45, 0x45});

  // Four tiles leave the hand, 14 - 4 = 10, from entries 6 to 9 on pictures 42 to 45.
  ExpectCounters(7, 10, 6);
  EXPECT_EQ(ConcealedTiles(), (std::vector<int>{0x81, 0x82, 0x87, 0x41, 0x42, 0x43, 0x11, 0x12, 0x13, 0x14}));
  ExpectConcealedRowLaidOut();
  // The entries keep the code 0x45 although their pictures show backs.
  for (int e = 1; e <= 3; ++e)
    ExpectMeldTile(e, EntryConcealedKong, 0x45, MeldW(), MeldH(), LyingBackFace(0));
  EXPECT_EQ(LastDiscardImage, 45); // the fourth tile's picture
  ExpectFourthTileOnTheMiddle(45, 0x45);
  EXPECT_EQ(OpenedFlag, 0); // the wild-first sort goes on
  EXPECT_EQ(KongKinds[0][0], 3);
}

TEST_P(OwnMelds, AddedKongPutsTheFourthTileOnThePeng) {
  // A peng of the north wind in entries 1-3 on pictures 60-62.
  Melded(EntryPeng, 0x14, 60);
  // The peng's pictures are put in their places here because the fourth tile is positioned from
  // the middle one, picture 61.
  for (int e = 1; e <= 3; ++e)
    Picture(59 + e).Move(MeldLeft(e), PlayerHand[0].HandY, MeldW(), MeldH());
  Hold({0x81, 0x82, 0x14, 0x84, 0x85, 0x86, 0x87, 0x41, 0x42, 0x43, 0x11}); // entries 7-17
  KongChoices[0] = 9;
  SendAddedKong(9);
  Confirm(ClaimAddedKong, {0, 0, 0x14});

  // The peng already has its three entries, so only the count changes, 11 - 1 = 10. The added
  // tile, entry 9 on picture 42, becomes the last discard in place of 0x23 on picture 99.
  ExpectCounters(7, 10, 6);
  EXPECT_EQ(ConcealedTiles(), (std::vector<int>{0x81, 0x82, 0x84, 0x85, 0x86, 0x87, 0x41, 0x42, 0x43, 0x11}));
  ExpectConcealedRowLaidOut();
  EXPECT_EQ(LastDiscardImage, 42);
  EXPECT_EQ(LastDiscardTile, 0x14);
  const platform::Image &fourth = Picture(42);
  EXPECT_DOUBLE_EQ(fourth.Left(), Picture(61).Left());
  EXPECT_DOUBLE_EQ(fourth.Top(), PlayerHand[0].HandY - 18 * s());
  EXPECT_DOUBLE_EQ(fourth.Width(), MeldW());
  EXPECT_DOUBLE_EQ(fourth.Height(), MeldH());
  if (test::HaveGifResources()) {
    EXPECT_EQ(Face(42), TileFaceIndex(0, 0x14));
  }
  EXPECT_EQ(KongKinds[0][0], 2);
  EXPECT_EQ(DrawFromHead, 0);
  EXPECT_EQ(KongPending, -1);
}

// An open ready hand after a peng: its concealed tiles show the small faces of the declaration,
// shown again with each claim; the replacement draw after its kong re-sorts the hand in the large
// faces, which every tile takes, not only those the sort moved, so the row matches the drawn tile.
TEST_P(OwnMelds, AnOpenHandAfterAPengShowsOneFaceSizeAfterAKongsDraw) {
  if (!test::HaveGifResources())
    GTEST_SKIP() << "no GIF resources compiled in";
  WildTile = 0x29;
  Melded(EntryPeng, 0x19, 60);
  OpenedFlag = -1;
  // 0x43 stands after 0x11, so the sort has to move it, while 0x81 to 0x42 keep their order and
  // would still show small faces if only moved tiles were redrawn.
  Hold({0x81, 0x82, 0x45, 0x45, 0x45, 0x45, 0x87, 0x41, 0x42, 0x11, 0x43}); // entries 7-17
  OpenHandShown[0] = 1;
  ShowOpenHand(0, Packet{}, false);
  KongChoices[0] = 9;
  SendConcealedKong(9);
  // The claim and the draw go through the dispatcher, which Confirm bypasses. The bytes must fit
  // in a Packet, since std::copy does not check the length.
  auto deliver = [](const protocol::Bytes &b) {
    Packet p;
    std::copy(b.begin(), b.end(), p.begin());
    test::Deliver(p);
  };
  deliver(protocol::server::Claim(protocol::kSouth, ClaimConcealedKong, 0x45, 0x45, 0x45, 2));
  ASSERT_EQ(PlayerHand[0].FirstConcealed, 10);
  ASSERT_EQ(PlayerHand[0].ConcealedCount, 7);
  // The wall positions and the indicator are set before the draw is delivered. The first entry is
  // now 10 and 11 - 4 = 7 tiles are left, so the drawn tile makes eight.
  TailWallPos = 18;
  IndicatorWallPos = 19;
  IndicatorTile = 0x28;
  deliver(protocol::server::DrawTile(protocol::kSouth, 0x12));

  const PlayerHandRecord &hand = PlayerHand[0];
  ASSERT_EQ(hand.ConcealedCount, 8);
  EXPECT_EQ(ConcealedTiles(), (std::vector<int>{0x81, 0x82, 0x87, 0x41, 0x42, 0x43, 0x11, 0x12}));
  for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k)
    EXPECT_EQ(Face(hand.Entry[k].Image), TileFaceIndex(4, hand.Entry[k].Tile)) << "entry " << k;
}

TEST_P(OwnMelds, OwnClaimsShowNoBubbleAndLeaveTheBubbleTimerAlone) {
  // One bubble is already visible and the timer stands at 17, so a bubble shown or hidden and a
  // timer restarted would all be noticed. A win is confirmed as well, with no sender before it.
  for (int i = 0; i < 4; ++i)
    Main().Speak[i].SetVisible(i == 2);
  SpeechBubbleShown = 0;
  SlotTicks[9] = 17;
  Hold(kThirteen);
  ChiChoices[0] = 6;
  ChiChoices[1] = 9;
  SendChi(6, 9);
  Confirm(ClaimChi, {0x22, 0x24, 0x23});
  Confirm(ClaimWin, {0, 0, 0});
  EXPECT_EQ(SpeechBubbleShown, 0);
  EXPECT_EQ(SlotTicks[9], 17);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Main().Speak[i].Visible(), i == 2) << i;
}

} // namespace
