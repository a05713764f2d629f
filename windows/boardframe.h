#pragma once
// What the two result boards share: their close picture, dragging by the background, and the
// place over the table where they are shown.

#include "platform/controls.h"

namespace dorv {

// Designed colours of the boards.
inline constexpr platform::Color kBoardBrown = platform::RGB(158, 121, 81);
inline constexpr platform::Color kLightYellow = platform::RGB(255, 255, 128);

// The close picture: GIF 935, or 936 while the mouse is over it. The tag ("0" or "1") says which
// one is shown, so a mouse move loads a picture only when it crosses the picture's edge.
void ShowClosePicture(platform::Image &close, bool hover);
// The normal picture again, whatever the tag says (the board was closed).
void ResetClosePicture(platform::Image &close);
// A pressed mouse button on the board's background moves the window with the mouse, as a drag of
// its caption would.
void DragBoard(platform::Form &board);

// The GIF id of avatar number n (0-19), or -1 for any other text.
int AvatarGifIdOf(const std::string &avatarNumber);

} // namespace dorv
