// The practice table's ends of play and its chat, with the real client: players leave, a bot is
// replaced, a gift of coins, a gold shortage, an end notice answered with "返回大厅", and typed
// lines, private lines and quick phrases going round the table. The runs with a virtual display
// click and type into the client and save pictures of its windows.

#include "tests/e2e/e2e_support.h"
#include "tools/tableserver/table.h"

#include "platform/gbk.h"

namespace dorv::e2e {
namespace {

namespace ts = tableserver;

using TableEnds = PracticeTable;

ts::TableConfig Config() {
  ts::TableConfig config;
  config.seed = 3;
  config.humanSeat = 1;
  config.botThinkMs = 100;
  return config;
}

QByteArray Gbk(const std::string &utf8) { return QByteArray::fromStdString(platform::ToGbk(utf8)); }

const std::vector<std::pair<std::string, QByteArray>> kClientFiles = {
    {"chat.ini",
     Gbk("[Phrase1]\r\nnum=3\r\n1=大家好，很高兴见到各位！\r\n2=快点出牌吧！\r\n3=这牌打得真好！\r\n"
         "[Phrase2]\r\nnum=2\r\n1=你好\r\n2=谢谢\r\n")},
    {"rule.ini", Gbk("练习桌规则\r\n\r\n一副牌共136张。\r\n庄家每局轮换。\r\n")},
};

constexpr int kLong = 60000;

TEST_F(TableEnds, ThePlayersLeavingClosesTheLinkForGood) {
  ts::TableConfig config = Config();
  config.playersLeaveAfter = 0;
  Start(config);
  ASSERT_TRUE(WaitUntil([&] { return Has("went away after play at the table ended"); }, kLong)) << Log();
  // No reconnection follows: the client waits at its last picture for the player.
  Pause(6000);
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TableEnds, TheOwnGoldShortageClosesTheLinkForGood) {
  ts::TableConfig config = Config();
  config.humanCoins = 50;
  config.minCoins = 100;
  Start(config);
  ASSERT_TRUE(WaitUntil([&] { return Has("went away after play at the table ended"); }, kLong)) << Log();
  EXPECT_TRUE(server.ReceivedWith(16).empty()) << "the link was shut down before any leave packet";
  Pause(6000);
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_FALSE(ClientExited());
}

// A bot leaves and a newcomer sits down, another gives coins: the client takes the new seating and
// its ready countdown starts the first hand at the new table.
TEST_F(TableEnds, ANewcomerTakesTheSeatAndPlayGoesOn) {
  ts::TableConfig config = Config();
  config.botLeavesAfter = 0;
  config.giftAfter = 0;
  Start(config);
  ASSERT_TRUE(WaitUntil([&] { return Has("hand 1:"); }, kLong)) << Log();
  EXPECT_TRUE(Has("leaves; seat"));
  EXPECT_TRUE(Has("gives the player 100 coins"));
  EXPECT_FALSE(Has("rejected")) << Log();
  EXPECT_FALSE(ClientExited());
}

// On the full-size table, where the layout puts the controls used here.
struct Spot {
  int x, y;
};
constexpr Spot kChatBox{430, 748}, kChatLabel{606, 710}, kTextPhrases{668, 665}, kVoicePhrases{668, 681},
    kTopAvatar{383, 45}, kFelt{520, 300}, kSettings{818, 713}, kRules{816, 745}, kExit{887, 745};

TEST_F(TableEnds, ChatLinesAndQuickPhrasesGoRoundTheTable) {
  if (!StartDisplay("1024x768"))
    GTEST_SKIP() << "no virtual display (Xvfb)";
  ts::TableConfig config = Config();
  config.giftAfter = 0;
  InstallClient(kClientFiles);
  Start(config);
  ASSERT_TRUE(WaitUntil([&] { return Has("gives the player"); }, kLong)) << Log();

  Click(kChatBox.x, kChatBox.y);
  Type("hello table");
  Key("Return");
  ASSERT_TRUE(WaitUntil([&] { return Has("chat: player说道: hello table"); }, kLong)) << Log();
  Click(kChatLabel.x, kChatLabel.y);
  Pause(1000);
  Shot("chat-history");
  Click(kChatLabel.x, kChatLabel.y);

  Click(kTopAvatar.x, kTopAvatar.y);
  Type("hi");
  Key("Return");
  ASSERT_TRUE(WaitUntil([&] { return Has("chat to seat mask"); }, kLong)) << Log();
  Shot("chat-box");

  Click(kTextPhrases.x, kTextPhrases.y);
  Pause(500);
  Shot("quick-phrases");
  Rect phrases = WindowAt(460, 600);
  Click(phrases.left + 60, phrases.top + 32, 2);
  ASSERT_TRUE(WaitUntil([&] { return Has("text phrase 1: player说道: 大家好"); }, kLong)) << Log();
  Click(kVoicePhrases.x, kVoicePhrases.y);
  phrases = WindowAt(460, 600);
  Click(phrases.left + 60, phrases.top + 32, 2);
  ASSERT_TRUE(WaitUntil([&] { return Has("voice phrase 1: player说道: 你好"); }, kLong)) << Log();

  Click(kSettings.x, kSettings.y);
  Shot("sound-settings");
  Click(kSettings.x, kSettings.y);
  Click(kRules.x, kRules.y);
  Shot("rules");
  Click(kRules.x, kRules.y);
  MoveMouse(kFelt.x, kFelt.y);
  MoveMouse(kTopAvatar.x, kTopAvatar.y);
  Shot("player-card");
  Click(kExit.x, kExit.y);
  Shot("exit-dialog");
  EXPECT_FALSE(Has("rejected")) << Log();
  EXPECT_FALSE(ClientExited());
}

TEST_F(TableEnds, BackToTheLobbyAfterAnEndNoticeSaysGoodbye) {
  if (!StartDisplay("800x600"))
    GTEST_SKIP() << "no virtual display (Xvfb)";
  ts::TableConfig config = Config();
  config.endNoticeAfter = 0;
  Start(config);
  // The continue-or-leave dialog stands centred over the table.
  Rect dialog;
  ASSERT_TRUE(WaitUntil(
      [&] {
        dialog = WindowAt(400, 300);
        return dialog.width == 319;
      },
      kLong))
      << Log();
  Shot("continue-or-leave");
  const int restores = Count("restored");
  Click(dialog.left + 101, dialog.top + 135); // "返回大厅"
  ASSERT_TRUE(WaitUntil([&] { return Has("the client left the table"); }, kLong)) << Log();
  EXPECT_TRUE(WaitUntil([&] { return Count("restored") > restores; }, kLong)) << "the lobby is back";
  EXPECT_FALSE(ClientExited());
}

} // namespace
} // namespace dorv::e2e
