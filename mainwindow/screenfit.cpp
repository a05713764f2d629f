#include "mainwindow/screenfit.h"

#include "platform/controls.h"

namespace dorv {

namespace {
constexpr int kTwips = platform::kTwipsPerPixel;
constexpr double kFramedWidth = 15600;  // 1040 pixels: the table and two 8-pixel borders
constexpr double kFramedHeight = 11940; // 796 pixels: the table, a 20-pixel title bar, a border
} // namespace

ScreenFit FitToScreen(int screenWidth, int screenHeight) {
  ScreenFit f{};
  const double screenW = double(screenWidth) * kTwips, screenH = double(screenHeight) * kTwips;

  f.frameHeight = screenH >= kFramedHeight;
  if (f.frameHeight) {
    f.windowHeight = kFramedHeight;
    f.picHeight = f.windowHeight - 420;
    f.picTop = 300;
  } else {
    f.windowHeight = screenH;
    f.picHeight = f.windowHeight;
    f.picTop = 0;
  }

  f.frameWidth = screenW >= kFramedWidth;
  if (f.frameWidth) {
    f.windowWidth = kFramedWidth;
    f.picWidth = f.windowWidth - 240;
    f.picLeft = 120;
  } else {
    f.windowWidth = screenW;
    f.picWidth = f.windowWidth;
    f.picLeft = 0;
  }

  f.scale = screenHeight >= 768 && screenWidth >= 1024 ? 1.0f : 0.78125f;
  return f;
}

} // namespace dorv
