#include "mainwindow/nexthand.h"

#include "link/packet.h"
#include "play/moves.h"
#include "play/tablestatus.h"
#include "table/newhand.h"
#include "table/state.h"

namespace dorv {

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
