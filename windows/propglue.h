#pragma once
// The glue to the outside prop component: creating it when the players' profiles arrive, putting
// its treasure boxes away at each hand start, stopping it, the prop-store button, and showing a
// hand result that waited for the component. InstallPropGlue (mainwindow/proppolling.h) puts it
// behind the table's services and the scheduler's step after its slots.

#include "platform/picture.h"

#include <cstdint>
#include <string>

namespace dorv {

class MainForm;

// The component and its two helper libraries, in the program folder's plugin/tools.
inline constexpr const char *kPropLibrary = "PropDll.dll";
inline constexpr const char *kPropHelperLibraries[2] = {"KSSHOW.dll", "updateFun.dll"};
std::string PropPluginFile(const std::string &name);
// How long the creation waits for the component's registration, in milliseconds.
inline constexpr int kPropRegistrationWait = 10000;

// The treasure-box tables the component gives with GetBaoInfo, in screen pixels, bounded. Box k
// (0-14) stands at (BoxPlaces[k], BoxPlaces[k + 15]); BoxSeatTargets holds each relative seat's
// Left (0-3) and Top (4-7); BoxRevealTiming is the reveal's tick in ms and its number of ticks.
inline constexpr int kBoxCount = 15;
extern int32_t BoxPlaces[2 * kBoxCount];
extern int32_t BoxRevealPoint[2];
extern int32_t BoxSeatTargets[8];
extern int32_t BoxNoticePoint[2];
extern int16_t BoxRevealTiming[2];
extern int32_t BoxClosedSize[2];
extern int32_t BoxOpenedSize[2];
extern platform::Picture BoxClosedPicture;
extern platform::Picture BoxOpenedPicture;
// The reveal's bounds: a tick of 1 ms to 1 s, 1 to 100 ticks (a component's 0 would stop it).
inline constexpr int kRevealIntervalMax = 1000;
inline constexpr int kRevealTicksMax = 100;

// Registers and creates the component (once a run), initialises it for this login and lays out its
// box pictures. A run-time error leaves it at once, PropState as it was then.
void LoadPropComponent();
// Shuts the component down (it stays created); `flag` goes to its InitExit. A hand result it still
// held back is shown when the table's connection stands (flag 0).
void StopProps(int flag);
// Once a hand: the boxes and the notice put away, the component told the next hand comes.
void HidePropBoxes();
void Bank_Click();
void Bank_MouseMove();

// The result that waited for the prop component: the drawn hand's board or the won hand's window.
void ShowHeldHandResult();
// The same, then the component told the result is shown (InitShowNext False) while it is active.
void FinishHeldHandResult();

// Connects the bank button, the box pictures and the prop timer of the table window.
void WirePropControls(MainForm &form);

// The box tables emptied (tests).
void ResetPropGlue();

} // namespace dorv
