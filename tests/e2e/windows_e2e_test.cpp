// The practice table's ends of play and its chat, with the real client: players leave, a bot is
// replaced, a gift of coins, a gold shortage, an end notice answered with "返回大厅", and typed
// lines, private lines and quick phrases going round the table. The runs with a virtual display
// click and type into the client and save pictures of its windows.

#include "tests/e2e/e2e_support.h"
#include "tools/tableserver/table.h"

#include "platform/gbk.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace dorv::e2e {
namespace {

namespace ts = tableserver;

// The practice table's game behind the scripted server's socket.
class PracticeTable {
public:
  PracticeTable(tools::ScriptedServer &server, const ts::TableConfig &config)
      : server_(server), table_(config) {
    server_.loginReply.reset();
    server_.reconnectReply.reset();
    clock_.start();
    server_.onPacket = [this](const tools::ReceivedPacket &r) {
      table_.OnClientPacket(r.bytes, clock_.elapsed());
      Pump();
    };
    QObject::connect(&timer_, &QTimer::timeout, [this] { Pump(); });
    timer_.start(20);
  }
  bool Logged(const std::string &part) const {
    for (const auto &l : log_)
      if (l.find(part) != std::string::npos)
        return true;
    return false;
  }
  std::string Log() const {
    std::string all;
    for (const auto &l : log_)
      all += l + "\n";
    return all;
  }

private:
  void Pump() {
    const int64_t now = clock_.elapsed();
    if (wasConnected_ && !server_.Connected())
      table_.OnDisconnect(now);
    wasConnected_ = server_.Connected();
    table_.OnTime(now);
    for (const ts::Packet &p : table_.TakeDue(now))
      server_.Send(p);
    for (auto &line : table_.TakeLog())
      log_.push_back(line);
  }

  tools::ScriptedServer &server_;
  ts::Table table_;
  QElapsedTimer clock_;
  QTimer timer_;
  std::vector<std::string> log_;
  bool wasConnected_ = false;
};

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

TEST_F(Run, ThePlayersLeavingClosesTheLinkForGood) {
  ts::TableConfig config = Config();
  config.playersLeaveAfter = 0;
  PracticeTable table(server, config);
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return table.Logged("went away after play at the table ended"); }, kLong))
      << table.Log();
  // No reconnection follows: the client waits at its last picture for the player.
  WaitUntil([] { return false; }, 6000);
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Run, TheOwnGoldShortageClosesTheLinkForGood) {
  ts::TableConfig config = Config();
  config.humanCoins = 50;
  config.minCoins = 100;
  PracticeTable table(server, config);
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return table.Logged("went away after play at the table ended"); }, kLong))
      << table.Log();
  EXPECT_TRUE(server.ReceivedWith(16).empty()) << "the link was shut down before any leave packet";
  WaitUntil([] { return false; }, 6000);
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_FALSE(ClientExited());
}

// A bot leaves and a newcomer sits down, another gives coins: the client takes the new seating and
// its ready countdown starts the first hand at the new table.
TEST_F(Run, ANewcomerTakesTheSeatAndPlayGoesOn) {
  ts::TableConfig config = Config();
  config.botLeavesAfter = 0;
  config.giftAfter = 0;
  PracticeTable table(server, config);
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return table.Logged("hand 1:"); }, kLong)) << table.Log();
  EXPECT_TRUE(table.Logged("leaves; seat"));
  EXPECT_TRUE(table.Logged("gives the player 100 coins"));
  EXPECT_FALSE(table.Logged("rejected")) << table.Log();
  EXPECT_FALSE(ClientExited());
}

// On the full-size table, where the layout puts the controls used here.
struct Spot {
  int x, y;
};
constexpr Spot kChatBox{430, 748}, kChatLabel{606, 710}, kTextPhrases{668, 665}, kVoicePhrases{668, 681},
    kTopAvatar{383, 45}, kFelt{520, 300}, kSettings{818, 713}, kRules{816, 745}, kExit{887, 745};

TEST_F(Run, ChatLinesAndQuickPhrasesGoRoundTheTable) {
  if (!StartDisplay("1024x768"))
    GTEST_SKIP() << "no virtual display (Xvfb)";
  ts::TableConfig config = Config();
  config.giftAfter = 0;
  PracticeTable table(server, config);
  InstallClient(kClientFiles);
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return table.Logged("gives the player"); }, kLong)) << table.Log();

  Click(kChatBox.x, kChatBox.y);
  Type("hello table");
  Key("Return");
  ASSERT_TRUE(WaitUntil([&] { return table.Logged("chat: player说道: hello table"); }, kLong)) << table.Log();
  Click(kChatLabel.x, kChatLabel.y);
  WaitUntil([] { return false; }, 1000);
  Shot("chat-history");
  Click(kChatLabel.x, kChatLabel.y);

  Click(kTopAvatar.x, kTopAvatar.y);
  Type("hi");
  Key("Return");
  ASSERT_TRUE(WaitUntil([&] { return table.Logged("chat to seat mask"); }, kLong)) << table.Log();
  Shot("chat-box");

  Click(kTextPhrases.x, kTextPhrases.y);
  WaitUntil([] { return false; }, 500);
  Shot("quick-phrases");
  Rect phrases = WindowAt(460, 600);
  Click(phrases.left + 60, phrases.top + 32, 2);
  ASSERT_TRUE(WaitUntil([&] { return table.Logged("text phrase 1: player说道: 大家好"); }, kLong))
      << table.Log();
  Click(kVoicePhrases.x, kVoicePhrases.y);
  phrases = WindowAt(460, 600);
  Click(phrases.left + 60, phrases.top + 32, 2);
  ASSERT_TRUE(WaitUntil([&] { return table.Logged("voice phrase 1: player说道: 你好"); }, kLong))
      << table.Log();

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
  EXPECT_FALSE(table.Logged("rejected")) << table.Log();
  EXPECT_FALSE(ClientExited());
}

TEST_F(Run, BackToTheLobbyAfterAnEndNoticeSaysGoodbye) {
  if (!StartDisplay("800x600"))
    GTEST_SKIP() << "no virtual display (Xvfb)";
  ts::TableConfig config = Config();
  config.endNoticeAfter = 0;
  PracticeTable table(server, config);
  StartLobby(Direct());
  // The continue-or-leave dialog stands centred over the table.
  Rect dialog;
  ASSERT_TRUE(WaitUntil(
      [&] {
        dialog = WindowAt(400, 300);
        return dialog.width == 319;
      },
      kLong))
      << table.Log();
  Shot("continue-or-leave");
  const int restores = Count("restored");
  Click(dialog.left + 101, dialog.top + 135); // "返回大厅"
  ASSERT_TRUE(WaitUntil([&] { return table.Logged("the client left the table"); }, kLong)) << table.Log();
  EXPECT_TRUE(WaitUntil([&] { return Count("restored") > restores; }, kLong)) << "the lobby is back";
  EXPECT_FALSE(ClientExited());
}

} // namespace
} // namespace dorv::e2e
