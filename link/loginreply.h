#pragma once
// The server's answers to the login (command 18) and to the reconnect request (command 29).

#include "link/packet.h"

#include <cstdint>
#include <string>

namespace dorv {

// The advert page the last accepted login named, and the seat-change page derived from it.
extern std::string AdUrl;
extern std::string SeatChangeUrl;
// Running totals of the all-hands board, by relative seat.
extern double SessionTotal[4];

// The address shown after the welcome text.
inline constexpr const char* kPlatformAddress = "www.dorvan.example";

void LoginReplyHandler(PacketHeader& header);
void ReconnectReplyHandler(PacketHeader& header);

void ResetLoginReplyState();

} // namespace dorv
