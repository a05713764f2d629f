/*
 * Checks what InitWall, ClearTable and ResetHandState leave in the controls of the main form and
 * in the global table state. Each test runs once at scale 1 and once at 0.78125, between the
 * shared set-up and tear-down of the table. Where a reset has to be seen to act, the test first
 * writes other values, then calls the function and compares positions, sizes, drawing order or
 * state. Most expected places are design coordinates multiplied by the scale, so the same numbers
 * serve both runs.
 */
#include "table/newhand.h"
#include "table/rounding.h"
#include "table/tiles.h"

#include "tests/support/tablefixture.h"

#include <gtest/gtest.h>

namespace {

using namespace dorv;

// The parameter is the table scale. SetUp hands it to SetUpTable and s() gives it to the
// expectations, so the layout under test and the expected numbers use the same factor.
class NewHand : public ::testing::TestWithParam<float> {
protected:
  void SetUp() override { test::SetUpTable(GetParam()); }
  void TearDown() override { test::TearDownTable(); }
  // Both scales are exact in binary (0.78125 is 25/32), so widening the float to double adds no
  // error to the expected products.
  double s() const { return GetParam(); }
  MainForm &m() { return Main(); }
  int Z(int picture) { return m().MJ_Image[picture].ZIndex(); }
};

INSTANTIATE_TEST_SUITE_P(Scales, NewHand, ::testing::Values(1.0f, 0.78125f));

TEST_P(NewHand, WallPositionsFollowEachSide) {
  InitWall();
  // Tile widths are rounded before they are multiplied by the stack number. At 0.78125 a bottom
  // tile is 28.125 wide, rounded to 28, so 16 stacks span 448 and not 450.
  const double tileW0 = std::nearbyint(36 * s()), tileW2 = std::nearbyint(30 * s());
  struct Case {
    int picture;
    double left, top; // design values, or already scaled when `scaled` is false
    bool scaled;
  };
  // Two pictures make a stack, the even one on top, and 17 stacks make a side, so the sides begin
  // at 0, 34, 68 and 102. The cases take the first and last stack of each side. Bottom and top
  // walls step by the rounded tile width, so their far ends are worked out with the scale already
  // in. The left and right walls step by 4 across and 15 down in design units.
  const Case cases[] = {
      {0, 809, 476, true},
      {1, 809, 476 + 22, true},
      {32, 809 * s() - 16 * tileW0, 476 * s(), false},
      {33, 809 * s() - 16 * tileW0, (476 + 22) * s(), false},
      {34, 164, 476, true},
      {66, 164 + 16 * 4, 476 - 16 * 15, true},
      {67, 164 + 16 * 4, 476 - 16 * 15 + 20, true},
      {68, 236, 192, true},
      {100, 236 * s() + 16 * tileW2, 192 * s(), false},
      {101, 236 * s() + 16 * tileW2, (192 + 16) * s(), false},
      {102, 748, 192, true},
      {134, 748 + 64, 192 + 240, true},
      {135, 748 + 64, 192 + 240 + 20, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.picture);
    const double f = c.scaled ? s() : 1.0;
    EXPECT_NEAR(m().MJ_Image[c.picture].Left(), c.left * f, 1e-9);
    EXPECT_NEAR(m().MJ_Image[c.picture].Top(), c.top * f, 1e-9);
  }
  for (int i = 0; i < 136; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(m().MJ_Image[i].Visible());
    EXPECT_EQ(m().MJ_Image[i].Width(), TileW[i / 34]);
    EXPECT_EQ(m().MJ_Image[i].Height(), TileH[i / 34]);
    // Both tiles of a stack share a left edge, so a lower tile is compared with the place of its
    // upper one: picture 101 is side 2, stack (101 % 34) / 2 = 16.
    const WallPlace upper = UpperTilePlace(i / 34, (i % 34) / 2);
    EXPECT_NEAR(m().MJ_Image[i].Left(), upper.left, 1e-9);
  }
}

TEST_P(NewHand, SizesAndOriginsAreRounded) {
  InitWall();
  if (s() < 1) {
    // Wall positions keep their fraction while sizes and hand origins are rounded: 809 * 0.78125
    // stays 632.03125, but 19 * 0.78125 = 14.84375 becomes 15.
    EXPECT_DOUBLE_EQ(m().MJ_Image[0].Left(), 632.03125);
    EXPECT_DOUBLE_EQ(m().MJ_Image[0].Top(), 371.875);
    EXPECT_EQ(PlayerHand[0].HandX, 15);
    EXPECT_EQ(TileW[0], 28); // 28.125
    EXPECT_EQ(TileH[1], 27); // 27.34375
  } else {
    EXPECT_EQ(PlayerHand[0].HandX, 19);
    EXPECT_EQ(TileW[0], 36);
  }
  EXPECT_EQ(PlayerHand[3].RiverRowX, PlayerHand[3].RiverX);
  EXPECT_EQ(PlayerHand[2].RiverY, std::nearbyint(238 * s()));
  // Every seat's hand and river origins, scaled and rounded; each river row starts at its origin.
  const int origins[4][4] = {
      {19, 564, 358, 438}, {163, 192, 287, 238}, {842, 122, 635, 238}, {942, 560, 758, 438}};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const PlayerHandRecord &hand = PlayerHand[r];
    EXPECT_EQ(hand.HandX, Scaled(origins[r][0], s()));
    EXPECT_EQ(hand.HandY, Scaled(origins[r][1], s()));
    EXPECT_EQ(hand.RiverX, Scaled(origins[r][2], s()));
    EXPECT_EQ(hand.RiverY, Scaled(origins[r][3], s()));
    EXPECT_EQ(hand.RiverRowX, hand.RiverX);
    EXPECT_EQ(hand.RiverRowY, hand.RiverY);
  }
}

