// What each reset of the table leaves behind: the state a hand or a session dirtied, the reset, and
// every value the reset owns back at its start. A reset that forgets a value lets one hand's
// leftovers into the next.

#include "table/animations.h"
#include "table/layout.h"
#include "table/newhand.h"
#include "table/tiles.h"
#include "tests/support/tablefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace dorv;

// One reset and the state it has to clean: dirty writes values that differ from the start, reset
// runs the code under test, and check reads them back. The steps are std::function, so a plain
// function such as InitWall and a lambda that makes several calls fit the same field.
struct ResetCase {
  const char *name;
  std::function<void()> dirty;
  std::function<void()> reset;
  std::function<void()> check;
};

// The start-up layout runs on a window of its own, as the program's start does.
void LayOutAfresh(bool playArea) {
  // The form is renewed before any control is laid out on it. The play area follows the seat
  // controls and only on request, so a case can check the first step alone.
  ResetMainForm();
  InitSeatControls();
  if (playArea)
    InitTableControls();
}

// Gives the front-most drawing position among the 136 tile pictures. The default for except
// matches no picture, because indices start at 0.
int HighestTileZ(int except = -1) {
  int z = -1;
  for (int i = 0; i < 136; ++i)
    if (i != except)
      z = std::max(z, Main().MJ_Image[i].ZIndex());
  return z;
}

