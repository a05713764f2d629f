#include "platform/timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <gtest/gtest.h>

namespace dorv::platform {
namespace {

TEST(Waits, WaitSecondsRunsPostedEventsSleepSecondsDoesNot) {
  bool ran = false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
  SleepSeconds(0.02);
  EXPECT_FALSE(ran);
  WaitSeconds(0.02);
  EXPECT_TRUE(ran);
}

TEST(Waits, WaitSecondsLastsAtLeastItsTime) {
  QElapsedTimer timer;
  timer.start();
  WaitSeconds(0.05);
  EXPECT_GE(timer.elapsed(), 50);
  timer.restart();
  WaitSeconds(0); // returns after one pass of the events
  EXPECT_LT(timer.elapsed(), 1000);
}

} // namespace
} // namespace dorv::platform
