/*
 * Carries out a click on a command button by its index, and gives the button under the mouse its
 * hover picture and tooltip. The toggles written here look their form up first and do nothing when
 * there is none. While PropState is above 0, a click that toggles a window other than the chat
 * history also closes the prop bank. The enum values, the tooltip table and the AnNiu control
 * indexes share one order and must change together.
 */
#include "mainwindow/commandbuttons.h"

#include "link/leave.h"
#include "link/lobbylink.h"
#include "link/packet.h"
#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "mainwindow/chatbox.h"
#include "mainwindow/hotkeys.h"
#include "mainwindow/nexthand.h"
#include "mainwindow/propcalls.h"
#include "mainwindow/windowevents.h"
#include "platform/errors.h"
#include "play/profiles.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/services.h"
#include "table/state.h"
#include "windows/frmExit.h"
#include "windows/secondary.h"

namespace dorv {

using namespace platform;

namespace {

enum CommandButton : int {
  SendLine = 0,
  ChatHistory = 1,
  Start = 2,
  SoundSettings = 3,
  Minimise = 4,
  ResultBoard = 5,
  AllHands = 6,
  Rules = 7,
  Exit = 8,
};

const std::string kToolTips[kCommandButtonCount] = {
    "发送信息，快捷键为回车键",  "点击打开聊天窗口",   "点击开始新一局游戏",
    "游戏的基本设置",            "最小化窗口，快捷键为F1", "可以查看当前牌局详细结果",
    "可以查看本次游戏的所有牌局详细结果", "点击这里了解游戏规则", "退出游戏"};

void ShowFace(int index, int entry) {
  LoadGifResource(std::stoi(ButtonGifIds[CheckIndex(entry, 0, 19)]), "GIF", Main().AnNiu[index]);
}

// Unlike Enter in the chat box, the button has no rate limit; a blank line leaves the box as it is.
void SendChatLine() {
  MainForm& m = Main();
  if (QueueChatLine(m.Chat.Text()))
    m.Chat.SetText("");
}

void ToggleSoundSettings() {
  Form* settings = SecondaryForm(SecondaryWindow::VosSet);
  if (!settings)
    return;
  if (settings->Visible()) {
    settings->Hide();
    return;
  }
  // The factors leave a gap in proportion to the window's own size: at 200 wide and 100 high, its
  // right edge ends 20 inside the table picture's and its bottom edge 35 above.
  const MainForm& m = Main();
  // Its lower right corner near the table's.
  settings->Move(m.Pic1.Left() + m.Left() + m.Pic1.Width() - 1.1 * settings->Width(),
                 m.Pic1.Top() + m.Top() + m.Pic1.Height() - 1.35 * settings->Height());
  settings->Show();
}

void MinimiseTable() {
  Main().SetWindowState(1);
  using W = SecondaryWindow;
  // These are forms of their own, so each is hidden explicitly when the table is minimised.
  for (W w : {W::Hero, W::Score, W::Talk, W::VosSet, W::rule})
    HideSecondary(w);
}

// The two boards: raised above everything, toggled, and centred over the table when shown.
void ToggleBoard(SecondaryWindow which) {
  Form* board = SecondaryForm(which);
  if (!board)
    return;
  MakeTopmost(*board);
  if (board->Visible()) {
    board->Hide();
    return;
  }
  // Loaded before the board is shown, and not when a click hides it. During hand 5 the record
  // asked for is 4; once that hand is over it is 5.
  if (which == SecondaryWindow::Score && Services().LoadHandRecord)
    // The hand being played has no result yet: its predecessor's is shown.
    Services().LoadHandRecord(HandInProgress != 0 ? HandNumber - 1 : HandNumber);
  CentreOverTable(*board);
  board->Show();
}

void ToggleRules() {
  Form* rules = SecondaryForm(SecondaryWindow::rule);
  if (!rules)
    return;
  if (rules->Visible())
    rules->Hide();
  else
    rules->Show();
  // Runs whether the rules were just shown or hidden, so the shared test at the end of AnNiu_Click
  // leaves this button out.
  if (PropState > 0)
    PropCloseBank();
  CentreOverMain(*rules);
}

} // namespace

const std::string& CommandButtonToolTip(int index) { return kToolTips[CheckIndex(index, 0, 8)]; }

void AnNiu_Click(int index) {
  switch (index) {
  case SendLine: SendChatLine(); break;
  case ChatHistory: ToggleTalk(); break;
  case Start: PressStartButton(); break;
  case SoundSettings: ToggleSoundSettings(); break;
  case Minimise: MinimiseTable(); break;
  case ResultBoard: ToggleBoard(SecondaryWindow::Score); break;
  case AllHands: ToggleBoard(SecondaryWindow::Hero); break;
  case Rules: ToggleRules(); break;
  case Exit:
    if (PropState > 0)
      PropCloseBank();
    ToggleExitDialog(false);
    break;
  default: break;
  }
  // Comes after the toggle, so the bank closes even when the click hid the window.
  if ((index == SoundSettings || index == ResultBoard || index == AllHands) && PropState > 0)
    PropCloseBank();
}

void AnNiu_MouseMove(int index, int, int, double, double) {
  const int i = CheckIndex(index, 0, kCommandButtonCount - 1);
  // ButtonHovered keeps the -1, so further moves skip loading the picture again and only set the
  // tooltip.
  if (ButtonHovered[i] == 0) {
    ButtonHovered[i] = -1;
    ShowFace(i, CommandButtonFaceEntry(i, true));
  }
  Main().AnNiu[i].SetToolTipText(kToolTips[i]);
}

void WireCommandButtons(MainForm& form) {
  form.AnNiu.Click = [](int index) { EndOnUnhandledError([index] { AnNiu_Click(index); }); };
  form.AnNiu.MouseMove = [](int index, int button, int shift, double x, double y) {
    EndOnUnhandledError([=] { AnNiu_MouseMove(index, button, shift, x, y); });
  };
}

} // namespace dorv
