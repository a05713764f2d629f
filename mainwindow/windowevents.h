#pragma once
// The table window's resize and unload events, its three small timers, and the wiring of the
// window's timers and the link's hooks to their handlers.

#include <functional>

namespace dorv {

class MainForm;

// The chat rate limit: -1 while a line may be sent.
extern int ChatAllowed;

void MainForm_Resize();
void MainForm_Unload(int& cancel);
void TimerShuffle_Timer();
void TimerChat_Timer();
void TimerKeepAlive_Timer();
// The scheduler timer's event: one tick; a run-time error nobody handled ends the program.
void TimerBong_Timer();

// Runs a window event's handler under the rule for run-time errors it does not handle itself: a
// message box with the error, then the end of the program. Any exception counts as a run-time error
// (platform::AsRuntimeError).
void EndOnUnhandledError(const std::function<void()>& handler);

// Sets the window's timers to their intervals (all off) and connects them and the resize and
// unload events to their handlers.
void WireWindowEvents(MainForm& form);
// Plugs the lobby link, the scheduler and the proxy handshake into the hooks the link and the
// table sequence call them through. The program does this once at start-up.
void InstallLinkHooks();

void ResetWindowEventState();

} // namespace dorv
