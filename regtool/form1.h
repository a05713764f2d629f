#pragma once
// The registry tool's one window: writes where the game lives, reports success and ends, or stays
// open with its button for another try.

#include "platform/controls.h"

#include <cstdint>

namespace dorv::regtool {

// The key and values the tool writes under HKEY_LOCAL_MACHINE.
inline constexpr const char* kProductKey = "SOFTWARE\\Tarnwell\\dorv";
inline constexpr const char* kClientFileName = "dorv";

class Form1 : public platform::Form {
public:
  Form1();

  platform::Label lMessage;
  platform::CommandButton cmdReg;

  int16_t ErrorCount() const { return errorCount_; }

  // Writes both values; ErrorCount tells how many steps failed.
  void WriteRegistry();
  // On success: unloads the window, shows the success box and ends the program.
  void ShowResult();

private:
  int16_t errorCount_ = 0;
};

} // namespace dorv::regtool
