#include "table/animations.h"

#include "table/newhand.h"
#include "tests/support/tablefixture.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace dorv;

class Animations : public ::testing::TestWithParam<float> {
protected:
  void SetUp() override { test::SetUpTable(GetParam()); }
  void TearDown() override { test::TearDownTable(); }
  double s() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Scales, Animations, ::testing::Values(1.0f, 0.78125f));

TEST_P(Animations, SeatDrawStandsFourBacksInTheMiddle) {
  SetTileSizes();
  ShowSeatDraw(3);
  MainForm &m = Main();
  const double x0 = m.Pic1.ScaleWidth() / 2 - 2 * TileW[0];
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(m.MJ_Image[i].Left(), x0 + i * TileW[0]);
    EXPECT_DOUBLE_EQ(m.MJ_Image[i].Top(), std::nearbyint(m.Pic1.ScaleHeight() / 2 - TileH[0]));
    EXPECT_FALSE(m.MJ_Image[i].Visible());
  }
  if (test::HaveGifResources()) {
    int east = 0;
    for (int i = 0; i < 4; ++i)
      east += m.MJ_Image[i].GetPicture().ResourceId() == 201 + 144;
    EXPECT_EQ(east, 1);
  }
}

TEST_P(Animations, CompassOfAnUnseatedPlayerIsNorth) {
  PlayerHand[0].SeatMask = 0;
  ShowCompass();
  EXPECT_EQ(PlayerHand[0].SeatMask, 1);
  EXPECT_TRUE(Main().ZhiNan.Visible());
  if (test::HaveGifResources()) {
    EXPECT_EQ(Main().ZhiNan.GetPicture().ResourceId(), 126);
  }
}

TEST_P(Animations, ShuffleBuildsTheWallAndClearsTheHandLeftovers) {
  int posts = 0;
  Services().PostLobbyHandStart = [&] { ++posts; };
  KongCount = 2;
  ResultBatch = 3;
  HiddenKongCount = 1;
  WallPeekCount = 4;
  OpenedFlag = -1;
  InitWall();
  EXPECT_TRUE(ShowShuffle());
  for (int i = 0; i < 136; ++i)
    EXPECT_TRUE(Main().MJ_Image[i].Visible()) << i;
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(KongCount, 0);
  EXPECT_EQ(ResultBatch, 0);
  EXPECT_EQ(HiddenKongCount, 0);
  EXPECT_EQ(WallPeekCount, 0);
  EXPECT_EQ(OpenedFlag, 0);
  if (test::HaveGifResources()) {
    EXPECT_EQ(Main().MJ_Image[33].GetPicture().ResourceId(), 201 + 8);
    EXPECT_EQ(Main().MJ_Image[101].GetPicture().ResourceId(), 201 + 80);
  }
}

TEST_P(Animations, ShuffleWithoutALobbyStillBuildsTheWall) {
  InitWall();
  KongCount = 2;
  EXPECT_TRUE(ShowShuffle());
  EXPECT_TRUE(Main().MJ_Image[70].Visible());
  EXPECT_EQ(KongCount, 0);
}

// The table left, or laid out anew, while the wall is being built: the wall stops, and the last
// hand's leftovers are cleared all the same.
TEST_P(Animations, AShuffleCutShortStillClearsTheHandLeftovers) {
  const struct {
    const char* name;
    void (*cut)();
  } cases[] = {
      {"new layout", [] { InitWall(); }},
      {"leave", [] { InGame = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InitWall();
    InGame = -1;
    KongCount = 2;
    ResultBatch = 3;
    HiddenKongCount = 1;
    WallPeekCount = 4;
    OpenedFlag = -1;
    OpenHandShown[2] = 1;
    QTimer::singleShot(0, c.cut); // during the first of the wall's waits
    EXPECT_FALSE(ShowShuffle());
    EXPECT_FALSE(Main().MJ_Image[34 + 2 * 16].Visible()); // the wall was not finished
    EXPECT_EQ(KongCount, 0);
    EXPECT_EQ(ResultBatch, 0);
    EXPECT_EQ(HiddenKongCount, 0);
    EXPECT_EQ(WallPeekCount, 0);
    EXPECT_EQ(OpenedFlag, 0);
    EXPECT_EQ(OpenHandShown[2], 0);
  }
}

TEST_P(Animations, DiceStopOnTheirValues) {
  int dice[2] = {0, 5};
  ShowDice(dice);
  EXPECT_EQ(dice[0], 1);
  EXPECT_EQ(dice[1], 5);
  MainForm &m = Main();
  EXPECT_FALSE(m.Sai_Image[0].Visible());
  EXPECT_FALSE(m.Sai_Image[1].Visible());
  EXPECT_DOUBLE_EQ(m.Sai_Image[0].Left(), 400 * s());
  EXPECT_DOUBLE_EQ(m.Sai_Image[1].Top(), 344 * s());
  if (test::HaveGifResources()) {
    EXPECT_EQ(m.Sai_Image[0].GetPicture().ResourceId(), 161);
    EXPECT_EQ(m.Sai_Image[1].GetPicture().ResourceId(), 165);
  }
  int beyond[2] = {1, 17};
  EXPECT_THROW(ShowDice(beyond), platform::RuntimeError);
}

} // namespace
