/*
 * Compares the reported screen size and work area with Qt's primary screen, then with a size set
 * by SetScreenSizeForTests.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace dorv::platform;

TEST(Screen, MeasuresThePrimaryScreenUnlessATestChoseASize) {
  QRect real = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(ScreenPixels().width, real.width());
  EXPECT_EQ(ScreenPixels().height, real.height());
  ScreenArea area = ScreenWorkArea();
  EXPECT_GT(area.width, 0);
  EXPECT_LE(area.width, real.width());

  SetScreenSizeForTests(1366, 768);
  EXPECT_EQ(ScreenPixels().width, 1366);
  EXPECT_EQ(ScreenPixels().height, 768);
  EXPECT_EQ(ScreenWorkArea().width, 1366);
  // Zero by zero drops the chosen size, so later tests in this process measure the real screen
  // again.
  SetScreenSizeForTests(0, 0);
  EXPECT_EQ(ScreenPixels().width, real.width());
}
