/*
 * Patches seven bytes of a login packet in place to make it a reconnect request.
 */
#include "link/reconnectpacket.h"

namespace dorv {

void MakeReconnectPacket(uint8_t (&packet)[272], const uint8_t (&echo)[2], int32_t token) {
  packet[3] = kReconnectCommand;
  packet[260] = echo[0];
  packet[261] = echo[1];
  // Unsigned shifts give two's complement bytes: a token of -2 goes out as FE FF FF FF.
  const auto bits = static_cast<uint32_t>(token);
  for (int i = 0; i < 4; ++i)
    packet[268 + i] = static_cast<uint8_t>(bits >> (8 * i));
}

} // namespace dorv
