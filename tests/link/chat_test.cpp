// Chat lines both ways: the outgoing body and its cuts, the relay mark that turns a chat packet into
// a prop relay, and what a received line does (naming, voice, history, message strip, blink).

#include "linkfixture.h"

#include "platform/app.h"
#include "platform/sound.h"
#include "play/profiles.h"
#include "table/sound.h"

#include <functional>
#include <new>

namespace dorv::test {
namespace {

namespace server = protocol::server;
namespace client = protocol::client;

using Chat = LinkTest;

// Counts copies, not bytes: Repeat("中", 100) is 100 characters but 300 bytes of UTF-8, so the
// limits in the cases below can be stated in characters. A count of zero or less gives an empty
// string.
std::string Repeat(const std::string &s, int n) {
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

// The text starts at byte 16 in GBK, one byte for an ASCII character and two for a Chinese one, so
// lastByte is 16 + encoded length - 1. "hi 你好" takes 3 + 4 = 7 bytes and ends at 22; 100 single
// bytes end at 115; 100 double-byte characters end at 215.
struct OutgoingCase {
  const char *name;
  std::string text;
  std::string sentText; // what the server reads back
  int lastByte;         // the last body byte that may be non-zero
};

class OutgoingChat : public Chat, public ::testing::WithParamInterface<OutgoingCase> {};

TEST_P(OutgoingChat, BodyIsCutAtHundredCharactersAndNeverReachesTheEcho) {
  const OutgoingCase &c = GetParam();
  // Non-zero marks, so that finding 0x55 at byte 260 proves the echo was written there and that no
  // text ran over it.
  SessionEcho[0] = 0x55;
  SessionEcho[1] = 0x66;
  OutgoingChatText = c.text;
  PacketHeader h{19, 0, 4, 0, {0, 2, 0, 0}};
  ASSERT_TRUE(QueueMessage(h));
  // Queueing consumes the pending text, so the same line can't go out again with the next packet.
  EXPECT_TRUE(OutgoingChatText.empty());
  auto p = Sent().at(0);
  EXPECT_EQ(client::ChatText(p), c.sentText) << c.name;
  // The range runs up to the echo and so takes in the relay mark at 236-239: those bytes must stay
  // zero, or a typed line could be taken for a prop relay.
  for (int i = c.lastByte + 1; i < 260; ++i)
    ASSERT_EQ(p[i], 0) << c.name << " byte " << i;
  EXPECT_EQ(p[260], 0x55);
  EXPECT_EQ(client::Decode(p).words[1], 2);
}

// The cut counts characters, not bytes: 150 double-byte characters shrink to 100, which still fill
// 200 bytes. A character GBK lacks becomes a single '?', so 120 of them are cut to 100 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutgoingChat,
    ::testing::Values(OutgoingCase{"short", "hi 你好", "hi 你好", 22},
                      OutgoingCase{"101_characters", std::string(101, 'x'), std::string(100, 'x'), 115},
                      OutgoingCase{"100_double_byte", Repeat("中", 100), Repeat("中", 100), 215},
                      OutgoingCase{"150_double_byte", Repeat("中", 150), Repeat("中", 100), 215},
                      OutgoingCase{"not_in_gbk", Repeat("😀", 120), std::string(100, '?'), 115}),
    [](const auto &info) { return std::string(info.param.name); });

struct RelayCase {
  const char *name;
  std::vector<uint8_t> markBytes; // bytes 236-239
  bool relay;
};

class RelayMarks : public Chat, public ::testing::WithParamInterface<RelayCase> {};

TEST_P(RelayMarks, OnlyBigEndian272Or260IsARelay) {
  const RelayCase &c = GetParam();
  // The component has to be active before the packet is taken; without one a relay is dropped and
  // there would be no call to record.
  ActivatePropStub();
  Arrive(server::ChatMessage(8, "hello").Bytes(236, c.markBytes));
  ASSERT_TRUE(TakePacket());
  auto calls = PropCalls();
  if (c.relay) {
    ASSERT_EQ(calls, std::vector<std::string>{"Rec_MSG"}) << c.name;
    // The component gets 272 bytes whichever mark the packet carries, 260 included.
    EXPECT_EQ(PropCallArgs(0).at(0).ToBytes().size(), 272u);
    EXPECT_EQ(Main().Sysmsg[0].ListCount(), 0) << "no chat line is shown for a relay";
  } else {
    EXPECT_TRUE(calls.empty()) << c.name;
    EXPECT_EQ(Main().Sysmsg[0].List(0), "hello");
  }
}

// Read big-endian, {0, 0, 1, 0x10} is 256 + 16 = 272 and {0, 0, 1, 0x04} is 260. The last case has
// the low half of 272 under a set high byte, so it fails if only two of the four bytes are
// compared.
INSTANTIATE_TEST_SUITE_P(Cases, RelayMarks,
                         ::testing::Values(RelayCase{"mark_272", {0, 0, 1, 0x10}, true},
                                           RelayCase{"mark_260", {0, 0, 1, 0x04}, true},
                                           RelayCase{"272_little_endian", {0x10, 1, 0, 0}, false},
                                           RelayCase{"260_little_endian", {0x04, 1, 0, 0}, false},
                                           RelayCase{"mark_271", {0, 0, 1, 0x0F}, false},
                                           RelayCase{"high_bytes_set", {1, 0, 1, 0x10}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The packet is still taken from the queue, but it must not fall back to being shown as chat: its
// body is not a line of text.
TEST_F(Chat, ARelayWithoutAnActiveComponentIsDropped) {
  Arrive(server::PropRelayChat(8, 272));
  ASSERT_TRUE(TakePacket());
  EXPECT_EQ(Main().Sysmsg[0].ListCount(), 0);
  EXPECT_EQ(ChatBlinkCount, 0);
}

// Sound through the recording device, with the sender's voice fields in its profile record.
class ChatVoice : public Chat {
protected:
  void SetUp() override {
    Chat::SetUp();
    ResetSoundState();
    platform::InstallSoundRecorder();
    platform::SetAppPath("/games/dorv");
    BuildSoundPaths();
    SoundOn = -1;
    InitSound(form_);
    // Calls recorded while the sound was being set up are thrown away, so Played() sees just what
    // the test's own packets cause.
    platform::ClearRecordedSoundCalls();
    PlayerInfo[3] = PlayerInfoRecord{};
    PlayerInfo[3].VoiceSet = "27";
    PlayerInfo[3].VoiceCode = "10";
    PlayerInfo[3].Sex = 1;
    PlayerInfo[3].VoiceDigit = 3;
    // The player's own seat gets the same valid voice, so silence for an own phrase comes from the
    // seat check and not from an empty profile.
    PlayerInfo[0] = PlayerInfo[3];
  }
  // The device factory and the application path outlive the fixture, so both are put back before
  // the base class takes down the rest.
  void TearDown() override {
    ResetSoundState();
    platform::SetSoundDeviceFactory(nullptr);
    platform::SetAppPath("");
    Chat::TearDown();
  }
  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto &call : platform::RecordedSoundCalls())
      if (call.op == "play")
        out.push_back(call.path);
    return out;
  }
  platform::Form form_{"MainForm"};
};

TEST_F(ChatVoice, AQuickPhraseFromAnotherSeatPlaysItsVoiceAndBlinks) {
  // East sits right of south: relative seat 3.
  Arrive(server::ChatMessage(protocol::kEast, "快点吧", 1, 97, 3));
  ASSERT_TRUE(TakePacket());
  // The name joins the profile's 27 and 10, the digits 1 and 3, the phrase letter 97 as 'a' and
  // the closing 3.
  EXPECT_EQ(Played(), std::vector<std::string>{VoiceFolder + "v271013a3.wav"});
  EXPECT_EQ(ChatBlinkCount, 8);
  // The header's seat has been turned from the table's wind into the relative seat, which is also
  // the index of the sender's profile.
  EXPECT_EQ(LastHeader.Seat, 3);
}

TEST_F(ChatVoice, IsHeardWithTheSoundEffectsSwitchedOff) {
  SoundOn = 0;
  Arrive(server::ChatMessage(protocol::kEast, "快点吧", 1, 97, 3));
  ASSERT_TRUE(TakePacket());
  EXPECT_EQ(Played(), std::vector<std::string>{VoiceFolder + "v271013a3.wav"});
  EXPECT_EQ(ChatBlinkCount, 8);
}

TEST_F(ChatVoice, TheOwnQuickPhrasePlaysNothingAndDoesNotBlink) {
  Arrive(server::ChatMessage(protocol::kSouth, "快点吧", 1, 97, 3));
  ASSERT_TRUE(TakePacket());
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(ChatBlinkCount, 0);
  EXPECT_EQ(LastHeader.Seat, 0);
}

// Profile fields and the phrase letter become part of a file path, so a separator in either must
// stop the sound. Both packets are still taken as usual.
TEST_F(ChatVoice, APhraseLetterOrVoiceFieldThatIsNoNameOfAFilePlaysNothing) {
  PlayerInfo[3].VoiceSet = "../x";
  Arrive(server::ChatMessage(protocol::kEast, "x", 1, 97, 3));
  Arrive(server::ChatMessage(protocol::kWest, "x", 1, '/', 3));
  ASSERT_TRUE(TakePacket());
  ASSERT_TRUE(TakePacket());
  EXPECT_TRUE(Played().empty());
}

struct NamingCase {
  const char *name;
  std::string line;
  std::string shown;
};

class OwnName : public Chat, public ::testing::WithParamInterface<NamingCase> {};

// The titled form "[大侠]小明" is replaced wherever it stands, the bare name just once: "[大侠]小明说小明"
// first becomes "你说小明", then "你说你". A line opening with "系统提示：" keeps the bare name but still has
// the titled form replaced.
TEST_P(OwnName, TheLocalPlayerIsCalledYou) {
  PlayerInfo[0].Title = "大侠";
  PlayerInfo[0].Name = "小明";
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
    [](const auto &info) { return std::string(info.param.name); });

// A search for an empty string succeeds at position 0, so without a check for it 你 would be put in
// front of the line.
TEST_F(Chat, AnEmptyNicknameNamesNobody) { EXPECT_EQ(NameOwnPlayer("hello", "", ""), "hello"); }

TEST_F(Chat, LinesPassTheFilterAndReachTheHistoryWhole) {
  FilterChatTextHook = [](const std::string &s) { return s + "!"; };
  std::vector<std::string> history;
  ChatHistoryHook = [&](const std::string &s) { history.push_back(s); };
  std::string line = std::string(60, 'w');
  Arrive(server::ChatMessage(8, line));
  ASSERT_TRUE(TakePacket());
  // The history gets the filtered line, all 61 characters with the added "!", which shows that the
  // filter runs first and that the 45-character cut applies to the strip alone.
  EXPECT_EQ(history, std::vector<std::string>{line + "!"});
  EXPECT_EQ(Main().Sysmsg[0].List(0), std::string(45, 'w')) << "the strip shows 45 characters";
}

// A failure while the line is handled, of whatever kind, skips the rest of it: the packet still
// goes to the dispatcher and the next one is taken from its place.
TEST_F(Chat, AFailingLineSkipsTheRestOfItsHandling) {
  // Three unrelated kinds of exception: the platform's own error, a standard logic error (substr
  // starting one past the end) and bad_alloc. A handler for just one family would let another
  // escape from TakePacket.
  const std::function<std::string(const std::string &)> fails[] = {
      [](const std::string &) -> std::string {
        throw platform::RuntimeError(platform::ErrSubscriptOutOfRange);
      },
      [](const std::string &s) { return s.substr(s.size() + 1); }, // std::out_of_range
      [](const std::string &) -> std::string { throw std::bad_alloc(); },
  };
  std::vector<std::string> history;
  ChatHistoryHook = [&](const std::string &s) { history.push_back(s); };
  for (const auto &fail : fails) {
    FilterChatTextHook = fail;
    Arrive(server::ChatMessage(8, "hello"));
    // A second packet waits right behind the failing one; reading its command 8 correctly shows
    // that the read position moved on by a whole packet despite the exception.
    Arrive(protocol::PacketBuilder(8));
    ASSERT_TRUE(TakePacket());
    EXPECT_EQ(LastHeader.Command, SrvChatMessage);
    ASSERT_TRUE(TakePacket());
    EXPECT_EQ(LastHeader.Command, 8);
  }
  // The filter comes before the history, so a line that fails there leaves no entry.
  EXPECT_TRUE(history.empty());
}

TEST_F(Chat, TheStripKeepsTheLastTwoLines) {
  for (const char *text : {"one", "two", "three"}) {
    Arrive(server::ChatMessage(8, text));
    ASSERT_TRUE(TakePacket());
  }
  EXPECT_EQ(Main().Sysmsg[0].List(0), "two");
  EXPECT_EQ(Main().Sysmsg[1].List(0), "three");
  // A row's text is replaced, not appended to: after three lines the upper row still holds one
  // entry.
  EXPECT_EQ(Main().Sysmsg[0].ListCount(), 1);
}

// Arguments are the upper row, the lower row and the new line. A free lower row is filled, or the
// upper one if both are free; once the lower row is taken it moves up, even when the upper one is
// empty, so the newest line stays last.
TEST(StripEntry, Placement) {
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(StripWithEntry("", "", "a"), P("a", ""));
  EXPECT_EQ(StripWithEntry("a", "", "b"), P("a", "b"));
  EXPECT_EQ(StripWithEntry("a", "b", "c"), P("b", "c"));
  EXPECT_EQ(StripWithEntry("", "b", "c"), P("b", "c"));
}

TEST_F(Chat, TextReadEndsAtByte215) {
  // Text up to the relay mark with no NUL in it: only bytes 16-215 are the line.
  std::vector<std::string> history;
  ChatHistoryHook = [&](const std::string &s) { history.push_back(s); };
  // The 200 z fill bytes 16-215 and the 20 y bytes 216-235, stopping just short of the relay mark.
  // With no NUL to end the text, only the length limit keeps the y out of the history.
  Arrive(protocol::PacketBuilder(19).Seat(8).RawText(16, 220, std::string(200, 'z') + std::string(20, 'y')));
  ASSERT_TRUE(TakePacket());
  EXPECT_EQ(history, std::vector<std::string>{std::string(200, 'z')});
  EXPECT_EQ(Main().Sysmsg[0].List(0), std::string(45, 'z'));
}

} // namespace
} // namespace dorv::test
