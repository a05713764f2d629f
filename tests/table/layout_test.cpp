/*
 * Checks the finished table layout at full size and at the reduced scale of 0.78125. SetUp lays
 * the window out anew for each test, and the tests then only read places, sizes, fonts, pictures
 * and stacking order from Main(). Plain expectations are design values multiplied by s(), while
 * controls with a fixed correction on the reduced table have checks of their own. Some expected
 * values start from another control's place, so one misplaced control can fail several checks.
 */
#include "table/gifresource.h"
#include "table/layout.h"
#include "table/mainform.h"
#include "table/state.h"

#include <gtest/gtest.h>

namespace {

using namespace dorv;
using platform::Control;

class Layout : public ::testing::TestWithParam<float> {
protected:
  void SetUp() override {
    ResetMainForm();
    ResetTableState();
    // The scale is set before the Init calls, which place the controls by it.
    ScaleX = ScaleY = GetParam();
    InitGifTables();
    InitSeatControls();
    InitTableControls();
  }
  void TearDown() override { ResetMainForm(); }
  double s() const { return GetParam(); }
  bool reduced() const { return GetParam() < 1; }
};

// The place is always scaled, the size only with scaledSize: OK0, for one, keeps 45 by 61 on both
// tables.
struct Place {
  const char* name;
  Control* control;
  double left, top, width, height; // design values; a negative size is not checked
  bool scaledSize = true;
};

void ExpectPlace(const Place& p, double s) {
  SCOPED_TRACE(p.name);
  EXPECT_DOUBLE_EQ(p.control->Left(), p.left * s);
  EXPECT_DOUBLE_EQ(p.control->Top(), p.top * s);
  // At 0.78125, Tou0 is expected at left 7.03125 with width 67.96875, while OK0 keeps its width of
  // 45.
  double f = p.scaledSize ? s : 1.0;
  if (p.width >= 0) {
    EXPECT_DOUBLE_EQ(p.control->Width(), p.width * f);
  }
  if (p.height >= 0) {
    EXPECT_DOUBLE_EQ(p.control->Height(), p.height * f);
  }
}

TEST_P(Layout, SeatsAndButtons) {
  MainForm& m = Main();
  // Dividing by s() in the Speak0 row cancels the multiplication in ExpectPlace, so the expected
  // place is 680, 136 at both scales.
  Place places[] = {
      {"Tou0", &m.Tou[0], 9, 665, 87, 88},          {"Tou1", &m.Tou[1], 7, 15, 70, 62},
      {"Tou2", &m.Tou[2], 350, 15, 70, 62},         {"Tou3", &m.Tou[3], 693, 15, 70, 62},
      {"AnNiu0", &m.AnNiu[0], 573, 730, 50, 30},    {"AnNiu4", &m.AnNiu[4], 858, 699, 60, 30},
      {"AnNiu5", &m.AnNiu[5], 648, 731, 60, 30},    {"AnNiu8", &m.AnNiu[8], 858, 731, 60, 30},
      {"OK0", &m.OK[0], 460, 630, 45, 61, false},   {"OK3", &m.OK[3], 900, 280, 45, 61, false},
      {"OK1", &m.OK[1], 60, 280, 45, 61, false},    {"OK2", &m.OK[2], 460, 88, 45, 61, false},
      {"Speak0", &m.Speak[0], 680 / s(), 136 / s(), 41, 41, false}, // keeps its design place
      {"Speak1", &m.Speak[1], 136, 360, 41, 41, false},
      {"Speak2", &m.Speak[2], 400, 129.6, 41, 41, false},
      {"Speak3", &m.Speak[3], 760, 360, 41, 41, false},
      {"Kesh", &m.Kesh, 932, 92, 74, 130, false},
      {"Nid0", &m.Nid[0], 181, 700, 161, 25, false}, {"Cash0", &m.Cash[0], 181, 724, -1, -1},
      {"Level0", &m.Level[0], 181, 744, -1, -1},     {"Nid2", &m.Nid[2], 509, 15, -1, -1},
      {"Cash3", &m.Cash[3], 852, 40, -1, -1},        {"Level1", &m.Level[1], 165, 64, -1, -1},
      {"Location", &m.Location, 760, 668, -1, -1},   {"imgword1", &m.imgword1, 640, 659, 57, 13},
      {"imgword2", &m.imgword2, 640, 675, 57, 13},   {"imgLocation", &m.imgLocation, 632, 654, 394, 39},
  };
  for (const auto& p : places)
    ExpectPlace(p, s());

  // The wild tile sits at unscaled offsets in the panel.
  EXPECT_DOUBLE_EQ(m.KS_Image.Left(), 932 * s() + 20);
  // Only the panel's corner scales: on the reduced table the top is 71.875 + 59 = 130.875.
  EXPECT_DOUBLE_EQ(m.KS_Image.Top(), 92 * s() + 59);
  EXPECT_DOUBLE_EQ(m.KS_Image.Width(), 36);
  EXPECT_FALSE(m.KS_Image.Visible());

  // The bank button shrinks only on the reduced table.
  EXPECT_DOUBLE_EQ(m.Bank.Width(), reduced() ? 54 * s() : 54);
  EXPECT_DOUBLE_EQ(m.Bank.Height(), reduced() ? 29 * s() : 29);
  EXPECT_DOUBLE_EQ(m.Bank.Left(), 699 * s());
  EXPECT_DOUBLE_EQ(m.Bank.Top(), 658 * s());
  EXPECT_TRUE(m.Bank.Visible());
  // The wild tile's face lies on its panel, and the bank button over the seats' pictures.
  EXPECT_GT(m.KS_Image.ZIndex(), m.Kesh.ZIndex());
  for (int i = 0; i < 4; ++i)
    EXPECT_GT(m.Bank.ZIndex(), m.Tou[i].ZIndex()) << i;

  // Button 2 alone starts out pressed; the flags use -1 for true.
  for (int i = 0; i <= 8; ++i) {
    EXPECT_EQ(ButtonPressed[i], i == 2 ? -1 : 0);
    EXPECT_EQ(ButtonHovered[i], 0);
  }
  // Buttons 5 to 8 lie one row of 32 design units below 1 to 4: button 4 at 699, button 8 at 731.
  for (int k = 5; k <= 8; ++k) {
    EXPECT_DOUBLE_EQ(m.AnNiu[k].Left(), m.AnNiu[k - 4].Left());
    EXPECT_DOUBLE_EQ(m.AnNiu[k].Top(), m.AnNiu[k - 4].Top() + 32 * s());
  }
  // Faces: pairs 0-2 for buttons 0-2, pairs 4-9 for buttons 3-8.
  const int faces[9] = {101, 103, 105, 109, 111, 113, 115, 117, 119};
  for (int i = 0; i <= 8; ++i) {
    // Button 8 turns from 119 into 397, while button 0 keeps 101 on both tables.
    int want = reduced() && i > 0 ? faces[i] + 278 : faces[i]; // the reduced set starts at 381 for 103
    EXPECT_EQ(m.AnNiu[i].GetPicture().ResourceId(), want) << i;
  }
  EXPECT_EQ(m.Level[1].Font().size, reduced() ? 8 : 10.5);
  EXPECT_EQ(m.Level[0].Font().size, reduced() ? 8 : 10.5);
  EXPECT_EQ(m.Nid[1].Font().size, 9);
  EXPECT_EQ(BetweenHands, -1);

  // The location text and the two phrase buttons stand in front of the bar they lie on.
  for (const Control* onBar : std::initializer_list<const Control*>{&m.Location, &m.imgword1, &m.imgword2})
    EXPECT_GT(onBar->ZIndex(), m.imgLocation.ZIndex()) << onBar->Name();
}

TEST_P(Layout, PlayArea) {
  MainForm& m = Main();
  double kesh = 932 * s();
  EXPECT_DOUBLE_EQ(m.Time_Img.Left(), reduced() ? kesh : kesh - 10);
  // The panel's height of 130 is not scaled but the gap of 20 is: 242 at full size, 71.875 + 130 +
  // 15.625 = 217.5 reduced.
  EXPECT_DOUBLE_EQ(m.Time_Img.Top(), 92 * s() + 130 + 20 * s());
  EXPECT_DOUBLE_EQ(m.Time_Img.Width(), 81 * s());
  EXPECT_DOUBLE_EQ(m.Time_Img.Height(), 38 * s());
  EXPECT_DOUBLE_EQ(m.Number.Left(), m.Time_Img.Left() + 48 * s() + (reduced() ? 2 : 0));
  EXPECT_DOUBLE_EQ(m.Number.Top(), m.Time_Img.Top() + 5 * s());
  EXPECT_DOUBLE_EQ(m.Number.Width(), 24 * s());
  EXPECT_DOUBLE_EQ(m.Number.Height(), 24 * s());
  EXPECT_EQ(m.Number.Font().size, reduced() ? 12 : 18);
  // The window's own font, which the controls made from here on take.
  EXPECT_EQ(m.Window()->font(), platform::ToQFont({"宋体", 10}));

  for (int i = 0; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(m.Operation[i].Enabled());
    EXPECT_FALSE(m.Operation[i].Visible());
    EXPECT_DOUBLE_EQ(m.Operation[i].Top(), 461 * s());
    EXPECT_DOUBLE_EQ(m.Operation[i].Width(), 50 * s());
    EXPECT_DOUBLE_EQ(m.Operation[i].Height(), 71 * s());
    // The buttons touch without a gap: at full size they start at 358, 408, 458 and so on up to
    // 608.
    if (i > 0) {
      EXPECT_DOUBLE_EQ(m.Operation[i].Left(), m.Operation[i - 1].Left() + m.Operation[0].Width());
    }
  }
  EXPECT_DOUBLE_EQ(m.Operation[0].Left(), 358 * s());

  EXPECT_EQ(m.MJ_Image.Count(), 136);
  // A higher ZIndex is nearer the viewer, so the first image lies over the last.
  EXPECT_GT(m.MJ_Image[0].ZIndex(), m.MJ_Image[135].ZIndex());
  EXPECT_EQ(m.SZ_Image.Count(), 16);

  if (reduced()) {
    // 13 * 0.78125 + 2: the reduced line is 2 higher than its scaled height, and the pair starts 2
    // above the scaled 696, which is 543.75.
    EXPECT_DOUBLE_EQ(m.Sysmsg[0].Height(), 12.15625);
    EXPECT_DOUBLE_EQ(m.Sysmsg[0].Top(), 541.75);
    EXPECT_DOUBLE_EQ(m.Sysmsg[1].Top(), 541.75 + 12.15625);
  } else {
    EXPECT_DOUBLE_EQ(m.Sysmsg[0].Height(), 13);
    EXPECT_DOUBLE_EQ(m.Sysmsg[0].Top(), 696);
    EXPECT_DOUBLE_EQ(m.Sysmsg[1].Top(), 709);
  }
  EXPECT_DOUBLE_EQ(m.Sysmsg[1].Width(), 281 * s());
  for (int i = 0; i < 2; ++i)
    EXPECT_DOUBLE_EQ(m.Sysmsg[i].Left(), 312 * s()) << i;

  Place places[] = {
      {"Chat", &m.Chat, 312, 732, 250, 33},
      {"Bird", &m.Bird, 936, 680, 82, 80},
      {"Lbchat", &m.Lbchat, 594, 694, 25, 33},
      {"imgBeishu", &m.imgBeishu, 4, 585, -1, -1},
      {"Imgwealth", &m.Imgwealth, 4, 617, -1, -1},
      {"imgsezi0", &m.imgsezi[0], 18, reduced() ? 553.0 : 559.0, -1, -1},
  };
  for (const auto& p : places)
    ExpectPlace(p, s());
  // The reduced table shifts this text 8 further right: 43.75 + 8 = 51.75.
  EXPECT_DOUBLE_EQ(m.lblDifen.Left(), 56 * s() + (reduced() ? 8 : 0));
  EXPECT_DOUBLE_EQ(m.lblDifen.Top(), 586 * s());
  // The rule marks and the advert picture stand over the wall's tiles.
  for (const Control* mark :
       std::initializer_list<const Control*>{&m.imgBeishu, &m.lblDifen, &m.Imgwealth, &m.lbwealth, &m.Bird})
    for (int i = 0; i < 136; ++i)
      EXPECT_GT(mark->ZIndex(), m.MJ_Image[i].ZIndex()) << mark->Name() << " " << i;
  EXPECT_DOUBLE_EQ(m.lbwealth.Left(), m.lblDifen.Left());
  EXPECT_DOUBLE_EQ(m.imgsezi[1].Left(), 48 * s() + (reduced() ? 3 : 0));
  // Rows are 32 design units apart: tops 280, 312 and 344, or 218.75, 243.75 and 268.75 reduced,
  // where the left edge is 331.25 - 10 = 321.25.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(m.lbfont[i].Visible());
    EXPECT_DOUBLE_EQ(m.lbfont[i].Left(), 424 * s() - (reduced() ? 10 : 0));
    EXPECT_DOUBLE_EQ(m.lbfont[i].Top(), (280 + 32 * i) * s());
  }
  for (Control* hidden : std::initializer_list<Control*>{&m.imgBeishu, &m.lblDifen, &m.Imgwealth, &m.lbwealth,
                                                         &m.ZhiNan})
    EXPECT_FALSE(hidden->Visible());
  // The advert panel is sized over its picture but stays hidden until a page loads.
  EXPECT_FALSE(m.WebBrowser1.Visible());
  // The 2 is not scaled, so the left edge is 938 at full size and 731.25 + 2 = 733.25 reduced.
  EXPECT_DOUBLE_EQ(m.WebBrowser1.Left(), m.Bird.Left() + 2);
  EXPECT_DOUBLE_EQ(m.WebBrowser1.Height(), 80 * s());
}

// reduced() is true for the second value only, so both sides of the choices above get tested.
INSTANTIATE_TEST_SUITE_P(BothScales, Layout, ::testing::Values(1.0f, 0.78125f));

} // namespace
