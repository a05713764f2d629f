#pragma once
// Information: the player card, nine values on a background that names the fields. The table
// window fills and places it when the mouse rests on a seat.

#include "platform/controlarray.h"
#include "platform/controls.h"
#include "windows/windowslot.h"

namespace dorv {

class Information : public platform::Form {
public:
  Information();

  // Nickname, sex, location, points, member level, logins, disconnects, wins, losses.
  platform::ControlArray<platform::Label> Inf;

private:
  void Form_Load();
};

extern WindowSlot<Information> PlayerCardWindow;

} // namespace dorv
