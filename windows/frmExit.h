#pragma once
// frmExit: the exit confirmation. It asks whether the player really wants to leave (or warns while
// a hand is played) and, confirmed, leaves the table and hands the screen back to the lobby.

#include "platform/controls.h"
#include "windows/windowslot.h"

namespace dorv {

class frmExit : public platform::Form {
public:
  frmExit();

  platform::Image Image1; // "确定离开本桌吗？", never chosen by the openers
  platform::Image Image2; // the question
  platform::Image Image3; // the warning during a hand
  platform::Image pbCloseMe;
  platform::Image pbCancel;

  void pbCloseMe_Click();

private:
  void Form_Load();
  void Form_MouseMove();
  void Hover(platform::Image &button, int gif);
};

extern WindowSlot<frmExit> ExitDialogWindow;

// The exit button, the frame's close picture and Esc: hides the dialog when it is shown; else
// centres it over the table window with the question, or the warning while a hand is played here,
// and shows it (owned by the table window when `owned`).
void ToggleExitDialog(bool owned);

} // namespace dorv
