/*
 * Places, shows, installs and closes the secondary windows around the table window. Their slots
 * create a window on first use, so the table reaches them through the callbacks installed here and
 * asks Visible or IfLoaded when it must not create one. Unloading goes through each window's own
 * unload step, whereas resetting deletes the windows directly.
 */
#include "windows/secondary.h"

#include "link/frmReconnect.h"
#include "link/seams.h"
#include "platform/desktop.h"
#include "platform/picture.h"
#include "table/mainform.h"

#include "table/services.h"
#include "table/state.h"
#include "windows/Information.h"
#include "windows/Talk.h"
#include "windows/VosSet.h"
#include "windows/chatfilter.h"
#include "windows/frmExit.h"
#include "windows/frmOtherExit.h"
#include "windows/frmTing.h"
#include "windows/huifu.h"
#include "windows/resultwindows.h"
#include "windows/rule.h"
#include <QWidget>

namespace dorv {

using namespace platform;

namespace {

// The callbacks keep a reference to the slot, not to its window, so they stay valid when the
// window is unloaded and created again. The slot itself must outlive them.
template <class W> void Install(SecondaryWindow which, WindowSlot<W> &slot) {
  TableServices &s = Services();
  const int i = static_cast<int>(which);
  s.Window[i] = [&slot]() -> Form & { return slot.Get(); };
  s.UnloadWindow[i] = [&slot] { slot.Unload(); };
  s.LoadedWindow[i] = [&slot]() -> Form * { return slot.IfLoaded(); };
}

void Centre(Form &window, double left, double top, double width, double height) {
  // Half the spare width goes on each side: an area at 1000 that is 9000 wide puts a 3000 wide
  // window at 1000 + 3000 = 4000. A window larger than the area extends past it on both sides.
  window.SetLeft(left + (width - window.Width()) / 2);
  window.SetTop(top + (height - window.Height()) / 2);
}

// Under the table picture, or on the reduced table a little higher and further left.
void PlaceUnderTable(Form &window, double extraTop) {
  MainForm &m = Main();
  // ScaleY below 1 marks the reduced table, where the fractions are taken of the whole main window
  // instead of its picture.
  if (ScaleY < 1) {
    window.SetTop(m.Top() + m.Pic1.Top() + m.Height() * 0.6 + extraTop);
    window.SetLeft(m.Left() + m.Pic1.Left() + m.Width() * 0.27);
  } else {
    window.SetTop(m.Top() + m.Pic1.Top() + m.Pic1.Height() * 0.66 + extraTop);
    window.SetLeft(m.Left() + m.Pic1.Left() + m.Pic1.Width() * 0.3);
  }
}

} // namespace

void MakeTopmost(Form &window) {
  // The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE.
  SetWindowPos(window.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void CentreOverMain(Form &window) {
  MainForm &m = Main();
  Centre(window, m.Left(), m.Top(), m.Width(), m.Height());
}

void CentreOverTable(Form &window) {
  MainForm &m = Main();
  Centre(window, m.Left() + m.Pic1.Left(), m.Top() + m.Pic1.Top(), m.Pic1.Width(), m.Pic1.Height());
}

void UseHandCursor(Control &control) {
  control.SetMouseIcon(DesignPicture("hand.png"));
  // The icon takes effect only with the custom pointer type, so both are set.
  control.SetMousePointer(vbCustom);
}

void ShowWithoutFocus(Form &window) {
  window.Load();
  QWidget *widget = window.Window();
  // Must be set before show(), since Qt reads it when the window is shown. raise() then changes
  // only the stacking order.
  widget->setAttribute(Qt::WA_ShowWithoutActivating);
  widget->show();
  widget->raise();
}

void SetFormDesign(Form &form, const char *picture, int width, int height) {
  form.SetBorderStyle(0);
  form.SetPicture(DesignPicture(picture));
  form.Move(0, 0, width * kTwipsPerPixel, height * kTwipsPerPixel);
}

void LayeredOnOlderSystems(Form &window) {
  OSVERSIONINFOA version;
  if (GetVersionExA(version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
      (version.dwMajorVersion == 5 || version.dwMajorVersion == 6)) {
    // The layered style has to be present before the alpha can be set. It is combined with the
    // current extended style so the other bits survive.
    SetWindowLongA(window.hWnd(), GWL_EXSTYLE, GetWindowLongA(window.hWnd(), GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(window.hWnd(), 0, 200, LWA_ALPHA);
  }
}

void ShowTalk() {
  Talk &talk = TalkWindow.Get();
  talk.Show();
  MakeTopmost(talk);
  PlaceUnderTable(talk, 120);
}

void ToggleTalk() {
  // Visible() is asked first because Get() would create and load a window that does not exist yet.
  if (TalkWindow.Visible())
    TalkWindow.Get().Hide();
  else
    ShowTalk();
}

void ToggleQuickPhrases(bool voiceList) {
  // Both windows are placed under the table, so the chat history gives way to the phrases.
  if (TalkWindow.Visible())
    TalkWindow.Get().Hide();
  huifu &w = QuickPhraseWindow.Get();
  ListBox &mine = voiceList ? w.List2 : w.List1;
  ListBox &other = voiceList ? w.List1 : w.List2;
  // Closes only when the requested list is the one on show; with the other list showing, the code
  // below swaps the two.
  if (w.Visible() && mine.Visible()) {
    w.Hide();
    return;
  }
  // Placed only when it opens, so switching lists leaves an open window where it is.
  if (!w.Visible()) {
    w.Show();
    MakeTopmost(w);
    PlaceUnderTable(w, w.Height() * 0.07);
  }
  mine.SetVisible(true);
  other.SetVisible(false);
}

void InstallSecondaryWindows() {
  Install(SecondaryWindow::frmExit, ExitDialogWindow);
  Install(SecondaryWindow::frmOtherExit, ContinueOrLeaveWindow);
  Install(SecondaryWindow::frmTing, TingChoiceWindow);
  Install(SecondaryWindow::huifu, QuickPhraseWindow);
  Install(SecondaryWindow::Information, PlayerCardWindow);
  Install(SecondaryWindow::Talk, TalkWindow);
  Install(SecondaryWindow::VosSet, SoundSettingsWindow);
  Install(SecondaryWindow::rule, RulesWindow);
  TableServices &s = Services();
  // Hiding must not create the window, hence the IfLoaded check before Get().
  s.HideTalk = [] {
    if (TalkWindow.IfLoaded())
      TalkWindow.Get().Hide();
  };
  // An exit dialog that is loaded but hidden is left alone.
  s.UnloadExitDialogIfShown = [] {
    if (ExitDialogWindow.Visible())
      ExitDialogWindow.Unload();
  };
  s.ShowTalk = ShowTalk;
  s.ClearChatHistory = [] {
    if (Talk *talk = TalkWindow.IfLoaded())
      talk->Text1.Clear();
  };
  s.ToggleExitDialog = ToggleExitDialog;
  s.OpenTingChoice = OpenTingChoice;
  s.CloseTingChoiceOnTimeout = CloseTingChoiceOnTimeout;
  // These two are global hooks, not entries of the services table.
  FilterChatTextHook = FilterChatText;
  ChatHistoryHook = AddChatHistoryLine;
}

void UnloadSecondaryWindows() {
  ExitDialogWindow.Unload();
  ContinueOrLeaveWindow.Unload();
  UnloadReconnectWindow();
  TingChoiceWindow.Unload();
  // Hero and Score are unloaded through their service entries, which InstallResultWindows fills.
  UnloadSecondary(SecondaryWindow::Hero);
  QuickPhraseWindow.Unload();
  PlayerCardWindow.Unload();
  UnloadSecondary(SecondaryWindow::Score);
  TalkWindow.Unload();
  SoundSettingsWindow.Unload();
  RulesWindow.Unload();
}

// The windows are deleted at once, so this must not be called from inside an event of one of them;
// UnloadSecondaryWindows defers the deletion for that case.
void ResetSecondaryWindows() {
  ExitDialogWindow.Reset();
  ResetResultWindows();
  ContinueOrLeaveWindow.Reset();
  TingChoiceWindow.Reset();
  QuickPhraseWindow.Reset();
  PlayerCardWindow.Reset();
  TalkWindow.Reset();
  SoundSettingsWindow.Reset();
  RulesWindow.Reset();
}

} // namespace dorv
