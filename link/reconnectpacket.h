#pragma once
// The reconnect request is the login packet rewritten in place: command 28, the session echo and
// the reconnect token the server handed out with the dealer-wind status.

#include <cstdint>

namespace dorv {

inline constexpr int kReconnectCommand = 28;
inline constexpr int kLoginCommand = 18;

// Byte 3 := 28, bytes 260-261 := echo, bytes 268-271 := token, low byte first. The token travels
// as the four bytes it arrived as; every other byte is left as the login packet has it.
void MakeReconnectPacket(uint8_t (&packet)[272], const uint8_t (&echo)[2], int32_t token);

} // namespace dorv
