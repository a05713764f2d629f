#pragma once
// What the two fuzz targets share: the client set up once in one process, an input that plays the
// server, the lobby and the clock, and the reset that puts back what an input changed.
//
// The client is driven as the program drives it: bytes arrive through the socket's data-arrival
// event in arbitrary splits, the scheduler's ticks take them (the receive slot, the held
// player-left notices, the dispatcher), and the lobby's messages come in between; in some runs the
// SOCKS5 handshake is still under way, so the first bytes are the proxy's replies. The only way a
// run may end is the program's own end through EndProgram (a fatal exit, a refused login, a
// run-time error of a tick); anything else is a finding.
//
// Input: one mode byte, then operations, each starting with one byte:
//   0x00-0xEF  an arrival of that many bytes (0 stands for 272; a length past the end of the input
//              takes what is left), followed by one scheduler tick unless mode bit 3 is set
//   0xF0-0xF7  2^(op & 7) scheduler ticks (1 to 128)
//   0xF8-0xFB  the lobby's message 22 (log in again), 771 (seat check), 1024 (leave), 1125 (query)
//   0xFC, 0xFD the hand's end holds player-left notices back / the result display ends the hold
//   0xFE       the server closes the connection
//   0xFF       the connection stands again (a later login or reconnection reached the server)
// Mode bits: 0 the prop component is active (the test component); 1 the proxy handshake waits for
// the method reply; 2 player-left notices are held back from the start; 3 arrivals bring no tick
// of their own, so the ring can fill; 4-7 the own seat byte (any value, as a bad seating leaves).

#include <cstddef>
#include <cstdint>

namespace dorv::fuzz {

enum class Reach {
  // The link alone: the wire, the rings, the receive slot, the held notices, the dispatcher's
  // frame, the proxy handshake, the login and reconnect replies, chat lines and prop relays, the
  // lobby's messages. Commands of table play are dispatched to a handler that does nothing.
  ReceivePath,
  // Everything the program does with a packet, table play and its windows included.
  TablePlay,
};

// Builds the table window and lays the table out once (the first steps of the program's start),
// then warms up what grows once (caches of the toolkit and of the client).
void Initialize(int *argc, char ***argv, Reach reach);

// Runs one input from the start state and puts back what it changed.
void RunInput(const uint8_t *data, size_t size);

} // namespace dorv::fuzz
