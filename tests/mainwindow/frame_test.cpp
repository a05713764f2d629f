#include "table/mainform.h"
#include "table/services.h"
#include "windows/secondary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dorv;
using namespace dorv::platform;

Picture Solid(QColor c, const char* name) {
  QPixmap p(16, 16);
  p.fill(c);
  return Picture(p, name);
}

class Frame : public ::testing::Test {
protected:
  void SetUp() override {
    ResetMainForm();
    MainForm& m = Main();
    const char* names[2][3] = {{"cn", "ch", "cd"}, {"mn", "mh", "md"}};
    ControlArray<Image>* arrays[2] = {&m.ImgClose, &m.ImgMin};
    for (int b = 0; b < 2; ++b)
      for (int i = 1; i <= 3; ++i)
        (*arrays[b])[i].SetPicture(Solid(QColor(40 * i, 20 * b, 0), names[b][i - 1]));
    m.Move(0, 0, 15600, 11940);
    m.DrawSkinFrame();
  }
  void TearDown() override { ResetMainForm(); }
  static std::string Shown(Image& img) { return img.GetPicture().Source(); }
};

TEST_F(Frame, TitleBarPlacesOnTheEnlargedWindow) {
  MainForm& m = Main();
  EXPECT_DOUBLE_EQ(m.ImgClose[0].Left(), 15600 - 240 - 70);
  EXPECT_DOUBLE_EQ(m.ImgMin[0].Left(), 15290 - 240 - 30);
  EXPECT_DOUBLE_EQ(m.ImgClose[0].Top(), 25);
  EXPECT_DOUBLE_EQ(m.LbMove.Left(), 290);
  EXPECT_DOUBLE_EQ(m.LbMove.Width(), 15020 - 290);
  EXPECT_DOUBLE_EQ(m.LbMove.Height(), 240 + 50);
  EXPECT_DOUBLE_EQ(m.LbMove.Top(), 0);
  // The program's icon at the title bar's left, 16 pixels square.
  EXPECT_DOUBLE_EQ(m.ImgIcon.Left(), 50);
  EXPECT_DOUBLE_EQ(m.ImgIcon.Top(), 50);
  EXPECT_DOUBLE_EQ(m.ImgIcon.Width(), 240);
  EXPECT_DOUBLE_EQ(m.ImgIcon.Height(), 240);
  // The two buttons lie over the drag bar, so a press on them is theirs.
  EXPECT_GT(m.ImgMin[0].ZIndex(), m.LbMove.ZIndex());
  EXPECT_GT(m.ImgClose[0].ZIndex(), m.LbMove.ZIndex());
  EXPECT_DOUBLE_EQ(m.lcaption.Left(), 300);
  EXPECT_EQ(m.lcaption.ForeColor(), RGB(255, 255, 255));
  EXPECT_EQ(Shown(m.ImgClose[0]), "cn");
  EXPECT_EQ(Shown(m.ImgMin[0]), "mn");
  // The frame is kept as the window's own background, at the window's size.
  EXPECT_EQ(m.FormPicture().Width(), 1040);
  EXPECT_EQ(m.FormPicture().Height(), 796);
}

TEST_F(Frame, HoverPicturesChangeOncePerHover) {
  MainForm& m = Main();
  auto move = [](ControlArray<Image>& a) { a.MouseMove(0, 0, 0, 1, 1); };
  move(m.ImgClose);
  EXPECT_EQ(Shown(m.ImgClose[0]), "ch");
  EXPECT_EQ(m.FrameButtonsNormal, 0);
  // Passing to the other button without touching the frame: it keeps its normal picture.
  move(m.ImgMin);
  EXPECT_EQ(Shown(m.ImgMin[0]), "mn");
  // Pressing and releasing show the pressed and then the hover picture.
  m.ImgMin.MouseDown(0, 1, 0, 1, 1);
  EXPECT_EQ(Shown(m.ImgMin[0]), "md");
  m.ImgMin.MouseUp(0, 1, 0, 1, 1);
  EXPECT_EQ(Shown(m.ImgMin[0]), "mh");
  // Moving onto the table restores nothing; only the frame itself or the drag bar does.
  EXPECT_EQ(Shown(m.ImgClose[0]), "ch");
  m.LbMove.MouseMove(0, 0, 5, 5);
  EXPECT_EQ(Shown(m.ImgClose[0]), "cn");
  EXPECT_EQ(Shown(m.ImgMin[0]), "mn");
  EXPECT_EQ(m.FrameButtonsNormal, -1);
  EXPECT_EQ(m.LbMove.MousePointer(), vbArrow);
  move(m.ImgMin);
  m.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(Shown(m.ImgMin[0]), "mn");
}

