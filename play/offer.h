#pragma once
// The local player's offer: the action prompt (server command 6), which opens an offer or a turn
// with its buttons and countdown, and the six action buttons and choice pictures closed again.

#include "link/packet.h"

namespace dorv {

// Server command 6. For the own seat: the offered buttons (and the ready-hand button with its
// discards), whether a discard is due, and the turn countdown beside the wealth mark; for another
// seat only its countdown beside that seat.
void OnActionPrompt(PacketHeader &header, const Packet &packet);

// Every action button disabled, hidden and back to its grey picture.
void GreyActionButtons();
// The chi and kong choice pictures disabled and hidden.
void HideClaimChoices();

} // namespace dorv
