#pragma once
// Hero: the all-hands board. One line per finished hand: its number in Num and each seat's amount
// in Grade(0-3), line k of every list belonging to the same hand; under each seat its total since
// the login. A double click on a line shows that hand again on the hand board.

#include "platform/controlarray.h"
#include "platform/controls.h"
#include "windows/windowslot.h"

#include <array>
#include <string>
#include <vector>

namespace dorv {

class Hero : public platform::Form {
public:
  Hero();

  platform::ListBox Num;
  platform::ControlArray<platform::ListBox> Grade;
  platform::ControlArray<platform::Image> Tou;
  platform::ControlArray<platform::Label> ID;
  platform::ControlArray<platform::Label> sumScore;
  platform::Label Label1;
  platform::Image Image1; // the close picture (member 1 of the design's array)

  // One finished hand: its number in Num (padded to 12) and each seat's line in Grade. The board
  // keeps which hand each line is, so a line opens its own hand even when the numbers do not run
  // from 1 (a hand joined in progress, a count started afresh by a login).
  void AddHand(int handNumber, const std::array<std::string, 4> &grades);
  // The hand of line `line`; line k of a board filled another way is hand k + 1.
  int HandOfLine(int line) const;
  // Every line, avatar, name and total gone.
  void ClearBoard();

private:
  void Form_Load();
  // Marks line `line` in every list.
  void SelectLine(int line);
  // Shows the hand of a double-clicked line on the hand board, over the table, in front.
  void ShowHandOfLine(int line);

  std::vector<int> lineHands_;
};

extern WindowSlot<Hero> AllHandsBoardWindow;
// The board, created and loaded (hidden) on first use.
inline Hero &HeroWindow() { return AllHandsBoardWindow.Get(); }

} // namespace dorv
