#pragma once
// The works of the scheduler's own slots: sending, receiving with the silence watchdog, the login,
// blinking, the socket watchdog and the claim bubble.

#include <array>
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
// is dispatched as soon as the hold ends.
extern std::deque<std::array<uint8_t, 272>> HeldLeaveNotices;

void ResetSlotState();

} // namespace dorv
