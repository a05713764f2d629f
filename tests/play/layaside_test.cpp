#include "play/layaside.h"

#include "play/tilesizes.h"
#include "tests/play/playtable.h"

namespace dorv::test {
namespace {

class LayAside : public PlayTable {
protected:
  void Counts(int a, int b, int c, int d) {
    const int counts[4] = {a, b, c, d};
    for (int r = 0; r < 4; ++r)
      SetAsideCounts[r] = counts[r];
  }
};
INSTANTIATE_TEST_SUITE_P(Scales, LayAside, ::testing::Values(1.0f, 0.78125f));

TEST_P(LayAside, FaceDownTilesInTheRiversFromTheHead) {
  Counts(3, 0, 9, 0);
  HeadWallPos = 130;
  SetAsideTaken = 4;
  SetAsideMax = 40;
  const PlayerHandRecord own = PlayerHand[0], top = PlayerHand[2];
  LayAsideWallTiles();
  EXPECT_EQ(SetAsideTaken, 16);
  EXPECT_EQ(HeadWallPos, 130);
  // Own river: pictures 134, 135, 0 from its origin to the right.
  const int ownPictures[3] = {134, 135, 0};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const platform::Image &p = Picture(ownPictures[i]);
    EXPECT_DOUBLE_EQ(p.Left(), own.RiverX + i * Sc(36));
    EXPECT_DOUBLE_EQ(p.Top(), own.RiverY);
    EXPECT_TRUE(p.Visible());
    if (HaveGifResources()) {
      EXPECT_EQ(Face(ownPictures[i]), LyingBackFace(0));
    }
  }
  // Top river: eight to the left, the ninth at the start of a second row, 22 designed pixels lower.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const platform::Image &p = Picture(1 + i);
    EXPECT_DOUBLE_EQ(p.Left(), top.RiverX - (i % 8) * Sc(30));
    EXPECT_DOUBLE_EQ(p.Top(), top.RiverY + (i / 8) * (s() < 1 ? 17 : 22));
    EXPECT_DOUBLE_EQ(p.Width(), Sc(30));
  }
  EXPECT_EQ(LastDiscardImage, -1) << "no face-down tile is a pending discard";
  for (int view = 0; view < 4; ++view)
    EXPECT_EQ(TileW[view], Sc(kRiverTile[view][0]));
}

TEST_P(LayAside, NineForTheRightSeat) {
  Counts(0, 0, 0, 9);
  SetAsideMax = 40;
  const PlayerHandRecord right = PlayerHand[3];
  LayAsideWallTiles();
  EXPECT_EQ(RiverCount, 9);
  const int ninth = HeadWallPos + 8;
  EXPECT_DOUBLE_EQ(Picture(ninth).Left(), right.RiverX - (s() < 1 ? 34 : 43));
  EXPECT_DOUBLE_EQ(Picture(ninth).Top(), right.RiverY);
  // After the ninth only the second column was restacked.
  EXPECT_GT(Picture(ninth).ZIndex(), Picture(HeadWallPos).ZIndex());
  EXPECT_EQ(RiverImages[8], ninth);
}

TEST_P(LayAside, NothingToLay) {
  Counts(0, 0, 0, 0);
  const double left = Picture(HeadWallPos).Left();
  TileW[0] = 1;
  LastDiscardImage = 50;
  LayAsideWallTiles();
  EXPECT_DOUBLE_EQ(Picture(HeadWallPos).Left(), left);
  EXPECT_EQ(TileW[0], Sc(36));
  EXPECT_EQ(SetAsideTaken, 0);
  EXPECT_EQ(LastDiscardImage, -1);
}

// The wall pictures the snapshot may use run out in the middle of seat 1's tiles: seat 1 keeps
// what it got, seats 2 and 3 get none.
TEST_P(LayAside, TheSnapshotsRangeRunsOut) {
  Counts(2, 5, 3, 3);
  SetAsideTaken = 1;
  SetAsideMax = 5;
  const int topX = PlayerHand[2].RiverX;
  LayAsideWallTiles();
  EXPECT_EQ(SetAsideTaken, 6);
  EXPECT_EQ(PlayerHand[1].RiverY, PlayerHand[1].RiverRowY + 3 * (s() < 1 ? 14 : 18));
  EXPECT_EQ(PlayerHand[2].RiverX, topX);
  EXPECT_EQ(RiverCount, 0);
  EXPECT_EQ(LastDiscardImage, -1);
}

} // namespace
} // namespace dorv::test
