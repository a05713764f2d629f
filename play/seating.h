#pragma once
// Seating and the start of a hand: the seat command (server command 3, one packet a seat), the
// hand start (4) and the wild-tile reveal (14).

#include "link/packet.h"

#include <cstdint>
#include <string>

namespace dorv {

extern int SeatBatch;        // seat packets of the seating under way
extern int HandSinceLogin;   // -1 once a hand started since the last login reply
extern double StartCoins[4]; // the coins before the hand, for the result window
extern int DiceDoubling;
extern int32_t WealthFactor;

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

// The per-seat batches under way (seating, profiles, snapshots, scores, results) start afresh, so
// a batch cut short by a leave or a new connection never counts into the next one.
void ResetSeatBatches();

void ResetSeatingState();

} // namespace dorv