TEST_F(Frame, DragBarTakesTheMoveArrowOnlyForTheLeftButton) {
  MainForm& m = Main();
  m.LbMove.MouseDown(2, 0, 5, 5);
  EXPECT_EQ(m.LbMove.MousePointer(), vbDefault);
  m.LbMove.MouseDown(1, 0, 5, 5);
  EXPECT_EQ(m.LbMove.MousePointer(), vbSizeAll);
  m.LbMove.MouseMove(0, 0, 5, 5);
  EXPECT_EQ(m.LbMove.MousePointer(), vbArrow);
}

// The drag itself: the chat windows under the table are put away as it starts, and the rules page
// and the exit dialog, when shown, are centred on the window once it ends.
TEST_F(Frame, DraggingTheTitleBarKeepsTheRulesAndTheExitDialogOnTheWindow) {
  MainForm &m = Main();
  ResetServices();
  InstallSecondaryWindows();
  using W = SecondaryWindow;
  auto form = [](W w) { return SecondaryForm(w); };
  // A window stands on whole pixels of the screen, halves to even.
  auto onScreen = [](double twips) { return std::nearbyint(twips / kTwipsPerPixel) * kTwipsPerPixel; };
  struct Case {
    const char *name;
    int button;
    bool rulesShown, exitShown;
  } cases[] = {
      {"both shown", 1, true, true},
      {"only the exit dialog", 1, false, true},
      {"only the rules", 1, true, false},
      {"the right button", 2, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    m.Move(3000, 1500, 15600, 11940);
    for (W w : {W::Talk, W::huifu, W::rule, W::frmExit}) {
      form(w)->Move(45, 30);
      form(w)->Hide();
    }
    form(W::Talk)->Show();
    form(W::huifu)->Show();
    if (c.rulesShown)
      form(W::rule)->Show();
    if (c.exitShown)
      form(W::frmExit)->Show();
    m.LbMove.MouseDown(c.button, 0, 5, 5);
    const bool dragged = c.button == 1;
    EXPECT_EQ(form(W::Talk)->Visible(), !dragged);
    EXPECT_EQ(form(W::huifu)->Visible(), !dragged);
    Form &rules = *form(W::rule);
    Form &exit = *form(W::frmExit);
    if (dragged && c.rulesShown) {
      EXPECT_DOUBLE_EQ(rules.Left(), onScreen(3000 + (15600 - rules.Width()) / 2));
      EXPECT_DOUBLE_EQ(rules.Top(), onScreen(1500 + (11940 - rules.Height()) / 2 + 15)) << "one pixel low";
    } else {
      EXPECT_DOUBLE_EQ(rules.Left(), 45);
      EXPECT_DOUBLE_EQ(rules.Top(), 30);
    }
    if (dragged && c.exitShown) {
      EXPECT_DOUBLE_EQ(exit.Left(), onScreen(3000 + (15600 - exit.Width()) / 2));
      EXPECT_DOUBLE_EQ(exit.Top(), onScreen(1500 + (11940 - exit.Height()) / 2));
    } else {
      EXPECT_DOUBLE_EQ(exit.Left(), 45);
      EXPECT_DOUBLE_EQ(exit.Top(), 30);
    }
  }
  ResetSecondaryWindows();
  ResetServices();
}

TEST_F(Frame, ButtonsActAsTheExitAndMinimiseCommands) {
  MainForm& m = Main();
  std::vector<int> pressed;
  m.AnNiu.Click = [&](int i) { pressed.push_back(i); };
  m.ImgClose.Click(0);
  m.ImgMin.Click(0);
  EXPECT_EQ(pressed, (std::vector<int>{8, 4}));
}

} // namespace
