/*
 * Answers questions about screen size and work area from the test size when one is set, else from
 * Qt's screens, with 1024 x 768 when Qt has no primary screen.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace dorv::platform {

namespace {
// Replaces the real screen only while both sides are positive, so 800 x 0 has no effect.
ScreenSize g_testSize;
}

ScreenSize ScreenPixels() {
  if (g_testSize.width > 0 && g_testSize.height > 0)
    return g_testSize;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen)
    return {1024, 768}; // no display at all: the size the table was designed for
  QRect r = screen->geometry();
  return {r.width(), r.height()};
}

ScreenArea ScreenWorkArea() {
  // A test screen has no panels, so its work area is all of it, starting at 0, 0.
  if (g_testSize.width > 0 && g_testSize.height > 0)
    return {0, 0, g_testSize.width, g_testSize.height};
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen)
    return {0, 0, 1024, 768};
  QRect r = screen->availableGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

ScreenArea ScreenWorkAreaAt(int x, int y) {
  if (g_testSize.width > 0 && g_testSize.height > 0)
    return ScreenWorkArea();
  QScreen *screen = QGuiApplication::screenAt(QPoint(x, y));
  if (!screen)
    return ScreenWorkArea();
  QRect r = screen->availableGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void SetScreenSizeForTests(int width, int height) { g_testSize = {width, height}; }

} // namespace dorv::platform
