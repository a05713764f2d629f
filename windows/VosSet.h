#pragma once
// VosSet: the sound settings. Each option takes effect when its button is clicked; OK keeps the
// changes, Cancel switches back every option clicked an odd number of times since the window was
// last closed. Nothing is saved.

#include "platform/controlarray.h"
#include "platform/controls.h"
#include "windows/windowslot.h"

#include <string>

namespace dorv {

// The two voice sets and their folders under the program folder.
inline constexpr const char *kDialectVoiceSet = "27";
inline constexpr const char *kMandarinVoiceSet = "00";

class VosSet : public platform::Form {
public:
  VosSet();

  platform::ControlArray<platform::Image> Image1;   // row markers of the four options
  platform::ControlArray<platform::Image> Command2; // the option buttons 0-3 (and the unused 4)
  platform::ControlArray<platform::Image> Command1; // OK, Cancel
  int Pending[5] = {0, 0, 0, 0, 0};

  void Command2_Click(int index);
  void Command1_Click(int index);

private:
  void Form_Load();
  void Command2_MouseMove(int index);
  void Command1_MouseMove(int index);
  void Form_MouseMove();
  // Whether option `index`'s mark stands for its "on" state.
  bool MarkedOn(int index) const;
  void ShowMark(int index, bool on, bool hovered);
};

extern WindowSlot<VosSet> SoundSettingsWindow;

// All seats to a voice set and the voice folder to its set's folder; male seats' voice codes from
// the seats' own codes, or, when `maleCode` is given, that code.
void SwitchVoiceSet(const std::string &set, const char *maleCode = nullptr);

} // namespace dorv
