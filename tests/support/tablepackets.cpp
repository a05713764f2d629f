/*
 * Sets CurPacket first, then decodes LastHeader from that copy and dispatches on it.
 */
#include "tests/support/tablepackets.h"

#include "link/dispatcher.h"
#include "link/rings.h"

namespace dorv::test {

void Deliver(const Packet &p) {
  CurPacket = p;
  LastHeader = DecodeHeader(CurPacket);
  DispatchPacket(LastHeader);
}

} // namespace dorv::test
