#pragma once
// frmOtherExit: the continue-or-leave dialog the server link opens when play at this table has
// ended (players left, too few coins, an end notice). "返回大厅" leaves for the lobby, "查看牌局"
// stays with the table's last picture until the start button leaves.

#include "platform/controls.h"
#include "windows/windowslot.h"

#include <string>

namespace dorv {

class frmOtherExit : public platform::Form {
public:
  frmOtherExit();

  platform::Label Label1;
  platform::Image imgOK;
  platform::Image imgCancel;

  void imgOK_Click();
  void imgCancel_Click();
  void Form_KeyDown(int &keyCode, int shift);

private:
  void Form_Load();
};

extern WindowSlot<frmOtherExit> ContinueOrLeaveWindow;

// Puts the notice into the dialog, makes it topmost, centres it over the table window and shows it.
void ShowContinueOrLeave(const std::string &notice);

} // namespace dorv
