/*
 * Dirties a sample of the global table state and checks that ResetTableState puts back the values
 * a process starts with.
 */
#include "table/state.h"

#include <gtest/gtest.h>

namespace dorv {
namespace {

TEST(TableState, ResetPutsBackProcessStartValues) {
  ScaleX = ScaleY = 0.78125f;
  PlayerHand[2].Entry[17] = {EntryAddedKong, 0x45, 99};
  PlayerHand[0].SeatMask = 8;
  SeatNames[3] = "x";
  KongKinds[15][3] = 3;
  ConcealedCopy[3][13] = 0x11;
  HandResult[3][47] = 255;
  ButtonPressed[2] = -1;
  SeatWealthRates[1] = 20;
  LastDiscardImage = 5;
  TingChoosing = true;

  ResetTableState();

  // Not everything goes back to 0: the scales return to 1 and the picture indices to -1.
  EXPECT_EQ(ScaleX, 1.0f);
  EXPECT_EQ(ScaleY, 1.0f);
  EXPECT_EQ(PlayerHand[2].Entry[17].State, 0);
  EXPECT_EQ(PlayerHand[2].Entry[17].Tile, 0);
  EXPECT_EQ(PlayerHand[0].SeatMask, 0);
  EXPECT_EQ(SeatNames[3], "");
  EXPECT_EQ(KongKinds[15][3], 0);
  EXPECT_EQ(ConcealedCopy[3][13], 0);
  EXPECT_EQ(HandResult[3][47], 0);
  // Here button 2 is cleared like the rest; InitSeatControls is what sets it to -1.
  EXPECT_EQ(ButtonPressed[2], 0);
  EXPECT_EQ(SeatWealthRates[1], 0);
  EXPECT_EQ(LastDiscardImage, -1);
  EXPECT_EQ(BlinkImage, -1);
  EXPECT_FALSE(TingChoosing);
}

} // namespace
} // namespace dorv
