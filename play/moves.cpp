#include "play/moves.h"

#include "link/packet.h"
#include "link/rings.h"
#include "table/state.h"

namespace dorv {

namespace {
constexpr int kDiscardMark = 0x4000;
} // namespace

bool QueueMove(int command, int p0, int p1, int p2, int p3) {
  if (WatchMode)
    return false;
  PacketHeader header;
  header.Command = command;
  header.Seat = PlayerHand[0].SeatMask;
  header.Param[0] = p0;
  header.Param[1] = p1;
  header.Param[2] = p2;
  header.Param[3] = p3;
  return QueueMessage(header);
}

bool QueueDiscard(int tile) { return QueueMove(CmdDiscard, 0, 0, 0, (tile & 0xFFF) | kDiscardMark); }

void PassOnce() {
  if (ClaimSent != 0)
    return;
  // Marked as answered only when the pass really left, so a later step can still answer.
  if (QueueMove(CmdClaim, ClaimPass, 0, 0, 0))
    ClaimSent = -1;
}

} // namespace dorv
