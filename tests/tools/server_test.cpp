/*
 * Runs a Server on a local port and takes one table through a login, a refused second player, a
 * dropped connection and a reconnect. The clients are plain sockets that collect whole packets,
 * and waiting means running the event loop until a condition holds. The server's log goes to a
 * temporary file, which the test reads to learn what the server has noticed.
 */
#include "server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using namespace tableserver;

namespace {

bool WaitFor(const std::function<bool()> &done, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // The condition is asked once more, so something that came true in the last round of events
  // still counts after the deadline.
  return done();
}

struct Connection {
  QTcpSocket socket;
  std::vector<Packet> got;
  QByteArray buffer;

  explicit Connection(quint16 port) {
    QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
      buffer += socket.readAll();
      while (buffer.size() >= 272) {
        Packet p{};
        std::memcpy(p.data(), buffer.constData(), 272);
        buffer.remove(0, 272);
        got.push_back(p);
      }
    });
    socket.connectToHost("127.0.0.1", port);
    // This blocks without running the event loop, which is enough because the system completes the
    // connection for a listening port.
    socket.waitForConnected(3000);
  }
  void Send(const Packet &p) { socket.write(reinterpret_cast<const char *>(p.data()), 272); }
};

Packet Login(int command, const std::string &name) {
  Packet p = Frame(command, 0);
  p[14] = 1;
  PutBytes(p, 16, name, 16);
  return p;
}

std::string ReadLog(FILE *log) {
  std::fflush(log);
  std::rewind(log);
  std::string text;
  char buffer[4096];
  // Reading on to the end of the file matters: C allows a write straight after a read only there,
  // and the server goes on logging to the same stream.
  while (size_t n = std::fread(buffer, 1, sizeof buffer, log))
    text.append(buffer, n);
  return text;
}

} // namespace

TEST(Server, ServesOneClientAndKeepsItsTableForAReconnect) {
  ServerOptions options;
  // Port 0 lets the system pick a free port, so the clients ask the server for its number.
  options.port = 0;
  std::unique_ptr<FILE, int (*)(FILE *)> logFile(std::tmpfile(), &std::fclose);
  options.log = logFile.get();
  options.table.seed = 8;
  // The first hand starts at once, so its dealer's wind brings the reconnect token.
  options.table.firstHandWithoutReady = true;
  Server server(options);
  ASSERT_TRUE(server.Listen());

  auto first = std::make_unique<Connection>(server.Port());
  first->Send(Login(CmdLogin, "alice"));
  ASSERT_TRUE(WaitFor([&] { return first->got.size() >= 11; }));
  EXPECT_EQ(first->got[0][3], 18);
  EXPECT_EQ(first->got[0][15], 1);

  // A second player is turned away while the first sits at the table.
  Connection second(server.Port());
  EXPECT_TRUE(WaitFor([&] { return second.socket.state() == QAbstractSocket::UnconnectedState; }));

  // The first client drops; its reconnect packet with the table's token brings it back.
  const auto isWind = [](const Packet &p) { return p[3] == 16 && p[15] == 2; };
  ASSERT_TRUE(WaitFor([&] { return std::any_of(first->got.begin(), first->got.end(), isWind); }));
  // Both packets are copied because resetting the connection below destroys the list they come
  // from.
  Packet wind = *std::find_if(first->got.begin(), first->got.end(), isWind);
  Packet last = first->got.back();
  first.reset();
  // The new connection must wait until the server has noticed the drop, as a table still taken
  // turns newcomers away.
  ASSERT_TRUE(
      WaitFor([&] { return ReadLog(options.log).find("waits for its reconnect") != std::string::npos; }));
  Connection back(server.Port());
  Packet reconnect = Login(CmdReconnect, "alice");
  SetSessionEcho(reconnect, last[260], last[261]);
  // The last four bytes of the dealer's wind are the token, and they go back in the same place.
  for (int i = 268; i < 272; ++i)
    reconnect[i] = wind[i];
  back.Send(reconnect);
  ASSERT_TRUE(WaitFor([&] { return !back.got.empty(); }));
  EXPECT_EQ(back.got[0][3], 29);
  EXPECT_EQ(back.got[0][15], 1);
  std::string log = ReadLog(options.log);
  EXPECT_NE(log.find("recv 18 seat 0"), std::string::npos);
  EXPECT_NE(log.find("turned away"), std::string::npos);
  EXPECT_NE(log.find("the client is back"), std::string::npos);
}
