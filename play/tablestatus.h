#pragma once
// The table-status command (server command 16) between hands: the coming hand with its seat
// change and wealth rate (sub-code 0) and the next dealer's wind with the reconnect token
// (sub-code 2). Sub-code 1 and the others end play at the table and are handled elsewhere.

#include "link/packet.h"
#include "link/reconnect.h"
#include "play/profiles.h"
#include "table/state.h"

#include <cstdint>
#include <string>

namespace dorv {

extern int SeatChangeOption;  // -1: a random seat change is offered for the coming hand
extern int ShuffleTextIndex;
extern std::string ShuffleTexts[4];

// The sub-code in byte 15.
enum TableStatusCode : int { HandComingCode = 0, PlayersLeftCode = 1, DealerWindCode = 2 };

// The handler of the sub-code in byte 15: 0 the coming hand, 1 players left, 2 the dealer's wind,
// any other a gold shortage.
void OnTableStatus(PacketHeader &header, const Packet &packet);
void OnHandComing(const Packet &packet);
void OnDealerWind(const Packet &packet);

// The random seat change's display: its picture and cycling caption in front, the seat-change page
// opened on the server's address.
void ShowSeatChangeDisplay();

// The wind the dealer label shows for a dealer mask (its low four bits).
std::string DealerWindCaption(int mask);

// Where the wealth label goes for the rate the coming-hand notice carries.
WealthLabelPlace HandComingWealthPlace(int32_t rate, float scaleX, float scaleY);

void ResetTableStatusState();

} // namespace dorv
