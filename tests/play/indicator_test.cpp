/*
 * Checks where the wild indicator's picture is laid, how large it is and which face it shows, at
 * full scale and at 0.78125. A test writes the wall positions and the indicator tile straight into
 * the shared table state, calls one of the two drawing routines and reads the result off the
 * pictures in MJ_Image. Expected places come from the wall's own pictures, so the wall has to be
 * laid before a test body runs. Face numbers are compared only where the picture resources are
 * present.
 */
#include "play/indicator.h"

#include "table/newhand.h"
#include "table/tiles.h"
#include "tests/support/tablefixture.h"

#include <gtest/gtest.h>

namespace {

using namespace dorv;

class Indicator : public ::testing::TestWithParam<float> {
protected:
  void SetUp() override {
    test::SetUpTable(GetParam());
    InitWall();
  }
  void TearDown() override { test::TearDownTable(); }
  double s() const { return GetParam(); }
  platform::Image &Tile(int i) { return Main().MJ_Image[i]; }
};

INSTANTIATE_TEST_SUITE_P(Scales, Indicator, ::testing::Values(1.0f, 0.78125f));

// Each side's 34 places, its first and last among them, give the view of the tail's side.
TEST_P(Indicator, OddDiceLiftItOntoTheTailStack) {
  struct Case {
    int tail, side, width, height, lift;
  } cases[] = {{40, 1, 48, 35, 20},  {8, 0, 36, 50, 22},  {90, 2, 30, 36, 16}, {120, 3, 48, 35, 20},
               {33, 0, 36, 50, 22},  {34, 1, 48, 35, 20}, {68, 2, 30, 36, 16}, {101, 2, 30, 36, 16},
               {102, 3, 48, 35, 20}, {135, 3, 48, 35, 20}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tail);
    // The sum 1 + 2 = 3 is odd, which moves the picture at 10 to the tail; an even sum leaves it
    // in its own place.
    Dice[0] = 1;
    Dice[1] = 2;
    TailWallPos = c.tail;
    IndicatorWallPos = 10;
    IndicatorTile = 0x25;
    ShowWildIndicator();
    EXPECT_DOUBLE_EQ(Tile(10).Width(), c.width * s());
    EXPECT_DOUBLE_EQ(Tile(10).Height(), c.height * s());
    EXPECT_DOUBLE_EQ(Tile(10).Left(), Tile(c.tail).Left());
    EXPECT_DOUBLE_EQ(Tile(10).Top(), Tile(c.tail).Top() - c.lift * s());
    EXPECT_TRUE(Tile(10).Visible());
    for (int i = 0; i < 136; ++i)
      if (i != 10) {
        EXPECT_GT(Tile(10).ZIndex(), Tile(i).ZIndex()) << i;
      }
    if (test::HaveGifResources()) {
      // Both digits of 0x25 count from 1: (2 - 1) * 9 + (5 - 1) = 13, so a tail on side 1 expects
      // 201 + 36 + 13 = 250.
      EXPECT_EQ(Tile(10).GetPicture().ResourceId(), 201 + 36 * c.side + 9 * 1 + 4); // 5 of bamboo
    }
  }
}

TEST_P(Indicator, EvenDiceTurnItUpWhereItLies) {
  Dice[0] = 2;
  Dice[1] = 2;
  TailWallPos = 40;
  IndicatorWallPos = 75;
  IndicatorTile = 0x13;
  // Read before the call, because the picture has to keep them. The tail at 40 lies on another
  // side than 75, so a picture wrongly moved there would show.
  const double left = Tile(75).Left(), top = Tile(75).Top(), width = Tile(75).Width();
  const int z = Tile(75).ZIndex();
  ShowWildIndicator();
  EXPECT_DOUBLE_EQ(Tile(75).Left(), left);
  EXPECT_DOUBLE_EQ(Tile(75).Top(), top);
  EXPECT_DOUBLE_EQ(Tile(75).Width(), width);
  EXPECT_EQ(Tile(75).ZIndex(), z);
  EXPECT_TRUE(Tile(75).Visible());
  if (test::HaveGifResources()) {
    EXPECT_EQ(Tile(75).GetPicture().ResourceId(), 201 + 72 + 2);
  }
}

