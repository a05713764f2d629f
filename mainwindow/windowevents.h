#pragma once
// The table window's resize and unload events, its three small timers, and the wiring of the
// window's controls and the link's hooks to their handlers.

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

// Sets the window's timers to their intervals (all off) and connects them and the resize and
// unload events to their handlers.
void WireWindowEvents(MainForm& form);
// Every control of a new table window connected to its handler: the frame, the timers and window
// events, the web panels, the chat box, the tooltips, the keys, the command and action buttons,
// the tile clicks, the raised tile and the prop controls.
void WireMainForm(MainForm& form);
// Has Main() wire every table window it creates. The program does this once at start-up, before
// the window is first used.
void InstallTableWindowEvents();
// Plugs the lobby link, the scheduler and the proxy handshake into the hooks the link and the
// table sequence call them through. The program does this once at start-up.
void InstallLinkHooks();

void ResetWindowEventState();

} // namespace dorv
