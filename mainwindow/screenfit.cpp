#include "mainwindow/screenfit.h"

#include "platform/controls.h"

namespace dorv {

namespace {
constexpr int kTwips = platform::kTwipsPerPixel;
constexpr double kFramedWidth = 15600;  // 1040 pixels: the table and two 8-pixel borders
constexpr double kFramedHeight = 11940; // 796 pixels: the table, a 20-pixel title bar, a border

struct Dimension {
  double window, picStart, picSize;
  bool framed;
};

// One dimension of the window: framed when the screen has room for the frame, else the screen's
// size with the table from its edge. `frame` is what the frame takes of the window in total and
// `lead` its part before the table (all twips).
Dimension FitDimension(double screen, double framedSize, double frame, double lead) {
  if (screen >= framedSize)
    return {framedSize, lead, framedSize - frame, true};
  return {screen, 0, screen, false};
}
} // namespace

ScreenFit FitToScreen(int screenWidth, int screenHeight) {
  const Dimension h = FitDimension(double(screenHeight) * kTwips, kFramedHeight, 420, 300);
  const Dimension w = FitDimension(double(screenWidth) * kTwips, kFramedWidth, 240, 120);
  ScreenFit f{};
  f.windowWidth = w.window;
  f.picLeft = w.picStart;
  f.picWidth = w.picSize;
  f.frameWidth = w.framed;
  f.windowHeight = h.window;
  f.picTop = h.picStart;
  f.picHeight = h.picSize;
  f.frameHeight = h.framed;
  f.scale = screenHeight >= 768 && screenWidth >= 1024 ? 1.0f : 0.78125f;
  return f;
}

} // namespace dorv
