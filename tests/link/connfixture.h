#pragma once
// A laid-out table window with the link's state reset and its hooks installed, a peer server on
// 127.0.0.1 standing in for the game server or the proxy, and an in-process lobby window that
// records the messages it gets.

#include "link/connection.h"
#include "link/frmReconnect.h"
#include "link/lobbylink.h"
#include "link/loginreply.h"
#include "link/packet.h"
#include "link/proxy.h"
#include "link/reconnect.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/seams.h"
#include "link/socket.h"
#include "mainwindow/windowevents.h"
#include "platform/desktop.h"
#include "play/tablestatus.h"
#include "table/launchvalues.h"
#include "tests/support/hooks.h"
#include "tests/support/tablefixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace dorv::test {

// Processes events until `done` holds or `ms` pass.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}
inline void Pump(int ms) {
  PumpUntil([] { return false; }, ms);
}

// The other end of the client's socket: accepts connections and keeps what each one sent.
class Peer {
public:
  Peer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        sockets_.push_back(s);
        received_.emplace_back();
        const size_t index = received_.size() - 1;
        QObject::connect(s, &QTcpSocket::readyRead, [this, s, index] {
          const QByteArray bytes = s->readAll();
          received_[index].insert(received_[index].end(), bytes.begin(), bytes.end());
        });
      }
    });
  }
  uint16_t Port() const { return server_.serverPort(); }
  int Connections() const { return static_cast<int>(sockets_.size()); }
  // Bytes the latest connection sent.
  const std::vector<uint8_t>& Received() const {
    static const std::vector<uint8_t> none;
    return received_.empty() ? none : received_.back();
  }
  bool WaitForBytes(size_t count, int ms = 5000) {
    return PumpUntil([&] { return Received().size() >= count; }, ms);
  }
  void Send(const std::vector<uint8_t>& bytes) {
    if (!sockets_.empty() && sockets_.back()) {
      sockets_.back()->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
      sockets_.back()->flush();
    }
  }
  void Drop() {
    if (!sockets_.empty() && sockets_.back())
      sockets_.back()->abort();
  }

private:
  QTcpServer server_;
  std::vector<QPointer<QTcpSocket>> sockets_;
  std::vector<std::vector<uint8_t>> received_;
};

// A window of this process with the lobby's title; it records the numbers it is sent or posted.
class FakeLobby {
public:
  explicit FakeLobby(const std::string& title) : form_("FakeLobby") {
    form_.SetCaption(title);
    platform::SetWindowLongA(
        form_.hWnd(), platform::GWL_WNDPROC,
        platform::WNDPROC([this](platform::HWND, platform::UINT msg, platform::WPARAM wParam,
                                 platform::LPARAM lParam) -> platform::LRESULT {
          messages.push_back(msg == platform::WM_SYSCOMMAND ? static_cast<int>(wParam)
                                                            : static_cast<int>(msg));
          if (msg != platform::WM_SYSCOMMAND && (wParam != 0 || lParam != 0))
            parametersSet = true;
          return 0;
        }));
  }
  bool Got(int message) const {
    for (int m : messages)
      if (m == message)
        return true;
    return false;
  }
  std::vector<int> messages; // WM_SYSCOMMAND recorded by its command (0xF120 restore, 0xF020 minimise)
  bool parametersSet = false; // a message of the client's own carried a wParam or lParam

private:
  platform::Form form_;
};

class ConnTest : public ProgramHooks {
protected:
  void SetUp() override {
    ProgramHooks::SetUp();
    SetUpTable(1.0f);
    platform::SetClockFactor(1); // real sockets: real waits
    ResetScheduler();
    ResetLinkState();
    ResetSocket();
    ResetConnectionState();
    ResetProxyState();
    ResetReconnectState();
    ResetLobbyLink();
    ResetLoginReplyState();
    ResetStartupState();
    ResetTableStatusState();
    ResetWindowEventState();
    ResetSeams();
    InstallLinkHooks();
    LoginPacket = BuildLoginPacket("abc", "xyz");
  }
  void TearDown() override {
    UnloadReconnectWindow();
    ResetSocket();
    ResetSeams();
    ResetScheduler();
    Pump(5);
    TearDownTable();
    ProgramHooks::TearDown();
  }
  // Runs scheduler ticks with events in between until `done` or the time passes.
  static bool TickUntil(const std::function<bool()>& done, int ms = 5000) {
    return PumpUntil(
        [&] {
          if (done())
            return true;
          SchedulerTick();
          return done();
        },
        ms);
  }
  static std::vector<uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list)
      out.push_back(static_cast<uint8_t>(b));
    return out;
  }
  static std::vector<uint8_t> ServerPacket(int command, uint8_t echo0 = 0, uint8_t seat = 0) {
    std::vector<uint8_t> p(kPacketSize, 0);
    p[3] = static_cast<uint8_t>(command);
    p[6] = seat;
    p[kSessionEchoOffset] = echo0;
    return p;
  }
};

} // namespace dorv::test
