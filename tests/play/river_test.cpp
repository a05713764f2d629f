#include "play/river.h"
#include "play/tilesizes.h"

#include "tests/play/playtable.h"

#include <algorithm>

namespace dorv::test {
namespace {

using River = PlayTable;
INSTANTIATE_TEST_SUITE_P(Scales, River, ::testing::Values(1.0f, 0.78125f));

// Where the i-th tile of each river lies, from its origin, in pixels at each scale: the step
// along a row or column, and the step to the next row (own, top) or column (sides).
struct Steps {
  int dx, dy, rowDx, rowDy;
};
Steps StepsOf(int seat, bool reduced) {
  static const Steps kFull[4] = {{36, 0, 0, -32}, {-5, 18, 43, 0}, {-30, 0, 0, 22}, {-5, -18, -43, 0}};
  static const Steps kReduced[4] = {{28, 0, 0, -25}, {-5, 14, 34, 0}, {-23, 0, 0, 17}, {-5, -14, -34, 0}};
  return reduced ? kReduced[seat] : kFull[seat];
}

TEST_P(River, RowsOfEightInEveryView) {
  const bool reduced = s() < 1;
  for (int seat = 0; seat < 4; ++seat) {
    SCOPED_TRACE(seat);
    const int x0 = PlayerHand[seat].RiverX, y0 = PlayerHand[seat].RiverY;
    ASSERT_EQ(PlayerHand[seat].RiverRowX, x0);
    const Steps st = StepsOf(seat, reduced);
    for (int i = 0; i < 20; ++i) {
      SCOPED_TRACE(i);
      const int picture = 30 * seat + i;
      LayInRiver(seat, picture);
      const int row = i / 8, j = i % 8;
      EXPECT_DOUBLE_EQ(Picture(picture).Left(), x0 + j * st.dx + row * st.rowDx);
      EXPECT_DOUBLE_EQ(Picture(picture).Top(), y0 + j * st.dy + row * st.rowDy);
      EXPECT_DOUBLE_EQ(Picture(picture).Width(), Sc(kRiverTile[seat][0]));
      EXPECT_DOUBLE_EQ(Picture(picture).Height(), Sc(kRiverTile[seat][1]));
    }
    EXPECT_EQ(TileW[seat], Sc(kRiverTile[seat][0]));
  }
}

// Within a row of the right river the earlier tiles lie over the later ones, and a newer row over
// the one before; the own river lies behind everything, the left and top rivers in front.
TEST_P(River, TheRightRiverIsRestacked) {
  LayInRiver(0, 30); // an own discard, behind the right river
  // The pictures outside the right river keep their order among themselves.
  std::vector<int> others;
  for (int i = 0; i <= 40; ++i)
    others.push_back(i);
  auto byDepth = [&] {
    std::vector<int> sorted = others;
    std::sort(sorted.begin(), sorted.end(),
              [&](int a, int b) { return Picture(a).ZIndex() < Picture(b).ZIndex(); });
    return sorted;
  };
  const std::vector<int> depthBefore = byDepth();
  std::vector<int> laid;
  for (int n = 1; n <= 17; ++n) {
    const int picture = 40 + n;
    LayInRiver(3, picture);
    laid.push_back(picture);
    SCOPED_TRACE(n);
    const int rowStart = (n - 1) / 8 * 8;
    for (int k = rowStart; k + 1 < n; ++k)
      EXPECT_GT(Picture(laid[k]).ZIndex(), Picture(laid[k + 1]).ZIndex()) << k;
    if (n > 8) {
      EXPECT_GT(Picture(laid[rowStart]).ZIndex(), Picture(laid[rowStart - 1]).ZIndex());
    }
    EXPECT_GT(Picture(picture).ZIndex(), Picture(30).ZIndex());
    EXPECT_EQ(byDepth(), depthBefore);
  }
  // The 17th brings 15 down to 8 and then 16 to the front.
  EXPECT_GT(Picture(laid[16]).ZIndex(), Picture(laid[8]).ZIndex());
  EXPECT_GT(Picture(laid[15]).ZIndex(), Picture(laid[7]).ZIndex());
  EXPECT_EQ(RiverCount, 17);

  LayInRiver(0, 100);
  LayInRiver(1, 101);
  for (int i = 0; i < 136; ++i) {
    if (i != 100) {
      EXPECT_LT(Picture(100).ZIndex(), Picture(i).ZIndex()) << i;
    }
    if (i != 101) {
      EXPECT_GT(Picture(101).ZIndex(), Picture(i).ZIndex()) << i;
    }
  }
}

TEST_P(River, TheRightRiverKeepsTwentyFourForRestacking) {
  for (int n = 0; n < 26; ++n)
    LayInRiver(3, 50 + n);
  EXPECT_EQ(RiverCount, 24);
  EXPECT_EQ(RiverImages[23], 73);
  // The 25th and 26th still lie in the river, at the next places of the fourth column.
  EXPECT_DOUBLE_EQ(Picture(75).Left(), Picture(74).Left() - 5);
}

} // namespace
} // namespace dorv::test
