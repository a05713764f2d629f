#pragma once
// Tiles coming off the wall into a hand: the deal (server command 1, four tiles) and every draw
// (server command 5, one tile), for any seat.

#include "link/packet.h"

#include <cstdint>

namespace dorv {

// Deals or draws `count` tiles (4 or 1) for the seat of `seatMask`. First the discard lying in the
// table centre goes into its discarder's river (the own discard only when the right-hand seat
// draws; nothing right after a kong); then the tiles come from the head of the wall, or the single
// draw after a kong from the tail, into the seat's hand: the own ones face up with the codes of
// `tiles` (all four for a deal, the fourth for a draw), the others face down. The own hand is shown
// face down for a second and sorted once its deal is complete. Pauses block the thread. A run-time
// error takes the standard fatal exit.
void TakeTilesFromWall(uint8_t seatMask, uint8_t count, const int (&tiles)[4]);

// The wall position of the next tile, from the head or the tail, and the wall moved on past it. A
// position outside the wall raises the run-time error.
int TakeWallPosition(bool fromTail);

// -1 from the own deal's first packet until the own hand's deal is complete.
extern int OwnDealUnderWay;

// Server commands 1 and 5.
void OnDealTiles(PacketHeader &header, const Packet &packet);
void OnDrawTile(PacketHeader &header, const Packet &packet);

void ResetDealState();

} // namespace dorv
