#pragma once
// Seating and the start of a hand: the seat command (server command 3, one packet a seat), the
// hand start (4) and the wild-tile reveal (14).

#include "link/packet.h"
#include "table/state.h"

#include <cstdint>
#include <string>

namespace dorv {


// Where the wall is broken for a dealer at relative seat `dealer` and the four parameters.
struct WallBreakPositions {
  int head, tail;
};
WallBreakPositions WallBreak(int dealer, int p0, int p1, int p2, int p3);

// The absolute seat (0-3) whose collected name is the own one, searching from seat 3 down;
// -1 when none is.
int FindOwnSeat(const std::string &ownName, const std::string (&seatNames)[4]);

void OnSeatPlayer(PacketHeader &header, const Packet &packet);
void OnHandStart(PacketHeader &header, const Packet &packet);
void OnWildTileReveal(PacketHeader &header, const Packet &packet);

void ResetSeatingState();

} // namespace dorv
