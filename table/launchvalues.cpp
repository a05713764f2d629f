/*
 * Holds the start-up values as globals and puts them back in one call. Each initial value stands
 * both in its definition and in ResetStartupState, so a new global needs a line in both.
 */
#include "table/launchvalues.h"

namespace dorv {

std::string LaunchLine;
std::string LoginTicket;
std::string ServerHost;
uint16_t ServerPort = 0;
int16_t ConnectMode = 0;
std::string ProxyHost;
uint16_t ProxyPort = 0;
std::string ProxyUser;
uint8_t ProxyUserLen = 0;
std::string ProxyPassword;
uint8_t ProxyPasswordLen = 0;
int CustomLobby = 0;
std::string WindowCaption;
int16_t PropsEnabled = 0;
int16_t PropParam = 0;
std::string PropUserName;
// Nonzero lets the start button show its "start" pair while HandNumber is below 1.
int FirstGame = 0;
int LeaveOnStart = 0;
std::string NameSlots[3];
int NameSlotCount = 0;

void ResetStartupState() {
  LaunchLine.clear();
  LoginTicket.clear();
  ServerHost.clear();
  ServerPort = 0;
  ConnectMode = 0;
  ProxyHost.clear();
  ProxyPort = 0;
  ProxyUser.clear();
  ProxyUserLen = 0;
  ProxyPassword.clear();
  ProxyPasswordLen = 0;
  CustomLobby = 0;
  WindowCaption.clear();
  PropsEnabled = 0;
  PropParam = 0;
  PropUserName.clear();
  FirstGame = 0;
  LeaveOnStart = 0;
  for (auto& name : NameSlots)
    name.clear();
  NameSlotCount = 0;
}

} // namespace dorv
