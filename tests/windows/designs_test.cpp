// The secondary windows as their designs lay them out: each control's place and size (pixels in
// the two boards, twips elsewhere), the fonts the boards and the card use, and the custom cursor
// on everything that can be clicked.

#include "windows/Hero.h"
#include "windows/Information.h"
#include "windows/Score.h"
#include "windows/VosSet.h"
#include "windows/frmExit.h"
#include "windows/frmOtherExit.h"
#include "windows/frmTing.h"
#include "windows/huifu.h"
#include "windows/rule.h"

#include "tests/windows/windowsfixture.h"

namespace dorv {
namespace {

using platform::Control;

struct Place {
  const char *name;
  const Control &control;
  double left, top, width, height; // in the window's units; a negative size is not checked
  bool clickable = false;
};

void ExpectPlaces(std::initializer_list<Place> places) {
  for (const Place &p : places) {
    SCOPED_TRACE(p.name);
    EXPECT_DOUBLE_EQ(p.control.Left(), p.left);
    EXPECT_DOUBLE_EQ(p.control.Top(), p.top);
    if (p.width >= 0) {
      EXPECT_DOUBLE_EQ(p.control.Width(), p.width);
    }
    if (p.height >= 0) {
      EXPECT_DOUBLE_EQ(p.control.Height(), p.height);
    }
    EXPECT_EQ(p.control.MousePointer() == platform::vbCustom, p.clickable);
  }
}

constexpr double T = 15; // twips a pixel

using Designs = test::WindowsTest;

TEST_F(Designs, TheAllHandsBoard) {
  Hero &w = AllHandsBoardWindow.Get();
  ExpectPlaces({
      {"Tou0", w.Tou[0], 183, 38, 35, 35},
      {"Tou1", w.Tou[1], 313, 38, 35, 35},
      {"Tou2", w.Tou[2], 440, 38, 35, 35},
      {"Tou3", w.Tou[3], 576, 38, 35, 35},
      {"Label1", w.Label1, 24, 16, 90, 14},
      {"Image1", w.Image1, 644, 4, 18, 18, true},
      {"Grade1", w.Grade[1], 269, 95, 121, 315},
      {"ID2", w.ID[2], 405, 72, 110, 14},
  });
  EXPECT_EQ(w.Label1.Font().size, 10.5);
  EXPECT_TRUE(w.Label1.Font().bold);
  EXPECT_EQ(w.Grade[3].Font().size, 10.5);
  EXPECT_EQ(w.sumScore[0].Font().size, 12);
}

TEST_F(Designs, TheHandBoard) {
  Score &w = HandBoardWindow.Get();
  ExpectPlaces({
      {"Tou0", w.Tou[0], 68, 40, 35, 35},
      {"Tou1", w.Tou[1], 230, 37, 35, 35},
      {"Tou2", w.Tou[2], 395, 37, 35, 35},
      {"Tou3", w.Tou[3], 552, 37, 35, 35},
      {"State0", w.State[0], 11, 104, 152, 327},
      {"State1", w.State[1], 171, 102, 155, 327},
      {"State2", w.State[2], 335, 102, 152, 327},
      {"State7", w.State[7], 495, 440, 152, 50},
      {"Image1", w.Image1, 639, 5, 18, 18, true},
  });
  for (int j = 0; j < 8; ++j)
    EXPECT_TRUE(w.State[j].Font().bold) << j;
}

TEST_F(Designs, ThePlayerCard) {
  Information &w = PlayerCardWindow.Get();
  const int tops[9] = {32, 65, 98, 131, 164, 196, 231, 264, 296};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(w.Inf[i].Left(), 128 * T);
    EXPECT_DOUBLE_EQ(w.Inf[i].Top(), tops[i] * T);
    EXPECT_EQ(w.Inf[i].Font().size, 12);
    EXPECT_EQ(w.Inf[i].BackStyle(), 0) << "the card's picture shows through";
  }
}

TEST_F(Designs, TheDialogs) {
  frmExit &exit = ExitDialogWindow.Get();
  frmOtherExit &other = ContinueOrLeaveWindow.Get();
  frmTing &ting = TingChoiceWindow.Get();
  rule &rules = RulesWindow.Get();
  ExpectPlaces({
      {"frmExit.Image2", exit.Image2, 56 * T, 64 * T, -1, -1},
      {"frmExit.Image3", exit.Image3, 16 * T, 16 * T, -1, -1},
      {"frmExit.pbCloseMe", exit.pbCloseMe, 48 * T, 112 * T, 70 * T, 37 * T, true},
      {"frmExit.pbCancel", exit.pbCancel, 192 * T, 112 * T, 70 * T, 37 * T, true},
      {"frmOtherExit.Label1", other.Label1, 32 * T, 40 * T, 257 * T, 44 * T},
      {"frmOtherExit.imgOK", other.imgOK, 66 * T, 120 * T, 70 * T, 30 * T, true}, // 30 high once loaded
      {"frmOtherExit.imgCancel", other.imgCancel, 184 * T, 120 * T, 70 * T, 30 * T, true},
      {"frmTing.imgTing0", ting.imgTing[0], 78 * T, 112 * T, 61 * T, 31 * T, true},
      {"frmTing.imgTing1", ting.imgTing[1], 184 * T, 112 * T, 61 * T, 31 * T, true},
      {"rule.close", rules.close, 312 * T, 8 * T, 21 * T, 21 * T, true},
  });
  EXPECT_FALSE(other.imgOK.GetPicture().IsEmpty());
}

// The quick-phrase lists: the place, the brown and the font of the design.
TEST_F(Designs, TheQuickPhraseLists) {
  huifu &w = QuickPhraseWindow.Get();
  for (const platform::ListBox *list : {&w.List1, &w.List2}) {
    SCOPED_TRACE(list->Name());
    EXPECT_DOUBLE_EQ(list->Left(), 13 * T);
    EXPECT_DOUBLE_EQ(list->Top(), 22 * T);
    EXPECT_DOUBLE_EQ(list->Width(), 290 * T);
    EXPECT_DOUBLE_EQ(list->Height(), 130 * T);
    EXPECT_EQ(list->BackColor(), platform::RGB(158, 121, 81));
    EXPECT_EQ(list->Font().size, 12);
  }
}

// The sound settings and the continue-or-leave dialog are drawn see-through on the systems of the
// design's time, which our desktop reports itself as.
TEST_F(Designs, TwoWindowsAreLayered) {
  EXPECT_NEAR(SoundSettingsWindow.Get().Window()->windowOpacity(), 200 / 255.0, 0.01);
  EXPECT_NEAR(ContinueOrLeaveWindow.Get().Window()->windowOpacity(), 200 / 255.0, 0.01);
  EXPECT_NEAR(RulesWindow.Get().Window()->windowOpacity(), 1, 0.01);
}

} // namespace
} // namespace dorv
