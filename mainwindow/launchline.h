#pragma once
// The launch line the lobby starts the client with: up to 15 fields, each ended by "$".

#include <cstdint>
#include <string>

namespace dorv {

struct LaunchFields {
  std::string UserName;
  std::string LoginTicket;
  std::string ServerHost;
  uint16_t ServerPort = 0;
  std::string LocationText;
  bool HasLocation = false; // field 5 was present
  int16_t ConnectMode = 0;  // 0 direct, 5 SOCKS5, anything else no connection
  std::string ProxyHost;
  uint16_t ProxyPort = 0;
  std::string ProxyUser;
  std::string ProxyPassword;
  bool CustomLobby = false;
  std::string LobbyTitle;
  std::string WindowCaption;
  int16_t PropsEnabled = 0;
  int16_t PropParam = 0;
  bool WatchMode = false;     // the line does not end with "$"
  uint64_t WatchedUserId = 0; // in watch mode, the number after field 5
};

// Parses the trimmed line. A numeric field that is no number or out of its range raises the
// run-time error the conversion would (13 type mismatch, 6 overflow); so do a proxy user or
// password longer than 255 characters. Ports are 0-65535.
LaunchFields ParseLaunchLine(const std::string& line);

// The line with leading and trailing blanks removed.
std::string TrimLaunchLine(const std::string& line);

} // namespace dorv
