#include "tests/link/connfixture.h"

#include "link/leave.h"
#include "link/loginreplyfields.h"
#include "link/slots.h"
#include "mainwindow/webpanels.h"
#include "platform/app.h"
#include "play/profiles.h"
#include "table/state.h"
#include "tests/support/pageserver.h"
#include "tests/support/silentlistener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>

namespace dorv {
namespace {

using test::FakeLobby;
using test::Peer;

class Reconnect : public test::ConnTest {
protected:
  void SetUp() override {
    ConnTest::SetUp();
    ServerHost = "127.0.0.1";
    LobbyTitle = "Lobby-under-test";
    SessionEcho[0] = 0x12;
    SessionEcho[1] = 0xFE;
    const uint8_t token[4] = {0x80, 0x01, 0xFF, 0x80};
    std::memcpy(ReconnectToken, token, 4);
  }
  frmReconnect& Window() {
    LoadReconnectWindow();
    return *ReconnectWindow();
  }
};

TEST_F(Reconnect, WatchdogLoadsTheHiddenWindowOnceWhenReconnectingIsAllowed) {
  FakeLobby lobby(LobbyTitle);
  SlotEnabled[5] = true;
  SocketWatchdogSlot();
  EXPECT_EQ(ReconnectWindow(), nullptr); // not allowed: nothing
  ReconnectAllowed = -1;
  LoggedIn = -1;
  SocketWatchdogSlot();
  ASSERT_NE(ReconnectWindow(), nullptr);
  EXPECT_FALSE(ReconnectWindow()->Visible());
  EXPECT_EQ(LoggedIn, 0);
  EXPECT_FALSE(SlotEnabled[5]);
  EXPECT_TRUE(ReconnectWindow()->TimerReconnect.Enabled());
  EXPECT_EQ(ReconnectWindow()->lbTime.Caption(), "1 秒后自动重连");
}

TEST_F(Reconnect, WatchdogEndsTheProgramWhenTheLobbyIsGone) {
  LobbyTitle = "No-such-lobby";
  EXPECT_THROW(SocketWatchdogSlot(), platform::ProgramEnded);
}

TEST_F(Reconnect, TwentyOneAttemptsThenTheBoxOnceAndTheFatalExit) {
  ConnectMode = 7; // no connection is ever made: every attempt only rewrites and closes
  Main().Sysmsg[0].AddItem("an old line");
  Main().Sysmsg[1].AddItem("an old line");
  frmReconnect& w = Window();
  w.TimerReconnect.Fire();
  EXPECT_FALSE(w.TimerReconnect.Enabled());
  EXPECT_TRUE(w.TimerCount.Enabled());
  for (int i = 1; i <= kMaxReconnectAttempts; ++i) {
    w.TimerCount.Fire();
    EXPECT_EQ(ReconnectAttempts, i);
  }
  EXPECT_EQ(Main().Sysmsg[0].List(0), "正在重新连接服务器...");
  EXPECT_EQ(Main().Sysmsg[0].ListCount(), 1);
  EXPECT_EQ(Main().Sysmsg[1].ListCount(), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_THROW(w.TimerCount.Fire(), platform::ProgramEnded);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "重连失败，请检查您的网络！");
  EXPECT_FALSE(w.TimerCount.Enabled()); // stopped before the box
  EXPECT_EQ(Ends(), 1);
}

TEST_F(Reconnect, DirectAttemptSendsTheReconnectPacketWithTheToken) {
  Peer server;
  ConnectMode = 0;
  Winsock1().SetRemoteHost("127.0.0.1");
  Winsock1().SetRemotePort(server.Port());
  // A partial packet left from the dropped link.
  DirectData = -1;
  std::vector<uint8_t> partial(100, 7);
  ReceiveBytes(partial.data(), partial.size());
  ASSERT_EQ(UnreadBytes(), 100);
  // The dropped link's login reply never came: its wait ends with the link.
  AwaitingLoginReply = -1;
  LoginReplyTimer().SetEnabled(true);
  frmReconnect& w = Window();
  w.TimerReconnect.Fire();
  w.TimerCount.Fire();
  EXPECT_FALSE(LoginReplyTimer().Enabled());
  EXPECT_EQ(AwaitingLoginReply, 0);
  EXPECT_EQ(UnreadBytes(), 0);
  EXPECT_EQ(RecvRead, 0);
  EXPECT_TRUE(SlotEnabled[2]);
  ASSERT_TRUE(TickUntil([&] { return server.Received().size() >= kPacketSize; }));
  const uint8_t* p = server.Received().data();
  EXPECT_EQ(p[3], CmdReconnect);
  EXPECT_EQ(p[260], 0x12);
  EXPECT_EQ(p[261], 0xFE);
  const uint8_t token[4] = {0x80, 0x01, 0xFF, 0x80};
  EXPECT_EQ(std::memcmp(p + 268, token, 4), 0);
  EXPECT_EQ(std::memcmp(p + 16, "abc", 3), 0);
  // The next check finds the socket connected: the window goes, with one attempt counted.
  EXPECT_EQ(ReconnectAttempts, 1);
  w.TimerCount.Fire();
  EXPECT_EQ(ReconnectWindow(), nullptr);
}

// An attempt that finds nobody listening is the reconnect window's to retry: the table says
// nothing of a lost connection and no watch starts.
TEST_F(Reconnect, AFailedAttemptLeavesTheRetryToTheWindow) {
  ConnectMode = 0;
  Winsock1().SetRemoteHost("127.0.0.1");
  Winsock1().SetRemotePort(Peer().Port()); // nobody listens there any more
  frmReconnect &w = Window();
  w.TimerReconnect.Fire();
  w.TimerCount.Fire();
  ASSERT_TRUE(TickUntil([] { return !SlotEnabled[2]; }));
  EXPECT_NE(Winsock1().State(), platform::sckConnected);
  EXPECT_EQ(Main().Sysmsg[0].List(0), "正在重新连接服务器...");
  EXPECT_EQ(Main().Sysmsg[0].ListCount(), 1);
  EXPECT_FALSE(SlotEnabled[5]);
  EXPECT_TRUE(w.TimerCount.Enabled());
}

// Directly, a server that never answers (its packets dropped, no refusal) keeps every attempt
// connecting: each tick gives the last attempt up and starts the next, so the 21 attempts come one
// a tick, and the tick after them takes the fatal exit.
TEST_F(Reconnect, DirectlyATickGivesUpAnAttemptStillConnectingForTheNext) {
  test::SilentListener silent;
  ASSERT_TRUE(silent.Silent()) << "the listener answers";
  ConnectMode = 0;
  Winsock1().SetRemoteHost("127.0.0.1");
  Winsock1().SetRemotePort(silent.Port());
  frmReconnect &w = Window();
  w.TimerReconnect.Fire();
  for (int i = 1; i <= kMaxReconnectAttempts; ++i) {
    w.TimerCount.Fire();
    ASSERT_EQ(ReconnectAttempts, i);
    test::Pump(10);
    EXPECT_EQ(Winsock1().State(), platform::sckConnecting);
  }
  EXPECT_TRUE(Boxes().empty());
  EXPECT_THROW(w.TimerCount.Fire(), platform::ProgramEnded);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "重连失败，请检查您的网络！");
}

// The login slot waits for the attempt's connection while the window's ticks go on: an attempt the
// window starts meanwhile has the wait's whole limit of its own, so the limit of the one before
// never cuts it short, and the reconnect packet goes out on the one that stands.
TEST_F(Reconnect, TheLoginSlotWaitsForTheNewestAttempt) {
  test::SilentListener silent;
  ASSERT_TRUE(silent.Silent()) << "the listener answers";
  Peer server;
  ConnectMode = 0;
  Winsock1().SetRemoteHost("127.0.0.1");
  Winsock1().SetRemotePort(silent.Port());
  platform::SetClockFactor(0.1); // the wait's limit: about a second
  frmReconnect& w = Window();
  w.TimerReconnect.Fire();
  w.TimerCount.Fire(); // the first attempt; the login slot then waits for it
  int stateAfterTheFirstLimit = -1;
  QObject steps; // the steps go with the test, whenever the slot returns
  QTimer::singleShot(600, &steps, [&] { w.TimerCount.Fire(); }); // the second, still to the silent server
  QTimer::singleShot(1300, &steps, [&] { stateAfterTheFirstLimit = Winsock1().State(); });
  QTimer::singleShot(1500, &steps, [&] {
    Winsock1().SetRemotePort(server.Port());
    w.TimerCount.Fire(); // the third, to a server that answers
  });
  SlotTicks[2] = SlotPeriod(2);
  LoginSlot();
  EXPECT_EQ(stateAfterTheFirstLimit, platform::sckConnecting) << "the second attempt was cut short";
  EXPECT_EQ(ReconnectAttempts, 3);
  ASSERT_TRUE(server.WaitForBytes(kPacketSize));
  EXPECT_EQ(server.Received()[3], CmdReconnect);
  EXPECT_FALSE(SlotEnabled[2]);
  EXPECT_TRUE(SlotEnabled[5]);
}

// Through a proxy the socket stands as soon as the proxy takes it; the attempt has succeeded only
// once the CONNECT reply says the game connection stands.
TEST_F(Reconnect, ThroughAProxyOnlyTheTunnelCountsAsReconnected) {
  Peer proxy;
  ConnectMode = 5;
  ProxyHost = "127.0.0.1";
  ProxyPort = proxy.Port();
  ServerHost = "10.1.2.3";
  ServerPort = 9000;
  frmReconnect& w = Window();
  w.TimerReconnect.Fire();
  w.TimerCount.Fire(); // the attempt: connects to the proxy and greets it
  ASSERT_TRUE(proxy.WaitForBytes(4));
  EXPECT_EQ(Winsock1().State(), platform::sckConnected);
  w.TimerCount.Fire();
  ASSERT_NE(ReconnectWindow(), nullptr) << "a connection to the proxy is no game connection";
  EXPECT_EQ(ReconnectAttempts, 1); // and no second attempt over the handshake
  proxy.Send(Bytes({5, 0}));
  ASSERT_TRUE(proxy.WaitForBytes(14));
  proxy.Send(Bytes({5, 0, 0, 1, 1, 2, 3, 4, 0, 80}));
  ASSERT_TRUE(proxy.WaitForBytes(14 + kPacketSize)); // the reconnect packet through the tunnel
  EXPECT_EQ(proxy.Received()[14 + 3], CmdReconnect);
  w.TimerCount.Fire();
  EXPECT_EQ(ReconnectWindow(), nullptr);
}

TEST_F(Reconnect, CancelWithoutAConnectionLeavesTheTable) {
  FakeLobby lobby(LobbyTitle);
  frmReconnect& w = Window();
  InGame = -1;
  TableCleared = -1;
  w.pbCancel.Click();
  test::Pump(10);
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(ReconnectWindow(), nullptr);
  EXPECT_TRUE(lobby.Got(0xF120));
}

class LoginReplies : public test::ConnTest {
protected:
  void Handle(int command, uint8_t result, uint8_t missed = 3, uint8_t turn = 0x1A,
              const std::string& url = {}) {
    CurPacket.fill(0);
    CurPacket[3] = static_cast<uint8_t>(command);
    CurPacket[9] = missed;
    CurPacket[11] = turn;
    CurPacket[15] = result;
    std::memcpy(CurPacket.data() + 16, url.data(), url.size());
    LastHeader = DecodeHeader(CurPacket);
    if (command == SrvLogin)
      LoginReplyHandler(LastHeader);
    else
      ReconnectReplyHandler(LastHeader);
  }
};

TEST_F(LoginReplies, AcceptedLoginTakesTheTableSettings) {
  LobbyTitle = "Lobby-under-test";
  FakeLobby lobby(LobbyTitle);
  LoginSent = -1;
  HoldFlagA = HoldFlagB = HoldLeaveNotices = -1;
  HeldPacketA.fill(9);
  HandNumber = 5;
  SessionTotal[2] = 40;
  Handle(SrvLogin, 1, 0, 0x1A, "http://ad.example/p");
  EXPECT_EQ(LoggedIn, -1);
  EXPECT_EQ(OperateTimeLimit, 10);
  EXPECT_EQ(MaxMissedTurns, 0);
  EXPECT_EQ(ReconnectAllowed, -1);
  EXPECT_EQ(AdUrl, "http://ad.example/p");
  EXPECT_EQ(SeatChangeUrl, "http://ad.example/p.gamead");
  EXPECT_EQ(LoginSent, 0);
  EXPECT_EQ(HoldFlagA, 0);
  EXPECT_EQ(HoldFlagB, 0);
  EXPECT_EQ(HoldLeaveNotices, 0);
  EXPECT_EQ(HeldPacketA[0], 0);
  EXPECT_EQ(HandNumber, 0);
  EXPECT_EQ(SessionTotal[2], 0);
  EXPECT_TRUE(Main().TimerKeepAlive.Enabled());
  EXPECT_EQ(Main().Sysmsg[0].List(0), "连接服务器成功！");
  EXPECT_EQ(Main().Sysmsg[1].List(0).rfind("欢迎进入Dorvan ", 0), 0u);
  test::Pump(20);
  EXPECT_TRUE(lobby.Got(LobbySeatCheck));
  // An empty address keeps the seat-change page of before.
  Handle(SrvLogin, 1, 3, 0);
  EXPECT_EQ(AdUrl, "");
  EXPECT_EQ(SeatChangeUrl, "http://ad.example/p.gamead");
  EXPECT_EQ(OperateTimeLimit, 0);
}

// The web engine starts only for a page to show: a login reply without an advert address makes
// the advert panel no page view; one with an address opens the page, and the panel is placed and
// shown once the page has loaded.
TEST_F(LoginReplies, OnlyAnAdvertAddressOpensTheAdvertPanel) {
  FakeLobby lobby(LobbyTitle);
  MainForm& m = Main();
  Handle(SrvLogin, 1);
  test::Pump(50);
  EXPECT_FALSE(m.WebBrowser1.HasPageView());
  EXPECT_FALSE(m.WebBrowser1.Visible());

  test::PageServer pages;
  m.Bird.Move(300, 200, 82, 80); // away from where the layout put the panel
  Handle(SrvLogin, 1, 3, 8, pages.Url("/"));
  EXPECT_TRUE(m.WebBrowser1.HasPageView());
  ASSERT_TRUE(test::PumpUntil([&] { return m.WebBrowser1.Left() == 302; }, 30000)) << "the page never completed";
  EXPECT_EQ(pages.Requests(), 1);
  EXPECT_DOUBLE_EQ(m.WebBrowser1.Top(), 202);
  EXPECT_TRUE(m.WebBrowser1.Visible());
  EXPECT_EQ(AdLoadFailed, 0);
}

TEST_F(LoginReplies, RefusedLoginsTellTheLobbyAndEnd) {
  struct {
    uint8_t result;
    const char* text;
  } cases[] = {{2, "启动游戏失败，请重新在大厅就座后进入游戏！"},
               {0, "验证错误，请重新登陆游戏！"},
               {7, "验证错误，请重新登陆游戏！"}};
  LobbyTitle = "Lobby-under-test";
  FakeLobby lobby(LobbyTitle);
  for (auto c : cases) {
    lobby.messages.clear();
    Main().Sysmsg[1].AddItem("the line before");
    EXPECT_THROW(Handle(SrvLogin, c.result), platform::ProgramEnded);
    EXPECT_EQ(Main().Sysmsg[0].List(0), c.text);
    EXPECT_EQ(Main().Sysmsg[1].ListCount(), 0);
    EXPECT_TRUE(Main().TimerKeepAlive.Enabled());
    EXPECT_EQ(LoggedIn, 0);
    test::Pump(20);
    EXPECT_TRUE(lobby.Got(LobbyLogin));
    EXPECT_TRUE(lobby.Got(0xF120));
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LoginReplies, ReconnectReplies) {
  HandNumber = 3;
  Handle(SrvReconnectReply, 1);
  EXPECT_EQ(LoggedIn, -1);
  EXPECT_EQ(Reconnected, -1);
  EXPECT_TRUE(SlotEnabled[0]);
  EXPECT_EQ(HandNumber, 3);
  EXPECT_FALSE(Main().TimerKeepAlive.Enabled());
  EXPECT_EQ(Main().Sysmsg[0].List(0), "正在重连服务器，请等待...！");
  EXPECT_THROW(Handle(SrvReconnectReply, 2), platform::ProgramEnded);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "重连服务器失败，退出后请重新入座！");
  EXPECT_EQ(Boxes()[0].title, "Dorvan");
}

TEST_F(LoginReplies, LeavingWipesTheTableAndTheHistoryFile) {
  QTemporaryDir dir;
  platform::SetAppPath(dir.path().toStdString());
  QFile history(dir.filePath("info.ks"));
  ASSERT_TRUE(history.open(QIODevice::WriteOnly));
  history.close();
  MainForm &m = Main();
  PlayerHand[1].Name = "east";
  PlayerHand[1].SeatMask = 8;
  m.Nid[1].SetCaption("east");
  m.Cash[1].SetCaption("500");
  m.Level[1].SetCaption("novice");
  LoadGifResource(201, "GIF", m.Tou[1]);
  ASSERT_FALSE(m.Tou[1].GetPicture().IsEmpty());
  PlayerInfoRecord &info = PlayerInfo[1];
  info.Name = "east";
  info.AvatarCode = "m3";
  info.Location = "town";
  info.LevelTitle = "novice";
  info.Sex = 1;
  info.Points = 11;
  info.MemberLevel = 2;
  info.Coins = 500;
  info.ExtraValue1 = info.ExtraValue2 = info.ExtraValue3 = info.ExtraValue4 = 5;
  info.Logins = 3;
  info.Disconnects = 4;
  info.Wins = 6;
  info.Losses = 7;
  info.Account = "acct";
  info.UserId = 77;
  SeatedCount = 3;
  HandNumber = 4;
  SeatWealthRates[2] = 3;
  LoginSent = -1;
  m.TimerKeepAlive.SetEnabled(true);
  for (bool &on : SlotEnabled)
    on = true;
  m.SetWindowState(0);
  ResetTableAfterLeave();
  EXPECT_FALSE(QFile::exists(dir.filePath("info.ks")));
  EXPECT_EQ(PlayerHand[1].Name, "");
  EXPECT_EQ(PlayerHand[1].SeatMask, 0);
  EXPECT_EQ(m.Nid[1].Caption(), "");
  EXPECT_EQ(m.Cash[1].Caption(), "");
  EXPECT_EQ(m.Level[1].Caption(), "");
  EXPECT_TRUE(m.Tou[1].GetPicture().IsEmpty());
  // The card of the empty seat shows nothing of its last player.
  EXPECT_EQ(info.Name, "");
  EXPECT_EQ(info.AvatarCode, "");
  EXPECT_EQ(info.Location, "");
  EXPECT_EQ(info.LevelTitle, "");
  EXPECT_EQ(info.Sex, 0);
  for (double v : {info.Points, info.MemberLevel, info.Coins, info.ExtraValue1, info.ExtraValue2,
                   info.ExtraValue3, info.ExtraValue4})
    EXPECT_EQ(v, 0);
  for (int32_t v : {info.Logins, info.Disconnects, info.Wins, info.Losses})
    EXPECT_EQ(v, 0);
  // The scheduler's work stops (the bubble slot's flag is the bubble itself), and the window goes
  // down to the task bar.
  for (int k : {0, 1, 2, 3, 5, 6, 7})
    EXPECT_FALSE(SlotEnabled[k]) << k;
  EXPECT_EQ(SpeechBubbleShown, 0);
  EXPECT_EQ(m.WindowState(), 1);
  EXPECT_EQ(info.Account, "acct");
  EXPECT_EQ(info.UserId, 77);
  EXPECT_EQ(SeatedCount, 0);
  EXPECT_EQ(FirstGame, -1);
  EXPECT_EQ(HandNumber, 0);
  EXPECT_EQ(SeatWealthRates[2], 0);
  EXPECT_EQ(LoginSent, 0);
  EXPECT_FALSE(m.TimerKeepAlive.Enabled());
  EXPECT_EQ(m.lbwealth.Caption(), "0");
  platform::SetAppPath("");
}

} // namespace
} // namespace dorv
