#include "platform/errors.h"
#include "platform/picture.h"
#include "table/tiles.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

namespace dorv {
namespace {

using platform::RuntimeError;

TEST(RelativeSeat, EveryMaskPair) {
  // own mask, then the relative seat of east (8), south (4), west (2), north (1)
  struct Case {
    uint8_t own;
    int east, south, west, north;
  };
  const Case cases[] = {
      {8, 0, 1, 2, 3},
      {4, 3, 0, 1, 2},
      {2, 2, 3, 0, 1},
      {1, 1, 2, 3, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.own));
    EXPECT_EQ(RelativeSeat(c.own, 8), c.east);
    EXPECT_EQ(RelativeSeat(c.own, 4), c.south);
    EXPECT_EQ(RelativeSeat(c.own, 2), c.west);
    EXPECT_EQ(RelativeSeat(c.own, 1), c.north);
  }
}

TEST(RelativeSeat, RawBytesStayInsideFourSeats) {
  // Bits above the seat nibble come from the wire; they must not push the index past seat 3.
  for (int own = 0; own < 256; ++own)
    for (int seat = 0; seat < 256; ++seat) {
      int r = RelativeSeat(static_cast<uint8_t>(own), static_cast<uint8_t>(seat));
      ASSERT_GE(r, 0);
      ASSERT_LE(r, 3);
    }
  EXPECT_EQ(RelativeSeat(8, 0x84), 1); // high bit ignored: south
  EXPECT_EQ(SeatBitIndex(0xF0), 0);
  EXPECT_EQ(SeatBitIndex(0x18), 3);
}

TEST(BitIndex, Values) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1},  {3, 1},  {4, 2},
                                       {7, 2}, {8, 3}, {15, 3}, {16, 4}, {255, 7}};
  for (auto [value, index] : cases)
    EXPECT_EQ(BitIndex(static_cast<uint8_t>(value)), index) << value;
}

TEST(PowerOfTwo, ValuesAndOverflow) {
  EXPECT_EQ(PowerOfTwo(-3), 1);
  EXPECT_EQ(PowerOfTwo(0), 1);
  EXPECT_EQ(PowerOfTwo(3), 8);
  EXPECT_EQ(PowerOfTwo(14), 16384);
  try {
    PowerOfTwo(15);
    FAIL();
  } catch (const RuntimeError &e) {
    EXPECT_EQ(e.Number(), platform::ErrOverflow);
  }
}

