#include "link/frmReconnect.h"

#include "link/connection.h"
#include "link/leave.h"
#include "link/lobbylink.h"
#include "link/reconnect.h"
#include "link/rings.h"
#include "link/socket.h"
#include "platform/desktop.h"
#include "platform/msgbox.h"
#include "platform/picture.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/state.h"

#include <QTimer>

#include <cstdlib>
#include <memory>

namespace dorv {

using namespace platform;

namespace {
std::unique_ptr<frmReconnect> g_window;
} // namespace

frmReconnect::frmReconnect()
    : Form("frmReconnect"), lbReconnect(this, "lbReconnect"), lbTime(this, "lbTime"),
      pbReconnect(this, "pbReconnect"), pbCancel(this, "pbCancel"), TimerReconnect("TimerReconnect"),
      TimerCount("TimerCount") {
  SetCaption("Dorvan");
  SetBorderStyle(0);
  SetPicture(DesignPicture("frmReconnect.png"));
  Move(0, 0, 300 * kTwipsPerPixel, 150 * kTwipsPerPixel);
  lbReconnect.SetCaption("网络断开，需要重连吗？");
  lbReconnect.Move(40 * kTwipsPerPixel, 30 * kTwipsPerPixel, 220 * kTwipsPerPixel, 20 * kTwipsPerPixel);
  lbTime.SetCaption("30 秒后自动重连");
  lbTime.Move(40 * kTwipsPerPixel, 60 * kTwipsPerPixel, 220 * kTwipsPerPixel, 20 * kTwipsPerPixel);
  pbReconnect.SetStretch(true);
  pbReconnect.Move(60 * kTwipsPerPixel, 100 * kTwipsPerPixel);
  pbCancel.SetStretch(true);
  pbCancel.Move(175 * kTwipsPerPixel, 100 * kTwipsPerPixel);
  TimerReconnect.SetInterval(1000);
  TimerCount.SetInterval(3000);
  TimerReconnect.SetEnabled(false);
  TimerCount.SetEnabled(false);
  OnLoad = [this] { Form_Load(); };
  TimerReconnect.OnTimer = [this] { TimerReconnect_Timer(); };
  TimerCount.OnTimer = [this] { TimerCount_Timer(); };
  pbReconnect.Click = [this] { pbReconnect_Click(); };
  pbCancel.Click = [this] { pbCancel_Click(); };
}

void frmReconnect::ShowSeconds() { lbTime.SetCaption(std::to_string(ReconnectSeconds) + " 秒后自动重连"); }

void frmReconnect::Form_Load() {
  OSVERSIONINFOA version;
  if (GetVersionExA(version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
      (version.dwMajorVersion == 5 || version.dwMajorVersion == 6)) {
    SetWindowLongA(hWnd(), GWL_EXSTYLE, GetWindowLongA(hWnd(), GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hWnd(), 0, 200, LWA_ALPHA);
  }
  for (auto [button, id] : {std::pair{&pbReconnect, 0}, std::pair{&pbCancel, 2}}) {
    button->Move(button->Left(), button->Top(), 65 * kTwipsPerPixel, 30 * kTwipsPerPixel);
    LoadGifResource(std::atoi(DialogButtonGifIds[id].c_str()), "GIF", *button);
  }
  ReconnectAttempts = 0;
  ReconnectSeconds = 1;
  ShowSeconds();
  TimerReconnect.SetEnabled(true);
  TimerCount.SetEnabled(false);
}

void frmReconnect::TimerReconnect_Timer() {
  --ReconnectSeconds;
  ShowSeconds();
  if (ReconnectSeconds < 1) {
    TimerReconnect.SetEnabled(false);
    ReconnectSeconds = 1;
    ShowSeconds();
    TimerCount.SetEnabled(true);
    Hide();
  }
}

void frmReconnect::TimerCount_Timer() {
  // Through a proxy, a connection to the proxy is not yet the game connection.
  if (GameConnectionStands()) {
    TimerCount.SetEnabled(false);
    UnloadReconnectWindow();
    return;
  }
  // Directly, an attempt that has not stood by this tick is given up for the next one, which keeps
  // the pace of an attempt every three seconds against a server whose packets are dropped. Through
  // the proxy, a tick that finds the last attempt still connecting or in its handshake lets it run
  // rather than start a second handshake over it; it does not count as an attempt.
  if (ConnectMode == 5 && ConnectionUnderWay())
    return;
  if (ReconnectAttempts < kMaxReconnectAttempts) {
    ++ReconnectAttempts;
    StartReconnect(LoginPacket);
    return;
  }
  // Stopped first, so the box is shown once even though events run while it is up.
  TimerCount.SetEnabled(false);
  MsgBox("重连失败，请检查您的网络！", vbOKOnly);
  FatalExit();
}

void frmReconnect::pbReconnect_Click() {
  TimerReconnect.SetEnabled(false);
  ReconnectSeconds = 1;
  ShowSeconds();
  TimerCount.SetEnabled(true);
  Hide();
}

void frmReconnect::pbCancel_Click() {
  if (!GameConnectionStands()) {
    Main().SetWindowState(1);
    RestoreLobby();
    TableCleared = 0;
    ResetTableAfterLeave();
    ResetHandState();
    InitWall();
  }
  UnloadReconnectWindow();
}

frmReconnect* ReconnectWindow() { return g_window.get(); }

void LoadReconnectWindow() {
  if (g_window)
    return;
  g_window = std::make_unique<frmReconnect>();
  g_window->Load();
}

void UnloadReconnectWindow() {
  if (!g_window)
    return;
  g_window->TimerReconnect.SetEnabled(false);
  g_window->TimerCount.SetEnabled(false);
  g_window->Unload();
  // The window may be unloading from inside one of its own timer events: it goes once that
  // event has returned.
  frmReconnect* window = g_window.release();
  QTimer::singleShot(0, [window] { delete window; });
}

} // namespace dorv
