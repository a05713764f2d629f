// A first connection that never comes to stand, in each way it can fail: the client says so, keeps
// no connection half open, waits for the lobby's next log-in request, and ends once the lobby
// window has gone (the socket watchdog keeps looking), so it never idles for ever holding its
// instance lock.

#include "tests/link/connfixture.h"

#include "link/socks5.h"

#include <functional>
#include <memory>
#include <string>

namespace dorv {
namespace {

using test::FakeLobby;
using test::Peer;

class FailedConnection : public test::ConnTest {
public:
  void SetUp() override {
    ConnTest::SetUp();
    LobbyTitle = "Lobby-under-test";
    ServerHost = "127.0.0.1";
    ServerPort = server.Port();
    ProxyHost = "127.0.0.1";
    ProxyPort = proxy.Port();
    ProxyUser = "usr";
    ProxyPassword = "pw";
  }
  // Starts a proxy handshake and lets the proxy answer the greeting with `method`.
  void ProxyAnswers(int method) {
    ConnectMode = 5;
    ProxyConnect(Winsock1());
    ASSERT_TRUE(proxy.WaitForBytes(4));
    proxy.Send(Bytes({5, method}));
    ASSERT_TRUE(test::PumpUntil([] { return ProxyStep != ProxyWaitMethod; }));
  }
  Peer server;
  Peer proxy;
};

TEST_F(FailedConnection, TheClientWaitsForTheLobbyAndEndsWhenItGoes) {
  struct Case {
    const char* name;
    std::function<void(FailedConnection&)> fail;
    std::string box; // the message box the failure shows, if any
  };
  const Case cases[] = {
      {"direct, refused",
       [](FailedConnection&) {
         ConnectMode = 0;
         ServerPort = Peer().Port(); // nobody listens there any more
         LobbyLogInAgain();
         ASSERT_TRUE(TickUntil([] { return !SlotEnabled[2]; }));
       },
       ""},
      {"direct, no login reply",
       [](FailedConnection& t) {
         ConnectMode = 0;
         LobbyLogInAgain();
         ASSERT_TRUE(TickUntil([&] { return t.server.Received().size() >= kPacketSize; }));
         EXPECT_TRUE(LoginReplyTimer().Enabled());
         LoginReplyTimer().Fire(); // the reply's time is up
       },
       ""},
      {"proxy refuses the method",
       [](FailedConnection& t) {
         ConnectMode = 5;
         ProxyConnect(Winsock1());
         ASSERT_TRUE(t.proxy.WaitForBytes(4));
         t.proxy.Send(Bytes({5, 0xFF}));
         ASSERT_TRUE(test::PumpUntil([] { return !platform::RecordedMsgBoxes().empty(); }));
       },
       "请求代理失败！"},
      {"proxy silent after the greeting",
       [](FailedConnection& t) {
         ConnectMode = 5;
         ProxyConnect(Winsock1());
         ASSERT_TRUE(t.proxy.WaitForBytes(4));
         ProxyHandshakeTimer().Fire();
       },
       "请求代理失败！"},
      {"proxy silent after the authentication",
       [](FailedConnection& t) {
         t.ProxyAnswers(2);
         ASSERT_TRUE(t.proxy.WaitForBytes(12));
         ProxyHandshakeTimer().Fire();
       },
       "代理服务器用户验证失败！"},
      {"proxy silent after CONNECT",
       [](FailedConnection& t) {
         t.ProxyAnswers(0);
         ASSERT_TRUE(t.proxy.WaitForBytes(14));
         ProxyHandshakeTimer().Fire();
       },
       "通过代理连接主站失败！"},
      {"server host no IPv4 address",
       [](FailedConnection& t) {
         ServerHost = "game.example.com";
         t.ProxyAnswers(0);
       },
       "通过代理连接主站失败：主站地址不是IPv4地址！"},
      {"credentials too long",
       [](FailedConnection& t) {
         ProxyPassword.clear();
         for (int i = 0; i < 128; ++i)
           ProxyPassword += "密"; // 128 characters, 256 bytes in GBK
         t.ProxyAnswers(2);
       },
       "代理服务器用户名或密码过长，无法验证！"},
      {"proxy not there",
       [](FailedConnection&) {
         ConnectMode = 5;
         ProxyPort = Peer().Port();
         ProxyConnect(Winsock1());
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetScheduler();
    ResetConnectionState();
    ResetProxyState();
    ResetLinkState();
    platform::ClearRecordedMsgBoxes();
    Main().TimerBong.SetEnabled(false);
    Main().Sysmsg[0].Clear();
    ServerHost = "127.0.0.1";
    ServerPort = server.Port();
    ProxyPort = proxy.Port();
    ProxyUser = "usr";
    ProxyPassword = "pw";
    auto lobby = std::make_unique<FakeLobby>(LobbyTitle);
    c.fail(*this);
    if (HasFatalFailure())
      return;
    if (c.box.empty()) {
      EXPECT_TRUE(Boxes().empty());
    } else {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0].text, c.box);
    }
    EXPECT_EQ(Main().Sysmsg[0].List(0), "已经与服务器断开连接，请重新入座！");
    EXPECT_NE(Winsock1().State(), platform::sckConnected);
    EXPECT_EQ(LoginSent, 0);
    EXPECT_EQ(DirectData, -1);
    EXPECT_FALSE(ConnectionUnderWay()); // the lobby's next request connects again
    EXPECT_FALSE(LoginReplyTimer().Enabled());
    EXPECT_FALSE(ProxyHandshakeTimer().Enabled());
    // The watch keeps running: nothing ends while the lobby is there ...
    EXPECT_TRUE(Main().TimerBong.Enabled());
    for (int i = 0; i < 100; ++i)
      SchedulerTick();
    EXPECT_EQ(Ends(), 0);
    // ... and the client ends once it has gone.
    lobby.reset();
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
      try {
        SchedulerTick();
      } catch (const platform::ProgramEnded&) {
        ended = true;
      }
    }
    EXPECT_TRUE(ended);
    platform::ClearEndProgramHook();
    platform::SetEndProgramHook(nullptr);
  }
}

// The lobby's next log-in request after a login reply that never came reaches the server again.
TEST_F(FailedConnection, TheNextLogInRequestAfterAMissingLoginReplyConnectsAgain) {
  ConnectMode = 0;
  LobbyLogInAgain();
  ASSERT_TRUE(TickUntil([&] { return server.Received().size() >= kPacketSize; }));
  LoginReplyTimer().Fire();
  EXPECT_EQ(Winsock1().State(), platform::sckClosed);
  LobbyLogInAgain();
  ASSERT_TRUE(TickUntil([&] { return server.Connections() == 2 && server.Received().size() >= kPacketSize; }));
  EXPECT_EQ(server.Received()[3], CmdLogin);
  EXPECT_TRUE(LoginReplyTimer().Enabled());
  // The reply ends the wait.
  std::vector<uint8_t> accepted = ServerPacket(SrvLogin);
  accepted[15] = 1;
  server.Send(accepted);
  ASSERT_TRUE(TickUntil([] { return !LoginReplyTimer().Enabled(); }));
  EXPECT_EQ(Winsock1().State(), platform::sckConnected);
}

} // namespace
} // namespace dorv
