/*
 * Passes a packet to the table-setup handler with the header taken from that same packet.
 */
#include "tests/link/tablepackets.h"

#include "link/seating.h"

namespace dorv::test {

bool Deliver(const PacketBytes &p) {
  ReceivedHeader h = HeaderOf(p);
  return HandleTableSetupCommand(h, p);
}

} // namespace dorv::test