TEST(WallPosition, SidesStacksAndWrap) {
  struct Case {
    long long position;
    int reduced, side, stack;
    bool upper;
  };
  const Case cases[] = {
      {0, 0, 0, 0, true},       // upper tile of the rightmost bottom stack
      {33, 33, 0, 16, false},   // lower tile of the leftmost bottom stack
      {34, 34, 1, 0, true},     // upper tile of the bottom stack of the left wall
      {101, 101, 2, 16, false}, // lower tile of the rightmost top stack
      {135, 135, 3, 16, false}, // lower tile of the bottom stack of the right wall
      {136, 0, 0, 0, true},     {137, 1, 0, 0, false},     {-1, 135, 3, 16, false},
      {-136, 0, 0, 0, true},    {-137, 135, 3, 16, false}, {300, 28, 0, 14, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(WallPosition(c.position), c.reduced);
    EXPECT_EQ(WallSide(static_cast<int>(c.position)), c.side);
    EXPECT_EQ(WallStack(static_cast<int>(c.position)), c.stack);
    EXPECT_EQ(IsUpperWallTile(static_cast<int>(c.position)), c.upper);
  }
}

TEST(TileFaceIndex, FacesAndBacks) {
  struct Case {
    int view, tile, face;
  };
  const Case cases[] = {
      {4, 0x45, 166}, // 5 of characters, large own face
      {0, 0x11, 0},   // east, bottom view
      {3, 0x89, 143}, // 9 of dots, right view: the last small face
      {4, 0x89, 179}, // the last face of all
      {4, 0x11, 144}, // large east of the seat draw
      {1, 0x15, 40},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TileFaceIndex(c.view, c.tile), c.face) << c.view << " " << c.tile;
  EXPECT_EQ(LyingBackFace(2), 80);
  EXPECT_EQ(StandingBackFace(0), 7);
  InitGifTables();
  EXPECT_EQ(TileFaceIds[166], "367");
  EXPECT_EQ(TileFaceIds[LyingBackFace(2)], "281");
}

TEST(TileFaceIndex, OutOfRangeRaisesError9) {
  // view 4 with the number 10-15 of a dots code, number 0 in view 0, a bad view: all from the wire
  const std::pair<int, int> cases[] = {{4, 0x8A}, {4, 0x8F}, {0, 0x10}, {0, 0x00}, {5, 0x11}, {-1, 0x11}};
  for (auto [view, tile] : cases) {
    try {
      TileFaceIndex(view, tile);
      ADD_FAILURE() << view << " " << tile;
    } catch (const RuntimeError &e) {
      EXPECT_EQ(e.Number(), platform::ErrSubscriptOutOfRange);
    }
  }
}

TEST(TileName, Names) {
  EXPECT_EQ(TileName(1, 1), "东风");
  EXPECT_EQ(TileName(7, 1), "白板");
  EXPECT_EQ(TileName(8, 1), "");
  EXPECT_EQ(TileName(0, 1), "");
  EXPECT_EQ(TileName(9, 8), "9筒");
  EXPECT_EQ(TileName(5, 4), "5万");
  EXPECT_EQ(TileName(2, 2), "2条");
  EXPECT_EQ(TileName(2, 3), "");
}

TEST(SmallestPositive, Rates) {
  struct Case {
    int32_t rates[4];
    int32_t smallest;
  };
  const Case cases[] = {{{0, 20, 10, 0}, 10}, {{0, 0, 0, 0}, 0}, {{30, 0, 0, 0}, 30},
                        {{-5, 7, -1, 9}, 7},  {{5, 5, 5, 5}, 5}, {{4, 1, 0, 2}, 1}};
  for (const Case &c : cases) {
    std::copy(std::begin(c.rates), std::end(c.rates), SeatWealthRates);
    EXPECT_EQ(SmallestPositive(), c.smallest);
  }
  ResetTableState();
}

using ShowTileFaceTest = test::TableFixture;

TEST_F(ShowTileFaceTest, LoadsOneFaceAndShowsThePicture) {
  platform::Image &image = MJ_Image(12);
  ASSERT_FALSE(image.Visible());
  long before = GifLoadCount();
  ShowTileFace(12, 166);
  EXPECT_EQ(GifLoadCount(), before + 1);
  EXPECT_TRUE(image.Visible());
  if (platform::HasResourcePicture(367)) {
    EXPECT_EQ(image.GetPicture().ResourceId(), 367);
  }
}

TEST_F(ShowTileFaceTest, BeyondTheTablesChangesNothing) {
  long before = GifLoadCount();
  ShowTileFace(136, 0);
  ShowTileFace(0, 180);
  EXPECT_EQ(GifLoadCount(), before);
}

TEST_F(ShowTileFaceTest, NegativeRaisesError9) {
  for (auto [picture, face] : {std::pair{-1, 0}, std::pair{0, -1}}) {
    try {
      ShowTileFace(picture, face);
      ADD_FAILURE();
    } catch (const RuntimeError &e) {
      EXPECT_EQ(e.Number(), platform::ErrSubscriptOutOfRange);
    }
  }
}

TEST(ShowTileFaceDetached, RaisesObjectRequired) {
  AttachMJImages(nullptr);
  try {
    ShowTileFace(0, 0);
    FAIL();
  } catch (const RuntimeError &e) {
    EXPECT_EQ(e.Number(), platform::ErrObjectRequired);
  }
}

} // namespace
} // namespace dorv
