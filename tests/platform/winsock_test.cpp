// The socket control against a local server: state numbers, data arrival, sending, the peer's close.

#include "platform/errors.h"
#include "platform/winsock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace dorv::platform {
namespace {

// The socket's state and arrivals move on only while events are processed. With a condition that
// is never true this serves as a plain pause, as in the test of sent bytes.
bool RunUntil(const std::function<bool()> &done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

class WinsockTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port, which the tests read back with serverPort().
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    // Each new connection replaces peer. The socket belongs to the server, which deletes it, so
    // the tests never delete it themselves.
    QObject::connect(&server, &QTcpServer::newConnection, [this] { peer = server.nextPendingConnection(); });
  }
  QTcpServer server;
  QTcpSocket *peer = nullptr;
};

TEST_F(WinsockTest, ConnectsSendsReceivesAndSeesThePeerClose) {
  Winsock sock;
  EXPECT_EQ(sock.State(), sckClosed);
  long lastTotal = 0;
  std::vector<uint8_t> got;
  // The 300 bytes may arrive in several pieces, each with its own event, so the pieces are
  // gathered in got. GetData also empties the control's buffer, which is why BytesReceived is 0
  // later on.
  sock.DataArrival = [&](long total) {
    lastTotal = total;
    std::vector<uint8_t> chunk;
    sock.GetData(chunk);
    got.insert(got.end(), chunk.begin(), chunk.end());
  };
  int closes = 0;
  sock.OnClose = [&] { ++closes; };

  sock.SetRemoteHost("127.0.0.1");
  sock.SetRemotePort(server.serverPort());
  sock.Connect();
  EXPECT_TRUE(sock.State() == sckConnecting || sock.State() == sckConnected);
  // The two ends become ready separately: the control can be connected while the server has not
  // yet handed over its socket, and peer would still be null.
  ASSERT_TRUE(RunUntil([&] { return sock.State() == sckConnected && peer; }));

  std::vector<uint8_t> out{1, 2, 3, 0xFF};
  sock.SendData(out);
  ASSERT_TRUE(RunUntil([&] { return peer->bytesAvailable() >= 4; }));
  EXPECT_EQ(peer->readAll(), QByteArray("\x01\x02\x03\xFF", 4));

  peer->write(QByteArray(300, 'x'));
  ASSERT_TRUE(RunUntil([&] { return got.size() >= 300; }));
  EXPECT_GT(lastTotal, 0);
  EXPECT_EQ(sock.BytesReceived(), 0);

  peer->disconnectFromHost();
  ASSERT_TRUE(RunUntil([&] { return closes == 1; }));
  // The peer's close leaves the control in sckClosing; it takes the control's own Close to reach
  // sckClosed.
  EXPECT_EQ(sock.State(), sckClosing);
  sock.Close();
  EXPECT_EQ(sock.State(), sckClosed);
}

// The bytes go to the system at the call: the peer has them while this thread runs no event loop
// (a blocking pause, a wait still painting), and a close straight after the send keeps them.
TEST_F(WinsockTest, SentBytesReachThePeerWithoutTheEventLoop) {
  for (bool closeAfter : {false, true}) {
    SCOPED_TRACE(closeAfter ? "closed at once" : "left open");
    // Cleared so that the second round waits for its own connection and does not pick up the
    // socket of the first.
    peer = nullptr;
    Winsock sock;
    sock.Connect("127.0.0.1", server.serverPort());
    ASSERT_TRUE(RunUntil([&] { return sock.State() == sckConnected && peer; }));
    QTcpSocket *receiver = peer;
    const std::vector<uint8_t> out(272, 0x5A);
    sock.SendData(out);
    if (closeAfter)
      sock.Close();
    // Waits on the peer's socket alone: nothing of the sender's runs meanwhile.
    QByteArray got;
    // Reads until all 272 bytes are there, or gives up once two seconds pass without new data.
    while (got.size() < 272 && receiver->waitForReadyRead(2000))
      got += receiver->readAll();
    EXPECT_EQ(got, QByteArray(272, 0x5A));
    if (closeAfter) {
      // This wait brings no data; it lets the receiving socket notice that the other end has
      // closed.
      receiver->waitForReadyRead(2000);
      EXPECT_EQ(receiver->state(), QAbstractSocket::UnconnectedState) << "the close follows the bytes";
    }
    sock.Close();
    // Runs events for 20 ms so that what is left of this connection is handled before the next
    // round.
    RunUntil([] { return false; }, 20);
  }
}

TEST_F(WinsockTest, ARefusedConnectionIsStateNine) {
  // The port was just in use by the server and is closed now, so nothing listens there and the
  // connection is refused.
  quint16 port = server.serverPort();
  server.close();
  Winsock sock;
  sock.Connect("127.0.0.1", port);
  ASSERT_TRUE(RunUntil([&] { return sock.State() == sckError; }));
  sock.Close();
  EXPECT_EQ(sock.State(), sckClosed);
}

TEST_F(WinsockTest, SendingWhileNotConnectedIsARunTimeError) {
  Winsock sock;
  try {
    sock.SendData({1});
    FAIL() << "no error";
  } catch (const RuntimeError &e) {
    EXPECT_EQ(e.Number(), ErrWrongConnectionState);
  }
}

TEST_F(WinsockTest, ConnectingTwiceIsARunTimeError) {
  Winsock sock;
  sock.Connect("127.0.0.1", server.serverPort());
  // No events ran since the first call, so the second one meets a connection already under way or
  // made.
  EXPECT_THROW(sock.Connect(), RuntimeError);
}

TEST_F(WinsockTest, ClosingInsideItsOwnEventIsSafe) {
  Winsock sock;
  // Close runs while the control is still raising this event, so the control has to cope with
  // being closed when the handler returns.
  sock.DataArrival = [&](long) { sock.Close(); };
  sock.Connect("127.0.0.1", server.serverPort());
  ASSERT_TRUE(RunUntil([&] { return peer != nullptr && sock.State() == sckConnected; }));
  peer->write("abc");
  ASSERT_TRUE(RunUntil([&] { return sock.State() == sckClosed; }));
}

// SimulateConnected stands in for a server. Everything here takes effect within the call: the
// three arriving bytes raise DataArrival with a total of 3 before SimulateArrival returns, so no
// events are run.
TEST(WinsockSimulated, RecordsWhatIsSentAndDeliversArrivals) {
  Winsock sock;
  std::vector<uint8_t> got;
  sock.DataArrival = [&](long total) {
    EXPECT_EQ(total, 3);
    sock.GetData(got);
  };
  sock.SimulateConnected();
  EXPECT_EQ(sock.State(), sckConnected);
  sock.SendData({9, 8});
  EXPECT_EQ(sock.TakeSentBytes(), (std::vector<uint8_t>{9, 8}));
  sock.SimulateArrival({1, 2, 3});
  EXPECT_EQ(got, (std::vector<uint8_t>{1, 2, 3}));
  bool closed = false;
  sock.OnClose = [&] { closed = true; };
  sock.SimulatePeerClose();
  EXPECT_TRUE(closed);
  EXPECT_EQ(sock.State(), sckClosing);
}

} // namespace
} // namespace dorv::platform
