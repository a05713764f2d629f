#include "mainwindow/nexthand.h"

#include "link/leave.h"
#include "link/lobbylink.h"
#include "link/packet.h"
#include "link/scheduler.h"
#include "platform/errors.h"
#include "play/moves.h"
#include "play/tablestatus.h"
#include "table/gifresource.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/services.h"
#include "table/state.h"

#include <string>

namespace dorv {

namespace {

constexpr int kStart = 2;

// Play at this table is over: the button takes the player back to the lobby. Nothing is sent, the
// connection is closed already.
void LeaveThroughStart() {
  TableCleared = 0;
  ResetTableAfterLeave();
  ResetHandState();
  InitWall();
  if (FindLobby() == 0)
    platform::EndProgram();
  Main().SetWindowState(1);
  RestoreLobby();
}

void ReadyForComingHand() {
  MainForm &m = Main();
  FirstGame = 0;
  LoadGifResource(std::stoi(ButtonGifIds[6]), "GIF", m.AnNiu[kStart]);
  m.OK[0].SetVisible(true);
  m.OK[0].ZOrder(0);
  SlotEnabled[kReadySlot] = false;
  m.Time_Img.SetVisible(false);
  m.Number.SetVisible(false);
  ButtonPressed[kStart] = -1;
  ClearTableForNextHand();
  QueueReady();
  StartRequestedSeatChange();
}

} // namespace

void PressStartButton() {
  HideSecondary(SecondaryWindow::Hero);
  HideSecondary(SecondaryWindow::Score);
  if (LeaveOnStart != 0) {
    LeaveThroughStart();
    return;
  }
  // One ready a coming hand; a watcher is never ready for a hand of its own.
  if (ButtonPressed[kStart] != 0 || WatchMode != 0)
    return;
  ReadyForComingHand();
}

void ClearTableForNextHand() {
  if (TableCleared != 0)
    return;
  ClearTable();
  InitWall();
  ResetHandState();
  TableCleared = -1;
}

void QueueReady() { QueueMove(CmdReady, 0, 0, 0, 1); }

void StartRequestedSeatChange() {
  if (SeatChangePending == 0 || SeatChangeOption == 0)
    return;
  for (auto& hand : PlayerHand)
    hand.SeatMask = 0;
  ShowSeatChangeDisplay();
  SeatChangePending = 0;
}

} // namespace dorv
