// The shared packet builders put each field where the protocol has it, so tests and the practice
// server built on them speak the real layout.

#include "tests/support/protocol/client.h"
#include "tests/support/protocol/server.h"

#include <gtest/gtest.h>

namespace dorv::protocol {
namespace {

// One builder call with the offset and value pairs to look up in its packet. Offsets left out of
// the list are not compared, so a case pins down just the bytes it names.
struct ByteCase {
  const char* name;
  Bytes packet;
  std::vector<std::pair<int, uint8_t>> bytes;
};

class BuilderLayout : public ::testing::TestWithParam<ByteCase> {};

TEST_P(BuilderLayout, FieldsAtTheirOffsets) {
  const ByteCase& c = GetParam();
  for (auto [offset, value] : c.bytes)
    EXPECT_EQ(c.packet[offset], value) << c.name << " byte " << offset;
}

// The coins have two different bytes so that their order shows: 0x0102 has to appear as 2 at byte
// 96 and 1 at byte 97, low byte first. The two-character codes are likewise followed from their
// first character, as with "w3" at bytes 48 and 49.
server::Profile SampleProfile() {
  server::Profile p;
  p.seat = 15;
  p.nickname = "A";
  p.avatarCode = "w3";
  p.sex = 0;
  p.coins = 0x0102;
  p.logins = 7;
  p.account = "acc";
  p.ready = 1;
  p.voiceSet = "27";
  p.voiceCode = "10";
  p.userId = 0x99;
  p.wealthRate = 4;
  p.diceNotice = 1;
  p.noProps = 1;
  return p;
}

// The score 0x0304 is checked as 4 at byte 36 and 3 at byte 37. Keep its two bytes different, or a
// swapped order would pass.
server::ResultFields SampleResult() {
  server::ResultFields f;
  f.sevenPairs = 8;
  f.winKind = 2;
  f.dealer = 1;
  f.score = 0x0304;
  f.negative = true;
  f.levelTitle = "B";
  f.fanExponent = 5;
  return f;
}

// Byte order differs between fields. The score -100 is 0xFF9C and stands low byte first, 0x9C at
// 16 and 0xFF at 17, with the sign carried on to byte 23. The result's -5 is 0xFFFB and stands
// high byte first, 0xFF at 10 and 0xFB at 11. The relay length 272 is 0x0110, also high byte
// first, ending in 1 and 0x10. In the shifted leave packet "bob" begins with 'c' and 'o': the
// first letter goes up by one, the second stays. Each case name becomes part of a test name, so it
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuilderLayout,
    ::testing::Values(
        ByteCase{"score_minus_100",
                 server::ScoreReport(kEast, -100, false, 3),
                 {{3, 9}, {6, 8}, {11, 1}, {16, 0x9C}, {17, 0xFF}, {23, 0xFF}, {25, 3}}},
        ByteCase{"score_negated", server::ScoreReport(kEast, 100, true), {{11, 0}, {16, 100}, {23, 0}}},
        ByteCase{"hand_start", server::HandStart(kSouth, 1, 2, 3, 5, 1),
                 {{3, 4}, {6, 4}, {9, 1}, {11, 2}, {13, 3}, {15, 5}, {18, 1}}},
        ByteCase{"wild_tile", server::WildTileReveal(0x25, 0x24), {{3, 14}, {13, 0x25}, {15, 0x24}}},
        ByteCase{"dealer_wind_token", server::DealerWind(kWest, 0x81FF0080),
                 {{3, 16}, {6, 2}, {15, 2}, {268, 0x80}, {269, 0x00}, {270, 0xFF}, {271, 0x81}}},
        ByteCase{"hand_coming", server::HandComing(true, false, 0x01020304),
                 {{11, 1}, {13, 0}, {15, 0}, {16, 4}, {19, 1}}},
        ByteCase{"login_reply", server::LoginReply(1, 3, 0x1F, "ab"), {{3, 18}, {9, 3}, {11, 0x1F}, {15, 1}, {16, 'a'}}},
        ByteCase{"profile", server::PlayerProfile(SampleProfile()),
                 {{3, 20}, {6, 15}, {16, 'A'}, {48, 'w'}, {49, '3'}, {64, 0}, {96, 2}, {97, 1}, {152, 7}, {168, 'a'},
                  {208, 1}, {210, '2'}, {218, '1'}, {226, 0x99}, {234, 4}, {238, 1}, {255, 1}}},
        ByteCase{"result", server::ResultReport(kNorth, -5, 1, SampleResult(), "W"),
                 {{3, 17}, {10, 0xFF}, {11, 0xFB}, {15, 1}, {17, 8}, {20, 2}, {27, 1}, {36, 4}, {37, 3}, {44, 2},
                  {45, 'B'}, {61, 5}, {235, 'W'}}},
        ByteCase{"player_left_shifted", server::PlayerLeft("bob", true, true), {{3, 21}, {8, 1}, {11, 1}, {16, 'c'}, {17, 'o'}}},
        ByteCase{"ready_mark", server::ReadyMark("bob"), {{3, 23}, {15, 1}, {16, 'b'}}},
        ByteCase{"snapshot", server::SeatSnapshot(kEast, 6, 20, 3, {{0x10, 0x11}, {0x20, 0x25}}),
                 {{3, 40}, {6, 8}, {7, 6}, {11, 20}, {15, 3}, {16, 0x10}, {17, 0x11}, {18, 0x20}, {19, 0x25}}},
        ByteCase{"resume", server::ResumeState(kEast, 2, 3, 0x25, 0x24), {{3, 41}, {6, 8}, {9, 2}, {11, 3}, {13, 0x25}, {15, 0x24}}},
        ByteCase{"gold_change", server::PlayerGoldChange(true, 0x0201, "x"), {{3, 92}, {16, 1}, {17, 1}, {18, 2}, {25, 'x'}}},
        ByteCase{"relay_272", server::PropRelayChat(kEast, 272), {{3, 19}, {236, 0}, {237, 0}, {238, 1}, {239, 0x10}}},
        ByteCase{"discard_open", server::Discard(kEast, 0x15, 2, {0x11, 0x12}), {{3, 2}, {15, 0x15}, {16, 2}, {20, 0x11}, {21, 0x12}}},
        ByteCase{"prompt_ready", server::ActionPrompt(kEast, 0x80, 9, {true, true, {0x11}}),
                 {{3, 6}, {9, 0x80}, {16, 1}, {17, 1}, {20, 0x11}, {100, 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds packets as the client does and reads them back with the decoders, so a field moved on one
// side alone fails here. The ready packet is the counterexample for the leave check, and the
// Chinese chat text shows that multi-byte characters come back whole.
TEST(ClientDecoders, ReadWhatTheBuildersWrite) {
  Bytes login = client::ReconnectPacket("abc", "xyz", 1, 2, 0x01020304);
  EXPECT_EQ(Command(login), client::Reconnect);
  EXPECT_EQ(client::LoginUser(login), "abc");
  EXPECT_EQ(client::LoginTicket(login), "xyz");
  EXPECT_EQ(client::ReconnectToken(login), 0x01020304u);
  Bytes discard = client::DiscardPacket(4, 0x25, 3);
  auto d = client::Decode(discard);
  EXPECT_TRUE(client::IsDiscardWord(d.words[3]));
  EXPECT_EQ(client::TileOf(d.words[3]), 0x25);
  EXPECT_EQ(d.byte16, 3);
  EXPECT_TRUE(client::IsLeave(client::LeavePacket(4)));
  EXPECT_FALSE(client::IsLeave(client::ReadyPacket(4)));
  EXPECT_TRUE(client::IsReady(client::ReadyPacket(4)));
  EXPECT_EQ(client::ChatText(client::ChatPacket(4, "你好")), "你好");
  // Two packets joined in one stream have to come apart in the order they went in; the second is
  // compared whole, so a cut at the wrong place shows.
  auto split = client::Split(Stream({discard, login}));
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[1], login);
}

// A four-byte field at 270 would need bytes 270 to 273, but the last byte of a packet is 271. Word
// 4 is one past words 0 to 3. Both have to throw instead of writing past the end.
TEST(Builders, FieldsOutsideThePacketAreRefused) {
  EXPECT_THROW(PacketBuilder(1).Le32(270, 1), std::out_of_range);
  EXPECT_THROW(PacketBuilder(1).Word(4, 1), std::out_of_range);
}

} // namespace
} // namespace dorv::protocol
