#pragma once
// What the lobby stand-in is told on its command line, and the client's launch line built from it.

#include <QStringList>

#include <string>

namespace dorv::tools {

struct LobbyOptions {
  std::string title = "Keshvale";     // our window's title
  std::string clientTitle = "Dorvan"; // the title the client's window is found by
  std::string dorv;                   // the client program; empty starts none
  // How the launch line reaches the client: "env" (DORV_LAUNCH_LINE, which only the same user can
  // read) or "args" (the command line, as older lobbies pass it; other users can read it).
  std::string launchVia = "env";
  // Launch-line fields, in their order.
  std::string user = "player";
  std::string ticket = "ticket";
  std::string host = "127.0.0.1";
  std::string port = "0";
  std::string location = "Practice";
  std::string mode = "0";
  std::string proxyHost;
  std::string proxyPort = "0";
  std::string proxyUser;
  std::string proxyPassword;
  std::string customLobby = "0";
  std::string lobbyTitle; // field 12; the window title when empty
  std::string caption;
  std::string props = "0";
  std::string propParam = "0";
  // A user id: the client only watches that player's table. Its launch line is the first five
  // fields and the id, with no "$" after it.
  std::string watch;
};

// Parses the arguments (after the program name); on an error returns false with `error` set.
bool ParseLobbyOptions(const QStringList& args, LobbyOptions& options, std::string& error);

// The fifteen fields, each ended by "$" (a watcher's line: see `watch`).
std::string BuildLaunchLine(const LobbyOptions& options);

} // namespace dorv::tools
