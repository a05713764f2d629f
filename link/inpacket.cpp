/*
 * Reads little-endian integers from a packet body, checking the start offset so that the last byte
 * read is at most 271.
 */
#include "link/inpacket.h"

#include "platform/errors.h"

namespace dorv {

uint32_t BodyU32(const PacketBytes &packet, int at) {
  platform::CheckIndex(at, 0, 268);
  return packet[at] | packet[at + 1] << 8 | packet[at + 2] << 16 | static_cast<uint32_t>(packet[at + 3]) << 24;
}

double BodyU64(const PacketBytes &packet, int at) {
  platform::CheckIndex(at, 0, 264);
  // A double holds values exactly up to 2^53; larger ones are rounded.
  double value = 0;
  for (int i = 7; i >= 0; --i)
    value = value * 256 + packet[at + i];
  return value;
}

} // namespace dorv
