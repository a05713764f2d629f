#pragma once
// How the table window fits the screen: its size, where the table sits in it, whether the
// skinned frame is drawn, and the drawing scale.

namespace dorv {

struct ScreenFit {
  // In twips (15 a pixel).
  double windowWidth, windowHeight;
  double picLeft, picTop, picWidth, picHeight;
  bool frameWidth, frameHeight; // the frame is drawn in that dimension
  float scale;                  // 1, or 0.78125 on a screen smaller than the table
  bool DrawFrame() const { return frameWidth || frameHeight; }
};

// For a screen of the given size in pixels. A dimension in which the screen has room for the
// table and its frame gets the frame (1040 x 796 pixels in all); in any other dimension the window
// fills the screen, so it is never larger than the screen.
ScreenFit FitToScreen(int screenWidth, int screenHeight);

} // namespace dorv
