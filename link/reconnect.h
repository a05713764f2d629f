#pragma once
// Reconnecting after the connection was lost: the attempts the reconnect window makes.

#include "link/packet.h"

#include <cstdint>

namespace dorv {

inline constexpr int kMaxReconnectAttempts = 21;

extern int ReconnectSeconds;
extern int ReconnectAttempts;
// The token of the last dealer-wind notice, kept as the bytes the server sent; the reconnect
// request carries it.
extern uint8_t ReconnectToken[4];

// One attempt: the packet becomes the reconnect request and the socket connects again, directly
// (the login slot then writes the packet) or through the proxy (the handshake's end writes it).
void StartReconnect(Packet& packet);

void ResetReconnectState();

} // namespace dorv
