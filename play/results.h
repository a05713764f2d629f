#pragma once
// The end of a hand as the server reports it: each seat's amount (server command 9, four packets)
// and each seat's result fields (command 17, four packets after a won hand). A drawn hand is
// shown at the fourth amount; a won hand's result window at the fourth result.

#include "link/packet.h"

#include <cstdint>
#include <string>

namespace dorv {

// The amount of a score report: bytes 16-23 little-endian, negative when byte 23 is above 128,
// negated when word 1 is 0. An amount that 64 bits cannot hold raises error 6.
int64_t ScoreAmount(const Packet &packet, int param1);
// The winner's text of a result report (GBK bytes 235-255) up to its first zero byte, trimmed.
std::string ResultWinText(const Packet &packet);

void OnScoreReport(PacketHeader &header, const Packet &packet);
void OnResultReport(PacketHeader &header, const Packet &packet);

} // namespace dorv