// Drawn twice, so the order does not depend on where the pictures stood before.
TEST_P(NewHand, UpperTilesCoverLowerOnesAndNearStacksCoverFarOnes) {
  for (int round = 0; round < 2; ++round) {
    InitWall();
    for (int p = 0; p < 136; p += 2) {
      SCOPED_TRACE(p);
      EXPECT_GT(Z(p), Z(p + 1));
    }
    // Left wall: stack 0 is nearest the player; right wall: stack 16 is.
    for (int k = 0; k < 16; ++k) {
      SCOPED_TRACE(k);
      // The smaller position of the near stack is held against the larger one of the far stack, so
      // both near tiles must be in front of both far tiles. For k = 0 that is 34 and 35 over 36
      // and 37 on the left, and 104 and 105 over 102 and 103 on the right.
      EXPECT_GT(std::min(Z(34 + 2 * k), Z(35 + 2 * k)), std::max(Z(36 + 2 * k), Z(37 + 2 * k)));
      EXPECT_GT(std::min(Z(104 + 2 * k), Z(105 + 2 * k)), std::max(Z(102 + 2 * k), Z(103 + 2 * k)));
    }
    // The first stacks of the bottom wall are in front of their neighbours.
    EXPECT_GT(Z(0), Z(5));
    EXPECT_GT(Z(2), Z(4));
  }
}

TEST_P(NewHand, ResetKeepsTheSeating) {
  // The loop variable hides the fixture's s() in this test, whose expected values do not depend on
  // the scale.
  for (int s = 0; s < 4; ++s) {
    PlayerHand[s].Name = "p" + std::to_string(s);
    PlayerHand[s].SeatMask = static_cast<uint8_t>(1 << s);
    PlayerHand[s].Entry[5] = {1, 0x21, 40};
    PlayerHand[s].IsDealer = -1;
    SeatNames[s] = "n";
  }
  InGame = -1;
  WildTile = 0x33;
  BatchCount = 3;
  ClearTable();
  InitWall();
  ResetHandState();
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(PlayerHand[s].Name, "p" + std::to_string(s));
    EXPECT_EQ(PlayerHand[s].SeatMask, 1 << s);
    EXPECT_EQ(PlayerHand[s].Entry[5].State, 0);
    EXPECT_EQ(PlayerHand[s].Entry[5].Tile, 0);
    // Picture 0 is a real tile picture, so an entry without one holds -1.
    EXPECT_EQ(PlayerHand[s].Entry[5].Image, -1);
    EXPECT_EQ(PlayerHand[s].IsDealer, 0);
    EXPECT_EQ(PlayerHand[s].MeldCursor, s == 0 ? 3 : 4);
    EXPECT_EQ(PlayerHand[s].FirstConcealed, 4);
    EXPECT_TRUE(SeatNames[s].empty());
  }
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(WildTile, -1);
  EXPECT_EQ(BatchCount, 0);
  EXPECT_EQ(WinnerSeat, -1);
}

