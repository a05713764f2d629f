#pragma once
// Score: the hand board. One column per relative seat: the name, the avatar, the upper list of
// result lines (State 0-3) and the bottom list with the final amount (State 4-7). Its content is
// designed in pixels and not scaled with the table. Loaded on first use, then only hidden.

#include "platform/controlarray.h"
#include "platform/controls.h"
#include "windows/windowslot.h"

namespace dorv {

class Score : public platform::Form {
public:
  Score();

  // Empties the eight lists, each in the colour of the design again (a prop bonus colours a list).
  void ClearLists();

  platform::ControlArray<platform::Label> ID;
  platform::ControlArray<platform::Image> Tou;
  platform::ControlArray<platform::ListBox> State;
  platform::Image Image1; // the close picture (member 1 of the design's array)

private:
  void Form_Load();
};

extern WindowSlot<Score> HandBoardWindow;
// The board, created and loaded (hidden) on first use.
inline Score &ScoreWindow() { return HandBoardWindow.Get(); }

} // namespace dorv
