#pragma once
// The record of each seat's player, which the profile command fills, and what the link, the result
// boards and the windows read of the profiles. The profile handlers write and reset them.

#include <cstdint>
#include <string>

namespace dorv {

struct PlayerInfoRecord {
  std::string Name;
  std::string AvatarCode; // "m" or "w" and a number 1-10
  uint8_t Sex = 0;        // 0 female; 1 selects the male voice pick
  std::string Location;
  double Points = 0;
  double MemberLevel = 0;
  double Coins = 0;
  double ExtraValue1 = 0;
  std::string LevelTitle;
  double ExtraValue2 = 0, ExtraValue3 = 0, ExtraValue4 = 0;
  int32_t Logins = 0, Disconnects = 0, Wins = 0, Losses = 0;
  std::string Account;
  std::string Title;
  std::string VoiceSet;
  std::string VoiceCode;
  uint8_t VoiceDigit = 0;
  int16_t WatchPermission = 0;
  double UserId = 0; // 64-bit, exact up to 2^53
};
extern PlayerInfoRecord PlayerInfo[4];
extern int SeatedCount;  // profiles of newly seated players since the table was joined
extern std::string SeatVoiceCodes[4];

// The avatar picture number 0-19 of an avatar code: 0-9 male ("m1"-"m10"), 10-19 female
// ("w1"-"w10"). A code of another length, with anything but digits after its first character or
// naming number 0 gives 0; numbers above 10 give the first picture of their kind.
int AvatarNumber(const std::string &avatarCode);

} // namespace dorv
