/*
 * Builds the exit dialog, swaps its button pictures under the mouse and carries out the leaving.
 * ToggleExitDialog opens the dialog or hides it again; the confirm button runs pbCloseMe_Click,
 * which tells the prop component and the server, clears the table and hands over to the lobby.
 * Hover and Form_MouseMove share the buttons' Tag: "1" while the hover picture is loaded, "0"
 * while the plain one is.
 */
#include "windows/frmExit.h"

#include "link/frmReconnect.h"
#include "link/leave.h"
#include "link/propcomponent.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "platform/picture.h"
#include "platform/timing.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "table/state.h"
#include "windows/rule.h"
#include "windows/secondary.h"

namespace dorv {

using namespace platform;

WindowSlot<frmExit> ExitDialogWindow;

namespace {

constexpr int kConfirmGif = 1023, kConfirmHoverGif = 1024;
constexpr int kCancelGif = 1025, kCancelHoverGif = 1026;
constexpr double kPropSettleSeconds = 0.25;

void DesignImage(Image &image, const char *picture, int left, int top) {
  image.SetPicture(DesignPicture(picture));
  image.Move(left * kTwipsPerPixel, top * kTwipsPerPixel);
}

void DesignButton(Image &button, int left, int top) {
  button.SetStretch(true);
  button.Move(left * kTwipsPerPixel, top * kTwipsPerPixel, 70 * kTwipsPerPixel, 37 * kTwipsPerPixel);
  UseHandCursor(button);
}

bool Warns() { return InGame != 0 && WatchMode == 0; }

} // namespace

frmExit::frmExit()
    : Form("frmExit"), Image1(this, "Image1"), Image2(this, "Image2"), Image3(this, "Image3"),
      pbCloseMe(this, "pbCloseMe"), pbCancel(this, "pbCancel") {
  SetCaption("退出");
  SetFormDesign(*this, "frmExit.png", 320, 182);
  DesignImage(Image1, "frmExit.Image1.gif", 56, 64);
  Image1.SetVisible(false);
  DesignImage(Image2, "frmExit.Image2.gif", 56, 64);
  DesignImage(Image3, "frmExit.Image3.gif", 16, 16);
  DesignButton(pbCloseMe, 48, 112);
  DesignButton(pbCancel, 192, 112);
  OnLoad = [this] { Form_Load(); };
  MouseMove = [this](int, int, double, double) { Form_MouseMove(); };
  pbCloseMe.MouseMove = [this](int, int, double, double) { Hover(pbCloseMe, kConfirmHoverGif); };
  pbCancel.MouseMove = [this](int, int, double, double) { Hover(pbCancel, kCancelHoverGif); };
  pbCancel.Click = [] { ExitDialogWindow.Unload(); };
  pbCloseMe.Click = [this] { EndOnUnhandledError([this] { pbCloseMe_Click(); }); };
}

void frmExit::Form_Load() {
  LoadGifResource(kConfirmGif, "GIF", pbCloseMe);
  LoadGifResource(kCancelGif, "GIF", pbCancel);
  pbCloseMe.SetTag("0");
  pbCancel.SetTag("0");
  Image3.SetVisible(Warns());
}

void frmExit::Form_MouseMove() {
  // A move over the bare form means the mouse has left the buttons. Only a button still tagged as
  // hovered is reloaded, so the many move events do not load a picture each time.
  for (auto [button, gif] : {std::pair{&pbCloseMe, kConfirmGif}, std::pair{&pbCancel, kCancelGif}}) {
    if (button->Tag() != "0") {
      LoadGifResource(gif, "GIF", *button);
      button->SetTag("0");
    }
  }
}

void frmExit::Hover(Image &button, int gif) {
  if (button.Tag() == "1")
    return;
  LoadGifResource(gif, "GIF", button);
  button.SetTag("1");
}

// The order matters: the component gets a quarter of a second before the leave message goes out,
// and the table is cleared only after that message. The dialog unloads itself near the end, so
// nothing after that call may touch a member.
void frmExit::pbCloseMe_Click() {
  RulesWindow.Unload();
  if (PropState > 0 && PropComponent) {
    PropComponent->Call("UpdataMyProp", {Variant(false)});
    WaitSeconds(kPropSettleSeconds);
  }
  SendLeaveTable();
  if (Winsock1().State() == sckConnected) {
    SlotEnabled[5] = false;
    SlotTicks[5] = 0;
  }
  ClearTableAfterLeave();
  UnloadReconnectWindow();
  ExitDialogWindow.Unload();
  HandBackToLobby();
}

void ToggleExitDialog(bool owned) {
  frmExit &dialog = ExitDialogWindow.Get();
  if (dialog.Visible()) {
    dialog.Hide();
    return;
  }
  CentreOverMain(dialog);
  // Hide keeps the form loaded, and a hand may have begun or ended since, so the pictures are
  // chosen at each opening and not only in Form_Load.
  const bool warns = Warns();
  dialog.Image1.SetVisible(false);
  dialog.Image2.SetVisible(!warns);
  dialog.Image3.SetVisible(warns);
  dialog.Show(0, owned ? &Main() : nullptr);
}

} // namespace dorv
