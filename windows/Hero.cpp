/*
 * Collects finished hands as lines in five parallel lists and opens the one the user picks.
 * AddHand appends one line to each list and records its hand number in lineHands_, whose index is
 * the line index. A click in one list goes through SelectLine to all five; a double click goes
 * through ShowHandOfLine, which turns the line into a hand number and fills the hand board from
 * its record. The lists and lineHands_ must therefore grow and be cleared together.
 */
#include "windows/Hero.h"

#include "platform/picture.h"
#include "table/mainform.h"
#include "table/text.h"
#include "windows/Score.h"
#include "windows/boardframe.h"
#include "windows/handrecord.h"
#include "windows/secondary.h"

namespace dorv {

using namespace platform;

namespace {

constexpr int kGradeLefts[4] = {141, 269, 399, 533};
constexpr int kGradeWidths[4] = {120, 121, 125, 119};
constexpr int kAvatarLefts[4] = {183, 313, 440, 576};
constexpr int kNameLefts[4] = {146, 276, 405, 540};
constexpr int kTotalLefts[4] = {144, 272, 405, 536};

FontSpec BoardFont(double size = 10.5) {
  FontSpec font;
  font.size = size;
  font.bold = true;
  return font;
}

// Top, height and font are the same for all five lists, so that line k lies at the same height in
// each.
void DesignList(ListBox &list, double left, double width) {
  list.SetFont(BoardFont());
  list.SetBackColor(kBoardBrown);
  list.SetForeColor(RGB(0, 0, 0));
  list.Move(left, 95, width, 315);
  list.SetVisible(true);
}

} // namespace

Hero::Hero()
    : Form("Hero"), Num(this, "Num"), Grade(this, "Grade"), Tou(this, "Tou"), ID(this, "ID"),
      sumScore(this, "sumScore"), Label1(this, "Label1"), Image1(this, "Image1") {
  SetCaption("英雄榜");
  SetFormDesign(*this, "Hero.png", 666, 482);
  SetScaleMode(vbPixels);

  DesignList(Num, 13, 120);
  for (int i = 0; i < 4; ++i) {
    DesignList(i == 0 ? Grade[0] : Grade.Load(i), kGradeLefts[i], kGradeWidths[i]);

    Image &avatar = i == 0 ? Tou[0] : Tou.Load(i);
    avatar.SetStretch(true);
    avatar.Move(kAvatarLefts[i], 38, 35, 35);
    avatar.SetVisible(true);

    Label &name = i == 0 ? ID[0] : ID.Load(i);
    name.SetBackStyle(0);
    name.SetAlignment(2);
    name.SetFont(BoardFont());
    name.SetForeColor(kLightYellow);
    name.SetCaption("玩家" + std::to_string(i));
    name.Move(kNameLefts[i], 72, 110, 14);
    name.SetVisible(true);

    Label &total = i == 0 ? sumScore[0] : sumScore.Load(i);
    total.SetBackStyle(0);
    total.SetAlignment(2);
    total.SetFont(BoardFont(12));
    total.Move(kTotalLefts[i], 435, 114, 40);
    total.SetVisible(true);
  }
  Label1.SetBackStyle(0);
  Label1.SetFont(BoardFont());
  Label1.SetForeColor(kLightYellow);
  Label1.SetCaption("点击查看明细");
  Label1.Move(24, 16, 90, 14);
  Image1.SetIndex(1);
  Image1.Move(644, 4, 18, 18);
  UseHandCursor(Image1);

  OnLoad = [this] { Form_Load(); };
  // Takes any arguments, because the control arrays pass an element index before the four mouse
  // values that the form passes.
  auto drag = [this](auto &&...) { DragBoard(*this); };
  MouseDown = drag;
  Label1.MouseDown = drag;
  ID.MouseDown = drag;
  Tou.MouseDown = drag;
  // The background's mouse move puts the normal picture back once the mouse has left the close
  // picture.
  MouseMove = [this](int, int, double, double) { ShowClosePicture(Image1, false); };
  Image1.MouseMove = [this](int, int, double, double) { ShowClosePicture(Image1, true); };
  Image1.Click = [this] {
    Hide();
    ResetClosePicture(Image1);
  };

  Num.DblClick = [this] { ShowHandOfLine(Num.ListIndex()); };
  Grade.DblClick = [this](int k) { ShowHandOfLine(Grade[k].ListIndex()); };
  // A list takes the press after its MouseDown event has run, so the line it selects is marked
  // across the board again once its selection has changed.
  Num.MouseDown = [this](int, int, double, double) { SelectLine(Num.ListIndex()); };
  Num.Click = [this] { SelectLine(Num.ListIndex()); };
  Grade.MouseDown = [this](int k, int, int, double, double) { SelectLine(Grade[k].ListIndex()); };
  Grade.Click = [this](int k) { SelectLine(Grade[k].ListIndex()); };
}

void Hero::Form_Load() {
  SetWindowState(0);
  for (int i = 0; i < 4; ++i) {
    // An empty list is passed over, as its last line would be -1.
    if (Grade[i].ListCount() > 0)
      Grade[i].SetTopIndex(Grade[i].ListCount() - 1);
    sumScore[i].SetForeColor(RGB(175, 12, 24));
  }
  CentreOverTable(*this);
  ResetClosePicture(Image1);
}

void Hero::AddHand(int handNumber, const std::array<std::string, 4> &grades) {
  Num.AddItem(PadRight(std::to_string(handNumber), 12));
  for (int i = 0; i < 4; ++i)
    Grade[i].AddItem(grades[i]);
  // Num already has the new line here, so every earlier line needs an entry before this hand's is
  // added. With three lines added another way and lineHands_ empty, ListCount is 4, the loop adds
  // 1, 2 and 3, and hand 7 lands at index 3, its own line.
  while (lineHands_.size() + 1 < static_cast<size_t>(Num.ListCount()))
    lineHands_.push_back(static_cast<int>(lineHands_.size()) + 1);
  lineHands_.push_back(handNumber);
}

int Hero::HandOfLine(int line) const {
  if (line >= 0 && static_cast<size_t>(line) < lineHands_.size())
    return lineHands_[static_cast<size_t>(line)];
  return line + 1;
}

void Hero::ClearBoard() {
  for (int i = 0; i < 4; ++i) {
    Tou[i].SetPicture(Picture());
    ID[i].SetCaption("");
    Grade[i].Clear();
    sumScore[i].SetCaption("");
  }
  Num.Clear();
  lineHands_.clear();
}

void Hero::SelectLine(int line) {
  // Selecting a line that a list does not have would raise the list's error.
  auto select = [line](ListBox &list) {
    // A line of -1 (nothing selected) passes the first test and is handed on to the lists that
    // still have a selection.
    if (line < list.ListCount() && list.ListIndex() != line)
      list.SetListIndex(line);
  };
  select(Num);
  for (int i = 0; i < 4; ++i)
    select(Grade[i]);
}

void Hero::ShowHandOfLine(int line) {
  // With nothing selected the record is skipped, and the hand board comes up with what it last
  // held.
  if (line >= 0)
    FillScoreFromRecord(HandOfLine(line));
  Score &board = ScoreWindow();
  // Comes after ScoreWindow(), since the hand board's own loading places it over the main window.
  CentreOverTable(board);
  board.Show();
  board.ZOrder(0);
}

WindowSlot<Hero> AllHandsBoardWindow;

} // namespace dorv
