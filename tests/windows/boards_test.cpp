/*
 * Exercises the two result boards: Hero, which lists the hands played with one line each, and
 * Score, which shows a single hand in detail. A hand is saved to a record under its number,
 * AddHand ties that number to a line, and a double click on the line loads the record back into
 * Score. Other tests cover the shared selection, the close picture, the placement, the player
 * profiles and the clearing when the table is left. Both windows are reached through global
 * accessors, so a test changes the same objects that the tested code uses.
 */
#include "link/leave.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "tests/support/resultfixture.h"
#include "windows/boardframe.h"
#include "windows/secondary.h"

#include <gtest/gtest.h>

namespace {

using namespace dorv;
using Lines = std::vector<std::string>;

class Boards : public test::ResultTable {
protected:
  // A saved hand whose first name tells it apart.
  static void SaveHand(int hand, const std::string &name) {
    SeatProfile[0].Nickname = name;
    // The record is taken from the live board, so lines of the previous hand must go first or they
    // would be saved with this one.
    ScoreWindow().State[0].Clear();
    ScoreWindow().State[0].AddItem(name + " line");
    SaveHandRecord(hand);
  }
  static void DoubleClick(platform::ListBox &list, int line) {
    // DblClick carries no line number, so the line has to be selected before the event is raised.
    list.SetListIndex(line);
    list.DblClick();
  }
};

TEST_F(Boards, ALineOpensItsOwnHand) {
  Hero &hero = HeroWindow();
  // A hand joined in progress keeps number 0; the next hands count from 1.
  for (int hand = 0; hand < 3; ++hand) {
    SaveHand(hand, "hand" + std::to_string(hand));
    hero.AddHand(hand, {"a", "b", "c", "d"});
  }
  for (int line = 0; line < 3; ++line) {
    EXPECT_EQ(hero.HandOfLine(line), line);
    // Hidden again on each pass, so that the visibility check below proves this double click
    // opened the board.
    ScoreWindow().Hide();
    DoubleClick(line == 1 ? hero.Num : hero.Grade[line], line);
    // The live nickname is "hand2" by now, so "hand0" and "hand1" can come only from the saved
    // records.
    EXPECT_EQ(ScoreWindow().ID[0].Caption(), "hand" + std::to_string(line));
    EXPECT_EQ(BoardLines(0), Lines{"hand" + std::to_string(line) + " line"});
    EXPECT_TRUE(ScoreWindow().Visible());
  }
  EXPECT_EQ(hero.Num.List(0), "0           ");
}

TEST_F(Boards, LinesWithoutAHandNumberAreHandLinePlusOne) {
  Hero &hero = HeroWindow();
  hero.Num.AddItem("1");
  hero.Num.AddItem("2");
  hero.AddHand(7, {"a", "b", "c", "d"});
  EXPECT_EQ(hero.HandOfLine(0), 1);
  EXPECT_EQ(hero.HandOfLine(1), 2);
  EXPECT_EQ(hero.HandOfLine(2), 7);
  EXPECT_EQ(hero.HandOfLine(5), 6);
}

TEST_F(Boards, PressingALineMarksItInEveryList) {
  Hero &hero = HeroWindow();
  for (int hand = 1; hand <= 6; ++hand)
    hero.AddHand(hand, {"a", "b", "c", "d"});
  hero.Grade[2].SetListIndex(4);
  // The first argument is the index of the list within the Grade array.
  hero.Grade.MouseDown(2, 1, 0, 10, 10);
  EXPECT_EQ(hero.Num.ListIndex(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(hero.Grade[i].ListIndex(), 4) << i;
  hero.Num.SetListIndex(1);
  EXPECT_EQ(hero.Grade[3].ListIndex(), 1);
}

// The Tag tells which picture is up, "0" for normal and "1" for hover. The load counter shows that
// a second move on the same side loads nothing, so moving the mouse does not reload the GIF each
// time.
TEST_F(Boards, ClosePictureSwapsOncePerCrossing) {
  for (platform::Form *form :
       {static_cast<platform::Form *>(&HeroWindow()), static_cast<platform::Form *>(&ScoreWindow())}) {
    platform::Image &close = form == &HeroWindow() ? HeroWindow().Image1 : ScoreWindow().Image1;
    form->Show();
    EXPECT_EQ(close.Tag(), "0");
    const long before = GifLoadCount();
    close.MouseMove(0, 0, 1, 1);
    close.MouseMove(0, 0, 2, 2);
    EXPECT_EQ(close.Tag(), "1");
    EXPECT_EQ(GifLoadCount(), before + 1);
    form->MouseMove(0, 0, 100, 100);
    form->MouseMove(0, 0, 101, 100);
    EXPECT_EQ(close.Tag(), "0");
    EXPECT_EQ(GifLoadCount(), before + 2);
    if (test::HaveGifResources()) {
      EXPECT_EQ(close.GetPicture().ResourceId(), 935);
    }
    // Hovered again before the click, to show that closing also puts the Tag back for the next
    // opening.
    close.MouseMove(0, 0, 1, 1);
    close.Click();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(close.Tag(), "0");
  }
}

TEST_F(Boards, BothStandOverTheTable) {
  MainForm &m = Main();
  // Two different offsets, neither of them zero, would expose a left and top mix-up or a forgotten
  // window position.
  m.Move(1500, 3000);
  Hero &hero = HeroWindow();
  CentreOverTable(hero);
  // Sizes are in twips at 15 a pixel, so a width of 666 pixels is 9990.
  EXPECT_DOUBLE_EQ(hero.Left(), 1500 + m.Pic1.Left() + (m.Pic1.Width() - 666 * 15) / 2);
  EXPECT_DOUBLE_EQ(hero.Top(), 3000 + m.Pic1.Top() + (m.Pic1.Height() - 482 * 15) / 2);
  EXPECT_EQ(hero.sumScore[2].ForeColor(), platform::RGB(175, 12, 24));
  EXPECT_EQ(ScoreWindow().Width(), 662 * 15);
  EXPECT_EQ(ScoreWindow().Height(), 506 * 15);
}

TEST_F(Boards, TheProfilesFillBothBoards) {
  Services().ShowBoardSeat(2, "西家", 13);
  EXPECT_EQ(ScoreWindow().Tou[2].Tag(), "13");
  EXPECT_EQ(HeroWindow().ID[2].Caption(), "西家");
  EXPECT_EQ(ScoreWindow().ID[2].Caption(), "西家");
  if (test::HaveGifResources()) {
    EXPECT_EQ(HeroWindow().Tou[2].GetPicture().ResourceId(), std::stoi(AvatarGifIds[13]));
    EXPECT_EQ(ScoreWindow().Tou[2].GetPicture().ResourceId(), std::stoi(AvatarGifIds[13]));
  }
}

TEST_F(Boards, LeavingTheTableEmptiesBoth) {
  WinOnDiscard(200, 1);
  HeroWindow().Show();
  Services().ShowBoardSeat(1, "南家", 3);
  ResetTableAfterLeave();
  Hero &hero = HeroWindow();
  Score &board = ScoreWindow();
  EXPECT_FALSE(hero.Visible());
  EXPECT_FALSE(board.Visible());
  EXPECT_EQ(hero.Num.ListCount(), 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(hero.Grade[i].ListCount(), 0);
    EXPECT_EQ(hero.ID[i].Caption(), "");
    EXPECT_EQ(hero.sumScore[i].Caption(), "");
    EXPECT_TRUE(hero.Tou[i].GetPicture().IsEmpty());
    EXPECT_TRUE(board.Tou[i].GetPicture().IsEmpty());
    EXPECT_EQ(board.ID[i].Caption(), "");
    EXPECT_TRUE(BoardLines(i).empty());
    // The board has eight lists, and each seat owns two of them, i and i + 4.
    EXPECT_TRUE(BoardLines(i + 4).empty());
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(HandRecordPath())));
  // The next table's first line is its own first hand.
  hero.AddHand(5, {"a", "b", "c", "d"});
  EXPECT_EQ(hero.HandOfLine(0), 5);
}

} // namespace
