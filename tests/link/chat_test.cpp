// Chat lines both ways: the outgoing body and its cuts, the relay mark that turns a chat packet into
// a prop relay, and what a received line does (naming, voice, history, message strip, blink).

#include "linkfixture.h"

namespace dorv::test {
namespace {

namespace server = protocol::server;
namespace client = protocol::client;

using Chat = LinkTest;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

TEST_F(Chat, AnEmptyLineQueuesNothingAndArmsNothing) {
  PacketHeader h{19, 0, 4, 0, {0, 0, 0, 0}};
  EXPECT_FALSE(QueueMessage(h));
  EXPECT_EQ(QueuedPackets(), 0);
  EXPECT_TRUE(armed.empty());
}

struct OutgoingCase {
  const char* name;
  std::string text;
  std::string sentText; // what the server reads back
  int lastByte;         // the last body byte that may be non-zero
};

class OutgoingChat : public Chat, public ::testing::WithParamInterface<OutgoingCase> {};

TEST_P(OutgoingChat, BodyIsCutAtHundredCharactersAndNeverReachesTheEcho) {
  const OutgoingCase& c = GetParam();
  SessionEcho[0] = 0x55;
  SessionEcho[1] = 0x66;
  OutgoingChatText = c.text;
  PacketHeader h{19, 0, 4, 0, {0, 2, 0, 0}};
  ASSERT_TRUE(QueueMessage(h));
  EXPECT_TRUE(OutgoingChatText.empty());
  auto p = Sent().at(0);
  EXPECT_EQ(client::ChatText(p), c.sentText) << c.name;
  for (int i = c.lastByte + 1; i < 260; ++i)
    ASSERT_EQ(p[i], 0) << c.name << " byte " << i;
  EXPECT_EQ(p[260], 0x55);
  EXPECT_EQ(client::Decode(p).words[1], 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutgoingChat,
    ::testing::Values(OutgoingCase{"short", "hi 你好", "hi 你好", 22},
                      OutgoingCase{"101_characters", std::string(101, 'x'), std::string(100, 'x'), 115},
                      OutgoingCase{"100_double_byte", Repeat("中", 100), Repeat("中", 100), 215},
                      OutgoingCase{"150_double_byte", Repeat("中", 150), Repeat("中", 100), 215},
                      OutgoingCase{"not_in_gbk", Repeat("😀", 120), std::string(100, '?'), 115}),
    [](const auto& info) { return std::string(info.param.name); });

struct RelayCase {
  const char* name;
  std::vector<uint8_t> markBytes; // bytes 236-239
  bool relay;
};

class RelayMarks : public Chat, public ::testing::WithParamInterface<RelayCase> {};

TEST_P(RelayMarks, OnlyBigEndian272Or260IsARelay) {
  const RelayCase& c = GetParam();
  ActivatePropStub();
  Arrive(server::ChatMessage(8, "hello").Bytes(236, c.markBytes));
  ASSERT_TRUE(TakePacket());
  auto calls = PropCalls();
  if (c.relay) {
    ASSERT_EQ(calls, std::vector<std::string>{"Rec_MSG"}) << c.name;
    EXPECT_EQ(PropCallArgs(0).at(0).ToBytes().size(), 272u);
    EXPECT_EQ(Main().Sysmsg[0].ListCount(), 0) << "no chat line is shown for a relay";
  } else {
    EXPECT_TRUE(calls.empty()) << c.name;
    EXPECT_EQ(Main().Sysmsg[0].List(0), "hello");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RelayMarks,
                         ::testing::Values(RelayCase{"mark_272", {0, 0, 1, 0x10}, true},
                                           RelayCase{"mark_260", {0, 0, 1, 0x04}, true},
                                           RelayCase{"272_little_endian", {0x10, 1, 0, 0}, false},
                                           RelayCase{"260_little_endian", {0x04, 1, 0, 0}, false},
                                           RelayCase{"mark_271", {0, 0, 1, 0x0F}, false},
                                           RelayCase{"high_bytes_set", {1, 0, 1, 0x10}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chat, ARelayWithoutAnActiveComponentIsDropped) {
  Arrive(server::PropRelayChat(8, 272));
  ASSERT_TRUE(TakePacket());
  EXPECT_EQ(Main().Sysmsg[0].ListCount(), 0);
  EXPECT_EQ(ChatBlinkCount, 0);
}

TEST_F(Chat, AQuickPhraseFromAnotherSeatPlaysItsVoiceAndBlinks) {
  std::vector<std::tuple<int, char, int>> asked;
  PhraseVoiceFileHook = [&](int seat, char letter, int number) {
    asked.emplace_back(seat, letter, number);
    return std::string("/voices/v27103a3.wav");
  };
  Arrive(server::ChatMessage(protocol::kEast, "快点吧", 1, 97, 3)); // east sits right of south: seat 3
  ASSERT_TRUE(TakePacket());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(std::get<0>(asked[0]), 3);
  EXPECT_EQ(std::get<1>(asked[0]), 'a');
  EXPECT_EQ(std::get<2>(asked[0]), 3);
  EXPECT_EQ(ChatBlinkCount, 8);
  EXPECT_EQ(LastHeader.Seat, 3);
}

TEST_F(Chat, TheOwnQuickPhrasePlaysNothingAndDoesNotBlink) {
  int asked = 0;
  PhraseVoiceFileHook = [&](int, char, int) {
    ++asked;
    return std::string("x.wav");
  };
  Arrive(server::ChatMessage(protocol::kSouth, "快点吧", 1, 97, 3));
  ASSERT_TRUE(TakePacket());
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(ChatBlinkCount, 0);
  EXPECT_EQ(LastHeader.Seat, 0);
}

struct NamingCase {
  const char* name;
  std::string line;
  std::string shown;
};

class OwnName : public Chat, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(OwnName, TheLocalPlayerIsCalledYou) {
  OwnChatIdentityHook = [] { return ChatIdentity{"大侠", "小明"}; };
  Arrive(server::ChatMessage(8, GetParam().line));
  ASSERT_TRUE(TakePacket());
  EXPECT_EQ(Main().Sysmsg[0].List(0), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnName,
    ::testing::Values(NamingCase{"first_mention", "小明和小明", "你和小明"},
                      NamingCase{"titled_mentions", "[大侠]小明赢了[大侠]小明", "你赢了你"},
                      NamingCase{"titled_then_plain", "[大侠]小明说小明", "你说你"},
                      NamingCase{"system_notice_keeps_name", "系统提示：小明进入", "系统提示：小明进入"},
                      NamingCase{"system_notice_titled", "系统提示：[大侠]小明", "系统提示：你"},
                      NamingCase{"nobody", "大家好", "大家好"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chat, AnEmptyNicknameNamesNobody) {
  EXPECT_EQ(NameOwnPlayer("hello", "", ""), "hello");
}

TEST_F(Chat, LinesPassTheFilterAndReachTheHistoryWhole) {
  FilterChatTextHook = [](const std::string& s) { return s + "!"; };
  std::vector<std::string> history;
  ChatHistoryHook = [&](const std::string& s) { history.push_back(s); };
  std::string line = std::string(60, 'w');
  Arrive(server::ChatMessage(8, line));
  ASSERT_TRUE(TakePacket());
  EXPECT_EQ(history, std::vector<std::string>{line + "!"});
  EXPECT_EQ(Main().Sysmsg[0].List(0), std::string(45, 'w')) << "the strip shows 45 characters";
}

TEST_F(Chat, TheStripKeepsTheLastTwoLines) {
  for (const char* text : {"one", "two", "three"}) {
    Arrive(server::ChatMessage(8, text));
    ASSERT_TRUE(TakePacket());
  }
  EXPECT_EQ(Main().Sysmsg[0].List(0), "two");
  EXPECT_EQ(Main().Sysmsg[1].List(0), "three");
  EXPECT_EQ(Main().Sysmsg[0].ListCount(), 1);
}

TEST(StripEntry, Placement) {
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(StripWithEntry("", "", "a"), P("a", ""));
  EXPECT_EQ(StripWithEntry("a", "", "b"), P("a", "b"));
  EXPECT_EQ(StripWithEntry("a", "b", "c"), P("b", "c"));
  EXPECT_EQ(StripWithEntry("", "b", "c"), P("b", "c"));
}

TEST_F(Chat, TextReadEndsAtByte215) {
  // A line filling the whole body: only bytes 16-215 are text.
  Arrive(protocol::PacketBuilder(19).Seat(8).RawText(16, 236, std::string(236, 'z')));
  ASSERT_TRUE(TakePacket());
  EXPECT_EQ(Main().Sysmsg[0].List(0), std::string(45, 'z'));
}

} // namespace
} // namespace dorv::test
