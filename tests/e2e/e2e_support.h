#pragma once
// A whole-program run: a private runtime folder, the scripted server on 127.0.0.1, the lobby
// stand-in started with a launch line that points the real client at it, and the lines the lobby
// prints.

#include "tools/scriptserver/scriptedserver.h"
#include "tools/tableserver/table.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace dorv::e2e {

// The screen a parameterised run is shown on. ScreenName names each run by its size ("1024x768"),
// whether the parameter is a ScreenSize or the size as text.
struct ScreenSize {
  int width, height;
};
void PrintTo(const ScreenSize &size, std::ostream *out);
struct ScreenName {
  std::string operator()(const ::testing::TestParamInfo<ScreenSize> &info) const;
  std::string operator()(const ::testing::TestParamInfo<const char *> &info) const { return info.param; }
};

class Run : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the lobby (and through it the client) with these lobby options added.
  void StartLobby(const QStringList &options);
  // Options for a direct connection to the scripted server.
  QStringList Direct() const;
  // Processes events until `done` holds or `ms` pass; returns whether it held.
  static bool WaitUntil(const std::function<bool()> &done, int ms = 20000);
  // Processes events for `ms`.
  static void Pause(int ms) {
    WaitUntil([] { return false; }, ms);
  }
  // Lobby output lines.
  bool Saw(const std::string &line) const;
  int Count(const std::string &line) const;
  int IndexOf(const std::string &line, int from = 0) const;
  const std::vector<std::string> &Lines() const { return lines_; }
  bool ClientExited() const;
  void Command(const std::string &command);
  // Message boxes the client would have shown ("caption\ttext" lines).
  std::vector<std::string> Boxes() const;
  // Screenshots of what the client shows, for runs that have an X display to show it on: with
  // DORV_E2E_DISPLAY naming one (":110") the client runs there, and Shot saves the screen as
  // <output>/<test name>-<width>x<height>/<name>.png (the output folder is DORV_E2E_OUTPUT, else
  // tests/e2e/output in the build). Without a display the client runs offscreen and Shot does nothing.
  // A display the test started for itself (StartDisplay) comes first.
  std::string ShotDisplay() const;
  void Shot(const std::string &name);
  // A free TCP port on 127.0.0.1 (for the proxy).
  static uint16_t FreePort();
  // Starts microsocks on 127.0.0.1 with user and password; false when it did not come up.
  bool StartProxy(uint16_t port, const std::string &user, const std::string &password);

  // The client is started from a folder of its own, with these files beside it (chat.ini ...).
  // Without files it still has a folder of its own, so what it writes there (the hand history)
  // never meets another run's.
  void InstallClient(const std::vector<std::pair<std::string, QByteArray>> &files);
  std::string ProgramFolder() const;
  // A value of hand `hand` in the hand history file the client keeps in its folder (info.ks), or "".
  std::string History(int hand, const std::string &key) const;
  // The client then runs on a virtual X display of this size ("1024x768") instead of offscreen, so
  // the test can use the mouse and keys, and Shot saves its pictures. The display number is the
  // first free one from $DORV_E2E_XVFB (default 200). False when no display could be started.
  bool StartDisplay(const QString &size);
  bool HasDisplay() const { return !display_.isEmpty(); }
  // The mouse and the keys on the display (xdotool), at points of the screen.
  void MoveMouse(int x, int y);
  void Click(int x, int y, int count = 1);
  // The left button pressed at one point, the pointer moved to another in a few steps, and let go.
  void Drag(int fromX, int fromY, int toX, int toY);
  void Type(const std::string &text);
  void Key(const std::string &key);
  // The top-level window under a point of the screen: its left, top, width and height.
  struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
  };
  Rect WindowAt(int x, int y);

  tools::ScriptedServer server;
  std::string dumpOnFailure;

private:
  void ReadLobby();
  QString Xdotool(const QStringList &args);
  // The id of the top-level window under the mouse.
  QString WindowIdAt();
  QTemporaryDir runtime_;
  QString client_;
  QString display_;
  std::unique_ptr<QProcess> xvfb_;
  std::unique_ptr<QProcess> lobby_;
  std::unique_ptr<QProcess> proxy_;
  std::vector<std::string> lines_;
  QByteArray partial_;
};

// The practice table's own game behind the scripted server's socket.
class PracticeTable : public Run {
protected:
  // Starts the table and the lobby, whose client the table then plays with (the lobby's options
  // added to the direct connection's).
  void Start(tableserver::TableConfig config, const QStringList &lobbyOptions = {});
  // The first log line from `from` on that holds `part`, or -1.
  int Logged(const std::string &part, int from = 0) const;
  bool Has(const std::string &part) const { return Logged(part) >= 0; }
  // How many log lines hold `part`.
  int LoggedCount(const std::string &part) const;
  // The whole log, a line each (for a failure's message).
  std::string Log() const;
  // When the table's packets of a command went out to the client, and when the client's came in,
  // in ms since Start, in their order.
  std::vector<int64_t> SentAt(int command) const;
  std::vector<int64_t> ReceivedAt(int command) const;
  // Every packet the table sent the client, in order.
  std::vector<tableserver::Packet> Sent() const;
  // The ms since Start.
  int64_t Now() const { return clock_.elapsed(); }

  std::unique_ptr<tableserver::Table> table_;
  std::vector<std::string> log_;

private:
  void Pump();
  static std::vector<int64_t> Times(const std::vector<std::pair<int64_t, int>> &packets, int command);
  std::vector<std::pair<int64_t, tableserver::Packet>> sent_; // (ms, packet)
  std::vector<std::pair<int64_t, int>> received_;             // (ms, command)
  QElapsedTimer clock_;
  QTimer timer_;
  bool wasConnected_ = false;
};

// A practice-table run shown on an Xvfb of the parameter's size ("1024x768" or "800x600").
class PracticeScreenRun : public PracticeTable, public ::testing::WithParamInterface<const char *> {
protected:
  void SetUp() override {
    PracticeTable::SetUp();
    ASSERT_TRUE(StartDisplay(GetParam())) << "no Xvfb";
  }
  bool Small() const { return std::string(GetParam()) == "800x600"; }
  // The table's scale on that screen, and the screen's size.
  double S() const { return Small() ? 0.78125 : 1.0; }
  int Width() const { return Small() ? 800 : 1024; }
  int Height() const { return Small() ? 600 : 768; }
  // A quick first hand (seed 4) that the player plays from seat 2: 2 s turns, bots that act after
  // 300 ms, and the hand dealt without waiting for a ready.
  static tableserver::TableConfig QuickHand() {
    tableserver::TableConfig config;
    config.seed = 4;
    config.humanSeat = 2;
    config.turnSeconds = 2;
    config.botThinkMs = 300;
    config.firstHandWithoutReady = true;
    return config;
  }
};

} // namespace dorv::e2e
