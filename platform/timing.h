#pragma once
// Time and waits: the tick counters, the blocking sleep and the wait that lets events run.

#include <cstdint>
#include <functional>

namespace dorv::platform {

// Milliseconds since an arbitrary start, on a monotonic clock (wraps like the 32-bit originals).
uint32_t GetTickCount();
uint32_t timeGetTime();

// Blocks the user-interface thread; no event runs meanwhile.
void SleepSeconds(double seconds);
// Processes window events until the time has passed on the monotonic clock.
void WaitSeconds(double seconds);
// Processes the pending window events once.
void DoEvents();

// Tests shorten every wait by this factor (0 makes waits return at once). Default 1.
void SetClockFactor(double factor);
double ClockFactor();

// For harnesses that are their own clock (the fuzz targets): from this call on, timers keep their
// Enabled and Interval but never fire on their own, and messages posted to this process's windows
// wait for DeliverPostedMessages (platform/desktop.h). Nothing then happens between two of the
// harness's steps that the harness did not ask for, and nothing waits in the event loop's timers.
void DriveTimersByHand();
bool TimersDrivenByHand();

// Tests see every blocking sleep as it starts, with the length the program asked for (before the
// clock factor): what stands on the table during a pause. Null removes the observer.
void SetSleepObserver(std::function<void(double seconds)> observer);
// The same for every wait that lets events run, seen as it starts.
void SetWaitObserver(std::function<void(double seconds)> observer);

} // namespace dorv::platform
