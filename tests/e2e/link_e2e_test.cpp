#include "tests/e2e/e2e_support.h"
#include "tests/support/silentlistener.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstring>

namespace dorv::e2e {
namespace {

using tools::DealerWindStatus;
using tools::LoginReply;
using tools::Packet;
using tools::WithEcho;

// Login packet bytes for the lobby's default user "player" and ticket "ticket".
void ExpectLoginPacket(const Packet &p, int command) {
  EXPECT_EQ(p[3], command);
  EXPECT_EQ(p[14], 1);
  EXPECT_EQ(std::memcmp(p.data() + 16, "player", 7), 0);
  EXPECT_EQ(std::memcmp(p.data() + 32, "ticket", 7), 0);
}

TEST_F(Run, DirectLoginAccepted) {
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedWith(18).empty(); }));
  ExpectLoginPacket(server.ReceivedWith(18).front().bytes, 18);
  // The lobby hears of the login attempt before it, and of the accepted login after the reply.
  ASSERT_TRUE(WaitUntil([&] { return Saw("message 771"); }));
  EXPECT_TRUE(Saw("restored"));
  EXPECT_LT(IndexOf("message 22"), IndexOf("message 771"));
  EXPECT_EQ(server.Received().front().Command(), 18); // nothing queued went out before the login
  EXPECT_FALSE(ClientExited());
}

// The lobby hands the launch line over in the client's environment: the ticket never shows on the
// client's command line, which other users can read. A lobby that still passes it there works too.
class LaunchLine : public Run, public ::testing::WithParamInterface<const char*> {};

TEST_P(LaunchLine, ReachesTheClient) {
  const std::string via = GetParam();
  StartLobby(Direct() << "--launch-via" << QString::fromStdString(via));
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedWith(18).empty(); }));
  ExpectLoginPacket(server.ReceivedWith(18).front().bytes, 18);
  const std::string started = Lines()[IndexOf("started")];
  QFile cmdline(QString("/proc/%1/cmdline").arg(QString::fromStdString(started.substr(8))));
  ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
  EXPECT_EQ(cmdline.readAll().contains("ticket"), via == "args");
}

INSTANTIATE_TEST_SUITE_P(Via, LaunchLine, ::testing::Values("env", "args"));

TEST_F(Run, DirectLoginRefused) {
  server.loginReply = LoginReply(3);
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return ClientExited(); }));
  EXPECT_TRUE(!server.ReceivedWith(18).empty());
  // Told to log in again (once before the attempt, once for the refusal) and restored.
  EXPECT_GE(Count("message 22"), 2);
  EXPECT_FALSE(Saw("message 771"));
  EXPECT_GE(Count("restored"), 2);
}

TEST_F(Run, ProxyLoginWithUserAndPassword) {
  const uint16_t port = FreePort();
  ASSERT_TRUE(StartProxy(port, "puser", "ppass"));
  StartLobby({"--host", "127.0.0.1", "--port", QString::number(server.Port()), "--mode", "5", "--proxy-host",
              "127.0.0.1", "--proxy-port", QString::number(port), "--proxy-user", "puser", "--proxy-password",
              "ppass"});
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedWith(18).empty(); }));
  // Nothing of the handshake reached the server as a packet: the first 272 bytes are the login.
  EXPECT_EQ(server.Received().front().Command(), 18);
  ExpectLoginPacket(server.Received().front().bytes, 18);
  // 771 once for the tunnel, once for the accepted login.
  ASSERT_TRUE(WaitUntil([&] { return Count("message 771") >= 2; }));
  EXPECT_FALSE(ClientExited());
}

TEST_F(Run, ProxyWrongPassword) {
  const uint16_t port = FreePort();
  ASSERT_TRUE(StartProxy(port, "puser", "ppass"));
  StartLobby({"--host", "127.0.0.1", "--port", QString::number(server.Port()), "--mode", "5", "--proxy-host",
              "127.0.0.1", "--proxy-port", QString::number(port), "--proxy-user", "puser", "--proxy-password",
              "wrong"});
  ASSERT_TRUE(WaitUntil([&] {
    for (const auto &b : Boxes())
      if (b.find("代理服务器用户验证失败！") != std::string::npos)
        return true;
    return false;
  }));
  EXPECT_EQ(server.Connections(), 0);
  for (const auto &b : Boxes())
    EXPECT_EQ(b.find("wrong"), std::string::npos); // the password is never shown
}

TEST_F(Run, ReconnectAfterTheServerDropsTheLink) {
  const int32_t token = static_cast<int32_t>(0x80FF0180u);
  server.afterLogin = {WithEcho(DealerWindStatus(8, token), 0x12, 0xFE)};
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedWith(18).empty() && Saw("message 771"); }));
  // Give the client a moment to take the dealer-wind status, then cut the link.
  Pause(1000);
  server.DropConnection();
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedWith(28).empty(); }, 30000));
  const auto reconnect = server.ReceivedWith(28).front();
  EXPECT_EQ(reconnect.connection, 2);
  ExpectLoginPacket(reconnect.bytes, 28);
  EXPECT_EQ(reconnect.bytes[260], 0x12);
  EXPECT_EQ(reconnect.bytes[261], 0xFE);
  const uint8_t tokenBytes[4] = {0x80, 0x01, 0xFF, 0x80};
  EXPECT_EQ(std::memcmp(reconnect.bytes.data() + 268, tokenBytes, 4), 0);
  // The reconnect request is the first thing on the new connection.
  for (const auto &r : server.Received())
    if (r.connection == 2) {
      EXPECT_EQ(r.Command(), 28);
      break;
    }
  Pause(1000);
  EXPECT_FALSE(ClientExited());
}

