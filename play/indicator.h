#pragma once
// The wild-tile indicator: the wall tile the server turned up, shown face up.

namespace dorv {

// With an odd dice sum the indicator's picture is lifted onto the tail stack (one stack layer up,
// to the front); with an even sum it is turned face up where it lies. The face is that of the view
// of the side the picture lies on.
void ShowWildIndicator();

// Lays the indicator's face on picture `position`, on top of the tail stack, in the view of the
// tail's side; brought to the front only while the tail stack still has its upper tile. A run-time
// error takes the standard fatal exit.
void ShowIndicatorAt(const int &position);

} // namespace dorv
