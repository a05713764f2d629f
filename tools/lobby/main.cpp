// lobby: a stand-in for the game lobby the client lives beside. It shows a window with the
// lobby's title through the desktop layer, starts the client with a launch line built from its
// options (in the client's environment, DORV_LAUNCH_LINE, or with --launch-via args on its command
// line), prints every numbered message its window receives, carries out restore and minimise,
// and posts messages to the client on request.
//
// Output, one line each: "lobby <handle>", "started <pid>", "message <number> <wParam> <lParam>",
// "restored", "minimised", "posted <number> <0|1>", "client-exit <code>".
// Commands on standard input: "post <number>", "find" (prints "client <handle>"), "stop" (ends the
// client), "quit" (as the lobby closes: asks the client to leave the table, then ends it and itself;
// prints "left" once the client has said it left, "client-ended" when it had to be killed).

#include "platform/controls.h"
#include "platform/desktop.h"
#include "tools/lobby/lobbyoptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace dorv::platform;
using dorv::tools::LobbyOptions;

namespace {

// The lobby messages the stand-in speaks itself (docs/lobby-messages.md).
constexpr UINT kLeaveRequest = 1024; // to the client: leave the table; from it: "I am not at a table"
constexpr UINT kStateQuery = 1125;   // to the client: are you playing? It answers 1125 or 1024.

LobbyOptions g_options;
WNDPROC g_oldProc;
bool g_quitting = false;
bool g_clientLeft = false;

void Say(const std::string& line) { std::cout << line << std::endl; }

LRESULT LobbyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Say("message " + std::to_string(msg) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
  if (g_quitting && msg == kLeaveRequest)
    g_clientLeft = true;
  if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_RESTORE)
    Say("restored");
  if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE)
    Say("minimised");
  return CallWindowProcA(g_oldProc, hwnd, msg, wParam, lParam);
}

void EndClientAndQuit(QProcess& client) {
  if (client.state() != QProcess::NotRunning) {
    client.terminate();
    // A client built with the sanitizers looks for leaks as it ends, which takes a moment.
    if (!client.waitForFinished(5000)) {
      client.kill();
      client.waitForFinished(1000);
      Say("client-ended");
    }
  }
  QCoreApplication::quit();
}

// As the lobby closes: the client is asked to leave its table (it tells the server, closes the
// connection and clears the table), then ended. Its answer to the state query after the leave
// shows it has left; a client that does not answer is ended all the same, within the time the
// end-to-end tests give a lobby to go.
void LeaveAndQuit(QProcess& client) {
  if (g_quitting)
    return;
  g_quitting = true;
  const HWND target = client.state() == QProcess::Running ? FindWindowA(g_options.clientTitle) : 0;
  if (target == 0 || !PostMessageA(target, kLeaveRequest, 0, 0)) {
    EndClientAndQuit(client);
    return;
  }
  auto* poll = new QTimer(QCoreApplication::instance());
  auto* since = new QElapsedTimer;
  since->start();
  QObject::connect(poll, &QTimer::timeout, [poll, since, target, &client] {
    // The leave waits a little after its packet; ask only once that is surely over.
    if (g_clientLeft || since->elapsed() > 3000 || client.state() == QProcess::NotRunning) {
      poll->stop();
      if (g_clientLeft)
        Say("left");
      delete since;
      EndClientAndQuit(client);
      return;
    }
    if (since->elapsed() >= 600)
      PostMessageA(target, kStateQuery, 0, 0);
  });
  poll->start(200);
}

void RunCommand(const std::string& line, QProcess& client) {
  const auto space = line.find(' ');
  const std::string verb = line.substr(0, space);
  const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
  if (verb == "post") {
    const HWND target = FindWindowA(g_options.clientTitle);
    const BOOL ok = target != 0 && PostMessageA(target, static_cast<UINT>(std::stoul(arg)), 0, 0);
    Say("posted " + arg + " " + (ok ? "1" : "0"));
  } else if (verb == "find") {
    Say("client " + std::to_string(FindWindowA(g_options.clientTitle)));
  } else if (verb == "stop") {
    client.terminate();
  } else if (verb == "quit") {
    LeaveAndQuit(client);
  } else if (!verb.empty()) {
    Say("unknown " + verb);
  }
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string error;
  if (!dorv::tools::ParseLobbyOptions(app.arguments().mid(1), g_options, error)) {
    std::cerr << "lobby: " << error << "\n";
    return 2;
  }

  Form window("Lobby");
  window.SetCaption(g_options.title);
  window.Move(0, 0, 320 * kTwipsPerPixel, 200 * kTwipsPerPixel);
  window.Show();
  g_oldProc = SetWindowLongA(window.hWnd(), GWL_WNDPROC, WNDPROC(&LobbyProc));
  Say("lobby " + std::to_string(window.hWnd()));

  QProcess client;
  client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QObject::connect(&client, &QProcess::finished, [](int code, QProcess::ExitStatus status) {
    Say("client-exit " + std::to_string(status == QProcess::NormalExit ? code : -1));
  });

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  std::string buffer;
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char chunk[512];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
      // The driver went away: take the client with us.
      input.setEnabled(false);
      RunCommand("quit", client);
      return;
    }
    buffer.append(chunk, static_cast<size_t>(n));
    for (auto nl = buffer.find('\n'); nl != std::string::npos; nl = buffer.find('\n')) {
      std::string line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      RunCommand(line, client);
    }
  });

  if (!g_options.dorv.empty()) {
    // The launch line carries the ticket and the proxy password: it goes to the client only, through
    // its environment unless the old way is asked for.
    const QString line = QString::fromStdString(dorv::tools::BuildLaunchLine(g_options));
    QStringList arguments;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DORV_LAUNCH_LINE");
    if (g_options.launchVia == "args")
      arguments << line;
    else
      env.insert("DORV_LAUNCH_LINE", line);
    client.setProcessEnvironment(env);
    client.start(QString::fromStdString(g_options.dorv), arguments);
    if (!client.waitForStarted(5000)) {
      std::cerr << "lobby: the client did not start\n";
      return 1;
    }
    Say("started " + std::to_string(client.processId()));
  }
  return app.exec();
}
