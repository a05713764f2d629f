#pragma once
// The start-up layout of the table window: seats and buttons first, the play area once the window
// is shown. Positions are designed for the 1024 x 768 table and multiplied by the scale.

namespace dorv {

// Seats, command buttons, ready marks, bubbles and the prop-store button; resets the button flags.
void InitSeatControls();
// The three labels of each seat and the location bar.
void LayoutPlayerLabels();
// Turn clock, action buttons, tiles, dice store, message lines, chat box, advert and indicators.
void InitTableControls();

} // namespace dorv
