#pragma once
// Claims as the server announces them (server command 7).

#include "link/packet.h"

#include <cstdint>

namespace dorv {

// Applies a claim of kind `kind` (a ClaimKind) by the seat of `seatMask` with its three tiles:
// the melds, kong records, bubbles, voices and the winner. The entry point of the claims; it does
// nothing yet, so a claimed discard stays where it lies.
void ApplyClaim(int kind, uint8_t seatMask, const int (&tiles)[3]);

// Server command 7: the claim applied, then the claimer's open ready hand shown again from the
// packet when it had declared one.
void OnClaim(PacketHeader &header, const Packet &packet);

} // namespace dorv
