/*
 * Checks which of the two waits processes events, how long a wait lasts and what the observers are
 * told. The clock factor and the observers are shared by the whole process, so a test that sets
 * them puts them back.
 */
#include "platform/timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <gtest/gtest.h>

#include <vector>

namespace dorv::platform {
namespace {

TEST(Waits, WaitSecondsRunsPostedEventsSleepSecondsDoesNot) {
  bool ran = false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
  // The queued call can run only when events are processed, so it is still pending after this
  // sleep.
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

TEST(Waits, ObserversSeeTheLengthAskedForOfTheirOwnKindOfWait) {
  std::vector<double> sleeps, waits;
  SetSleepObserver([&](double s) { sleeps.push_back(s); });
  SetWaitObserver([&](double s) { waits.push_back(s); });
  SetClockFactor(0);
  SleepSeconds(0.5);
  WaitSeconds(0.4);
  WaitSeconds(0.8);
  SetClockFactor(1);
  // The observers refer to the local vectors and must be gone before those are destroyed.
  SetSleepObserver(nullptr);
  SetWaitObserver(nullptr);
  EXPECT_EQ(sleeps, std::vector<double>{0.5});
  EXPECT_EQ(waits, (std::vector<double>{0.4, 0.8}));
}

} // namespace
} // namespace dorv::platform
