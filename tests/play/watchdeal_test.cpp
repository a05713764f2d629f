#include "play/watchdeal.h"

#include "tests/play/watchtable.h"

namespace dorv::test {
namespace {

using WatchDeal = WatchTable;
INSTANTIATE_TEST_SUITE_P(Scales, WatchDeal, ::testing::Values(1.0f, 0.78125f));

// A deal lays four face-down tiles for any seat, the watched one included, each in the next place
// of the seat's row; only the watched seat's entries keep the tile codes.
TEST_P(WatchDeal, ADealLaysFourFaceDownTilesForEverySeat) {
  for (int rel = 0; rel < 4; ++rel) {
    SCOPED_TRACE(rel);
    ClearTable();
    InitWall();
    ResetHandState();
    HeadWallPos = 20;
    Deal(rel, {0x11, 0x12, 0x13, 0x14});
    const PlayerHandRecord &hand = PlayerHand[rel];
    EXPECT_EQ(hand.ConcealedCount, 4);
    EXPECT_EQ(HeadWallPos, 24);
    EXPECT_EQ(DrawFromHead, -1);
    for (int k = 4; k < 8; ++k) {
      SCOPED_TRACE(k);
      const HandEntry &e = E(rel, k);
      const int p = 20 + k - 4;
      EXPECT_EQ(e.State, EntryConcealed);
      EXPECT_EQ(e.Image, p);
      EXPECT_EQ(e.Tile, rel == 0 ? 0x11 + k - 4 : 0);
      const double left[4] = {double(hand.HandX + k * Sc(48.0)), hand.HandX - 5 * k * s(),
                              double(hand.HandX - k * Sc(36.0)),
                              hand.HandX - 5 * (k + 1) * s()};
      const double top[4] = {double(hand.HandY), hand.HandY + k * Sc(35) / 2.0, double(hand.HandY),
                             hand.HandY - (k + 1) * Sc(35) / 2.0};
      EXPECT_DOUBLE_EQ(Picture(p).Left(), left[rel]);
      EXPECT_DOUBLE_EQ(Picture(p).Top(), top[rel]);
      EXPECT_EQ(Picture(p).Width(), Sc(rel == 0 ? 48 : rel == 2 ? 36 : 35));
      if (HaveGifResources()) {
        EXPECT_EQ(Face(p), 36 * rel + 7);
      }
    }
    // The left seat's later tiles lie over the earlier ones, the right seat's under them.
    if (rel == 1) {
      EXPECT_GT(Picture(23).ZIndex(), Picture(20).ZIndex());
    }
    if (rel == 3) {
      EXPECT_LT(Picture(23).ZIndex(), Picture(20).ZIndex());
    }
  }
  EXPECT_TRUE(Sent().empty());
}

// A single draw of the watched seat: without a wild tile known it takes the next place; once the
// wild tile is known the row closes up first and the new tile stands half a tile apart, as a tile
// from the tail always does.
TEST_P(WatchDeal, TheWatchedSeatsDrawStandsApartOnceTheWildTileIsKnown) {
  struct Case {
    int wild;
    bool fromTail;
    double gap; // in tiles
  } cases[] = {{-1, false, 0}, {0x29, false, 0.5}, {-1, true, 0.5}, {0x29, true, 0.5}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "wild " << c.wild << (c.fromTail ? ", tail" : ", head"));
    ClearTable();
    InitWall();
    ResetHandState();
    HeadWallPos = 20;
    TailWallPos = 10;
    IndicatorWallPos = 11;
    Hold(0, 13);
    WildTile = c.wild;
    const PlayerHandRecord &hand = PlayerHand[0];
    Picture(E(0, 16).Image).SetLeft(5); // a tile out of its place
    DrawFromHead = c.fromTail ? 0 : -1;
    Draw(0, 0x27);
    EXPECT_EQ(E(0, 17).Image, c.fromTail ? 10 : 33);
    EXPECT_EQ(E(0, 17).Tile, 0x27);
    EXPECT_DOUBLE_EQ(Picture(E(0, 17).Image).Left(), hand.HandX + (17 + c.gap) * Sc(48));
    EXPECT_DOUBLE_EQ(Picture(E(0, 16).Image).Left(), c.wild > 0 ? hand.HandX + 16 * Sc(48) : 5);
    EXPECT_EQ(DrawFromHead, -1);
  }
}

// After a kong the next draw comes from the tail: the upper tile of the tail stack, then its lower
// one, then the stack before; the indicator follows the tail each time.
TEST_P(WatchDeal, TheDrawAfterAKongComesFromTheTail) {
  IndicatorWallPos = 40;
  TailWallPos = 18;
  struct Step {
    int rel, picture, tailAfter;
  } steps[] = {{2, 18, 19}, {1, 19, 16}, {3, 16, 17}};
  for (const Step &st : steps) {
    SCOPED_TRACE(st.picture);
    DrawFromHead = 0;
    Draw(st.rel);
    EXPECT_EQ(E(st.rel, PlayerHand[st.rel].FirstConcealed + PlayerHand[st.rel].ConcealedCount - 1).Image, st.picture);
    EXPECT_EQ(TailWallPos, st.tailAfter);
    EXPECT_EQ(DrawFromHead, -1);
    const platform::Image &tail = Picture(TailWallPos);
    EXPECT_DOUBLE_EQ(Picture(40).Left(), tail.Left());
    EXPECT_DOUBLE_EQ(Picture(40).Top(), tail.Top() - LowerTileOffset(TailWallPos / 34) * s());
  }
  EXPECT_EQ(HeadWallPos, 20) << "the head is not touched";
}

// The end of the left hand reaches over the watched seat's wild-tile pile, which comes to the front
// again after a tail draw of the left seat.
TEST_P(WatchDeal, ALeftTailDrawKeepsTheWatchedWildPileInFront) {
  PlayerHand[0].StackCountB = 2;
  StackOrder[0][4] = 60;
  StackOrder[0][5] = 61;
  TailWallPos = 18;
  IndicatorWallPos = 40;
  DrawFromHead = 0;
  Draw(1);
  EXPECT_GT(Picture(60).ZIndex(), Picture(18).ZIndex());
  EXPECT_GT(Picture(61).ZIndex(), Picture(60).ZIndex());
}

// Were the watcher allowed to see the watched hand, its tiles would show their large faces, and a
// complete deal would turn face down for a moment and come back sorted.
TEST_P(WatchDeal, AShownWatchedHandIsSortedWhenItsDealIsComplete) {
  if (!HaveGifResources())
    GTEST_SKIP() << "needs the GIF resources";
  PlayerInfo[0].WatchPermission = -1;
  const std::vector<int> tiles = {0x11, 0x81, 0x45, 0x27, 0x12, 0x82, 0x46, 0x28, 0x13, 0x83, 0x47, 0x29, 0x84};
  Hold(0, 12, tiles);
  for (int k = 4; k < 16; ++k)
    EXPECT_EQ(Face(E(0, k).Image), TileFaceIndex(4, tiles[k - 4])) << k;
  EXPECT_TRUE(pauses.empty());
  Draw(0, tiles[12]);
  EXPECT_EQ(pauses, std::vector<double>{0.8});
  const std::vector<int> sorted = {0x81, 0x82, 0x83, 0x84, 0x45, 0x46, 0x47, 0x27, 0x28, 0x29, 0x11, 0x12, 0x13};
  for (int k = 4; k < 17; ++k) {
    EXPECT_EQ(E(0, k).Tile, sorted[k - 4]) << k;
    EXPECT_EQ(Face(E(0, k).Image), TileFaceIndex(4, sorted[k - 4])) << k;
  }
  // A draw in play, the wild tile known, is no deal: no pause, nothing sorted.
  pauses.clear();
  WildTile = 0x29;
  Draw(0, 0x15);
  EXPECT_TRUE(pauses.empty());
  EXPECT_EQ(E(0, 17).Tile, 0x15);
  EXPECT_EQ(Face(E(0, 17).Image), TileFaceIndex(4, 0x15));
}

} // namespace
} // namespace dorv::test
