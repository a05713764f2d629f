#pragma once
// The local player's answers to an offer: the six action buttons (Operation: chi, peng, kong,
// ready hand, win, pass), the chi and kong choice pictures some claims open, and the right-button
// pass on the bare table. The handlers gate the input, stop or restart the turn clock, play the
// player's own voice and keep the buttons' pictures; table play works out the options and sends.

namespace dorv {

class MainForm;

void Operation_Click(int index);
void Chi_Click(int index);
void Gang_Click(int index);
// Pic1's and Pic2's button release: the right button passes while the pass button shows.
void Table_MouseUp(int button);

// Connects the buttons, the choice pictures and both table picture boxes' releases.
void WireActionButtons(MainForm &form);

} // namespace dorv
