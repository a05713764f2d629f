#pragma once
// The screen the table window is fitted to.

namespace dorv::platform {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// The primary screen's full size in pixels (what the client calls the screen's width and
// height), or the size set by SetScreenSizeForTests.
ScreenSize ScreenPixels();
// The part of the primary screen not taken by panels, in pixels, with its top-left corner.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
ScreenArea ScreenWorkArea();
// The same for the screen that holds the point (pixels of the desktop); the primary screen's when
// no screen holds it.
ScreenArea ScreenWorkAreaAt(int x, int y);

// Tests pick a screen size; 0 x 0 goes back to the real screen.
void SetScreenSizeForTests(int width, int height);

} // namespace dorv::platform
