#pragma once
// The claim command as it reaches the table (server command 7).

#include "link/packet.h"

namespace dorv {

// The claim applied (ApplyClaim), then the claimer's open ready hand shown again from the packet
// when it had declared one.
void OnClaim(PacketHeader &header, const Packet &packet);

} // namespace dorv
