#include "link/loginreplyfields.h"

namespace dorv {

LoginReplyFields DecodeLoginReply(std::span<const uint8_t, 272> packet) {
  LoginReplyFields f;
  f.Result = packet[15];
  f.MaxMissedTurns = packet[9];
  f.TurnTimeLimit = packet[11] & 15;
  // The address is single-byte text: each byte is one character (Latin-1 into UTF-8), so a stray
  // high byte cannot start a broken multi-byte sequence.
  for (size_t i = 16; i < 116 && packet[i] != 0; ++i) {
    const uint8_t b = packet[i];
    if (b < 0x80) {
      f.AdUrl.push_back(static_cast<char>(b));
    } else {
      f.AdUrl.push_back(static_cast<char>(0xC0 | (b >> 6)));
      f.AdUrl.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return f;
}

bool ReconnectReplyAccepted(std::span<const uint8_t, 272> packet) { return packet[15] == 1; }

} // namespace dorv
