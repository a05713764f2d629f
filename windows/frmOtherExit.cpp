/*
 * Builds the dialog and carries out its two answers. ShowContinueOrLeave puts in the notice and
 * shows it; imgOK_Click clears the table and returns to the lobby at once, while imgCancel_Click
 * sets LeaveOnStart and closes the dialog, which puts the leaving off. Form_KeyDown passes
 * function keys to the prop component and, on F1, hides or minimises the program's windows.
 */
#include "windows/frmOtherExit.h"

#include "link/leave.h"
#include "link/lobbylink.h"
#include "link/propcomponent.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "platform/errors.h"
#include "platform/picture.h"
#include "table/fatal.h"
#include "table/launchvalues.h"
#include "table/state.h"
#include "windows/Information.h"
#include "windows/Talk.h"
#include "windows/huifu.h"
#include "windows/secondary.h"

namespace dorv {

using namespace platform;

WindowSlot<frmOtherExit> ContinueOrLeaveWindow;

namespace {

// Swallows only RuntimeError; any other exception still reaches the caller.
template <class F> void Tried(F step) {
  try {
    step();
  } catch (const RuntimeError &) {
  }
}

void DesignButton(Image &button, const char *picture, int left) {
  button.SetStretch(true);
  button.SetPicture(DesignPicture(picture));
  button.Move(left * kTwipsPerPixel, 120 * kTwipsPerPixel, 70 * kTwipsPerPixel, 29 * kTwipsPerPixel);
  UseHandCursor(button);
}

} // namespace

frmOtherExit::frmOtherExit()
    : Form("frmOtherExit"), Label1(this, "Label1"), imgOK(this, "imgOK"), imgCancel(this, "imgCancel") {
  SetCaption("退出");
  SetFormDesign(*this, "frmOtherExit.png", 319, 180);
  Label1.SetBackStyle(0);
  Label1.SetAlignment(2);
  Label1.SetForeColor(RGB(255, 255, 192));
  Label1.SetFont(FontSpec{"宋体", 14.25});
  Label1.Move(32 * kTwipsPerPixel, 40 * kTwipsPerPixel, 257 * kTwipsPerPixel, 44 * kTwipsPerPixel);
  DesignButton(imgOK, "frmOtherExit.imgOK.gif", 66);
  DesignButton(imgCancel, "frmOtherExit.imgCancel.gif", 184);
  OnLoad = [this] { Form_Load(); };
  imgOK.Click = [this] { EndOnUnhandledError([this] { imgOK_Click(); }); };
  imgCancel.Click = [this] { EndOnUnhandledError([this] { imgCancel_Click(); }); };
  KeyDown = [this](int &keyCode, int shift) { Form_KeyDown(keyCode, shift); };
}

void frmOtherExit::Form_Load() {
  LayeredOnOlderSystems(*this);
  // Keeps each button's place but makes it 30 pixels high instead of the 29 set in the
  // constructor.
  for (Image *button : {&imgOK, &imgCancel})
    button->Move(button->Left(), button->Top(), 70 * kTwipsPerPixel, 30 * kTwipsPerPixel);
}

void frmOtherExit::imgOK_Click() {
  // After an end notice the connection still stands: the server hears that the player left.
  if (Winsock1().State() == sckConnected)
    SendLeaveTable();
  ClearTableAfterLeave();
  ContinueOrLeaveWindow.Unload();
  HandBackToLobby();
}

void frmOtherExit::imgCancel_Click() {
  LeaveOnStart = -1;
  InGame = 0;
  SlotEnabled[5] = false;
  ContinueOrLeaveWindow.Unload();
}

void frmOtherExit::Form_KeyDown(int &keyCode, int) {
  Tried([&] {
    // F1 to F6 (codes 112 to 117) are passed on, F2 to F6 only while the chat has no focus. The
    // code goes by reference from a local Variant, so whatever the component writes into it
    // changes neither keyCode nor the F1 test below.
    if ((keyCode == vbKeyF1 || ChatHasFocus == 0) && PropState > 0 && PropComponent && keyCode >= vbKeyF1 &&
        keyCode <= vbKeyF1 + 5) {
      Variant key = Variant(int16_t(keyCode));
      PropComponent->Call("SetKeyDown", {ByRef(key)});
    }
  });
  if (keyCode != vbKeyF1)
    return;
  // Each step has its own Tried, so a window that fails to hide does not stop the steps after it,
  // down to minimising the lobby.
  Tried([] { BossKeyActive = -1; });
  Tried([] { PlayerCardWindow.Unload(); });
  Tried([] { TalkWindow.Get().Hide(); });
  Tried([] { QuickPhraseWindow.Get().Hide(); });
  Tried([this] { SetWindowState(1); });
  Tried([] { MinimizeLobby(); });
}

void ShowContinueOrLeave(const std::string &notice) {
  frmOtherExit &dialog = ContinueOrLeaveWindow.Get();
  dialog.Label1.SetCaption(notice);
  MakeTopmost(dialog);
  CentreOverMain(dialog);
  dialog.Show();
}

} // namespace dorv
