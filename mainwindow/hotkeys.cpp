/*
 * Turns key presses and clicks on the bare table into boss-key, exit-dialog, chat and
 * prop-component actions. WireHotKeys binds each control's event to a handler run inside
 * EndOnUnhandledError, and most steps within the handlers have their own IgnoringErrors, so one
 * failing step does not stop the next. The key code travels by reference because the prop
 * component may rewrite it: where a handler passes the key on first, its later test for F1 sees
 * the rewritten code.
 */
#include "mainwindow/hotkeys.h"

#include "link/propcomponent.h"
#include "mainwindow/chatbox.h"
#include "mainwindow/propcalls.h"
#include "mainwindow/windowevents.h"
#include "platform/errors.h"
#include "play/tablestatus.h"
#include "table/fatal.h"
#include "table/mainform.h"
#include "table/services.h"
#include "table/state.h"
#include "windows/Talk.h"
#include "windows/frmExit.h"
#include "windows/secondary.h"

#include <vector>

namespace dorv {

using namespace platform;

namespace {

// With vbKeyF1 at 112 this is 117, so IsPropKey accepts 112 to 117.
constexpr int kKeyF6 = vbKeyF1 + 5;

bool IsPropKey(int keyCode) { return keyCode >= vbKeyF1 && keyCode <= kKeyF6; }

// Which handler the boss key runs from: they differ in what they put away and whether the turns
// start timing out at once.
enum class BossKeyFrom { Window, ChatBox, Table };

void BossKey(BossKeyFrom from) {
  BossKeyActive = -1;
  IgnoringErrors([from] {
    if (from == BossKeyFrom::Window)
      UnloadSecondary(SecondaryWindow::Information);
    else
      HideSecondary(SecondaryWindow::Information);
  });
  using W = SecondaryWindow;
  static const std::vector<W> kFromWindow = {W::Talk, W::huifu};
  static const std::vector<W> kFromTableOrChat = {W::Talk, W::VosSet, W::frmExit, W::Hero, W::Score, W::rule};
  for (W w : from == BossKeyFrom::Window ? kFromWindow : kFromTableOrChat)
    IgnoringErrors([w] { HideSecondary(w); });
  if (from != BossKeyFrom::Window)
    OperateTimeLimit = 0; // restoring the window sets the standard limit again
  // The table's handler has not passed F1 to the component yet; the window's and the chat box's do
  // so before they get here.
  if (from == BossKeyFrom::Table && PropState > 0)
    IgnoringErrors([] { PropSetKeyDown(vbKeyF1); });
  IgnoringErrors([] { Main().SetWindowState(1); });
  IgnoringErrors([] {
    if (Services().MinimizeLobby)
      Services().MinimizeLobby();
  });
}

// The table's key handler and its twin on the second picture box.
void TableKeyDown(int keyCode, bool twin) {
  if (keyCode == vbKeyF1)
    BossKey(BossKeyFrom::Table);
  // Esc returns from this block, so AltThenC is not asked about it; other keys, F1 included, go on
  // to it.
  if (keyCode == vbKeyEscape) {
    if (!twin && PropState > 0)
      IgnoringErrors([] { PropCloseBank(); });
    IgnoringErrors([twin] { ToggleExitDialog(!twin); });
    return;
  }
  if (AltThenC(keyCode)) {
    IgnoringErrors(ShowTalk);
    if (twin)
      IgnoringErrors([] { Main().Chat.SetFocus(); });
  }
}

// No guard per window here: an error from one ends the loop and goes up to the click's
// EndOnUnhandledError.
void PutSecondaryWindowsAway() {
  using W = SecondaryWindow;
  for (W w : {W::Talk, W::huifu, W::Score, W::Hero, W::VosSet, W::frmExit, W::rule})
    HideSecondary(w);
}

} // namespace

void MainForm_KeyDown(int& keyCode, int) {
  // While the chat box has the focus, F2 to F6 are left to Chat_KeyDown, which passes them on
  // itself; F1 goes to the component in either case. If the component changes 112 to another code,
  // the boss key below does not run.
  if (PropState > 0 && IsPropKey(keyCode) && (keyCode == vbKeyF1 || ChatHasFocus == 0))
    IgnoringErrors([&] { PropSetKeyDown(keyCode); });
  if (keyCode == vbKeyF1)
    BossKey(BossKeyFrom::Window);
}

void Chat_KeyDown(int& keyCode, int) {
  // Unlike the other key handlers, a failing hand-over to the component is not ignored here.
  if (PropState > 0 && IsPropKey(keyCode))
    PropSetKeyDown(keyCode);
  if (keyCode == vbKeyF1)
    BossKey(BossKeyFrom::ChatBox);
}

void Pic1_KeyDown(int& keyCode, int) { TableKeyDown(keyCode, false); }

void Pic2_KeyDown(int& keyCode, int) { TableKeyDown(keyCode, true); }

void Pic1_Click() { PutSecondaryWindowsAway(); }

void Pic2_Click() { PutSecondaryWindowsAway(); }

void WireHotKeys(MainForm& form) {
  form.KeyDown = [](int& keyCode, int shift) { EndOnUnhandledError([&] { MainForm_KeyDown(keyCode, shift); }); };
  form.Chat.KeyDown = [](int& keyCode, int shift) { EndOnUnhandledError([&] { Chat_KeyDown(keyCode, shift); }); };
  form.Pic1.KeyDown = [](int& keyCode, int shift) { EndOnUnhandledError([&] { Pic1_KeyDown(keyCode, shift); }); };
  form.Pic2.KeyDown = [](int& keyCode, int shift) { EndOnUnhandledError([&] { Pic2_KeyDown(keyCode, shift); }); };
  form.Pic1.Click = [] { EndOnUnhandledError(Pic1_Click); };
  form.Pic2.Click = [] { EndOnUnhandledError(Pic2_Click); };
}

} // namespace dorv
