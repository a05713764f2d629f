/*
 * Tests the window of ready-made chat phrases, from the reading of chat.ini to the packet that
 * SendQuickPhrase queues. The fixture points the program at a temporary folder, sets up a
 * logged-in player and records sounds instead of playing them; a test then looks at the list
 * boxes, the queued packets and the recorded sounds. Tests that need phrases write chat.ini before
 * they first fetch the window or send a phrase. Phrases are addressed by an index from zero,
 * whereas the ini keys, the packet and the voice files count from one.
 */
#include "windows/huifu.h"

#include "mainwindow/chatbox.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/gbk.h"
#include "platform/sound.h"
#include "play/profiles.h"
#include "table/mainform.h"
#include "table/sound.h"
#include "table/state.h"
#include "tests/support/protocol/client.h"
#include "tests/windows/windowsfixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace dorv {
namespace {

namespace client = protocol::client;

// Text after the number is ignored, so "0x10" reads as 0, and a negative count becomes 0. Halves
// round to the even neighbour: 2.5 gives 2 but 3.5 gives 4.
TEST(PhraseCount, TakesTheLeadingNumberAsA16BitInteger) {
  struct Case {
    const char *text;
    int count;
  } cases[] = {{"", 0},    {"3", 3},     {" 3 ", 3},   {"3abc", 3},      {"2.5", 2},
               {"3.5", 4}, {"abc", 0},   {"-2", 0},    {"0x10", 0},      {"0.4", 0},
               {"0.6", 1}, {"100", 100}, {"150", 150}, {"32767", 32767}, {"32767.4", 32767}};
  for (const Case &c : cases)
    EXPECT_EQ(PhraseCount(c.text), c.count) << c.text;
  // The range is applied to the rounded value: 32767.4 above still fits, while 32767.5 rounds up
  // to 32768 and raises the overflow error.
  for (const char *overflow : {"32767.5", "32768", "99999", "1e9"}) {
    try {
      PhraseCount(overflow);
      ADD_FAILURE() << overflow << " fits no 16-bit integer";
    } catch (const platform::RuntimeError &e) {
      EXPECT_EQ(e.Number(), platform::ErrOverflow) << overflow;
    }
  }
}

TEST(QuickPhraseHeader, TextAndVoicePhrases) {
  PacketHeader text = QuickPhraseHeader(false, 0, 0, 4);
  EXPECT_EQ(text.Command, 19);
  EXPECT_EQ(text.Seat, 4);
  EXPECT_EQ(text.Param[0], 1);
  EXPECT_EQ(text.Param[1], 0);
  EXPECT_EQ(text.Param[2], 0);
  EXPECT_EQ(text.Param[3], 1);
  // Index 2 travels as phrase number 3 in Param[3], and the target's seat mask 8 goes unchanged
  // into Param[1].
  PacketHeader voice = QuickPhraseHeader(true, 2, 8, 4);
  EXPECT_EQ(voice.Param[0], 2);
  EXPECT_EQ(voice.Param[1], 8);
  EXPECT_EQ(voice.Param[2], 97);
  EXPECT_EQ(voice.Param[3], 3);
}

class QuickPhrases : public test::WindowsTest {
protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    platform::SetAppPath(dir_.path().toStdString());
    platform::InstallSoundRecorder();
    BuildSoundPaths();
    SoundOn = -1;
    InitSound(form_);
    // Cleared after InitSound, so that Played() holds only what the test itself sets off.
    platform::ClearRecordedSoundCalls();
    LoggedIn = -1;
    PlayerHand[0].SeatMask = 4;
    PlayerInfo[0].Name = "小明";
    // The digits of the expected file name v272001a1.wav follow these fields: 27, 20, then 0 and
    // 1; the number after the letter is the phrase.
    PlayerInfo[0].VoiceSet = "27";
    PlayerInfo[0].VoiceCode = "20";
    PlayerInfo[0].Sex = 0;
    PlayerInfo[0].VoiceDigit = 1;
    PlayerInfo[3].Name = "阿强";
    PlayerHand[3].SeatMask = 2;
  }
  // Sound state, device factory and program path are global, so each is put back before the base
  // fixture is torn down.
  void TearDown() override {
    ResetSoundState();
    platform::SetSoundDeviceFactory(nullptr);
    platform::SetAppPath("");
    WindowsTest::TearDown();
  }
  // The text is stored as GBK, and the file is opened without text mode, so the line ends stay
  // exactly as the test wrote them.
  void WriteChatIni(const std::string &utf8) {
    QFile file(dir_.filePath("chat.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string gbk = platform::ToGbk(utf8);
    file.write(gbk.data(), static_cast<qint64>(gbk.size()));
  }
  static std::vector<std::string> Lines(const platform::ListBox &list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i)
      out.push_back(list.List(i));
    return out;
  }
  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto &call : platform::RecordedSoundCalls())
      if (call.op == "play")
        out.push_back(call.path);
    return out;
  }
  QTemporaryDir dir_;
  platform::Form form_{"MainForm"};
};

