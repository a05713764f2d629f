/*
 * Supplies the tick counters and two kinds of wait, one blocking the thread and one pumping Qt
 * events. Both waits report the requested length to their observer first, then scale it by
 * g_clockFactor.
 */
#include "platform/timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <chrono>
#include <cmath>
#include <utility>

namespace dorv::platform {

namespace {
double g_clockFactor = 1.0;
bool g_byHand = false;
std::function<void(double)> g_sleepObserver;
std::function<void(double)> g_waitObserver;

// The origin is fixed at the first call, so ticks count from the first reading.
std::chrono::steady_clock::time_point Start() {
  static const auto start = std::chrono::steady_clock::now();
  return start;
}
} // namespace

uint32_t GetTickCount() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Start());
  // Wraps after 2^32 ms, about 49.7 days; unsigned subtraction of two ticks still gives the right
  // interval across one wrap.
  return static_cast<uint32_t>(ms.count());
}

uint32_t timeGetTime() { return GetTickCount(); }

void SleepSeconds(double seconds) {
  if (g_sleepObserver)
    g_sleepObserver(seconds);
  double scaled = seconds * g_clockFactor;
  // Also keeps a negative length from reaching the unsigned conversion below.
  if (scaled <= 0)
    return;
  // Whole milliseconds, halves to even, as the original's sleep takes them.
  QThread::msleep(static_cast<unsigned long>(std::nearbyint(scaled * 1000.0)));
}

void WaitSeconds(double seconds) {
  if (g_waitObserver)
    g_waitObserver(seconds);
  double scaled = seconds * g_clockFactor;
  QElapsedTimer timer;
  timer.start();
  const qint64 limitMs = static_cast<qint64>(scaled * 1000.0);
  // The body runs at least once, so even a zero wait processes pending events.
  do {
    if (QCoreApplication::instance()) {
      qint64 left = limitMs - timer.elapsed();
      QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(left > 10 ? 10 : (left > 0 ? left : 0)));
    }
    // processEvents returns early when nothing is pending; this pause keeps the loop from
    // spinning.
    if (timer.elapsed() < limitMs)
      QThread::usleep(1000);
  } while (timer.elapsed() < limitMs);
}

void DoEvents() {
  if (QCoreApplication::instance())
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SetClockFactor(double factor) { g_clockFactor = factor < 0 ? 0 : factor; }
double ClockFactor() { return g_clockFactor; }
void DriveTimersByHand() { g_byHand = true; }
bool TimersDrivenByHand() { return g_byHand; }
void SetSleepObserver(std::function<void(double)> observer) { g_sleepObserver = std::move(observer); }
void SetWaitObserver(std::function<void(double)> observer) { g_waitObserver = std::move(observer); }

} // namespace dorv::platform
