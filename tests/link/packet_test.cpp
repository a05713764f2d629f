// Packet encoding and decoding: the byte layout of the frame in both directions.

#include "link/packet.h"
#include "platform/errors.h"
#include "tests/support/protocol/client.h"
#include "tests/support/protocol/server.h"

#include <gtest/gtest.h>

namespace dorv {
namespace {

namespace server = protocol::server;

// Neither this copy nor the reverse one in the login test checks bounds, so both types must have
// the same length.
Packet AsPacket(const protocol::Bytes &b) {
  Packet p;
  std::copy(b.begin(), b.end(), p.begin());
  return p;
}

// Comparing the whole array also catches a stray byte outside the command, the name at 16 and the
// ticket at 32.
TEST(PacketEncode, LoginPacketOfAbcAndXyz) {
  Packet p = BuildLoginPacket("abc", "xyz");
  std::array<uint8_t, kPacketSize> expected{};
  expected[3] = 18;
  expected[14] = 1;
  expected[16] = 97, expected[17] = 98, expected[18] = 99;
  expected[32] = 120, expected[33] = 121, expected[34] = 122;
  EXPECT_EQ(p, expected);
  // The same packet is then read back through the protocol support code, so the layout is checked
  // by a second reader as well as by literal offsets.
  protocol::Bytes b;
  std::copy(p.begin(), p.end(), b.begin());
  EXPECT_EQ(protocol::client::LoginUser(b), "abc");
  EXPECT_EQ(protocol::client::LoginTicket(b), "xyz");
}

// The name's slot is bytes 16 to 31. Of the 20 letters 16 fit; the other four would land on bytes
// 32 to 35, where the ticket begins.
TEST(PacketEncode, LongLoginFieldsStayInTheirSlots) {
  std::string name(20, 'n');
  Packet p = BuildLoginPacket(name, "t");
  for (int i = 16; i < 32; ++i)
    EXPECT_EQ(p[i], 'n') << i;
  EXPECT_EQ(p[32], 't'); // the ticket is not overwritten by the name's tail
}

// The login packet is reworked in place: command 18 becomes 28, the echo goes to 260 and the token
// to 268, while the name at 16 stays. The token mixes bytes above 0x7F with a zero because
// handling it as text could change the former or stop at the latter.
TEST(PacketEncode, ReconnectPacketKeepsTokenBytesAsReceived) {
  Packet p = BuildLoginPacket("abc", "xyz");
  const uint8_t echo[2] = {0x12, 0xFE};
  const uint8_t token[4] = {0x80, 0xFF, 0x00, 0x81};
  MakeReconnectPacket(p, echo, token);
  EXPECT_EQ(p[3], 28);
  EXPECT_EQ(p[260], 0x12);
  EXPECT_EQ(p[261], 0xFE);
  EXPECT_EQ(p[268], 0x80);
  EXPECT_EQ(p[269], 0xFF);
  EXPECT_EQ(p[270], 0x00);
  EXPECT_EQ(p[271], 0x81);
  EXPECT_EQ(p[16], 97);
}

TEST(PacketEncode, LeavePacketIsZerosButCommandAndSeat) {
  Packet p = BuildLeavePacket(4);
  for (int i = 0; i < kPacketSize; ++i)
    EXPECT_EQ(p[i], i == 3 ? 16 : i == 6 ? 4 : 0) << i;
}

struct HeaderCase {
  const char *name;
  PacketHeader header;
  // Only the offsets listed are compared; other bytes of the frame go unchecked in that case.
  std::vector<std::pair<int, uint8_t>> bytes; // offset -> value in the packet
  int wordsAfter[4];                          // the sender's header after encoding
};

class HeaderEncoding : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderEncoding, WritesBigEndianFrame) {
  // A copy, because ClearWordSigns changes the header it is given.
  HeaderCase c = GetParam();
  Packet p = EncodeHeader(c.header);
  for (auto [offset, value] : c.bytes)
    EXPECT_EQ(p[offset], value) << c.name << " byte " << offset;
  // This must follow the encoding: the frame carries -1 as FF FF, while the header afterwards
  // holds 0x7FFF. Words without the top bit, such as 0x4025, stay as they were.
  ClearWordSigns(c.header);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(c.header.Param[k], c.wordsAfter[k]) << c.name << " word " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderEncoding,
    ::testing::Values(
        HeaderCase{"discard",
                   {2, 0, 4, 0, {0, 0, 0, 0x4000 | 0x25}},
                   {{2, 0}, {3, 2}, {6, 4}, {14, 0x40}, {15, 0x25}},
                   {0, 0, 0, 0x4025}},
        HeaderCase{"negative word", {7, 0, 8, 0, {-1, 0, 0, 0}}, {{8, 0xFF}, {9, 0xFF}}, {0x7FFF, 0, 0, 0}},
        HeaderCase{"claim tiles",
                   {7, 0, 1, 0, {8, 0x2011, 0x2011, 0x2011}},
                   {{3, 7}, {8, 0}, {9, 8}, {10, 0x20}, {11, 0x11}, {14, 0x20}, {15, 0x11}},
                   {8, 0x2011, 0x2011, 0x2011}},
        HeaderCase{"command above 255",
                   {0x123, 5, 2, 7, {1, 2, 3, 4}},
                   {{2, 1}, {3, 0x23}, {5, 5}, {6, 2}, {7, 7}},
                   {1, 2, 3, 4}}),
    [](const auto &info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "negative word"
      // becomes "negative_word".
      std::string s = info.param.name;
      for (char &ch : s)
        if (ch == ' ')
          ch = '_';
      return s;
    });

struct DecodeCase {
  const char *name;
  protocol::Bytes packet;
  int command;
  uint8_t seat;
  int words[4];
};

class HeaderDecoding : public ::testing::TestWithParam<DecodeCase> {};

// The command decides how words are read. Command 6 keeps the low byte, so 0x0180 gives 0x80;
// command 17 keeps 16 signed bits, so 0xFF9C gives 65436 - 65536 = -100. The seat is the low half
// of its byte, 0xF4 giving 4, and 0x0113 decodes as command 0x13 although encoding writes both
// command bytes.
TEST_P(HeaderDecoding, ReadsLowBytesOrSignedWords) {
  const DecodeCase &c = GetParam();
  PacketHeader h = DecodeHeader(AsPacket(c.packet));
  EXPECT_EQ(h.Command, c.command) << c.name;
  EXPECT_EQ(h.Seat, c.seat) << c.name;
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(h.Param[k], c.words[k]) << c.name << " word " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderDecoding,
    ::testing::Values(
        DecodeCase{"prompt_low_byte", server::ActionPrompt(4, 0x0180, 8), 6, 4, {0x80, 0, 0, 0}},
        DecodeCase{"result_signed_words",
                   server::ResultReport(2, -100, 0x0101, {}).Word(0, 0xFF9C).Word(2, 0x7FFF),
                   17,
                   2,
                   {-100, -100, 0x7FFF, 0x0101}},
        DecodeCase{"seat_byte_F4", server::DealTiles(0xF4, 1, 2, 3, 4), 1, 4, {1, 2, 3, 4}},
        DecodeCase{"command_high_byte_ignored",
                   protocol::PacketBuilder(0x0113).Words(0x1FF, 0, 0, 0),
                   0x13,
                   0,
                   {0xFF, 0, 0, 0}},
        DecodeCase{"result_all_bits",
                   server::ResultReport(1, 0, 0, {}).Words(-32768, 32767, -1, 0),
                   17,
                   1,
                   {-32768, 32767, -1, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ChatBody, CutsToHundredCharacters) {
  std::string line(101, 'a');
  EXPECT_EQ(ChatBodyBytes(line), std::string(100, 'a'));
}

// The limit counts characters, not bytes: each of these takes two bytes in GBK, D6 D0, whatever
// its length in the source string.
TEST(ChatBody, HundredDoubleByteCharactersFillTwoHundredBytes) {
  std::string line;
  for (int i = 0; i < 100; ++i)
    line += "中";
  std::string body = ChatBodyBytes(line);
  ASSERT_EQ(body.size(), 200u);
  EXPECT_EQ(static_cast<uint8_t>(body[0]), 0xD6);
  EXPECT_EQ(static_cast<uint8_t>(body[1]), 0xD0);
}

TEST(ChatBody, NeverCutsACharacterWhenTheRoomEnds) {
  // "a中中": 5 bytes; a room of 4 keeps "a中" whole rather than half of the second character.
  EXPECT_EQ(ChatBodyBytes("a中中", 100, 4).size(), 3u);
  // Exactly enough room: 1 + 2 + 2 bytes.
  EXPECT_EQ(ChatBodyBytes("a中中", 100, 5).size(), 5u);
  // A first character that does not fit leaves an empty body.
  EXPECT_EQ(ChatBodyBytes("中", 100, 1).size(), 0u);
  // However many characters are allowed, the body never reaches the session echo.
  std::string line;
  for (int i = 0; i < 200; ++i)
    line += "中";
  // The 200 characters would need 400 bytes; the default room stops them at 122 whole ones, 244
  // bytes.
  EXPECT_EQ(ChatBodyBytes(line, 200).size(), 244u);
}

// A field may end on the packet's last byte, 271, but not beyond it. Four bytes from 268 fit, from
// 270 they do not; 12 bytes from 260 fit, 13 do not. ReadGbkCharacters takes the last byte's index
// instead of a length, so 271 passes and 272 throws.
TEST(BodyReaders, FieldsOutsideThePacketRaiseError9) {
  Packet p{};
  EXPECT_THROW(ReadLe32(p, 270), platform::RuntimeError);
  EXPECT_THROW(ReadGbkText(p, 200, 100), platform::RuntimeError);
  EXPECT_THROW(ReadByteText(p, 260, 13), platform::RuntimeError);
  EXPECT_THROW(ReadGbkCharacters(p, 270, 272), platform::RuntimeError); // byte 272 is no byte of it
  EXPECT_THROW(ReadBe32(p, -1), platform::RuntimeError);
  EXPECT_NO_THROW(ReadLe32(p, 268));
  EXPECT_NO_THROW(ReadByteText(p, 260, 12));
  EXPECT_NO_THROW(ReadGbkCharacters(p, 270, 271));
}

TEST(BodyReaders, LittleEndianAndTexts) {
  Packet p = AsPacket(protocol::PacketBuilder(20)
                          .Le32(268, 0x81FF0080)
                          .Le64(80, 0x0102030405060708ULL)
                          .Text(16, 32, "张三abc")
                          .RawText(168, 16, "\xE9t\x80\x7F"));
  // The token's top bit is set, so the value has to stay unsigned.
  EXPECT_EQ(ReadLe32(p, 268), 0x81FF0080u);
  EXPECT_EQ(ReadLe64(p, 80), 0x0102030405060708LL);
  EXPECT_EQ(ReadGbkText(p, 16, 32), "张三abc");
  // Each byte becomes the character of the same number, written in UTF-8: E9 turns into C3 A9 and
  // 80 into C2 80, so four bytes come out as six.
  EXPECT_EQ(ReadByteText(p, 168, 16), "\xC3\xA9t\xC2\x80\x7F"); // a high byte stays one character
}

// The mark is compared as a number already read in the right byte order. 272 is 0x0110, stored
// little-endian as 10 01 00 00, and reading that big-endian gives a value that must not match.
TEST(RelayMark, OnlyTwoValuesMarkARelay) {
  EXPECT_TRUE(IsPropRelayMark(272));
  EXPECT_TRUE(IsPropRelayMark(260));
  EXPECT_FALSE(IsPropRelayMark(0x10010000)); // 272 written little-endian, read big-endian
  EXPECT_FALSE(IsPropRelayMark(0x04010000)); // 260 likewise
  EXPECT_FALSE(IsPropRelayMark(0));
}

} // namespace
} // namespace dorv
