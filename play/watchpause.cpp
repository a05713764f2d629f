/*
 * Sleeps on the calling thread unless a whole packet is already unread, checked once beforehand.
 */
#include "play/watchpause.h"

#include "link/packet.h"
#include "link/rings.h"
#include "platform/timing.h"

namespace dorv {

void WatchPause(double seconds) {
  if (UnreadBytes() >= kPacketSize)
    return;
  platform::SleepSeconds(seconds);
}

} // namespace dorv
