/*
 * Builds the hand board and leaves filling it to its callers: four columns, each with a name, an
 * avatar, an upper list and a bottom list. The constructor creates the controls and wires dragging
 * and closing; loading places the board over the main window. Closing only hides the board, so the
 * lists keep their lines.
 */
#include "windows/Score.h"

#include "platform/picture.h"
#include "table/mainform.h"
#include "windows/boardframe.h"
#include "windows/secondary.h"

namespace dorv {

using namespace platform;

namespace {

constexpr int kNameLefts[4] = {16, 176, 344, 496};
constexpr int kAvatarPlaces[4][2] = {{68, 40}, {230, 37}, {395, 37}, {552, 37}};
constexpr int kListLefts[4] = {11, 171, 335, 495};
constexpr Color kListColour = RGB(0, 0, 0);

} // namespace

Score::Score()
    : Form("Score"), ID(this, "ID"), Tou(this, "Tou"), State(this, "State"), Image1(this, "Image1") {
  SetCaption("战绩板");
  SetFormDesign(*this, "Score.png", 662, 506);
  SetScaleMode(vbPixels);

  FontSpec nameFont;
  nameFont.size = 10.5;
  nameFont.bold = true;
  FontSpec listFont;
  listFont.bold = true;
  for (int n = 0; n < 4; ++n) {
    Label &name = n == 0 ? ID[0] : ID.Load(n);
    name.SetBackStyle(0);
    name.SetAlignment(2);
    name.SetFont(nameFont);
    name.SetForeColor(kLightYellow);
    name.SetCaption("玩家" + std::to_string(n));
    name.Move(kNameLefts[n], 75, 142, 14);
    name.SetVisible(true);

    Image &avatar = n == 0 ? Tou[0] : Tou.Load(n);
    avatar.SetStretch(true);
    avatar.Move(kAvatarPlaces[n][0], kAvatarPlaces[n][1], 35, 35);
    avatar.SetVisible(true);
  }
  for (int j = 0; j < 8; ++j) {
    ListBox &list = j == 0 ? State[0] : State.Load(j);
    // Lists 0-3 are the upper ones and 4-7 the bottom ones, both in column order: j = 5 gives
    // column 1, so left 171, top 440 and width 155.
    const int n = j % 4;
    list.SetFont(listFont);
    list.SetBackColor(kBoardBrown);
    list.SetForeColor(kListColour);
    if (j < 4)
      list.Move(kListLefts[n], n == 0 ? 104 : 102, n == 1 ? 155 : 152, 327);
    else
      list.Move(kListLefts[n], 440, n == 1 ? 155 : 152, 50);
    list.SetVisible(true);
  }
  Image1.SetIndex(1);
  Image1.Move(639, 5, 18, 18);
  UseHandCursor(Image1);

  OnLoad = [this] { Form_Load(); };
  MouseDown = [this](int, int, double, double) { DragBoard(*this); };
  MouseMove = [this](int, int, double, double) { ShowClosePicture(Image1, false); };
  Image1.MouseMove = [this](int, int, double, double) { ShowClosePicture(Image1, true); };
  Image1.Click = [this] {
    Hide();
    // The mouse is over the picture when it is clicked, so without this the board would come back
    // with the hover picture.
    ResetClosePicture(Image1);
  };
}

void Score::ClearLists() {
  for (int j = 0; j < 8; ++j) {
    State[j].Clear();
    State[j].SetForeColor(kListColour);
  }
}

void Score::Form_Load() {
  CentreOverMain(*this);
  ResetClosePicture(Image1);
}

WindowSlot<Score> HandBoardWindow;

} // namespace dorv
