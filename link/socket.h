#pragma once
// The game connection's socket, Winsock1, and its two events. The link keeps the control until the
// table window takes it over; callers reach it through Winsock1() either way.

#include "platform/winsock.h"

namespace dorv {

// The socket, created on first use with its events wired to the handlers below.
platform::Winsock &Winsock1();

// Every arrived byte goes to the receive ring, or to the proxy handshake while it runs.
void Winsock1_DataArrival(long bytesTotal);
// The server closed the connection: close our side; the socket watchdog notices the rest.
void Winsock1_Close();

// A fresh, closed socket (tests).
void ResetSocket();

} // namespace dorv
