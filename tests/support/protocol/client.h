#pragma once
// Client commands as the server reads them, and builders of them for the server's own tests.

#include "tests/support/protocol/wire.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dorv::protocol::client {

enum Command : int {
  Discard = 2,
  Claim = 7,
  TableStatus = 16, // the Ready signal (word 3 = 1) and the leave packet (all zero)
  Login = 18,
  ChatMessage = 19,
  KeepAlive = 24,
  Reconnect = 28,
  PropPacket = 45,
};

// A client packet's fields: the full signed words (the server sees them whole), byte 16 and the echo.
struct Decoded {
  int command = 0;
  uint8_t seat = 0;
  int words[4] = {0, 0, 0, 0};
  uint8_t byte16 = 0;
  uint8_t echo[2] = {0, 0};
};
Decoded Decode(const Bytes &p);

// Every whole packet of a byte stream, in order; a partial packet at the end is left out.
std::vector<Bytes> Split(const std::vector<uint8_t> &stream);

// Login and reconnect: the user name (16-31) and ticket (32-259), byte for byte; the token 268-271.
std::string LoginUser(const Bytes &p);
std::string LoginTicket(const Bytes &p);
uint32_t ReconnectToken(const Bytes &p);
// Discard (word 3 = tile | 0x4000) and claim (words 1-3 = tile | 0x2000).
int TileOf(int word);
bool IsDiscardWord(int word);
bool IsClaimWord(int word);
// The chat line (GBK from 16, up to its NUL or the echo at 260) as UTF-8.
std::string ChatText(const Bytes &p);
// The Ready signal and the leave packet, both command 16.
bool IsReady(const Bytes &p);
bool IsLeave(const Bytes &p);

// Builders, for testing a server.
PacketBuilder LoginPacket(const std::string &user, const std::string &ticket);
PacketBuilder ReconnectPacket(const std::string &user, const std::string &ticket, uint8_t e0, uint8_t e1,
                              uint32_t token);
PacketBuilder DiscardPacket(uint8_t seat, int tile, uint8_t ting = 0);
PacketBuilder ClaimPacket(uint8_t seat, int kind, int t1, int t2, int t3, uint8_t ting = 0);
PacketBuilder ReadyPacket(uint8_t seat);
PacketBuilder ChatPacket(uint8_t seat, const std::string &text, int targetSeat = 0);
PacketBuilder KeepAlivePacket(uint8_t seat);
PacketBuilder LeavePacket(uint8_t seat);

} // namespace dorv::protocol::client
