#include "mainwindow/screenfit.h"

#include <gtest/gtest.h>

namespace {

using dorv::FitToScreen;

TEST(ScreenFit, WindowTableFrameAndScale) {
  struct Case {
    int w, h;
    double winW, winH, picL, picT, picW, picH;
    bool frame;
    float scale;
  } cases[] = {
      {1024, 768, 15360, 11520, 0, 0, 15360, 11520, false, 1.0f},
      {1280, 1024, 15600, 11940, 120, 300, 15360, 11520, true, 1.0f},
      {800, 600, 12000, 9000, 0, 0, 12000, 9000, false, 0.78125f},
      // Mixed screens: the frame where there is room for it, the screen's size elsewhere.
      {1366, 768, 15600, 11520, 120, 0, 15360, 11520, true, 1.0f},
      {1024, 800, 15360, 11940, 0, 300, 15360, 11520, true, 1.0f},
      // Larger than the table but too small for the frame: fill the screen, never exceed it.
      {1030, 780, 15450, 11700, 0, 0, 15450, 11700, false, 1.0f},
      {1280, 720, 15600, 10800, 120, 0, 15360, 10800, true, 0.78125f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto f = FitToScreen(c.w, c.h);
    EXPECT_DOUBLE_EQ(f.windowWidth, c.winW);
    EXPECT_DOUBLE_EQ(f.windowHeight, c.winH);
    EXPECT_DOUBLE_EQ(f.picLeft, c.picL);
    EXPECT_DOUBLE_EQ(f.picTop, c.picT);
    EXPECT_DOUBLE_EQ(f.picWidth, c.picW);
    EXPECT_DOUBLE_EQ(f.picHeight, c.picH);
    EXPECT_EQ(f.DrawFrame(), c.frame);
    EXPECT_EQ(f.scale, c.scale);
    EXPECT_LE(f.windowWidth, c.w * 15.0);
    EXPECT_LE(f.windowHeight, c.h * 15.0);
  }
}

} // namespace
