// The skinned window frame: painted from the Skin sprite into the window's background, with the
// icon, caption, drag bar and the minimise and close buttons on its title bar.

#include "table/mainform.h"

#include "platform/desktop.h"
#include "table/services.h"

#include <QPainter>

namespace dorv {

using namespace platform;

namespace {

// Twips to pixels for painting; the sprite and the window are laid out in twips.
QRect Px(double x, double y, double w, double h) {
  auto p = [](double v) { return static_cast<int>(std::nearbyint(v / kTwipsPerPixel)); };
  return QRect(p(x), p(y), p(w), p(h));
}

} // namespace

void MainForm::DrawSkinFrame() {
  const double W = Width(), H = Height();
  QPixmap background(Px(0, 0, W, H).size());
  background.fill(ToQColor(BackColor()));
  {
    QPainter painter(&background);
    if (!FormPicture().IsEmpty())
      painter.drawPixmap(0, 0, FormPicture().Pixmap());
    const QPixmap& sprite = Skin.GetPicture().Pixmap();
    if (!sprite.isNull()) {
      struct Piece {
        double dx, dy, dw, dh, sx, sy, sw, sh;
      } pieces[] = {
          {0, 0, 120, 300, 0, 0, 120, 300},                        // top-left corner
          {120, 0, W - 240, 300, 120, 0, 120, 300},                // top edge
          {W - 120, 0, 120, 300, 570, 0, 120, 300},                // top-right corner
          {0, 300, 120, H - 420, 0, 300, 120, 2880},               // left edge
          {W - 120, 300, 120, H - 420, 570, 300, 120, 2880},       // right edge
          {0, H - 120, 120, 120, 0, 3180, 120, 120},               // bottom-left corner
          {120, H - 120, W - 240, 120, 120, 3180, 120, 120},       // bottom edge
          {W - 120, H - 120, 120, 120, 570, 3180, 120, 120},       // bottom-right corner
      };
      for (const Piece& p : pieces)
        painter.drawPixmap(Px(p.dx, p.dy, p.dw, p.dh), sprite, Px(p.sx, p.sy, p.sw, p.sh));
    }
  }
  // The frame stays as the window's background; nothing paints it again.
  SetPicture(Picture(background, "frame"));

  QIcon icon = Window()->windowIcon();
  if (!icon.isNull()) {
    ImgIcon.SetStretch(true);
    ImgIcon.SetPicture(Picture(icon.pixmap(16, 16), "icon"));
    ImgIcon.Move(50, 50, 240, 240);
  }
  ImgClose[0].Move(ScaleWidth() - ImgClose[0].Width() - 70, 25);
  ImgClose[0].SetPicture(ImgClose[1].GetPicture());
  ImgClose[0].ZOrder(0);
  ImgMin[0].Move(ImgClose[0].Left() - ImgMin[0].Width() - 30, 25);
  ImgMin[0].SetPicture(ImgMin[1].GetPicture());
  ImgMin[0].ZOrder(0);
  LbMove.Move(290, 0, ImgMin[0].Left() - 290, ImgClose[0].Height() + 50);
  lcaption.Move(300, 25);
  lcaption.SetForeColor(RGB(255, 255, 255));
}

void MainForm::WireFrame() {
  auto restoreNormal = [this] {
    if (FrameButtonsNormal == 0) {
      FrameButtonsNormal = -1;
      ImgClose[0].SetPicture(ImgClose[1].GetPicture());
      ImgMin[0].SetPicture(ImgMin[1].GetPicture());
    }
  };
  for (ControlArray<Image>* buttons : {&ImgClose, &ImgMin}) {
    buttons->MouseMove = [this, buttons](int index, int, int, double, double) {
      if (index == 0 && FrameButtonsNormal == -1) {
        (*buttons)[0].SetPicture((*buttons)[2].GetPicture());
        FrameButtonsNormal = 0;
      }
    };
    buttons->MouseDown = [buttons](int index, int, int, double, double) {
      if (index == 0)
        (*buttons)[0].SetPicture((*buttons)[3].GetPicture());
    };
    buttons->MouseUp = [buttons](int index, int, int, double, double) {
      if (index == 0)
        (*buttons)[0].SetPicture((*buttons)[2].GetPicture());
    };
  }
  // The frame buttons stand for the exit and minimise command buttons.
  ImgClose.Click = [this](int index) {
    if (index == 0 && AnNiu.Click)
      AnNiu.Click(8);
  };
  ImgMin.Click = [this](int index) {
    if (index != 0)
      return;
    SetWindowState(1);
    if (AnNiu.Click)
      AnNiu.Click(4);
  };
  MouseMove = [restoreNormal](int, int, double, double) { restoreNormal(); };
  // Dragging the title bar moves the window as the system's own title bar would. The chat windows
  // under the table are put away; the rules page and the exit dialog are centred on the window
  // once the move message returns.
  LbMove.MouseDown = [this](int button, int, double, double) {
    if (button != 1)
      return;
    HideSecondary(SecondaryWindow::Talk);
    HideSecondary(SecondaryWindow::huifu);
    LbMove.SetMousePointer(vbSizeAll);
    ReleaseCapture();
    SendMessageA(hWnd(), WM_SYSCOMMAND, 61458, 0);
    if (Form *rules = SecondaryForm(SecondaryWindow::rule); rules && rules->Visible())
      rules->Move(Left() + (Width() - rules->Width()) / 2, Top() + (Height() - rules->Height()) / 2 + 15);
    if (Form *exit = SecondaryForm(SecondaryWindow::frmExit); exit && exit->Visible())
      exit->Move(Left() + (Width() - exit->Width()) / 2, Top() + (Height() - exit->Height()) / 2);
  };
  LbMove.MouseMove = [this, restoreNormal](int, int, double, double) {
    LbMove.SetMousePointer(vbArrow);
    restoreNormal();
  };
}

} // namespace dorv
