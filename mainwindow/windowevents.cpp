/*
 * Connects a new table window's timers, events and controls to their handlers, and plugs lobby,
 * slot and proxy functions into hooks that the link code calls. InstallTableWindowEvents registers
 * WireMainForm, which runs the separate wiring functions in turn. The timers are left off here, so
 * whoever needs one must enable it.
 */
#include "mainwindow/windowevents.h"

#include "link/frmReconnect.h"
#include "link/lobbylink.h"
#include "link/packet.h"
#include "link/propcomponent.h"
#include "link/proxy.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/seams.h"
#include "mainwindow/actionbuttons.h"
#include "mainwindow/chatbox.h"
#include "mainwindow/commandbuttons.h"
#include "mainwindow/hotkeys.h"
#include "mainwindow/raisedtile.h"
#include "mainwindow/tileclicks.h"
#include "mainwindow/tooltips.h"
#include "mainwindow/webpanels.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "play/tablestatus.h"
#include "table/mainform.h"
#include "table/services.h"
#include "table/sound.h"
#include "table/state.h"
#include "windows/propglue.h"
#include "windows/secondary.h"

namespace dorv {

using namespace platform;

int ChatAllowed = -1;

namespace {

constexpr int kShuffleInterval = 300;
constexpr int kChatInterval = 800;
constexpr int kKeepAliveInterval = 5000;
constexpr int kBossKeyRestoredTurnLimit = 8;

} // namespace

void InstallLinkHooks() {
  RestoreLobbyHook = RestoreLobby;
  // Arming sets the tick count back to 0 even when the slot is already on. Slot numbers outside 0
  // to 8 are ignored, which keeps the array accesses in range.
  ArmSlotHook = [](int slot) {
    if (slot >= 0 && slot < 9) {
      SlotEnabled[slot] = true;
      SlotTicks[slot] = 0;
    }
  };
  // Unlike arming, this leaves a slot that is already on alone, so repeated calls do not set its
  // tick count back.
  KeepSlotOnHook = [](int slot) {
    if (slot >= 0 && slot < 9 && !SlotEnabled[slot]) {
      SlotEnabled[slot] = true;
      SlotTicks[slot] = 0;
    }
  };
  ProxyArrivalHook = ProxyArrival;
  TableServices& s = Services();
  s.MinimizeLobby = MinimizeLobby;
  s.PostLobbyHandStart = [] {
    if (FindLobby() != 0)
      PostMessageA(LobbyWindow, LobbyHandStart, 0, 0);
  };
}

void MainForm_Resize() {
  MainForm& m = Main();
  // State 1 is minimised. The rest is for a window that is on the screen, such as one just
  // restored.
  if (m.WindowState() == 1)
    return;
  // Going topmost and straight back lifts the window above the other ordinary windows without
  // keeping it there; the flags leave its place and size alone.
  SetWindowPos(m.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  SetWindowPos(m.hWnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  if (BossKeyActive != 0) {
    // The standard limit, whatever a login reply or a custom lobby had set before the boss key.
    OperateTimeLimit = kBossKeyRestoredTurnLimit;
    BossKeyActive = 0;
  }
  // Each of these steps has its own error guard, so a failed focus change, for example, does not
  // keep MissedTurns from being reset.
  IgnoringErrors([&] { m.Chat.SetFocus(); });
  IgnoringErrors([] { MinimizeLobby(); });
  MissedTurns = 0;
  if (PropState > 0 && PropComponent)
    IgnoringErrors([] { PropComponent->Call("FixBuffPos"); });
}

// The cancel argument is left untouched, so closing is not refused here. The props are stopped
// before PropComponent is released, and EndProgram must stay last because the cleanup has to be
// done before the program ends.
void MainForm_Unload(int&) {
  RemoveLobbyWindowProc();
  if (MusicOn != 0)
    StopMusic();
  if (SoundOn != 0)
    StopSound();
  UnloadSecondaryWindows();
  if (PropState > 0 && Services().StopProps)
    Services().StopProps(1);
  PropComponent.reset();
  EndProgram();
}

void TimerShuffle_Timer() {
  // The current text is shown before the index moves on, so the indexes run 0, 1, 2, 3 and then 0
  // again.
  Main().LblShuffle.SetCaption(ShuffleTexts[CheckIndex(ShuffleTextIndex, 0, 3)]);
  if (++ShuffleTextIndex > 3)
    ShuffleTextIndex = 0;
}

void TimerChat_Timer() {
  // The timer switches itself off, so each enabling gives one wait, after which chat is allowed
  // again.
  Main().TimerChat.SetEnabled(false);
  ChatAllowed = -1;
}

void TimerKeepAlive_Timer() {
  PacketHeader keepAlive;
  keepAlive.Command = CmdKeepAlive;
  keepAlive.Seat = PlayerHand[0].SeatMask;
  QueueMessage(keepAlive);
}

void TimerBong_Timer() { EndOnUnhandledError(SchedulerTick); }

void WireWindowEvents(MainForm& form) {
  form.TimerBong.SetEnabled(false);
  form.TimerBong.SetInterval(kSchedulerInterval);
  form.TimerBong.OnTimer = TimerBong_Timer;
  form.TimerShuffle.SetEnabled(false);
  form.TimerShuffle.SetInterval(kShuffleInterval);
  form.TimerShuffle.OnTimer = TimerShuffle_Timer;
  form.TimerChat.SetEnabled(false);
  form.TimerChat.SetInterval(kChatInterval);
  form.TimerChat.OnTimer = TimerChat_Timer;
  form.TimerKeepAlive.SetEnabled(false);
  form.TimerKeepAlive.SetInterval(kKeepAliveInterval);
  form.TimerKeepAlive.OnTimer = TimerKeepAlive_Timer;
  form.OnResize = MainForm_Resize;
  form.OnUnload = MainForm_Unload;
}

void WireMainForm(MainForm& form) {
  form.WireFrame();
  WireWindowEvents(form);
  WireWebPanels(form);
  WireChatBox(form);
  WireTableTooltips(form);
  WireHotKeys(form);
  WireCommandButtons(form);
  WireTileClicks(form);
  WireActionButtons(form);
  WireRaisedTile(form);
  WirePropControls(form);
}

void InstallTableWindowEvents() { SetMainFormWiring(WireMainForm); }

void ResetWindowEventState() { ChatAllowed = -1; }

} // namespace dorv
