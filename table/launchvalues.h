#pragma once
// The values the table window's start-up takes from the launch line. They stay as start-up left
// them; a later log-in or reconnection uses them again.

#include <cstdint>
#include <string>

namespace dorv {

extern std::string LaunchLine; // the command line, trimmed
extern std::string LoginTicket; // never written to a file, a log or the screen
extern std::string ServerHost;
extern uint16_t ServerPort;
extern int16_t ConnectMode; // 0 direct, 5 through a SOCKS5 proxy, else no connection
extern std::string ProxyHost;
extern uint16_t ProxyPort;
extern std::string ProxyUser;
extern uint8_t ProxyUserLen;
extern std::string ProxyPassword; // never written to a file, a log or the screen
extern uint8_t ProxyPasswordLen;
extern int CustomLobby; // -1 while a custom lobby's caption and turn limit are to be applied
extern std::string WindowCaption;
extern int16_t PropsEnabled;
extern int16_t PropParam;
extern std::string PropUserName;
extern int FirstGame;
extern int LeaveOnStart;
// Names collected for the table's seats; emptied at start-up.
extern std::string NameSlots[3];
extern int NameSlotCount;

// Back to the values before the launch line is read (tests).
void ResetStartupState();

} // namespace dorv
