/*
 * Checks how single bytes of a 272-byte login or reconnect reply are decoded. Reply builds a
 * packet from chosen values, and each test hands it straight to the decoding functions, so no link
 * or table state has to be set up.
 */
#include "link/loginreplyfields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace dorv {
namespace {

using Packet = std::array<uint8_t, 272>;

// The address takes bytes 16 to 115, cut at 100 bytes, with no terminator added; a shorter one
// ends at the zeros the packet starts with.
Packet Reply(uint8_t result, uint8_t missed, uint8_t turn, const std::string& url) {
  Packet p{};
  p[3] = 18;
  p[9] = missed;
  p[11] = turn;
  p[15] = result;
  std::memcpy(p.data() + 16, url.data(), std::min<size_t>(url.size(), 100));
  return p;
}

TEST(LoginReplyFields, TurnLimitKeepsTheLowFourBits) {
  // 0x1A is 26, whose low four bits give 10; 16 has only a higher bit set and gives 0.
  struct {
    uint8_t byte11;
    int limit;
  } cases[] = {{0x1A, 10}, {0, 0}, {15, 15}, {16, 0}, {0xFF, 15}, {8, 8}};
  for (auto c : cases)
    EXPECT_EQ(DecodeLoginReply(Reply(1, 3, c.byte11, "")).TurnTimeLimit, c.limit) << int(c.byte11);
}

TEST(LoginReplyFields, MissedTurnLimitAndResult) {
  EXPECT_EQ(DecodeLoginReply(Reply(1, 0, 8, "")).MaxMissedTurns, 0);
  EXPECT_EQ(DecodeLoginReply(Reply(1, 255, 8, "")).MaxMissedTurns, 255);
  EXPECT_EQ(DecodeLoginReply(Reply(2, 3, 8, "")).Result, kLoginGameNotStarted);
  EXPECT_EQ(DecodeLoginReply(Reply(7, 3, 8, "")).Result, 7);
}

TEST(LoginReplyFields, AdvertAddress) {
  EXPECT_EQ(DecodeLoginReply(Reply(1, 3, 8, "")).AdUrl, "");
  EXPECT_EQ(DecodeLoginReply(Reply(1, 3, 8, "http://ad.example/x")).AdUrl, "http://ad.example/x");
  // 100 bytes with no NUL: the address is all of them, and byte 116 is not read into it.
  Packet full = Reply(1, 3, 8, std::string(100, 'a'));
  full[116] = 'Z';
  EXPECT_EQ(DecodeLoginReply(full).AdUrl, std::string(100, 'a'));
  // A byte above 127 is one character of its own.
  Packet high = Reply(1, 3, 8, "a");
  // Each byte becomes its own code point, written as UTF-8: 0xE9 turns into C3 A9 and 0x80 into C2
  // 80.
  high[17] = 0xE9;
  high[18] = 0x80;
  EXPECT_EQ(DecodeLoginReply(high).AdUrl, "a\xC3\xA9\xC2\x80");
}

TEST(LoginReplyFields, ReconnectReplyAcceptedOnlyOnOne) {
  EXPECT_TRUE(ReconnectReplyAccepted(Reply(1, 0, 0, "")));
  EXPECT_FALSE(ReconnectReplyAccepted(Reply(2, 0, 0, "")));
  EXPECT_FALSE(ReconnectReplyAccepted(Reply(0, 0, 0, "")));
}

} // namespace
} // namespace dorv
