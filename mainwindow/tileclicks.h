#pragma once
// A press on one of the table's tile pictures: the local player's discard of a tile of the own
// hand, the right-button pass on any other tile while the pass button shows, the ready-hand discard
// of a raised tile, and after a won hand the turning up of other players' concealed kongs and of
// the next wall tiles.

namespace dorv {

class MainForm;

void MJ_Image_MouseDown(int index, int button, int shift, double x, double y);

// Every own concealed picture still raised under the mouse goes back down into the hand row.
void LowerRaisedOwnTiles();

void WireTileClicks(MainForm& form);

} // namespace dorv
