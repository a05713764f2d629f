#pragma once
// A received server packet as the table-setup handlers take it: the decoded header words and the
// whole 272 bytes. Parameter words keep their low byte; the seat is the raw mask byte's low nibble.

#include <array>
#include <cstdint>

namespace dorv {

using PacketBytes = std::array<uint8_t, 272>;

struct ReceivedHeader {
  int Command = 0;
  int Seat = 0;
  int Param[4] = {0, 0, 0, 0};
};

// Little-endian integers of a packet body; the range is checked, a packet being outside input.
uint32_t BodyU32(const PacketBytes &packet, int at);
double BodyU64(const PacketBytes &packet, int at);

} // namespace dorv
