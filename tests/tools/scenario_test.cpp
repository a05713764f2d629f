/*
 * Runs Scenario scripts against a small socket client to check that steps are played in order and
 * that failures are reported by name. The client logs in by itself and answers each turn prompt
 * with one fixed discard, so the script alone decides how far the exchange gets. The client can be
 * told to leave out the session echo, which must fail the step.
 */
#include "scenario.h"

#include <cstring>

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace tableserver;

namespace {

// A client stand-in: logs in, and answers a turn prompt with a discard, echoing the session bytes.
class FakeClient {
public:
  explicit FakeClient(uint16_t port, bool echo = true) : echo_(echo) {
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { Read(); });
    socket_.connectToHost("127.0.0.1", port);
    Packet login = Frame(CmdLogin, 0);
    login[14] = 1;
    PutBytes(login, 16, "player", 16);
    // The connection may still be pending here; Qt buffers the bytes and sends them once it is up.
    socket_.write(reinterpret_cast<const char *>(login.data()), 272);
  }

private:
  void Read() {
    buffer_ += socket_.readAll();
    // TCP keeps no packet borders: 300 bytes waiting give one packet and leave 28 for the next
    // read.
    while (buffer_.size() >= 272) {
      Packet p{};
      std::memcpy(p.data(), buffer_.constData(), 272);
      buffer_.remove(0, 272);
      // Packets of command 29 leave the remembered echo bytes as they were.
      if (p[3] != 29)
        std::copy(p.begin() + 260, p.begin() + 262, echoBytes_);
      if (p[3] == 6) {
        Packet d = Frame(CmdDiscard, 8, 0, 0, 0, 0x4014);
        if (echo_)
          SetSessionEcho(d, echoBytes_[0], echoBytes_[1]);
        socket_.write(reinterpret_cast<const char *>(d.data()), 272);
      }
    }
  }
  QTcpSocket socket_;
  QByteArray buffer_;
  uint8_t echoBytes_[2] = {0, 0};
  bool echo_;
};

} // namespace

TEST(Scenario, PlaysItsStepsInOrder) {
  dorv::tools::ScriptedServer server;
  ASSERT_TRUE(server.Listen());
  FakeClient client(server.Port());
  Scenario s(server);
  s.Expect("the login", IsCommand(CmdLogin))
      .Send(LoginReply(0, 8, 1))
      .Wait(50)
      .Send(ActionPrompt(8, 0, 8))
      .Expect("the discard of the north wind", IsPacket(CmdDiscard, 8, 0, 0, 0, 0x4014));
  ASSERT_TRUE(s.Run()) << s.Failure();
  // Byte 15 is the low half of the last header word, so 0x4014 shows up as 0x14.
  EXPECT_EQ(s.Last()[15], 0x14);
}

TEST(Scenario, FailsOnWhatNeverComesAndOnAMissingEcho) {
  {
    dorv::tools::ScriptedServer server;
    ASSERT_TRUE(server.Listen());
    FakeClient client(server.Port());
    Scenario s(server);
    s.Expect("the login", IsCommand(CmdLogin)).Expect("a chat line", IsCommand(CmdChatMessage), 300);
    EXPECT_FALSE(s.Run());
    EXPECT_EQ(s.Failure(), "timed out waiting for a chat line");
  }
  {
    dorv::tools::ScriptedServer server;
    ASSERT_TRUE(server.Listen());
    // The discard still arrives and matches its command; only the missing echo can fail this step.
    FakeClient client(server.Port(), false);
    Scenario s(server);
    s.Expect("the login", IsCommand(CmdLogin))
        .Send(ActionPrompt(8, 0, 8))
        .Expect("the discard", IsCommand(2));
    EXPECT_FALSE(s.Run());
    EXPECT_EQ(s.Failure(), "the discard: the client did not echo the session bytes");
  }
}
