/*
 * Pins the rounding that turns scaled design sizes into whole numbers: halves go to the even
 * neighbour, and a result outside signed 16 bits raises an overflow error.
 */
#include "platform/errors.h"
#include "table/rounding.h"

#include <gtest/gtest.h>

namespace dorv {
namespace {

TEST(RoundToInteger, HalvesToEven) {
  const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},         {2.5, 2},
                                          {-2.5, -2}, {2.4999, 2},      {2.5001, 3},
                                          {-0.5, 0},  {32767.4, 32767}, {-32768.5, -32768}};
  for (auto [value, rounded] : cases)
    EXPECT_EQ(RoundToInteger(value), rounded) << value;
}

TEST(RoundToInteger, OutsideSixteenBitsOverflows) {
  // The limit applies after rounding: 32767.5 goes to the even 32768 and overflows, while -32768.5
  // goes to -32768 and still fits.
  for (double value : {32767.5, 40000.0, -32769.0, 1e300}) {
    try {
      RoundToInteger(value);
      ADD_FAILURE() << value;
    } catch (const platform::RuntimeError &e) {
      EXPECT_EQ(e.Number(), platform::ErrOverflow);
    }
  }
}

TEST(Scaled, ReducedTableTileSizes) {
  // 36 x 50, 48 x 35, 30 x 36 on the reduced table (0.78125)
  const std::pair<int, int> cases[] = {{36, 28}, {50, 39}, {48, 38}, {35, 27}, {30, 23}};
  // 48 * 0.78125 is exactly 37.5 and goes to the even 38.
  for (auto [design, scaled] : cases)
    EXPECT_EQ(Scaled(design, 0.78125), scaled) << design;
  EXPECT_EQ(Scaled(48, 1.0), 48);
}

} // namespace
} // namespace dorv
