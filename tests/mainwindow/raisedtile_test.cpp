/*
 * Moves the mouse over tile pictures and the bare table, and checks which tiles stand raised,
 * which cursor they show and what else the table's move handler resets. Moving over a tile of the
 * hand raises it, and moving over the table lowers it once the mouse has left it. The fixture
 * deals a known hand onto pictures 40 to 52, so tests can name tiles by picture number.
 */
#include "mainwindow/raisedtile.h"

#include "table/gifresource.h"
#include "table/services.h"
#include "tests/support/claimtable.h"

#include <functional>

namespace {

using namespace dorv;

class RaisedTile : public test::ClaimTable {
protected:
  void SetUp() override {
    ClaimTable::SetUp();
    Hold({0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27, 0x27, 0x27, 0x11, 0x11, 0x15, 0x15}); // pictures 40-52
    ButtonPressed[2] = -1;
  }
  int Y() const { return PlayerHand[0].HandY; }
  static void Over(int picture) { Main().MJ_Image.MouseMove(picture, 0, 0, 1, 1); }
  static void OverTable(double x, double y) { Main().Pic1.MouseMove(0, 0, x, y); }
  std::vector<int> RaisedPictures() const {
    std::vector<int> raised;
    // Scans all 136 pictures, not just the hand, so another tile wrongly set to the raised height
    // shows up too.
    for (int i = 0; i < 136; ++i)
      if (Picture(i).Top() == Y() - 10)
        raised.push_back(i);
    return raised;
  }
};

TEST_F(RaisedTile, TheOwnTileUnderTheMouseStandsRaisedAlone) {
  Over(43);
  EXPECT_EQ(RaisedPictures(), std::vector<int>{43});
  EXPECT_EQ(Picture(43).MousePointer(), platform::vbCustom);
  Over(44);
  EXPECT_EQ(RaisedPictures(), std::vector<int>{44});
  const double left = Picture(44).Left(), width = Picture(44).Width();
  Over(44); // back over the raised one: nothing changes
  EXPECT_EQ(RaisedPictures(), std::vector<int>{44});
  EXPECT_DOUBLE_EQ(Picture(44).Left(), left);
  EXPECT_DOUBLE_EQ(Picture(44).Width(), width);
}

TEST_F(RaisedTile, NoTileMovesWhenThePlayerCannotDiscardByMouse) {
  struct Case {
    const char *what;
    std::function<void()> arrange;
    int picture;
  } cases[] = {
      {"watching", [] { WatchMode = -1; }, 43},
      {"before the start button", [] { ButtonPressed[2] = 0; }, 43},
      {"after a ready-hand declaration", [] { TingDeclared = -1; }, 43},
      {"a meld tile", [this] { Picture(60).Move(10, Y(), 45, 60); }, 60},
      {"a wall tile", [] {}, 100},
      {"a river tile above the hand row", [this] { Picture(90).Move(300, Y() - 200, 36, 50); }, 90},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // These values let a hand tile rise, so in the first three cases the one flag that arrange
    // changes is what prevents it.
    WatchMode = 0;
    ButtonPressed[2] = -1;
    TingDeclared = 0;
    c.arrange();
    // Starting from the other cursor makes the vbDefault below prove that the handler reset it.
    Picture(c.picture).SetMousePointer(platform::vbCustom);
    Over(c.picture);
    EXPECT_TRUE(RaisedPictures().empty());
    EXPECT_EQ(Picture(c.picture).MousePointer(), platform::vbDefault);
  }
}

// Whichever tile of the hand it is, the first and the last included.
TEST_F(RaisedTile, TheGapBelowARaisedTileStillCountsAsOnIt) {
  for (int picture : {45, 40, 52}) {
    SCOPED_TRACE(picture);
    Over(picture);
    const platform::Image &p = Picture(picture);
    const double middle = p.Left() + p.Width() / 2;
    // The raised tile stands 10 higher, so 5 below its lower edge is still inside the strip it
    // left. If it dropped there, it would land under the mouse and rise again at the next move.
    OverTable(middle, p.Top() + p.Height() + 5); // down into the gap
    EXPECT_EQ(RaisedPictures(), std::vector<int>{picture});
    OverTable(p.Left() - 1, p.Top() + 5); // out sideways
    EXPECT_TRUE(RaisedPictures().empty());
  }
}

TEST_F(RaisedTile, DuringTheReadyHandChoiceOnlyTheCursorTellsTheAllowedTiles) {
  TingChoosing = true;
  // Here the raised height marks the allowed tiles, so neither hovering nor moving onto the table
  // may change this set.
  Picture(47).SetTop(Y() - 10);
  Picture(49).SetTop(Y() - 10);
  for (int i = 40; i <= 52; ++i) {
    Over(i);
    EXPECT_EQ(Picture(i).MousePointer(), i == 47 || i == 49 ? platform::vbCustom : platform::vbDefault) << i;
  }
  OverTable(1, 1);
  EXPECT_EQ(RaisedPictures(), (std::vector<int>{47, 49}));
}

TEST_F(RaisedTile, MovingOverTheTableNeverRewritesTheHandCounters) {
  PlayerHand[0].FirstConcealed = 10;
  PlayerHand[0].ConcealedCount = 13; // would run to entry 22
  Picture(42).SetTop(Y() - 10);
  // Entry 10 gets picture 40 and entry 17 picture 47, which puts the raised picture 42 at entry
  // 12.
  for (int k = 10; k <= 17; ++k)
    PlayerHand[0].Entry[k].Image = 40 + k - 10;
  OverTable(1, 1);
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 13);
  EXPECT_TRUE(RaisedPictures().empty());
}

TEST_F(RaisedTile, TheTablePutsHoverPicturesBackAndHidesTheCard) {
  platform::Form card("Information");
  // The lambda refers to the local card, so this entry has to be cleared before the test returns.
  Services().Window[static_cast<int>(SecondaryWindow::Information)] = [&]() -> platform::Form & { return card; };
  card.Show();
  ButtonHovered[3] = -1;
  ButtonHovered[2] = -1;
  BankHovered = -1;
  HandNumber = 0;
  FirstGame = -1;
  OverTable(500, 100);
  EXPECT_FALSE(card.Visible());
  EXPECT_EQ(ButtonHovered[3], 0);
  EXPECT_EQ(ButtonHovered[2], 0);
  EXPECT_EQ(BankHovered, 0);
  EXPECT_EQ(Main().AnNiu[3].GetPicture().ResourceId(), std::stoi(ButtonGifIds[8]));
  EXPECT_EQ(Main().AnNiu[2].GetPicture().ResourceId(), std::stoi(ButtonGifIds[4]));
  EXPECT_EQ(Main().Bank.GetPicture().ResourceId(), 450);
  Services().Window[static_cast<int>(SecondaryWindow::Information)] = nullptr;
}

} // namespace
