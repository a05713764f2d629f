#include "tests/link/connfixture.h"

#include "link/slots.h"
#include "link/socks5.h"

#include <cstring>

namespace dorv {
namespace {

using test::Peer;

class ProxyHandshake : public test::ConnTest {
protected:
  void SetUp() override {
    ConnTest::SetUp();
    ConnectMode = 5;
    ProxyHost = "127.0.0.1";
    ProxyPort = proxy.Port();
    ProxyUser = "usr";
    ProxyPassword = "pw";
    ServerHost = "10.1.2.3";
    ServerPort = 258;
  }
  // Runs the handshake up to the CONNECT request, the proxy choosing `method`.
  void UpToConnect(int method) {
    ProxyConnect(Winsock1());
    // The handshake's time limit runs (the tests fire it by hand where it matters).
    EXPECT_TRUE(ProxyHandshakeTimer().Enabled());
    EXPECT_EQ(ProxyHandshakeTimer().Interval(), static_cast<int>(kConnectTimeLimit * 1000));
    ASSERT_TRUE(proxy.WaitForBytes(4));
    EXPECT_EQ(proxy.Received(), Bytes({5, 2, 0, 2}));
    EXPECT_EQ(LoginSent, -1);
    EXPECT_TRUE(SlotEnabled[5]);
    // The method reply split 1 + 1: nothing happens on the first byte.
    proxy.Send(Bytes({5}));
    test::Pump(50);
    EXPECT_EQ(proxy.Received().size(), 4u);
    EXPECT_EQ(ProxyStep, ProxyWaitMethod);
    proxy.Send(Bytes({method}));
    if (method == 2) {
      ASSERT_TRUE(proxy.WaitForBytes(4 + 8));
      EXPECT_EQ(std::vector<uint8_t>(proxy.Received().begin() + 4, proxy.Received().end()),
                Bytes({1, 3, 'u', 's', 'r', 2, 'p', 'w'}));
      proxy.Send(Bytes({1}));
      test::Pump(30);
      proxy.Send(Bytes({0}));
    }
    const size_t before = method == 2 ? 12 : 4;
    ASSERT_TRUE(proxy.WaitForBytes(before + 10));
    EXPECT_EQ(std::vector<uint8_t>(proxy.Received().begin() + before, proxy.Received().end()),
              Bytes({5, 1, 0, 1, 10, 1, 2, 3, 1, 2}));
    EXPECT_EQ(ProxyStep, ProxyWaitConnect);
  }
  Peer proxy;
};

TEST_F(ProxyHandshake, UserAndPasswordThenConnectSplitTwoAndEight) {
  UpToConnect(2);
  if (HasFatalFailure())
    return;
  const size_t handshake = proxy.Received().size();
  // A packet queued during the handshake must not go into it.
  PacketHeader keepAlive;
  keepAlive.Command = CmdKeepAlive;
  QueueMessage(keepAlive);
  SendSlot();
  test::Pump(30);
  EXPECT_EQ(proxy.Received().size(), handshake);

  proxy.Send(Bytes({5, 0}));
  test::Pump(30);
  EXPECT_EQ(DirectData, 0); // the reply is not complete yet
  // The rest of the reply, then the first game packet in the same arrival.
  std::vector<uint8_t> rest = Bytes({0, 1, 9, 9, 9, 9, 0, 80});
  std::vector<uint8_t> game = ServerPacket(200, 0x44);
  rest.insert(rest.end(), game.begin(), game.end());
  proxy.Send(rest);
  ASSERT_TRUE(test::PumpUntil([] { return DirectData == -1; }));
  EXPECT_EQ(UnreadBytes(), kPacketSize); // no game byte lost, none of the handshake in the ring
  EXPECT_EQ(ReceiveRing[3], 200);
  EXPECT_EQ(ReceiveRing[kSessionEchoOffset], 0x44);
  ASSERT_TRUE(proxy.WaitForBytes(handshake + kPacketSize));
  EXPECT_EQ(proxy.Received()[handshake + 3], 18); // the login right after the CONNECT request
  EXPECT_EQ(std::memcmp(proxy.Received().data() + handshake, LoginPacket.data(), kPacketSize), 0);
  EXPECT_EQ(Main().Sysmsg[0].List(0), "连接代理服务器成功！");
  EXPECT_TRUE(Main().TimerBong.Enabled());
  // Now the queued packet may follow the login.
  ASSERT_TRUE(TickUntil([&] { return proxy.Received().size() >= handshake + 2 * kPacketSize; }));
  EXPECT_EQ(proxy.Received()[handshake + kPacketSize + 3], CmdKeepAlive);
}

TEST_F(ProxyHandshake, NoAuthenticationGoesStraightToConnect) { UpToConnect(0); }

TEST_F(ProxyHandshake, RefusalsShowTheirBoxAndClose) {
  struct {
    int method;
    std::vector<uint8_t> reply;
    const char* box;
  } cases[] = {
      {-1, {5, 0xFF}, "请求代理失败！"},
      {2, {1, 1}, "代理服务器用户验证失败！"},
      {0, {5, 4}, "通过代理连接主站失败！"},
  };
  for (auto& c : cases) {
    // What follows a refusal in its arrival goes nowhere, not into the game's ring.
    c.reply.insert(c.reply.end(), 20, 9);
    platform::ClearRecordedMsgBoxes();
    ResetProxyState();
    ResetRings();
    ProxyConnect(Winsock1());
    ASSERT_TRUE(proxy.WaitForBytes(4));
    if (c.method < 0) {
      proxy.Send(c.reply);
    } else {
      proxy.Send(Bytes({5, c.method}));
      if (c.method == 2) {
        ASSERT_TRUE(proxy.WaitForBytes(12));
      } else {
        ASSERT_TRUE(proxy.WaitForBytes(14));
      }
      proxy.Send(c.reply);
    }
    ASSERT_TRUE(test::PumpUntil([] { return !platform::RecordedMsgBoxes().empty(); })) << c.box;
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, c.box);
    EXPECT_EQ(Winsock1().State(), platform::sckClosed);
    EXPECT_FALSE(ConnectionUnderWay());
    EXPECT_EQ(UnreadBytes(), 0);
    EXPECT_EQ(Ends(), 0);
  }
}

// The user and password go in GBK with their GBK lengths, as the launch line measured them.
TEST_F(ProxyHandshake, CredentialsGoInGbk) {
  struct {
    const char* user;
    const char* password;
    std::vector<uint8_t> request;
  } cases[] = {
      {"usr", "pw", {1, 3, 'u', 's', 'r', 2, 'p', 'w'}},
      {"用户", "密码", {1, 4, 0xD3, 0xC3, 0xBB, 0xA7, 4, 0xC3, 0xDC, 0xC2, 0xEB}},
      {"", "", {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    ProxyUser = c.user;
    ProxyPassword = c.password;
    ResetProxyState();
    ProxyConnect(Winsock1());
    ASSERT_TRUE(proxy.WaitForBytes(4));
    proxy.Send(Bytes({5, 2}));
    ASSERT_TRUE(proxy.WaitForBytes(4 + c.request.size()));
    EXPECT_EQ(std::vector<uint8_t>(proxy.Received().begin() + 4, proxy.Received().end()), c.request);
  }
}

// However many game bytes come with the CONNECT reply, they reach the receive ring; the proxy's
// own ring only ever holds the replies, which may run over its end.
TEST_F(ProxyHandshake, BytesAfterTheConnectReplyOfAnySizeReachTheReceiveRing) {
  for (const int start : {0, kProxyRingSize - 4})
  for (const int packets : {1, 4, 10, 100}) {
    SCOPED_TRACE(::testing::Message() << "ring at " << start << ", " << packets << " packets");
    ResetLinkState();
    ResetProxyState();
    ProxyRingRead = ProxyRingWrite = start;
    Winsock1().SimulateConnected();
    DirectData = 0;
    ProxyStep = ProxyWaitConnect;
    std::vector<uint8_t> arrival = Bytes({5, 0, 0, 1, 9, 9, 9, 9, 0, 80});
    for (int i = 0; i < packets; ++i) {
      std::vector<uint8_t> game = ServerPacket(200, static_cast<uint8_t>(i));
      arrival.insert(arrival.end(), game.begin(), game.end());
    }
    ProxyArrival(arrival.data(), arrival.size());
    EXPECT_EQ(DirectData, -1);
    EXPECT_EQ(UnreadBytes(), packets * kPacketSize);
    EXPECT_EQ(ReceiveRing[(packets - 1) * kPacketSize + kSessionEchoOffset], packets - 1);
    EXPECT_EQ(Winsock1().TakeSentBytes().size(), static_cast<size_t>(kPacketSize)); // the login
    EXPECT_EQ(Ends(), 0);
  }
}

// Bytes that come while no reply is awaited stay in the proxy's ring; the byte that would fill it
// ends the program.
TEST_F(ProxyHandshake, TheByteThatFillsTheProxyRingIsTheFatalExit) {
  Winsock1().SimulateConnected();
  DirectData = 0;
  ProxyStep = ProxyIdle;
  const std::vector<uint8_t> flood(kProxyRingSize - 1, 5);
  ProxyArrival(flood.data(), flood.size());
  EXPECT_EQ(Ends(), 0);
  EXPECT_EQ(ProxyRingWrite, kProxyRingSize - 1);
  const uint8_t last = 5;
  EXPECT_THROW(ProxyArrival(&last, 1), platform::ProgramEnded);
  EXPECT_EQ(Ends(), 1);
}

TEST_F(ProxyHandshake, AProxyThatIsNotThereEndsTheWaitAndTheClientStaysReady) {
  ProxyPort = test::Peer().Port(); // a port nobody listens on any more
  ProxyConnect(Winsock1());
  EXPECT_EQ(Main().Sysmsg[0].List(0), "已经与服务器断开连接，请重新入座！");
  EXPECT_EQ(LoginSent, 0);
  EXPECT_TRUE(SlotEnabled[5]); // the lobby watch goes on
  EXPECT_FALSE(ConnectionUnderWay());
  EXPECT_EQ(DirectData, -1);
  // The lobby's next log-in request connects again.
  ProxyPort = proxy.Port();
  LobbyLogInAgain();
  ASSERT_TRUE(proxy.WaitForBytes(4));
}

// Leaving waits for the socket to leave the connected state, and no longer than its limit.
using DisconnectionWait = test::ConnTest;

TEST_F(DisconnectionWait, EndsAtOnceOnAClosedSocketAndAtTheLimitOnAConnectedOne) {
  QElapsedTimer clock;
  clock.start();
  WaitForDisconnection(Winsock1(), 5);
  EXPECT_LT(clock.elapsed(), 1000);
  Winsock1().SimulateConnected();
  clock.restart();
  WaitForDisconnection(Winsock1(), 0.2);
  EXPECT_GE(clock.elapsed(), 150);
  EXPECT_LT(clock.elapsed(), 3000);
}

} // namespace
} // namespace dorv

namespace dorv {
namespace {

TEST(ConnectionWaits, EndOnConnectionFailureOrTheTimeLimit) {
  platform::SetClockFactor(0);
  int polls = 0;
  // A connection that never stands and never fails: the wait gives up at its limit.
  EXPECT_FALSE(WaitForConnection(
      [&] {
        ++polls;
        return int(platform::sckConnecting);
      },
      kConnectTimeLimit));
  EXPECT_GT(polls, 100);
  EXPECT_LT(polls, 1000);
  for (int end : {platform::sckError, platform::sckClosed, platform::sckClosing}) {
    polls = 0;
    EXPECT_FALSE(WaitForConnection(
        [&] {
          ++polls;
          return polls < 3 ? int(platform::sckConnecting) : end;
        },
        kConnectTimeLimit));
    EXPECT_EQ(polls, 3) << end;
  }
  EXPECT_TRUE(WaitForConnection([] { return int(platform::sckConnected); }, kConnectTimeLimit));
  platform::SetClockFactor(1);
}

} // namespace
} // namespace dorv