// The new layout puts every tile picture and every choice, bubble and button picture away,
// whatever the last hand left up.
TEST_P(NewHand, InitWallPutsEveryPictureOfTheLastHandAway) {
  for (int i = 0; i <= 135; ++i)
    m().MJ_Image[i].SetVisible(true);
  for (int i = 0; i <= 5; ++i) {
    m().Chi[i].SetVisible(true);
    m().Operation[i].SetVisible(true);
  }
  for (int i = 0; i <= 4; ++i)
    m().Gang[i].SetVisible(true);
  for (int i = 0; i <= 3; ++i)
    m().Speak[i].SetVisible(true);
  // The compass, the turn clock and its seconds, the dealer mark and the dealer's wind.
  const std::pair<const char *, platform::Control *> singles[] = {
      {"ZhiNan", &m().ZhiNan}, {"Time_Img", &m().Time_Img}, {"Number", &m().Number},
      {"Host", &m().Host},     {"Zhuang", &m().Zhuang},
  };
  for (auto [name, control] : singles)
    control->SetVisible(true);
  InitWall();
  for (auto [name, control] : singles)
    EXPECT_FALSE(control->Visible()) << name;
  for (int i = 0; i <= 135; ++i)
    EXPECT_FALSE(m().MJ_Image[i].Visible()) << i;
  for (int i = 0; i <= 5; ++i) {
    EXPECT_FALSE(m().Chi[i].Visible()) << i;
    EXPECT_FALSE(m().Operation[i].Visible()) << i;
  }
  for (int i = 0; i <= 4; ++i)
    EXPECT_FALSE(m().Gang[i].Visible()) << i;
  for (int i = 0; i <= 3; ++i)
    EXPECT_FALSE(m().Speak[i].Visible()) << i;
}

TEST_P(NewHand, ClearTablePlacesReadyMarksAndHidesTheHand) {
  // 3 is not a wall size at either scale (48 and 36 become 38 and 28 on the reduced table), so the
  // checks pass only if ClearTable writes the sizes again.
  TileW[1] = TileH[2] = 3; // sizes a claim or a reveal left
  ClearTable();
  EXPECT_EQ(TileW[1], Scaled(48, s())); // the wall's sizes again
  EXPECT_EQ(TileH[2], Scaled(36, s()));
  m().KS_Image.SetVisible(true);
  m().Zhuang.SetCaption("东");
  // Loading a face first makes the later IsEmpty check meaningful: ClearTable has to drop the
  // picture as well as hide it.
  ShowTileFace(7, 3);
  m().MJ_Image[7].SetVisible(true);
  KongCount = 3;
  TingDeclaration = 2;
  ClearTable();
  EXPECT_FALSE(m().KS_Image.Visible());
  EXPECT_FALSE(m().MJ_Image[7].Visible());
  EXPECT_TRUE(m().MJ_Image[7].GetPicture().IsEmpty()) << "the face is gone with the hand";
  EXPECT_EQ(m().Zhuang.Caption(), "");
  EXPECT_EQ(KongCount, 0);
  EXPECT_EQ(TingDeclaration, 0);
  // The ready marks beside each seat's hand.
  const double marks[4][2] = {{440, 550}, {s() < 1 ? 70.0 : 95.0, 300}, {460, 175}, {770, 300}};
  for (int r = 0; r < 4; ++r) {
    // The design left of seat 1's mark differs by scale: 70 on the reduced table, which gives
    // 54.6875, and 95 at full size. The other marks use one design place for both.
    EXPECT_DOUBLE_EQ(m().imgTing[r].Left(), marks[r][0] * s()) << r;
    EXPECT_DOUBLE_EQ(m().imgTing[r].Top(), marks[r][1] * s()) << r;
  }
  for (int r = 0; r < 4; ++r) {
    EXPECT_FALSE(m().imgTing[r].Visible());
    // Each mark has its picture, to show when that seat declares a ready hand.
    EXPECT_EQ(m().imgTing[r].GetPicture().Source(), "design:imgTing.gif") << r;
    // The width stays 40 at both scales, unlike the position.
    EXPECT_DOUBLE_EQ(m().imgTing[r].Width(), 40) << r;
  }
}

TEST_P(NewHand, WatchModeKeepsTheDealerWind) {
  // Integer flags such as this one hold -1 when set and 0 when clear.
  WatchMode = -1;
  m().Zhuang.SetCaption("东");
  ClearTable();
  EXPECT_EQ(m().Zhuang.Caption(), "东");
}

TEST_P(NewHand, WealthMarksStayWithAWealthRate) {
  m().lbwealth.SetCaption("30");
  m().lbwealth.SetVisible(true);
  m().Imgwealth.SetVisible(true);
  // A rate above zero makes InitWall leave the caption and both marks as they stand. With the rate
  // at 0 the second call puts the caption back to 1 and hides them.
  WealthRate = 30;
  InitWall();
  EXPECT_EQ(m().lbwealth.Caption(), "30");
  EXPECT_TRUE(m().lbwealth.Visible());
  EXPECT_TRUE(m().Imgwealth.Visible());
  WealthRate = 0;
  InitWall();
  EXPECT_EQ(m().lbwealth.Caption(), "1");
  EXPECT_FALSE(m().lbwealth.Visible());
  EXPECT_FALSE(m().Imgwealth.Visible());
  EXPECT_EQ(m().lblDifen.Caption(), "1");
  EXPECT_TRUE(m().Bank.Visible());
}

} // namespace
