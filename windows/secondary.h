#pragma once
// What the secondary windows share: placing them over the table window, the topmost call, the
// hand cursor of their buttons, the chat history and quick phrases shown under the table, their
// installation behind the table's services, and closing them all when the table window unloads.

#include "platform/controls.h"

namespace dorv {

// Topmost over every other window, its size and place kept.
void MakeTopmost(platform::Form &window);
// Centred over the main window, or over its table picture Pic1 (screen twips).
void CentreOverMain(platform::Form &window);
void CentreOverTable(platform::Form &window);
// The design's hand cursor, which every clickable picture of the windows shows.
void UseHandCursor(platform::Control &control);
// Shows a window (loading it first) in front, leaving the keyboard focus where it is.
void ShowWithoutFocus(platform::Form &window);
// A design picture of the windows as the background of a form, with its client size in pixels.
void SetFormDesign(platform::Form &form, const char *picture, int width, int height);

// The chat history under the table, topmost, or hidden when it is shown.
void ShowTalk();
void ToggleTalk();
// The quick phrases on the text list (false) or the voice list (true): opened under the table,
// switched to that list, or closed when that list is already shown.
void ToggleQuickPhrases(bool voiceList);

// Drawn at alpha 200 on the systems that have layered windows (NT 5 and 6), opaque elsewhere.
void LayeredOnOlderSystems(platform::Form &window);

// Puts the secondary windows behind the table's services (the program does this once).
void InstallSecondaryWindows();
// The table window's unload: every secondary window, in the design's order.
void UnloadSecondaryWindows();
// Drops every secondary window at once (tests start without them).
void ResetSecondaryWindows();

} // namespace dorv
