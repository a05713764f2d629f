/*
 * Takes the local player away from the table and back to the lobby. SendLeaveTable needs the open
 * socket and the own seat mask, both of which ResetTableAfterLeave wipes, so it has to run before
 * the reset. ClearTableAfterLeave adds the hand state and the wall to that reset, and
 * HandBackToLobby then shows the lobby or ends the program.
 */
#include "link/leave.h"

#include "link/connection.h"
#include "link/lobbylink.h"
#include "link/packet.h"
#include "link/propcomponent.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/timing.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/playerinfo.h"
#include "table/services.h"
#include "table/state.h"

#include <QFile>

namespace dorv {

using namespace platform;

namespace {

// Slot 4 is left out and keeps its state. Slots 5 and 8 also lose their tick counts, so they start
// counting from zero when next enabled.
void StopSlots() {
  for (int k : {0, 1, 2, 3, 5, 6, 7, 8})
    SlotEnabled[k] = false;
  SlotTicks[5] = 0;
  SlotTicks[8] = 0;
  SpeechBubbleShown = 0;
}

} // namespace

// Title and the voice fields are not touched and keep their values.
void ClearSeatProfile(PlayerInfoRecord& info) {
  info.Name.clear();
  info.AvatarCode.clear();
  info.Location.clear();
  info.LevelTitle.clear();
  info.Sex = 0;
  info.Points = info.MemberLevel = info.Coins = 0;
  info.ExtraValue1 = info.ExtraValue2 = info.ExtraValue3 = info.ExtraValue4 = 0;
  info.Logins = info.Disconnects = info.Wins = info.Losses = 0;
}

void SendLeaveTable() {
  MainForm& m = Main();
  Winsock& socket = Winsock1();
  if (socket.State() == sckConnected) {
    const Packet leave = BuildLeavePacket(PlayerHand[0].SeatMask);
    try {
      // A failed send is ignored on purpose: leaving goes on whether or not the server hears of
      // it.
      socket.SendData(leave.data(), leave.size());
    } catch (const RuntimeError&) {
    }
  }
  StopSlots();
  m.TimerBong.SetEnabled(false);
  m.TimerKeepAlive.SetEnabled(false);
  // Gives the packet time to go out before a caller closes the socket. Other events run meanwhile,
  // which is why the slots and timers are stopped first. After a reconnection the wait is twice as
  // long.
  WaitSeconds(Reconnected != 0 ? 0.8 : 0.4);
  ReconnectAllowed = 0;
  m.LblShuffle.SetVisible(false);
  m.ImgShuffle.SetVisible(false);
  m.TimerShuffle.SetEnabled(false);
  SeatChangePending = 0;
  SeatChangeRunning = 0;
  m.WebBrowser2.SetVisible(false);
}

void ResetTableAfterLeave() {
  MainForm& m = Main();
  InGame = 0;
  ButtonPressed[2] = -1;
  StopSlots();
  m.TimerBong.SetEnabled(false);
  m.TimerKeepAlive.SetEnabled(false);
  m.Sysmsg[0].Clear();
  m.Sysmsg[1].Clear();

  HoldLeaveNotices = 0;
  // Dropped before the socket closes and the seats are cleared, so no held notice is applied to an
  // empty table.
  ForgetConnectionPackets();
  Winsock& socket = Winsock1();
  socket.Close();
  LoginWritten = 0;
  LoginReplyArrived(); // no reply is awaited any more
  LoginSent = 0;
  // Bounded by kCloseTimeLimit, so a socket that does not close delays leaving by about five
  // seconds at most.
  WaitForDisconnection(socket);

  for (int i = 0; i < 4; ++i) {
    m.Tou[i].SetPicture(Picture());
    m.Nid[i].SetCaption("");
    m.Cash[i].SetCaption("");
    m.Level[i].SetCaption("");
    PlayerHand[i].Name.clear();
    // From here on a leave packet can no longer name the own seat.
    PlayerHand[i].SeatMask = 0;
    ClearSeatProfile(PlayerInfo[i]);
    m.imgTing[i].SetVisible(false);
  }
  // The own name is the launch line's, not the table's: the next seating must find it again.
  PlayerHand[0].Name = LoginNameText(PropUserName);
  if (Services().ClearBoards)
    Services().ClearBoards();
  for (int i = 0; i < 4; ++i)
    m.OK[i].SetVisible(false);
  for (int i = 0; i < 4; ++i)
    m.Speak[i].SetVisible(false);
  if (Services().ClearChatHistory)
    Services().ClearChatHistory();
  SeatedCount = 0;
  InGame = 0;
  m.KS_Image.SetVisible(false);
  MissedTurns = 0;
  FirstGame = -1;

  QFile::remove(QString::fromStdString(AppPath() + "/" + kHandRecordFile));
  TableCleared = 0;
  HandNumber = 0;
  // Props are stopped only while active, and only if that service is installed.
  if (PropState > 0 && Services().StopProps)
    Services().StopProps(0);
  m.SetWindowState(1);
  m.lbwealth.SetCaption("0");
  m.lbwealth.SetVisible(false);
  m.Imgwealth.SetVisible(false);
  for (auto& rate : SeatWealthRates)
    rate = 0;
  if (Form* dialog = LoadedSecondary(SecondaryWindow::frmOtherExit))
    dialog->Hide();
}

void ClearTableAfterLeave() {
  TableCleared = 0;
  ResetTableAfterLeave();
  ResetHandState();
  InitWall();
}

void HandBackToLobby() {
  // With no lobby window there is nothing to return to, so the program ends here instead of
  // minimising the table.
  if (FindLobby() == 0)
    EndProgram();
  Main().SetWindowState(1);
  RestoreLobby();
}

} // namespace dorv
