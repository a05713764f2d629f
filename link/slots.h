#pragma once
// The works of the scheduler's own slots: sending, receiving with the silence watchdog, the login,
// blinking, the socket watchdog and the claim bubble.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace dorv {

void SendSlot();
void ReceiveSlot();
void LoginSlot();
void BlinkSlot();
void SocketWatchdogSlot();
void BubbleSlot();

// Player-left notices the receive slot set aside while HoldLeaveNotices was on, oldest first; each
// is dispatched as soon as the hold ends, before anything else is taken. `overtaken`: a packet that
// arrived after it has been dispatched meanwhile.
struct HeldLeaveNotice {
  std::array<uint8_t, 272> packet;
  bool overtaken;
};
extern std::deque<HeldLeaveNotice> HeldLeaveNotices;
// At most this many wait aside; a further notice waits at the head of the receive ring.
inline constexpr size_t kMaxHeldLeaveNotices = 4;

// The notices held on a connection that is ending or being replaced: they never reach the next.
void DropHeldLeaveNotices();

void ResetSlotState();

} // namespace dorv
