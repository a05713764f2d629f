#pragma once
// frmReconnect: the reconnect window. The socket watchdog loads it and it stays hidden; its two
// timers count down one second and then try to reconnect every three seconds.

#include "platform/controls.h"

namespace dorv {

class frmReconnect : public platform::Form {
public:
  frmReconnect();

  platform::Label lbReconnect;
  platform::Label lbTime;
  platform::Image pbReconnect;
  platform::Image pbCancel;
  platform::Timer TimerReconnect; // 1 000 ms countdown
  platform::Timer TimerCount;     // 3 000 ms retry

private:
  void Form_Load();
  void TimerReconnect_Timer();
  void TimerCount_Timer();
  void pbReconnect_Click();
  void pbCancel_Click();
  void ShowSeconds();
};

// The window while it is loaded, or nullptr.
frmReconnect* ReconnectWindow();
// Loads the window (hidden) unless it is loaded already.
void LoadReconnectWindow();
// Unloads it; its timers end with it. Safe from inside its own timer events.
void UnloadReconnectWindow();

} // namespace dorv
