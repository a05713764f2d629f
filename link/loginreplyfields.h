#pragma once
// The fields the server's login reply (command 18) carries beyond its result.

#include <cstdint>
#include <span>
#include <string>

namespace dorv {

struct LoginReplyFields {
  int Result = 0;         // byte 15: 1 accepted, 2 the game could not start, else not verified
  int MaxMissedTurns = 0; // byte 9, 0-255
  int TurnTimeLimit = 0;  // the low four bits of byte 11, 0-15 seconds
  std::string AdUrl;      // bytes 16-115 up to the first zero byte, one character per byte
};

inline constexpr int kLoginAccepted = 1;
inline constexpr int kLoginGameNotStarted = 2;

LoginReplyFields DecodeLoginReply(std::span<const uint8_t, 272> packet);

// The reconnect reply (command 29) is accepted when its byte 15 is 1.
bool ReconnectReplyAccepted(std::span<const uint8_t, 272> packet);

} // namespace dorv
