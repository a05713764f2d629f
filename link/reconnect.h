#pragma once
// Reconnecting after the connection was lost: the attempts the reconnect window makes.

#include "link/packet.h"

#include <cstdint>

namespace dorv {

inline constexpr int kMaxReconnectAttempts = 21;

extern int ReconnectSeconds;
extern int ReconnectAttempts;

// One attempt: the packet becomes the reconnect request and the socket connects again, directly
// (the login slot then writes the packet) or through the proxy (the handshake's end writes it).
void StartReconnect(Packet& packet);

void ResetReconnectState();

} // namespace dorv