// One position is wrong at a time: first 136, one past the last place, with a valid indicator
// position, then -1 with a valid tail.
TEST_P(Indicator, PositionsOutsideTheWallAreRunTimeErrors) {
  Dice[0] = 1;
  Dice[1] = 2;
  TailWallPos = 136;
  IndicatorWallPos = 3;
  EXPECT_THROW(ShowWildIndicator(), platform::RuntimeError);
  TailWallPos = 4;
  IndicatorWallPos = -1;
  EXPECT_THROW(ShowWildIndicator(), platform::RuntimeError);
}

// Laid on the tail stack by the designed layer height at every scale, in the view of the tail's
// side; over the stack only while the stack still has its upper tile.
TEST_P(Indicator, ShownOnTheTailStack) {
  struct Case {
    int tail, side, width, height, lift;
    bool front;
  } cases[] = {{40, 1, 48, 35, 20, true},
               {9, 0, 36, 50, 22, false},
               {91, 2, 30, 36, 16, false},
               {120, 3, 48, 35, 20, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tail);
    Dice[0] = Dice[1] = 2; // the dice play no part
    TailWallPos = c.tail;
    IndicatorTile = 0x25;
    // The case before may have left this picture in front and visible, so both are reset;
    // otherwise the checks below could pass without the call doing anything.
    Tile(10).ZOrder(1);
    Tile(10).SetVisible(false);
    // Called, as the draws do, with the indicator's own place: the routine writes no state.
    IndicatorWallPos = 10;
    HeadWallPos = 77;
    ShowIndicatorAt(IndicatorWallPos);
    EXPECT_EQ(IndicatorWallPos, 10);
    EXPECT_EQ(TailWallPos, c.tail);
    EXPECT_EQ(HeadWallPos, 77);
    EXPECT_EQ(IndicatorTile, 0x25);
    EXPECT_DOUBLE_EQ(Tile(10).Width(), c.width * s());
    EXPECT_DOUBLE_EQ(Tile(10).Height(), c.height * s());
    EXPECT_DOUBLE_EQ(Tile(10).Left(), Tile(c.tail).Left());
    // The lift is not multiplied by the scale here: 20 stays 20 at 0.78125, where
    // ShowWildIndicator would give 15.625.
    EXPECT_DOUBLE_EQ(Tile(10).Top(), Tile(c.tail).Top() - c.lift);
    EXPECT_TRUE(Tile(10).Visible());
    EXPECT_EQ(Tile(10).ZIndex() > Tile(c.tail).ZIndex(), c.front);
    if (test::HaveGifResources()) {
      EXPECT_EQ(Tile(10).GetPicture().ResourceId(), 201 + 36 * c.side + 9 * 1 + 4);
    }
  }
}

TEST_P(Indicator, ShownBeforeAnyIndicatorWasNamedItKeepsItsFace) {
  TailWallPos = 40;
  IndicatorTile = 0;
  ShowTileFace(10, 36 + 8); // the lying back of side 1, as the wall animation leaves it
  const int back = Tile(10).GetPicture().ResourceId();
  ASSERT_EQ(back, 201 + 36 + 8);
  const int position = 10;
  ShowIndicatorAt(position);
  EXPECT_EQ(Tile(10).GetPicture().ResourceId(), back);
  EXPECT_TRUE(Tile(10).Visible());
  EXPECT_DOUBLE_EQ(Tile(10).Left(), Tile(40).Left());
  EXPECT_DOUBLE_EQ(Tile(10).Width(), 48 * s());
}

} // namespace
