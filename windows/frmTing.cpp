/*
 * Lets the player pick the kind of declaration and stores it in TingDeclaration. OpenTingChoice
 * disables the table window while the dialog is up, so both ways out, imgTing_Click and
 * CloseTingChoiceOnTimeout, have to enable it again; they do so before they unload the dialog.
 */
#include "windows/frmTing.h"

#include "platform/errors.h"
#include "platform/picture.h"
#include "table/fatal.h"
#include "table/mainform.h"
#include "table/state.h"
#include "windows/secondary.h"

namespace dorv {

using namespace platform;

WindowSlot<frmTing> TingChoiceWindow;

namespace {
constexpr int kOpenDeclaration = 2;   // "潇洒"
constexpr int kHiddenDeclaration = 3; // "暗听", the default
constexpr int kButtonLefts[2] = {78, 184};
} // namespace

frmTing::frmTing() : Form("frmTing"), Label1(this, "Label1"), imgTing(this, "imgTing") {
  SetCaption("听牌选择");
  SetFormDesign(*this, "frmTing.png", 320, 180);
  Label1.SetCaption("请选择听牌方式(默认为暗听)");
  Label1.SetBackStyle(0);
  Label1.SetAlignment(2);
  Label1.SetForeColor(RGB(255, 255, 128));
  Label1.SetFont(FontSpec{"楷体_GB2312", 15.75, true});
  Label1.Move(6 * kTwipsPerPixel, 38 * kTwipsPerPixel, 311 * kTwipsPerPixel, 21 * kTwipsPerPixel);
  for (int i = 0; i < 2; ++i) {
    // Element 0 comes with the array, while element 1 has to be loaded before it can be set up.
    Image &button = i == 0 ? imgTing[0] : imgTing.Load(i);
    button.SetStretch(true);
    button.SetPicture(DesignPicture(i == 0 ? "frmTing.imgTing0.gif" : "frmTing.imgTing1.gif"));
    button.Move(kButtonLefts[i] * kTwipsPerPixel, 112 * kTwipsPerPixel, 61 * kTwipsPerPixel,
                31 * kTwipsPerPixel);
    UseHandCursor(button);
    button.SetVisible(true);
  }
  imgTing.Click = [this](int index) { EndOnUnhandledError([this, index] { imgTing_Click(index); }); };
}

void frmTing::imgTing_Click(int index) {
  // Button 0 gives 2 and button 1 gives 3; CheckIndex holds the index to these two. The choice
  // also sets the countdown back to the full OperateTimeLimit.
  TingDeclaration = CheckIndex(index, 0, 1) == 0 ? kOpenDeclaration : kHiddenDeclaration;
  ChoiceCountdown = OperateTimeLimit;
  Main().SetEnabled(true);
  TingChoiceWindow.Unload();
}

void OpenTingChoice() {
  frmTing &dialog = TingChoiceWindow.Get();
  MakeTopmost(dialog);
  CentreOverMain(dialog);
  dialog.Show();
  Main().SetEnabled(false);
}

void CloseTingChoiceOnTimeout() {
  Main().SetEnabled(true);
  TingChoiceWindow.Unload();
  if (TingDeclaration == 0)
    TingDeclaration = kHiddenDeclaration;
}

} // namespace dorv
