#include "mainwindow/nexthand.h"

#include "link/packet.h"
#include "link/rings.h"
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

void QueueReady() {
  if (WatchMode != 0)
    return;
  PacketHeader ready;
  ready.Command = CmdReady;
  ready.Seat = PlayerHand[0].SeatMask;
  ready.Param[3] = 1;
  QueueMessage(ready);
}

void StartRequestedSeatChange() {
  if (SeatChangePending == 0 || SeatChangeOption == 0)
    return;
  for (auto& hand : PlayerHand)
    hand.SeatMask = 0;
  ShowSeatChangeDisplay();
  SeatChangePending = 0;
}

} // namespace dorv
