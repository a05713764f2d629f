// lobby: a stand-in for the game lobby the client lives beside. It shows a window with the
// lobby's title through the desktop layer, starts the client with a launch line built from its
// options (in the client's environment, DORV_LAUNCH_LINE, or with --launch-via args on its command
// line), prints every numbered message its window receives, carries out restore and minimise,
// and posts messages to the client on request.
//
// Output, one line each: "lobby <handle>", "started <pid>", "message <number> <wParam> <lParam>",
// "restored", "minimised", "posted <number> <0|1>", "client-exit <code>".
// Commands on standard input: "post <number>", "find" (prints "client <handle>"), "stop" (ends the
// client), "quit".

#include "platform/controls.h"
#include "platform/desktop.h"
#include "tools/lobby/lobbyoptions.h"

#include <QApplication>
#include <QProcess>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace dorv::platform;
using dorv::tools::LobbyOptions;

namespace {

LobbyOptions g_options;
WNDPROC g_oldProc;

void Say(const std::string& line) { std::cout << line << std::endl; }

LRESULT LobbyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Say("message " + std::to_string(msg) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
  if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_RESTORE)
    Say("restored");
  if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE)
    Say("minimised");
  return CallWindowProcA(g_oldProc, hwnd, msg, wParam, lParam);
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
    client.kill();
    client.waitForFinished(2000);
    QCoreApplication::quit();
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