TEST_F(QuickPhrases, WithoutChatIniBothListsAreEmptyAndDoubleClicksDoNothing) {
  huifu &w = QuickPhraseWindow.Get();
  EXPECT_EQ(w.List1.ListCount(), 0);
  EXPECT_EQ(w.List2.ListCount(), 0);
  EXPECT_TRUE(w.List1.Visible());
  EXPECT_FALSE(w.List2.Visible());
  w.Show();
  // With no phrase at index 0 nothing is sent, and therefore the window is not closed either.
  SendQuickPhrase(false, 0);
  EXPECT_TRUE(Queued().empty());
  EXPECT_TRUE(w.Visible());
}

TEST_F(QuickPhrases, AMissingKeyIsAnEmptyLineAndTheCountStopsAtTheLastPhrase) {
  // The first list has a gap at key 2, which must keep its place so that phrase 3 stays at index
  // 2. In the second, 07 does not count as phrase 7, so the last phrase is 1 and the count of 5000
  // is cut to one line.
  WriteChatIni("[Phrase1]\r\nnum=3\r\n1=大家好\r\n3=再来\r\n[Phrase2]\r\nnum=5000\r\n1=你好\r\n07=x\r\n");
  huifu &w = QuickPhraseWindow.Get();
  EXPECT_EQ(Lines(w.List1), (std::vector<std::string>{"大家好", "", "再来"}));
  EXPECT_EQ(Lines(w.List2), std::vector<std::string>{"你好"}) << "a count beyond the file's phrases";
  // Sending the empty line still queues a packet, holding just the speaker's prefix.
  SendQuickPhrase(false, 1);
  auto sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(client::ChatText(sent[0]), "小明说道: ");
}

TEST_F(QuickPhrases, EveryPhraseTheCountNamesIsListed) {
  std::string text = "[Phrase1]\nnum=2\n1=a\n2=b\n3=c\n[Phrase2]\nnum=150\n";
  for (int i = 1; i <= 150; ++i)
    text += std::to_string(i) + "=p" + std::to_string(i) + "\n";
  WriteChatIni(text);
  huifu &w = QuickPhraseWindow.Get();
  EXPECT_EQ(Lines(w.List1), (std::vector<std::string>{"a", "b"})) << "no more than the count";
  ASSERT_EQ(w.List2.ListCount(), 150);
  EXPECT_EQ(w.List2.List(149), "p150");
  SendQuickPhrase(true, 149);
  auto sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(client::Decode(sent[0]).words[3], 150);
  EXPECT_EQ(Played(), std::vector<std::string>{VoiceFolder + "v272001a150.wav"});
}

// The key names of a long list do not fit the first buffer they are read into.
TEST_F(QuickPhrases, AListOfMoreKeysThanTheFirstReadHoldsIsReadWhole) {
  std::string text = "[Phrase1]\nnum=1200\n";
  for (int i = 1; i <= 1200; ++i)
    text += std::to_string(i) + "=p" + std::to_string(i) + "\n";
  WriteChatIni(text);
  huifu &w = QuickPhraseWindow.Get();
  ASSERT_EQ(w.List1.ListCount(), 1200);
  EXPECT_EQ(w.List1.List(1199), "p1200");
}

TEST_F(QuickPhrases, ACountBeyondSixteenBitsLeavesOnlyItsOwnListEmpty) {
  // 40000 does not fit a 16-bit integer. The overflow ends the first list alone; the second is
  // still read.
  WriteChatIni("[Phrase1]\nnum=40000\n1=a\n[Phrase2]\nnum=1\n1=b\n");
  huifu &w = QuickPhraseWindow.Get();
  EXPECT_EQ(w.List1.ListCount(), 0);
  EXPECT_EQ(Lines(w.List2), std::vector<std::string>{"b"});
  EXPECT_TRUE(w.List1.Visible());
}

