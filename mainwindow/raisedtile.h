#pragma once
// The own concealed tile under the mouse stands raised, with the hand cursor, so the player sees
// which tile a click would discard; moving on over the bare table lowers it again, puts the
// buttons' hover pictures back and hides the player card.

namespace dorv {

class MainForm;

void MJ_Image_MouseMove(int index, int button, int shift, double x, double y);
void Pic1_MouseMove(int button, int shift, double x, double y);

void WireRaisedTile(MainForm &form);

} // namespace dorv
