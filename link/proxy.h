#pragma once
// The SOCKS5 handshake on the game socket: connect to the proxy, greet, authenticate, CONNECT to
// the game server, then hand the socket over to the game protocol with the login packet.

#include "platform/controls.h"
#include "platform/winsock.h"

#include <cstddef>
#include <cstdint>

namespace dorv {

inline constexpr int kProxyRingSize = 1024;

// The proxy's replies while DirectData is 0.
extern uint8_t ProxyRing[kProxyRingSize];
extern int ProxyRingWrite;
extern int ProxyRingRead;
// The handshake step (socks5.h: ProxyStepKind).
extern int ProxyStep;

void ResetProxyRing();

// Connects the socket to the proxy and, once it stands, sends the greeting and arms the socket
// watchdog. The wait for the proxy is bounded; a connection that does not stand counts as a failed
// attempt (connection.h). The whole handshake is bounded too (ProxyHandshakeTimer).
void ProxyConnect(platform::Winsock& socket);
// Sends the request of the current step (1, 3 or 5) and moves on to waiting for its reply. A
// request that cannot be built ends the handshake at once with its message.
void ProxySendStep(int& step, platform::Winsock& socket);
// The time limit of the handshake (kConnectTimeLimit): when it runs out before the tunnel stands,
// the handshake ends as a refusal of the step waited for does. Tests fire it.
platform::Timer& ProxyHandshakeTimer();
// Checks the replies buffered in ProxyRing for the current step: a complete reply is taken off the
// ring by its exact length and answered; a partial one waits for more bytes.
void ProxyHandleReply(int& step, platform::Winsock& socket);
// One arrival of bytes during the handshake (installed as the link's proxy arrival hook). The bytes
// after the CONNECT reply, however many, go on to the receive ring.
void ProxyArrival(const uint8_t* data, size_t size);

void ResetProxyState();

} // namespace dorv
