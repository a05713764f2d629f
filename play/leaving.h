#pragma once
// Players leaving and the ends of play at a table: one player left (server command 21), the end
// notice (22), a player's ready mark (23), and the table status that players left (command 16,
// sub-code 1) or that players lack the gold to go on (any sub-code but 0, 1 and 2).

#include "link/packet.h"

#include <string>

namespace dorv {

void OnPlayerLeft(PacketHeader &header, const Packet &packet);
void OnEndNotice(PacketHeader &header, const Packet &packet);
void OnReadyMark(PacketHeader &header, const Packet &packet);
void OnPlayersLeft(const Packet &packet);
void OnGoldShortage(const Packet &packet);

// The name a player-left notice carries: byte 16 (one less when byte 8 is 1), then bytes 17-31 up
// to the first zero byte, one character a byte. Byte 8 = 1 with byte 16 = 0 names no character
// and raises error 5.
std::string LeftPlayerName(const Packet &packet);

// The names of the seats in `mask` (absolute seat bits) as the players-left notice lists them:
// in the order of the bits 1, 2, 4, 8, each followed by ",".
std::string LeftPlayerNames(uint8_t mask, uint8_t ownMask);
// The gold-shortage line's two parts: "玩家" and the other short players' names joined by "，",
// then the own name (after a "，" when others are named).
struct ShortageNames {
  std::string others, own;
};
ShortageNames GoldShortageNames(uint8_t shortMask, uint8_t ownMask);

// Clears relative seat r (1-3) after its player left: ready mark, avatar, labels, the first status
// line, the seat's name and profile.
void ClearLeftSeat(int r);

// The local time of day as the status lines show it: hour:minute:second without leading zeros.
std::string TimeOfDayText();

} // namespace dorv
