#pragma once
// The hands revealed at the end of a hand (server command 15, up to four tiles of one seat a
// packet) and the next wall tiles that the first reveal packet names.

#include "link/packet.h"

namespace dorv {

// Stores the tiles of the seat of `seatMask` (taken from the fourth word down) and, once the three
// other seats' hands are complete, lays every hand face up at the shown size: the others sorted,
// a self-drawn winner's last tile kept apart, a winner on a discard with the discard after its
// hand, and the own hand in the small faces. A packet for the own seat only sets the sizes.
void RevealHand(int seatMask, const int (&tiles)[4]);

// Server command 15.
void OnHandReveal(PacketHeader &header, const Packet &packet);

} // namespace dorv
