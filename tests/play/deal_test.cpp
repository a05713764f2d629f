#include "play/deal.h"

#include "play/tilesizes.h"
#include "tests/play/playtable.h"

namespace dorv::test {
namespace {

using DealDraw = PlayTable;
INSTANTIATE_TEST_SUITE_P(Scales, DealDraw, ::testing::Values(1.0f, 0.78125f));

const std::vector<int> kOwnTiles = {0x29, 0x11, 0x83, 0x45, 0x15, 0x81, 0x27,
                                    0x45, 0x82, 0x16, 0x44, 0x15, 0x89, 0x21};
// kOwnTiles sorted: dots, characters, bamboo, honours, each by number.
const std::vector<int> kSorted13 = {0x81, 0x82, 0x83, 0x89, 0x44, 0x45, 0x45,
                                    0x27, 0x29, 0x11, 0x15, 0x15, 0x16};

std::vector<int> OwnTiles() {
  std::vector<int> tiles;
  for (int k = PlayerHand[0].FirstConcealed; k < PlayerHand[0].FirstConcealed + PlayerHand[0].ConcealedCount;
       ++k)
    tiles.push_back(PlayerHand[0].Entry[k].Tile);
  return tiles;
}

// The deal: the own tiles face up in entry order from the head, the others' face down; the own
// hand is sorted once its deal is complete, which is at the dealer's fourteenth tile and at the
// others' thirteenth.
TEST_P(DealDraw, TheDealCompletesAtThirteenOrAtTheDealersFourteen) {
  struct Case {
    bool dealer;
    int count;
    bool sorted;
  } cases[] = {{false, 12, false}, {false, 13, true}, {true, 13, false}, {true, 14, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "dealer " << c.dealer << ", " << c.count << " tiles");
    ResetHandState();
    InitWall();
    ResetDealState();
    HeadWallPos = 20;
    PlayerHand[0].IsDealer = c.dealer ? -1 : 0;
    DealHand(0, c.count, kOwnTiles);
    const PlayerHandRecord &hand = PlayerHand[0];
    ASSERT_EQ(hand.ConcealedCount, c.count);
    EXPECT_EQ(HeadWallPos, 20 + c.count);
    std::vector<int> expected(kOwnTiles.begin(), kOwnTiles.begin() + c.count);
    if (c.sorted)
      expected = c.count == 13 ? kSorted13 : std::vector<int>{0x81, 0x82, 0x83, 0x89, 0x44, 0x45, 0x45,
                                                              0x21, 0x27, 0x29, 0x11, 0x15, 0x15, 0x16};
    EXPECT_EQ(OwnTiles(), expected);
    EXPECT_EQ(OwnDealUnderWay, c.sorted ? 0 : -1);
    for (int k = 4; k < 4 + c.count; ++k) {
      SCOPED_TRACE(k);
      const HandEntry &e = E(0, k);
      EXPECT_EQ(e.State, EntryConcealed);
      EXPECT_EQ(e.Image, 20 + k - 4) << "the pictures keep their places";
      EXPECT_DOUBLE_EQ(Picture(e.Image).Left(), hand.HandX + Sc(48) * k);
      EXPECT_DOUBLE_EQ(Picture(e.Image).Top(), hand.HandY);
      EXPECT_DOUBLE_EQ(Picture(e.Image).Width(), Sc(48));
      EXPECT_DOUBLE_EQ(Picture(e.Image).Height(), Sc(78));
      if (HaveGifResources()) {
        EXPECT_EQ(Face(e.Image), TileFaceIndex(4, e.Tile));
      }
    }
    EXPECT_EQ(TileW[2], Sc(36));
    EXPECT_EQ(DrawFromHead, -1);
  }
}

// The server may name the wild tile before the deal: the deal still completes, wild tiles first,
// every tile in its place in the row.
TEST_P(DealDraw, AWildTileBeforeTheDealStillCompletesIt) {
  WildTile = 0x15;
  DealHand(0, 13, kOwnTiles);
  std::vector<int> expected = {0x15, 0x15, 0x81, 0x82, 0x83, 0x89, 0x44, 0x45, 0x45, 0x27, 0x29, 0x11, 0x16};
  EXPECT_EQ(OwnTiles(), expected);
  EXPECT_EQ(PlayerHand[0].WildCount, 2);
  EXPECT_DOUBLE_EQ(Picture(E(0, 16).Image).Left(), PlayerHand[0].HandX + Sc(48) * 16);
  if (HaveGifResources()) {
    for (int k = 4; k < 17; ++k)
      EXPECT_EQ(Face(E(0, k).Image), TileFaceIndex(4, E(0, k).Tile)) << "no back left at " << k;
  }
}

TEST_P(DealDraw, OtherSeatsGetBacksFromTheHead) {
  for (int rel = 1; rel < 4; ++rel) {
    SCOPED_TRACE(rel);
    const int head = HeadWallPos;
    DealHand(rel, 13);
    EXPECT_EQ(PlayerHand[rel].ConcealedCount, 13);
    for (int k = 4; k < 17; ++k) {
      EXPECT_EQ(E(rel, k).Image, head + k - 4);
      EXPECT_EQ(E(rel, k).Tile, 0) << "other seats' codes are not known";
      if (HaveGifResources()) {
        EXPECT_EQ(Face(E(rel, k).Image), StandingBackFace(rel));
      }
    }
  }
}

// Where a seat's new tile stands: the gap that sets a drawn tile apart, by seat and kind of draw.
TEST_P(DealDraw, GapRules) {
  struct Case {
    const char *what;
    int rel, before, count;
    bool fromTail;
    int wild, openHand;
    bool gap;
  } cases[] = {
      {"deal", 1, 4, 4, false, 0x15, 0, false},
      {"13th", 1, 12, 1, false, -1, 0, false},
      {"dealer's 14th", 1, 13, 1, false, -1, 0, true},
      {"draw, wild known", 2, 10, 1, false, 0x15, 0, true},
      {"after a kong", 3, 10, 1, true, -1, 0, true},
      {"13th, top", 2, 12, 1, false, -1, 0, false},
      {"right, open hand", 3, 13, 1, false, 0x15, 1, true},
      {"deal, right", 3, 0, 4, false, -1, 0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PlayerHandRecord &hand = PlayerHand[c.rel];
    hand.ConcealedCount = c.before;
    WildTile = c.wild;
    OpenHandShown[3] = c.openHand;
    DrawFromHead = c.fromTail ? 0 : -1;
    const int picture = c.fromTail ? TailWallPos : HeadWallPos;
    if (c.count == 4)
      Deal(c.rel);
    else
      Draw(c.rel);
    const int k = 4 + c.before; // the entry of the first new tile
    ASSERT_EQ(E(c.rel, k).Image, picture);
    const platform::Image &p = Picture(picture);
    const double gap = c.gap ? (c.openHand ? 35 : 10) : 0;
    switch (c.rel) {
    case 1:
      EXPECT_DOUBLE_EQ(p.Left(), hand.HandX - 5 * s() * k);
      EXPECT_DOUBLE_EQ(p.Top(), hand.HandY + Sc(35) * k / 2.0 + gap * s());
      break;
    case 2:
      EXPECT_DOUBLE_EQ(p.Left(), hand.HandX - Sc(36) * k - gap * s());
      EXPECT_DOUBLE_EQ(p.Top(), hand.HandY);
      break;
    default:
      EXPECT_DOUBLE_EQ(p.Left(), hand.HandX - 5 * s() * (k + 1));
      EXPECT_DOUBLE_EQ(p.Top(), hand.HandY - Sc(35) * (k + 1) / 2.0 - gap * s());
      break;
    }
    EXPECT_DOUBLE_EQ(p.Width(), Sc(kHandTile[c.rel][0]));
    EXPECT_DOUBLE_EQ(p.Height(), Sc(kHandTile[c.rel][1]));
  }
}

// Once the wild tile is known the own drawn tile stands half a tile apart, from the head and from
// the tail; the tiles held are laid back into their row first, and sorted after a kong.
TEST_P(DealDraw, TheOwnDrawnTile) {
  struct Case {
    int wild;
    bool fromTail;
    double apart;
  } cases[] = {{0x15, false, 0.5}, {0x15, true, 0.5}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.wild << " " << c.fromTail);
    ResetHandState();
    InitWall();
    ResetDealState();
    HeadWallPos = 20;
    TailWallPos = 100;
    IndicatorWallPos = 60;
    DealHand(0, 13, kOwnTiles);
    WildTile = c.wild;
    const int raised = E(0, 7).Image;
    Picture(raised).SetTop(PlayerHand[0].HandY - 10);
    DrawFromHead = c.fromTail ? 0 : -1;
    KongPending = c.fromTail ? -1 : 0;
    Draw(0, 0x21);
    const PlayerHandRecord &hand = PlayerHand[0];
    EXPECT_EQ(E(0, 17).Tile, 0x21);
    EXPECT_EQ(E(0, 17).Image, c.fromTail ? 100 : 33);
    EXPECT_DOUBLE_EQ(Picture(E(0, 17).Image).Left(), hand.HandX + Sc(48) * (17 + c.apart));
    EXPECT_DOUBLE_EQ(Picture(raised).Top(), hand.HandY);
    EXPECT_EQ(E(0, 4).Tile, c.fromTail ? 0x15 : 0x81) << "sorted, wild tiles first, only after a kong";
  }
}

// The replacement draw after a kong comes from the tail, upper tile first, then a stack back.
TEST_P(DealDraw, KongReplacementDraws) {
  struct Case {
    int tail, taken, next;
  } cases[] = {{18, 18, 19}, {19, 19, 16}, {1, 1, 134}, {0, 0, 1}, {135, 135, 132}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tail);
    PlayerHand[2].ConcealedCount = 10;
    TailWallPos = c.tail;
    IndicatorWallPos = 60;
    DrawFromHead = 0;
    KongPending = -1;
    LastDiscardImage = 120;
    LastDiscarder = 1;
    const double discardLeft = Picture(120).Left();
    const int riverX = PlayerHand[1].RiverX;
    Draw(2);
    EXPECT_EQ(E(2, 14).Image, c.taken);
    EXPECT_EQ(TailWallPos, c.next);
    EXPECT_EQ(HeadWallPos, 20);
    EXPECT_EQ(DrawFromHead, -1);
    EXPECT_EQ(KongPending, 0);
    EXPECT_DOUBLE_EQ(Picture(120).Left(), discardLeft) << "no discard moves after a kong";
    EXPECT_EQ(PlayerHand[1].RiverX, riverX);
    // The indicator moves onto the new tail stack (odd dice).
    EXPECT_DOUBLE_EQ(Picture(60).Left(), Picture(c.next).Left());
  }
}

// The end of the left hand reaches over the own laid-aside wild tiles, and only over those: a
// tail draw of the left seat brings the pile's pictures to the front again.
TEST_P(DealDraw, ALeftTailDrawKeepsTheOwnWildPileInFront) {
  PlayerHand[0].StackCountB = 2;
  StackOrder[0][4] = 60;
  StackOrder[0][5] = 61;
  StackOrder[0][6] = 62; // no pile tile (yet)
  Picture(62).ZOrder(1);
  PlayerHand[1].ConcealedCount = 10;
  TailWallPos = 18;
  IndicatorWallPos = 40;
  DrawFromHead = 0;
  KongPending = -1;
  Draw(1);
  EXPECT_GT(Picture(60).ZIndex(), Picture(18).ZIndex());
  EXPECT_GT(Picture(61).ZIndex(), Picture(60).ZIndex());
  EXPECT_LT(Picture(62).ZIndex(), Picture(18).ZIndex());
}

// With an even dice sum the indicator stays in its place until the tail comes to it; with the
// indicator at 0 the tail that went round the wall's end shows it from 111 on.
TEST_P(DealDraw, TheTailReachesTheIndicator) {
  struct Case {
    int tail, indicator, next;
    bool shown;
  } cases[] = {
      {16, 14, 17, false}, {15, 14, 12, true}, {17, 14, 15, true}, {121, 0, 118, true}, {5, 0, 2, false},
      {110, 0, 111, true}, {113, 0, 110, false},
      // The skipped indicator place is the wall's last: the tail goes round to 0.
      {134, 135, 0, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tail);
    Dice[0] = Dice[1] = 2;
    PlayerHand[3].ConcealedCount = 10;
    TailWallPos = c.tail;
    IndicatorWallPos = c.indicator;
    Picture(c.indicator).SetVisible(false);
    Picture(c.indicator).Move(1, 1);
    DrawFromHead = 0;
    Draw(3);
    EXPECT_EQ(TailWallPos, c.next);
    EXPECT_EQ(Picture(c.indicator).Visible(), c.shown);
    if (c.shown) {
      EXPECT_DOUBLE_EQ(Picture(c.indicator).Left(), Picture(c.next).Left());
    }
  }
}

// The discard in the centre goes into its river with the next draw: the own one only with the
// right-hand seat's draw, another seat's with anybody's.
TEST_P(DealDraw, WhichDrawLaysThePendingDiscard) {
  struct Case {
    int discarder, drawer;
    bool laid;
  } cases[] = {{0, 1, false}, {0, 2, false}, {0, 0, false}, {0, 3, true},
               {2, 0, true},  {1, 2, true},  {3, 1, true},  {1, 1, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.discarder << " drawn by " << c.drawer);
    SetUp();
    DealHand(0, 13, kOwnTiles);
    WildTile = 0x15;
    for (int rel = 1; rel < 4; ++rel)
      PlayerHand[rel].ConcealedCount = 13;
    LastDiscardImage = 120;
    LastDiscarder = static_cast<uint8_t>(c.discarder);
    const PlayerHandRecord &river = PlayerHand[c.discarder];
    const int x = river.RiverX, y = river.RiverY;
    Picture(120).Move(400, 300);
    Draw(c.drawer, c.drawer == 0 ? 0x21 : 0);
    EXPECT_EQ(LastDiscardImage, 120) << "laying it does not forget it";
    if (c.laid) {
      EXPECT_DOUBLE_EQ(Picture(120).Left(), x);
      EXPECT_DOUBLE_EQ(Picture(120).Top(), y);
      EXPECT_DOUBLE_EQ(Picture(120).Width(), Sc(kRiverTile[c.discarder][0]));
      EXPECT_NE(river.RiverX * 1000 + river.RiverY, x * 1000 + y);
      EXPECT_EQ(TileBlinkCount, 3);
    } else {
      EXPECT_DOUBLE_EQ(Picture(120).Left(), 400);
      EXPECT_EQ(river.RiverX, x);
      EXPECT_EQ(TileBlinkCount, 0);
    }
    EXPECT_EQ(TileW[c.discarder], Sc(kHandTile[c.discarder][0])) << "hand sizes are left behind";
  }
}

// Entries beyond the hand record come from a broken server: the standard fatal exit, never a write
// past the record.
TEST_P(DealDraw, AHandBeyondItsRecordEndsTheProgram) {
  PlayerHand[1].ConcealedCount = 14;
  EXPECT_THROW(Deal(1), platform::ProgramEnded);
  EXPECT_EQ(restores, 1);
}

} // namespace
} // namespace dorv::test