TEST_F(QuickPhrases, ATextPhraseGoesOutAndTheWindowCloses) {
  WriteChatIni("[Phrase1]\nnum=2\n1=大家好\n2=快点\n");
  huifu &w = QuickPhraseWindow.Get();
  w.Show();
  // Typed text is not mixed into the phrase, yet the send empties the box.
  Main().Chat.SetText("typed");
  SendQuickPhrase(false, 1);
  auto sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  auto d = client::Decode(sent[0]);
  EXPECT_EQ(d.command, 19);
  EXPECT_EQ(d.seat, 4);
  // A text phrase (1), no target seat, no voice, and phrase number 2 for index 1.
  EXPECT_EQ((std::vector<int>{d.words[0], d.words[1], d.words[2], d.words[3]}),
            (std::vector<int>{1, 0, 0, 2}));
  EXPECT_EQ(client::ChatText(sent[0]), "小明说道: 快点");
  EXPECT_EQ(Main().Chat.Text(), "") << "the box is emptied";
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(Played().empty()) << "a text phrase has no voice";
}

TEST_F(QuickPhrases, AVoicePhrasePlaysTheOwnVoiceWhateverTheSoundSetting) {
  WriteChatIni("[Phrase2]\nnum=2\n1=你好\n2=谢谢\n");
  for (int soundOn : {-1, 0}) {
    SCOPED_TRACE(soundOn);
    SoundOn = soundOn;
    // Cleared on each pass, or the sound of the first pass could stand in for one missing with the
    // setting at 0.
    platform::ClearRecordedSoundCalls();
    SendQuickPhrase(true, 0);
    auto sent = Queued();
    ASSERT_EQ(sent.size(), 1u);
    auto d = client::Decode(sent[0]);
    EXPECT_EQ((std::vector<int>{d.words[0], d.words[2], d.words[3]}), (std::vector<int>{2, 97, 1}));
    EXPECT_EQ(Played(), std::vector<std::string>{VoiceFolder + "v272001a1.wav"});
  }
}

TEST_F(QuickPhrases, APrivatePrefixSendsThePhraseToThatSeat) {
  WriteChatIni("[Phrase1]\nnum=1\n1=走吧\n");
  // The click on seat 3 leaves the private prefix in the chat box. The send turns it into the
  // third-person form, takes that seat's mask 2 as the target, and clears the prefix so that the
  // next line is public again.
  Tou_Click(3);
  ASSERT_EQ(Main().Chat.Text(), "你对阿强说: ");
  SendQuickPhrase(false, 0);
  auto sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(client::ChatText(sent[0]), "小明对阿强说: 走吧");
  EXPECT_EQ(client::Decode(sent[0]).words[1], 2);
  EXPECT_EQ(ChatPrefix, "");
  EXPECT_EQ(Main().Chat.Text(), "");
}

TEST_F(QuickPhrases, NothingGoesOutBeforeTheLogin) {
  WriteChatIni("[Phrase1]\nnum=1\n1=走吧\n");
  LoggedIn = 0;
  huifu &w = QuickPhraseWindow.Get();
  w.Show();
  SendQuickPhrase(false, 0);
  EXPECT_TRUE(Queued().empty());
  EXPECT_TRUE(w.Visible());
}

TEST_F(QuickPhrases, AnOverLongPhraseFitsThePacketBody) {
  WriteChatIni("[Phrase1]\nnum=1\n1=" + std::string(300, 'x') + "\n");
  PlayerInfo[0].Name = std::string(12, 'n');
  SendQuickPhrase(false, 0);
  auto sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  // The limit covers the whole line: 12 characters of name, 4 of 说道 with its colon and blank, and
  // 84 of the phrase make 100.
  EXPECT_EQ(client::ChatText(sent[0]), std::string(12, 'n') + "说道: " + std::string(84, 'x'))
      << "the first 100 characters";
  // In GBK that line takes 102 bytes, as two of its characters need two bytes each, and it must
  // not run on into these bytes.
  EXPECT_EQ(sent[0][260], 0);
  EXPECT_EQ(sent[0][216], 0);
}

} // namespace
} // namespace dorv
