/*
 * Places the table window's controls at start-up and clears the flags that belong to them.
 * InitSeatControls has to run first, because InitTableControls hangs the turn clock under the
 * wild-tile panel that InitSeatControls has moved. Both load further members into the control
 * arrays, so they belong to one run per window. LayoutPlayerLabels loads nothing and sets fixed
 * positions, so it can be repeated.
 */
#include "table/layout.h"

#include "table/gifresource.h"
#include "table/mainform.h"
#include "table/propstate.h"
#include "table/state.h"

#include <string>

namespace dorv {

using namespace platform;

namespace {

// Only the horizontal scale decides. The reduced table gets smaller fonts and a few pixel
// corrections on top of the scaling.
bool Reduced() { return ScaleX < 1.0f; }

// Reads the font back and changes only its size, so face and weight stay as the design set them.
void SetFontSize(Control& control, double points) {
  FontSpec font = control.Font();
  font.size = points;
  control.SetFont(font);
}

// The id must begin with a decimal number: std::stoi throws on any other text, and nothing here
// catches it.
void LoadFace(const std::string& id, Image& target) { LoadGifResource(std::stoi(id), "GIF", target); }

} // namespace

void InitSeatControls() {
  MainForm& m = Main();
  const double sx = ScaleX, sy = ScaleY;

  BetweenHands = -1;

  // The wild-tile panel keeps its pixel size on both scales, and so do the face's offsets in it.
  m.Kesh.Move(932 * sx, 92 * sy);
  // The offsets are taken from the panel's new position, so the panel has to be moved first. At
  // full scale the face lands at 952, 151.
  m.KS_Image.Move(m.Kesh.Left() + 20, m.Kesh.Top() + 59, 36, 56);
  m.KS_Image.ZOrder(0);
  m.KS_Image.SetVisible(false);

  m.Tou[0].Move(9 * sx, 665 * sy, 87 * sx, 88 * sy);
  for (int i = 1; i <= 3; ++i) {
    Image& avatar = m.Tou.Load(i);
    avatar.SetWidth(70 * sx);
    avatar.SetHeight(62 * sy);
    avatar.SetVisible(true);
  }
  m.Tou[1].Move(7 * sx, 15 * sy);
  m.Tou[2].Move(350 * sx, 15 * sy);
  m.Tou[3].Move(693 * sx, 15 * sy);

  for (int i = 1; i <= 8; ++i) {
    m.AnNiu.Load(i).SetVisible(true);
    m.AnNiu[i].ZOrder(0);
  }
  for (int i = 0; i <= 8; ++i) {
    ButtonPressed[i] = 0;
    ButtonHovered[i] = 0;
    m.AnNiu[i].SetWidth((i == 0 ? 50 : 60) * sx);
    m.AnNiu[i].SetHeight(30 * sy);
    // Entries 6 and 7 of the face table belong to no button.
    LoadFace(ButtonGifIds[i <= 2 ? 2 * i : 2 * i + 2], m.AnNiu[i]);
  }
  // Has to follow the loop above, which clears the flag of every button.
  ButtonPressed[2] = -1; // the start button counts as pressed until a hand is over

  m.AnNiu[0].Move(573 * sx, 730 * sy);
  m.AnNiu[1].Move(648 * sx, 699 * sy);
  // Each button follows its left neighbour; the second row starts under the first.
  for (int k = 2; k <= 8; ++k) {
    // At full scale buttons 1 to 4 stand at x 648, 718, 788 and 858 with y 699, and buttons 5 to 8
    // at the same x values with y 731.
    if (k == 5)
      m.AnNiu[5].Move(m.AnNiu[1].Left(), m.AnNiu[1].Top() + 32 * sy);
    else
      m.AnNiu[k].Move(m.AnNiu[k - 1].Left() + 70 * sx, m.AnNiu[k - 1].Top());
  }

  for (int i = 1; i <= 3; ++i) {
    m.Nid.Load(i).SetVisible(true);
    m.Cash.Load(i).SetVisible(true);
    m.Level.Load(i).SetVisible(true);
    if (Reduced()) {
      SetFontSize(m.Cash[i], 8);
      SetFontSize(m.Level[i], 8);
      SetFontSize(m.Level[0], 8);
    }
  }

  SeatDrawPending = 0;
  HandInProgress = 0;
  LayoutPlayerLabels();

  for (int i = 1; i <= 3; ++i)
    m.OK.Load(i).SetVisible(false);
  static const double kReadyMarks[4][2] = {{460, 630}, {60, 280}, {460, 88}, {900, 280}};
  for (int i = 0; i < 4; ++i)
    m.OK[i].Move(kReadyMarks[i][0] * sx, kReadyMarks[i][1] * sy);

  PropExitDeferred = 0;
  ResultPhase = 0;

  if (Reduced()) {
    // Scales the button's present size, not a design constant, so a second run at a reduced scale
    // would shrink it again.
    m.Bank.SetWidth(m.Bank.Width() * sx);
    m.Bank.SetHeight(m.Bank.Height() * sy);
  }
  m.Bank.Move(699 * sx, 658 * sy);
  m.Bank.SetVisible(true);
  m.Bank.ZOrder(0);

  m.Speak[1].Move(136 * sx, 360 * sy);
  m.Speak[3].Move(760 * sx, 360 * sy);
  // Measured from avatar 2, so it needs that avatar's final size and place. At full scale the
  // result is 350 + 70 - 20 = 400 across and 15 + 49.6 + 65 = 129.6 down.
  m.Speak[2].Move(m.Tou[2].Left() + m.Tou[2].Width() - 20 * sy, m.Tou[2].Top() + 0.8 * m.Tou[2].Height() + 65 * sy);
}

void LayoutPlayerLabels() {
  MainForm& m = Main();
  const double sx = ScaleX, sy = ScaleY;
  struct SeatLabels {
    double left, nid, cash, level;
  };
  // One row per seat: the shared left edge, then the top of each of the three labels, all before
  // scaling.
  static const SeatLabels kSeats[4] = {{181, 700, 724, 744}, {165, 15, 40, 64}, {509, 15, 40, 64}, {852, 15, 40, 64}};
  for (int seat = 0; seat < 4; ++seat) {
    const SeatLabels& s = kSeats[seat];
    m.Nid[seat].Move(s.left * sx, s.nid * sy);
    m.Cash[seat].Move(s.left * sx, s.cash * sy);
    m.Level[seat].Move(s.left * sx, s.level * sy);
  }
  m.Location.Move(760 * sx, 668 * sy);
  m.imgword1.Move(640 * sx, 659 * sy, 57 * sx, 13 * sy);
  m.imgword2.Move(640 * sx, 675 * sy, 57 * sx, 13 * sy);
  m.imgLocation.SetStretch(true);
  m.imgLocation.Move(632 * sx, 654 * sy, 394 * sx, 39 * sy);
}

void InitTableControls() {
  MainForm& m = Main();
  const double sx = ScaleX, sy = ScaleY;

  m.ZhiNan.SetVisible(false);

  // The panel's height is not scaled, so it is read from the control. At full scale the clock's
  // top is 92 + 130 + 20 = 242.
  m.Time_Img.Move(m.Kesh.Left() - 10 * sx, m.Kesh.Top() + m.Kesh.Height() + 20 * sy, 81 * sx, 38 * sy);
  m.Number.Move(m.Time_Img.Left() + 48 * sx, m.Time_Img.Top() + 5 * sy, 24 * sx, 24 * sy);
  if (Reduced()) {
    // The clock moves here, so the seconds label, which is placed relative to it, has to be set
    // again afterwards.
    m.Time_Img.SetLeft(m.Kesh.Left());
    SetFontSize(m.Number, 12);
    m.Number.SetLeft(m.Time_Img.Left() + 48 * sx + 2);
  }

  m.Operation[0].Move(358 * sx, 461 * sy);
  for (int i = 1; i <= 5; ++i)
    m.Operation.Load(i);
  for (int i = 0; i <= 5; ++i) {
    Image& button = m.Operation[i];
    button.SetWidth(50 * sx);
    button.SetHeight(71 * sy);
    LoadFace(OpButtonGifIds[3 * i], button);
    // Uses the width of button 0, which the first pass has already set. At full scale the six
    // buttons start at x 358, 408 and so on up to 608.
    if (i > 0)
      button.Move(m.Operation[i - 1].Left() + m.Operation[0].Width(), m.Operation[0].Top());
    button.SetEnabled(false);
    button.SetVisible(false);
  }

  // Together with member 0 this makes the 136 tile pictures that ClearTable and InitWall index as
  // 0 to 135.
  for (int i = 1; i <= 135; ++i) {
    m.MJ_Image.Load(i);
    m.MJ_Image[i].ZOrder(0);
  }
  m.MJ_Image[0].ZOrder(0);

  for (int i = 1; i <= 15; ++i)
    LoadFace(DiceGifIds[i], m.SZ_Image.Load(i));
  LoadFace(DiceGifIds[0], m.SZ_Image[0]);

  if (Reduced()) {
    // The two message lines share one scaled height and the second starts where the first ends.
    // With a vertical scale of 0.78125 each is (20.3125 + 4) / 2, about 12.2 pixels high.
    m.Sysmsg[0].SetHeight((26 * sy + 4) / 2);
    m.Sysmsg[1].SetHeight(m.Sysmsg[0].Height());
    m.Sysmsg[0].SetTop(696 * sy - 2);
    m.Sysmsg[1].SetTop(m.Sysmsg[0].Top() + m.Sysmsg[0].Height());
    m.Lbchat.Move(594 * sx, 694 * sy, 25 * sx, 33 * sy);
  } else {
    m.Sysmsg[0].SetHeight(13);
    m.Sysmsg[1].SetHeight(13);
    m.Sysmsg[0].SetTop(696);
    m.Sysmsg[1].SetTop(709);
    m.Lbchat.Move(594, 694, 25, 33);
  }
  for (int i = 0; i < 2; ++i) {
    m.Sysmsg[i].SetWidth(281 * sx);
    m.Sysmsg[i].SetLeft(312 * sx);
    m.Sysmsg[i].SetVisible(true);
  }

  // The window's own font, which the controls created from now on inherit in the design.
  m.Window()->setFont(ToQFont({"宋体", 10}));

  m.Chat.SetVisible(true);
  m.Chat.Move(312 * sx, 732 * sy, 250 * sx, 33 * sy);

  m.Bird.Move(936 * sx, 680 * sy, 82 * sx, 80 * sy);
  m.Bird.ZOrder(0);
  m.Bird.SetVisible(true);

  // Sized over the advert picture, shown only once its page has loaded.
  m.WebBrowser1.SetVisible(false);
  m.WebBrowser1.Move(m.Bird.Left() + 2, m.Bird.Top() + 2, 82 * sx, 80 * sy);

  const double indicatorLeft = Reduced() ? 56 * sx + 8 : 56 * sx;
  // Raises a control and leaves it hidden, so showing it later needs no change of stacking order.
  auto front = [](Control& c) {
    c.ZOrder(0);
    c.SetVisible(false);
  };
  m.imgBeishu.Move(4 * sx, 585 * sy);
  front(m.imgBeishu);
  m.lblDifen.Move(indicatorLeft, 586 * sy);
  front(m.lblDifen);
  m.Imgwealth.Move(4 * sx, 617 * sy);
  front(m.Imgwealth);
  m.lbwealth.Move(indicatorLeft, 617 * sy);
  SetFontSize(m.lbwealth, 18);
  front(m.lbwealth);
  const double diceTop = (Reduced() ? 553 : 559) * sy;
  m.imgsezi[0].Move(18 * sx, diceTop);
  m.imgsezi[1].Move(Reduced() ? 48 * sx + 3 : 48 * sx, diceTop);
  front(m.imgsezi[0]);
  front(m.imgsezi[1]);
  SetFontSize(m.lblDifen, 18);

  const double noticeLeft = Reduced() ? 424 * sx - 10 : 424 * sx;
  for (int i = 0; i < 3; ++i) {
    m.lbfont[i].SetVisible(false);
    // The three notices stand 32 design pixels apart, at 280, 312 and 344.
    m.lbfont[i].Move(noticeLeft, (280 + 32 * i) * sy);
  }

  for (int i = 0; i < 4; ++i)
    SeatWealthRates[i] = 0;
  SessionOver = 0;
}

} // namespace dorv
