/*
 * Holds the profiles of the four seats and turns avatar codes into picture numbers.
 */
#include "table/playerinfo.h"

namespace dorv {

PlayerInfoRecord PlayerInfo[4];
int SeatedCount = 0;
std::string SeatVoiceCodes[4];

int AvatarNumber(const std::string &code) {
  if (code.size() != 2 && code.size() != 3)
    return 0;
  int number = 0;
  for (size_t i = 1; i < code.size(); ++i) {
    if (code[i] < '0' || code[i] > '9')
      return 0;
    number = number * 10 + (code[i] - '0');
  }
  if (number == 0)
    return 0;
  number -= 1;
  // Counted from 0 here: "w10" gives 9, then 19; "m11" gives 10 and becomes 0.
  if (number > 9)
    number = 0;
  return code[0] == 'w' ? number + 10 : number;
}

} // namespace dorv
