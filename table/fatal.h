#pragma once
// The ends of the program on a run-time error: the standard fatal exit (restore the lobby window,
// then end the program at once), and the end of a window event whose error nobody handled.

#include <functional>

namespace dorv {

// Finds the lobby window and restores it (the first half of the standard fatal exit). The lobby
// link installs it; default: nothing.
extern std::function<void()> RestoreLobbyHook;

[[noreturn]] void FatalExit();

// Runs a window event's handler under the rule for run-time errors it does not handle itself: a
// message box with the error, then the end of the program. Any exception counts as a run-time error
// (platform::AsRuntimeError).
void EndOnUnhandledError(const std::function<void()>& handler);

} // namespace dorv
