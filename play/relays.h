#pragma once
// The small server commands: the chat message (19), whose line the packet taker already handled,
// the prop commands handed whole to the prop component (44, 45, 46), and the gold changes between
// hands of the local player (91) and of another player named by account (92).

#include "link/packet.h"

#include <string>

namespace dorv {

void OnChatMessage(PacketHeader &header);
// 44 and 45: to the prop component while it is active, else dropped.
void OnPropRelay(PacketHeader &header);
// 46: the result then waits for the component's scores.
void OnPropScoreNotice(PacketHeader &header);
void OnOwnGoldChange(PacketHeader &header, const Packet &packet);
void OnPlayerGoldChange(PacketHeader &header, const Packet &packet);

// The signed amount of a gold change: bytes 17-24 little-endian (as a double, so amounts above
// 2^53 lose their lowest digits), negative when byte 16 is not 0.
double GoldChangeAmount(const Packet &packet);
// The account a player's gold change names (bytes 25-41), in the form the profile keeps accounts.
std::string GoldChangeAccount(const Packet &packet);

} // namespace dorv
