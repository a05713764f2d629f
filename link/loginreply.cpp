/*
 * Acts on the server's two answers, both read from CurPacket rather than from the header argument.
 * A login reply first resets the session, hand and held-packet state, whatever the result, then
 * either opens the session or tells the lobby and ends the program. An accepted reconnect keeps
 * the hand and the totals and marks the client as logged in again; a refused one ends the program
 * after a box.
 */
#include "link/loginreply.h"

#include "link/connection.h"
#include "link/lobbylink.h"
#include "link/loginreplyfields.h"
#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/services.h"
#include "table/state.h"

namespace dorv {

using namespace platform;

std::string AdUrl;
std::string SeatChangeUrl;
double SessionTotal[4] = {};

namespace {

void StatusLines(const std::string& first, const std::string& second = {}) {
  MainForm& m = Main();
  m.Sysmsg[0].Clear();
  m.Sysmsg[1].Clear();
  m.Sysmsg[0].AddItem(first);
  if (!second.empty())
    m.Sysmsg[1].AddItem(second);
}

// RestoreLobby can itself end the program when no window has the title, so the lobby message and
// the text go first.
void Refused(const char* reason) {
  PostToLobby(LobbyLogin);
  StatusLines(reason);
  RestoreLobby();
  EndProgram();
}

} // namespace

void LoginReplyHandler(PacketHeader&) {
  const LoginReplyFields reply = DecodeLoginReply(CurPacket);
  MainForm& m = Main();
  HoldFlagA = 0;
  HoldFlagB = 0;
  HeldPacketA.fill(0);
  HeldPacketB.fill(0);
  HoldLeaveNotices = 0;
  ForgetConnectionPackets();
  HandSinceLogin = 0;
  HandStarted = 0;
  for (double& total : SessionTotal)
    total = 0;
  m.TimerKeepAlive.SetEnabled(true);
  UnloadSecondary(SecondaryWindow::frmOtherExit);
  HandNumber = 0;
  FirstGame = -1;
  // LobbyWindowProc answers LobbyLoggingIn while this is not 0, so it is cleared before
  // LobbySeatCheck is posted below.
  LoginSent = 0;
  LoginReplyArrived();

  if (reply.Result == kLoginAccepted) {
    StatusLines("连接服务器成功！", std::string("欢迎进入Dorvan ") + kPlatformAddress);
    PostToLobby(LobbySeatCheck);
    LoggedIn = -1;
    // A table that was over for this client is not the table this login seats it at.
    SessionOver = 0;
    OperateTimeLimit = reply.TurnTimeLimit;
    MaxMissedTurns = reply.MaxMissedTurns;
    ReconnectAllowed = -1;
    AdUrl = reply.AdUrl;
    // The rest of this packet's handling is optional: a failure here changes nothing above.
    try {
      if (!AdUrl.empty()) {
        // Set before Navigate, so it stays set if the browser raises; "page" would give
        // "page.gamead".
        SeatChangeUrl = AdUrl + ".gamead";
        m.WebBrowser1.Navigate(AdUrl);
        m.WebBrowser1.SetVisible(true);
      }
    } catch (const RuntimeError&) {
    }
  } else if (reply.Result == kLoginGameNotStarted) {
    Refused("启动游戏失败，请重新在大厅就座后进入游戏！");
  } else {
    Refused("验证错误，请重新登陆游戏！");
  }
}

void ReconnectReplyHandler(PacketHeader&) {
  LoginReplyArrived();
  if (ReconnectReplyAccepted(CurPacket)) {
    StatusLines("正在重连服务器，请等待...！");
    LoggedIn = -1;
    Reconnected = -1;
    SlotEnabled[0] = true;
    ReportConnectionToProps(true);
    return;
  }
  // Props are stopped before the box, which waits for the user.
  if (PropState > 0 && Services().StopProps)
    Services().StopProps(0);
  MsgBox("重连服务器失败，退出后请重新入座！", vbOKOnly);
  RestoreLobby();
  EndProgram();
}

void ResetLoginReplyState() {
  AdUrl.clear();
  SeatChangeUrl.clear();
  for (double& total : SessionTotal)
    total = 0;
}

} // namespace dorv