// The server goes silent: its port drops every connection request unanswered, as behind a filter.
// The client tries again every three seconds all the same, 21 times, and takes the fatal exit
// about a minute after it lost the link, as it does when each attempt is refused.
TEST_F(Run, ReconnectingToAServerThatNeverAnswersKeepsItsPace) {
  server.afterLogin = {WithEcho(DealerWindStatus(8, 1234), 1, 2)};
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedWith(18).empty() && Saw("message 771"); }));
  Pause(1000);
  const uint16_t port = server.Port();
  server.Close();
  test::SilentListener silent(port);
  ASSERT_TRUE(silent.Silent()) << "the port answers";
  QElapsedTimer since;
  since.start();
  // The watchdog finds the link gone within 2 s, the window waits 1 s, the 21 attempts take 3 s
  // each and the tick after them ends the client.
  ASSERT_TRUE(WaitUntil([&] { return ClientExited(); }, 100000)) << "still reconnecting after 100 s";
  const qint64 took = since.elapsed();
  RecordProperty("reconnect_end_ms", std::to_string(took));
  EXPECT_GE(took, 63000);
  EXPECT_LE(took, 75000);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes().back().find("重连失败，请检查您的网络！"), std::string::npos);
  EXPECT_TRUE(Saw("client-exit 0"));
  EXPECT_GE(Count("restored"), 2) << "the fatal exit restores the lobby";
}

TEST_F(Run, LobbyQueriesWithoutAHand) {
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedWith(18).empty() && Saw("message 771"); }));
  // 1125 without a hand: answered with 1024, and the table is not left.
  Command("post 1125");
  ASSERT_TRUE(WaitUntil([&] { return Saw("message 1024"); }));
  EXPECT_TRUE(server.ReceivedWith(16).empty());
  EXPECT_FALSE(Saw("message 1125"));
  // 771 while idle: the client leaves the table, sending the leave packet, and answers 1024.
  Command("post 771");
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedWith(16).empty(); }));
  ASSERT_TRUE(WaitUntil([&] { return Count("message 1024") >= 2; }));
  EXPECT_FALSE(ClientExited());
}

TEST_F(Run, LeaveRequestSendsTheLeavePacket) {
  StartLobby(Direct());
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedWith(18).empty() && Saw("message 771"); }));
  Command("post 1024");
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedWith(16).empty(); }));
  const Packet leave = server.ReceivedWith(16).front().bytes;
  for (int i = 0; i < 272; ++i)
    if (i != 3 && i != 6) {
      EXPECT_EQ(leave[i], 0) << i;
    }
  // The client stays for the lobby's next log-in request and logs in again on it.
  ASSERT_TRUE(WaitUntil([&] { return !server.Connected(); }));
  Command("post 22");
  ASSERT_TRUE(WaitUntil([&] { return server.ReceivedWith(18).size() >= 2; }));
  EXPECT_EQ(server.Connections(), 2);
  EXPECT_FALSE(ClientExited());
}

// The leave packet goes straight to the socket; the client then waits (0.4 s, or 0.8 s once it has
// reconnected in this run) before it closes. The packet reaches the server the whole wait before
// the close, also with a table on the screen to paint while the client waits.
class LeaveRun : public PracticeScreenRun {
protected:
  void StartHand() {
    Start(QuickHand());
    ASSERT_TRUE(WaitUntil([&] { return LoggedCount("client discards") >= 1; }, 90000));
  }
  // The lobby asks the client to leave; the gap the server saw between the leave packet and the
  // close of its connection, in milliseconds.
  int64_t LeaveGap() {
    Command("post 1024");
    const auto leave = [&]() -> const tools::ReceivedPacket * {
      for (const auto &r : server.Received())
        if (r.Command() == 16 && r.bytes[15] != 1)
          return &r;
      return nullptr;
    };
    if (!WaitUntil([&] { return leave() && server.ClosedAtMs(leave()->connection) >= 0; }, 10000)) {
      ADD_FAILURE() << "no leave packet, or the connection stayed open";
      return -1;
    }
    EXPECT_TRUE(Has("the client left the table")) << Log();
    return server.ClosedAtMs(leave()->connection) - leave()->atMs;
  }
  // What the server's clock and the test's event loop may take off the gap.
  static constexpr int64_t kSlackMs = 30;
};

INSTANTIATE_TEST_SUITE_P(Screens, LeaveRun, ::testing::Values("1024x768", "800x600"), ScreenName());

TEST_P(LeaveRun, TheLeavePacketLeadsTheCloseByTheWholeWait) {
  StartHand();
  Shot("1-at-the-table");
  const int64_t gap = LeaveGap();
  RecordProperty("leave_gap_ms", std::to_string(gap));
  EXPECT_GE(gap, 400 - kSlackMs);
  EXPECT_LT(gap, 800) << "the shorter wait: no reconnection in this run";
  EXPECT_FALSE(ClientExited());
}

TEST_P(LeaveRun, AfterAReconnectionTheLeavePacketLeadsTheCloseByTheLongerWait) {
  StartHand();
  server.DropConnection();
  ASSERT_TRUE(WaitUntil([&] { return Logged("the client is back") >= 0; }, 40000)) << "no reconnect";
  const int back = Logged("the client is back");
  ASSERT_TRUE(WaitUntil([&] { return Logged("client discards", back) >= 0; }, 60000));
  Shot("1-back-at-the-table");
  const int64_t gap = LeaveGap();
  RecordProperty("leave_gap_ms", std::to_string(gap));
  EXPECT_GE(gap, 800 - kSlackMs);
  EXPECT_FALSE(ClientExited());
}

} // namespace
} // namespace dorv::e2e