// An entry must dirty a value with something other than its start value, or its check would pass
// without the reset doing anything. Entries do not build on each other, since the test sets up a
// new table for each one.
const ResetCase kResets[] = {
    {"ResetHandState: the four hand records",
     [] {
       for (int s = 0; s < 4; ++s) {
         PlayerHandRecord &h = PlayerHand[s];
         h.HandTotal = 770 + s;
         h.IsDealer = -1;
         h.WildCount = 2;
         h.StackCountA = 1;
         h.StackCountB = 3;
         h.ConcealedCount = 5;
         h.FirstConcealed = 7;
         h.MeldCursor = 9;
         for (auto &e : h.Entry)
           e = {1, 0x21, 40};
         HandResult[s][16] = 9;
         HandScore[s] = 3.5;
       }
     },
     ResetHandState,
     [] {
       for (int s = 0; s < 4; ++s) {
         SCOPED_TRACE(s);
         const PlayerHandRecord &h = PlayerHand[s];
         EXPECT_EQ(h.HandTotal, 0);
         EXPECT_EQ(h.IsDealer, 0);
         EXPECT_EQ(h.WildCount, 0);
         EXPECT_EQ(h.StackCountA, 0);
         EXPECT_EQ(h.StackCountB, 0);
         EXPECT_EQ(h.ConcealedCount, 0);
         // These two do not start at 0, so a reset that only zeroed the record would fail: the
         // concealed tiles begin at entry 4, and the meld cursor starts at 3 for seat 0 and at 4
         // for the others.
         EXPECT_EQ(h.FirstConcealed, 4);
         EXPECT_EQ(h.MeldCursor, s == 0 ? 3 : 4);
         for (const auto &e : h.Entry) {
           EXPECT_EQ(e.State, 0);
           EXPECT_EQ(e.Image, -1);
         }
         EXPECT_EQ(HandResult[s][16], 0);
         EXPECT_EQ(HandScore[s], 0);
       }
     }},
    {"ResetHandState: the hand's wall, river and result",
     [] {
       WildTile = 0x33;
       // These two flags start opposite ways, DrawFromHead set and DiscardAllowed clear, so each
       // is dirtied with the other's start value.
       DrawFromHead = 0;
       DiscardAllowed = -1;
       BatchCount = 2;
       RevealedTiles[2][17] = 5;
       RiverImages[23] = 9;
       RiverCount = 12;
       StackOrder[3][7] = 4;
       WinnerSeat = 2;
       ScoreBatch = 3;
       InGame = -1;
     },
     ResetHandState,
     [] {
       EXPECT_EQ(WildTile, -1);
       EXPECT_EQ(DrawFromHead, -1);
       EXPECT_EQ(DiscardAllowed, 0);
       EXPECT_EQ(BatchCount, 0);
       EXPECT_EQ(RevealedTiles[2][17], 0);
       EXPECT_EQ(RiverImages[23], 0);
       EXPECT_EQ(RiverCount, 0);
       EXPECT_EQ(StackOrder[3][7], 0);
       // Seat 0 can win, so a hand without a winner is marked -1.
       EXPECT_EQ(WinnerSeat, -1);
       EXPECT_EQ(ScoreBatch, 0);
       EXPECT_EQ(InGame, 0);
     }},
    {"InitWall: the rule marks, the prop flags and the drawing order",
     [] {
       MainForm &m = Main();
       // This is a precondition and not a dirtied value: InitWall leaves the wealth caption and
       // marks alone while a rate is set, and the checks on them would then fail.
       WealthRate = 0;
       m.MJ_Image[5].SetVisible(true);
       m.lblDifen.SetCaption("8");
       // The list names its element type because pointers to different control classes in braces
       // do not deduce to one common type.
       for (platform::Control *c : std::initializer_list<platform::Control *>{
                &m.lblDifen, &m.imgsezi[0], &m.imgsezi[1], &m.imgBeishu, &m.lbfont[0], &m.lbfont[2],
                &m.lbwealth, &m.Imgwealth})
         c->SetVisible(true);
       m.lbwealth.SetCaption("5");
       PropExitDeferred = -1;
       ResultPhase = 2;
       DrawnHandPending = -1;
       PropBoxesShown = -1;
       // The drawing order is turned round before the reset, with Bank sent to the back and tiles
       // 69 and 71 brought to the front, so an InitWall that left the order alone would fail the
       // checks.
       m.Bank.SetVisible(false);
       m.Bank.ZOrder(1);
       m.MJ_Image[69].ZOrder(0);
       m.MJ_Image[71].ZOrder(0);
     },
     InitWall,
     [] {
       MainForm &m = Main();
       EXPECT_FALSE(m.MJ_Image[5].Visible());
       EXPECT_EQ(m.lblDifen.Caption(), "1");
       EXPECT_EQ(m.lbwealth.Caption(), "1");
       for (platform::Control *c : std::initializer_list<platform::Control *>{
                &m.lblDifen, &m.imgsezi[0], &m.imgsezi[1], &m.imgBeishu, &m.lbfont[0], &m.lbfont[2],
                &m.lbwealth, &m.Imgwealth})
         EXPECT_FALSE(c->Visible()) << c->Name();
       EXPECT_EQ(PropExitDeferred, 0);
       EXPECT_EQ(ResultPhase, 0);
       EXPECT_EQ(DrawnHandPending, 0);
       EXPECT_EQ(PropBoxesShown, 0);
       EXPECT_TRUE(m.Bank.Visible());
       EXPECT_GT(m.Bank.ZIndex(), HighestTileZ()) << "the bank in front of the wall";
       // The two lower tiles at the top wall's start go behind everything, 71 last.
       for (int i = 0; i < 136; ++i)
         if (i != 69 && i != 71) {
           EXPECT_LT(m.MJ_Image[69].ZIndex(), m.MJ_Image[i].ZIndex()) << i;
         }
       // With the loop above, this fixes the two rear places: 71 at the very back, then 69, then
       // the other 134 tiles.
       EXPECT_LT(m.MJ_Image[71].ZIndex(), m.MJ_Image[69].ZIndex());
     }},
    {"ClearTable: the pictures, the buttons and the claim and ready-hand records",
     [] {
       MainForm &m = Main();
       LastDiscardImage = 4;
       BlinkImage = 5;
       ShowTileFace(7, 3);
       m.MJ_Image[7].SetVisible(true);
       for (auto &h : PlayerHand)
         h.Entry[17].Tile = 0x29;
       for (int i = 0; i <= 5; ++i) {
         m.Operation[i].SetEnabled(true);
         m.Operation[i].SetVisible(true);
       }
       // The writes go to high indices such as 15, so a clearing loop that stops short of them is
       // noticed.
       KongTiles[15] = 3;
       KongKinds[15][3] = 2;
       ConcealedCopy[3][13] = 9;
       KongCount = 3;
       // TingChoosing is a real bool, while TingDeclared is an integer flag that is -1 when set,
       // which is why their checks differ in form.
       TingChoosing = true;
       TingDiscardTiles[13] = 4;
       TingDeclaration = 2;
       TingDeclared = -1;
       SeatNames[1] = "w";
       m.KS_Image.SetVisible(true);
       // The check on this caption needs WatchMode clear, because ClearTable keeps the dealer's
       // wind while watching.
       m.Zhuang.SetCaption("东");
     },
     ClearTable,
     [] {
       MainForm &m = Main();
       // Both hold tile picture indices, where 0 is a real picture, so -1 stands for none.
       EXPECT_EQ(LastDiscardImage, -1);
       EXPECT_EQ(BlinkImage, -1);
       EXPECT_FALSE(m.MJ_Image[7].Visible());
       EXPECT_TRUE(m.MJ_Image[7].GetPicture().IsEmpty());
       for (const auto &h : PlayerHand)
         EXPECT_EQ(h.Entry[17].Tile, 0);
       for (int i = 0; i <= 5; ++i) {
         EXPECT_FALSE(m.Operation[i].Enabled()) << i;
         EXPECT_FALSE(m.Operation[i].Visible()) << i;
       }
       EXPECT_EQ(KongTiles[15], 0);
       EXPECT_EQ(KongKinds[15][3], 0);
       EXPECT_EQ(ConcealedCopy[3][13], 0);
       EXPECT_EQ(KongCount, 0);
       EXPECT_FALSE(TingChoosing);
       EXPECT_EQ(TingDiscardTiles[13], 0);
       EXPECT_EQ(TingDeclaration, 0);
       EXPECT_EQ(TingDeclared, 0);
       EXPECT_EQ(SeatNames[1], "");
       EXPECT_FALSE(m.KS_Image.Visible());
       EXPECT_EQ(m.Zhuang.Caption(), "");
     }},
    {"ShowShuffle: the concealed kongs, the open hands and the peeked wall",
     [] {
       HiddenKongImages[15] = 3;
       HiddenKongTiles[15] = 4;
       HiddenKongViews[15] = 2;
       HiddenKongCount = 5;
       OpenedFlag = -1;
       OpenHandShown[3] = 1;
       KongCount = 2;
       ResultBatch = 3;
       WallPeekTiles[4] = 7;
       WallPeekImages[4] = 8;
       WallPeekCount = 2;
     },
     [] {
       // The wall is laid out before the shuffle is shown, so the check sees the state after both
       // calls and not after ShowShuffle alone.
       InitWall();
       ShowShuffle();
     },
     [] {
       EXPECT_EQ(HiddenKongImages[15], 0);
       EXPECT_EQ(HiddenKongTiles[15], 0);
       EXPECT_EQ(HiddenKongViews[15], 0);
       EXPECT_EQ(HiddenKongCount, 0);
       EXPECT_EQ(OpenedFlag, 0);
       EXPECT_EQ(OpenHandShown[3], 0);
       EXPECT_EQ(KongCount, 0);
       EXPECT_EQ(ResultBatch, 0);
       EXPECT_EQ(WallPeekTiles[4], 0);
       EXPECT_EQ(WallPeekImages[4], 0);
       EXPECT_EQ(WallPeekCount, 0);
     }},
    {"InitSeatControls: the buttons and the seat and hand flags",
     [] {
       // BetweenHands starts set, so clearing it is what dirties it; the other flags here start at
       // 0.
       BetweenHands = 0;
       for (int i = 0; i < 9; ++i)
         ButtonPressed[i] = ButtonHovered[i] = -1;
       SeatDrawPending = -1;
       HandInProgress = -1;
       PropExitDeferred = -1;
       ResultPhase = 1;
     },
     [] { LayOutAfresh(false); },
     [] {
       EXPECT_EQ(BetweenHands, -1);
       for (int i = 0; i < 9; ++i) {
         // Button 2 starts as pressed, so a reset that cleared all nine alike would fail here.
         EXPECT_EQ(ButtonPressed[i], i == 2 ? -1 : 0) << i;
         EXPECT_EQ(ButtonHovered[i], 0) << i;
       }
       EXPECT_EQ(SeatDrawPending, 0);
       EXPECT_EQ(HandInProgress, 0);
       EXPECT_EQ(PropExitDeferred, 0);
       EXPECT_EQ(ResultPhase, 0);
     }},
    {"InitTableControls: the seats' wealth rates and the session's end",
     [] {
       // The wealth rates and the end of the session belong to the second layout step, so this
       // entry lays out the play area too.
       for (auto &rate : SeatWealthRates)
         rate = 7;
       SessionOver = -1;
     },
     [] { LayOutAfresh(true); },
     [] {
       for (int i = 0; i < 4; ++i)
         EXPECT_EQ(SeatWealthRates[i], 0) << i;
       EXPECT_EQ(SessionOver, 0);
     }},
};

TEST(TableResets, EachResetPutsBackWhatItOwns) {
  for (const ResetCase &c : kResets) {
    SCOPED_TRACE(c.name);
    // A new table for each entry keeps the leftovers of one case from spoiling or hiding the
    // result of the next. The values checked here do not call for the reduced scale.
    test::SetUpTable(1.0f);
    c.dirty();
    c.reset();
    // The checks use EXPECT and not ASSERT, so a failed one still lets the table be torn down and
    // the remaining cases run.
    c.check();
    test::TearDownTable();
  }
}

} // namespace
