/*
 * Answers the lobby's window messages and drives its window in return. While installed,
 * LobbyWindowProc stands in front of the table window's own procedure, handles four message
 * numbers itself and passes the rest to OldWndProc. Each reply goes to a window looked up afresh
 * by title, so a lobby that has gone gets none. LoginSent and InGame, shared with the login and
 * table code, choose the reply; a log-in request goes to LobbyLogInAgain, which connects directly
 * or through the proxy.
 */
#include "link/lobbylink.h"

#include "link/connection.h"
#include "link/leave.h"
#include "link/proxy.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/seams.h"
#include "link/socket.h"
#include "platform/errors.h"
#include "table/gifresource.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/state.h"

#include <cstdlib>

namespace dorv {

using namespace platform;

std::string LobbyTitle;
HWND LobbyWindow = 0;
WNDPROC OldWndProc;

namespace {

bool BlankTitle() { return LobbyTitle.find_first_not_of(' ') == std::string::npos; }

// Needs a title that is not blank, or substr would throw; "  Hall " gives b = 2, e = 5 and length
// 4.
std::string TrimmedTitle() {
  const size_t b = LobbyTitle.find_first_not_of(' ');
  const size_t e = LobbyTitle.find_last_not_of(' ');
  return LobbyTitle.substr(b, e - b + 1);
}

void SysCommandToLobby(WPARAM command) {
  if (BlankTitle())
    return;
  const HWND lobby = FindWindowA(TrimmedTitle());
  if (lobby == 0)
    EndProgram();
  SendMessageA(lobby, WM_SYSCOMMAND, command, 0);
}

// Leaves the table on the lobby's request; the packet only goes out on a standing connection.
void LeaveOnRequest() {
  if (Winsock1().State() == sckConnected) {
    SlotEnabled[5] = false;
    SlotTicks[5] = 0;
    SendLeaveTable();
  }
  // Runs without a connection too, so the table is cleared even when no packet could go out.
  ResetTableAfterLeave();
}

void ResetStartButton() {
  MainForm& m = Main();
  ButtonPressed[2] = 0;
  LoadGifResource(std::atoi(ButtonGifIds[4].c_str()), "GIF", m.AnNiu[2]);
  m.Time_Img.SetVisible(false);
  m.Number.SetVisible(false);
}

} // namespace

void RestoreLobby() { SysCommandToLobby(SC_RESTORE); }
void MinimizeLobby() { SysCommandToLobby(SC_MINIMIZE); }

HWND FindLobby() {
  LobbyWindow = FindWindowA(LobbyTitle);
  return LobbyWindow;
}

void PostToLobby(UINT message) {
  const HWND lobby = FindWindowA(LobbyTitle);
  if (lobby != 0)
    PostMessageA(lobby, message, 0, 0);
}

void LobbyLogInAgain() {
  if (ConnectionUnderWay()) {
    // A second request while one is under way opens no second connection; what goes out is a
    // login, whatever the packet held before.
    LoginPacket[3] = CmdLogin;
    ResetStartButton();
    return;
  }
  ForgetConnectionPackets();
  DirectData = -1;
  // Until LoginReplyHandler sets this to 0, a seat check is answered with LobbyLoggingIn.
  LoginSent = -1;
  Winsock& socket = Winsock1();
  if (ConnectMode == 0) {
    ResetRings();
    socket.SetRemoteHost(ServerHost);
    socket.SetRemotePort(ServerPort);
    CloseForNewConnection(socket);
    socket.Connect();
    LoginPacket[3] = CmdLogin;
    Main().TimerBong.SetEnabled(true);
    SlotEnabled[2] = true;
    SlotTicks[2] = 0;
  } else if (ConnectMode == 5) {
    SlotEnabled[2] = false;
    // Set before ProxyConnect, because the end of the handshake writes the login packet;
    // MakeReconnectPacket puts 28 in this byte.
    LoginPacket[3] = CmdLogin;
    ProxyConnect(socket);
  }
  ResetStartButton();
}

LRESULT LobbyWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
  case LobbyPlaying: {
    const HWND lobby = FindWindowA(LobbyTitle);
    if (lobby != 0)
      PostMessageA(lobby, InGame != 0 ? LobbyPlaying : LobbyLeft, 0, 0);
    return 0;
  }
  case LobbySeatCheck: {
    const HWND lobby = FindWindowA(LobbyTitle);
    if (lobby == 0)
      return 0;
    // The log-in is tested first: with LoginSent at -1 the answer is 1126 even if InGame is set.
    if (LoginSent != 0) {
      PostMessageA(lobby, LobbyLoggingIn, 0, 0);
    } else if (InGame != 0) {
      PostMessageA(lobby, LobbyPlaying, 0, 0);
    } else {
      LeaveOnRequest();
      InitWall();
      PostMessageA(lobby, LobbyLeft, 0, 0);
    }
    return 0;
  }
  case LobbyLeft: LeaveOnRequest(); return 0;
  case LobbyLogin: LobbyLogInAgain(); return 0;
  default: return CallWindowProcA(OldWndProc, hwnd, msg, wParam, lParam);
  }
}

void InstallLobbyWindowProc() {
  // Install once: a second call would store LobbyWindowProc as OldWndProc, and passing a message
  // on would then call itself without end.
  OldWndProc = SetWindowLongA(Main().hWnd(), GWL_WNDPROC, WNDPROC(&LobbyWindowProc));
}

// Must come before ResetLobbyLink, which clears the saved procedure.
void RemoveLobbyWindowProc() { SetWindowLongA(Main().hWnd(), GWL_WNDPROC, OldWndProc); }

void InstallLobbyLink() { RestoreLobbyHook = RestoreLobby; }

void ResetLobbyLink() {
  LobbyTitle.clear();
  LobbyWindow = 0;
  OldWndProc = nullptr;
}

} // namespace dorv
