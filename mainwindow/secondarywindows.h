#pragma once
// How the table window reaches, places and raises its secondary windows. The windows themselves
// come through the services seam; while one is not in the program these helpers do nothing with it.

#include "table/services.h"

namespace dorv::platform {
class Form;
}

namespace dorv {

// The window, created hidden on first use; nullptr when nobody provides it.
platform::Form* SecondaryForm(SecondaryWindow which);
// Whether the window is visible; asking loads it (hidden) when it was not loaded yet.
bool SecondaryVisible(SecondaryWindow which);
// Hides the window, loading it (hidden) when it was not loaded yet.
void HideSecondary(SecondaryWindow which);

// Makes the window topmost without changing its size; it is moved to where it would stand centred
// over the table window, which the caller's own placing then replaces.
void MakeTopmost(platform::Form& window);
// Screen twips of the window centred over the table picture Pic1, or over the whole table window.
void CentreOverTable(platform::Form& window);
void CentreOverMainWindow(platform::Form& window);
// The chat history's place under the table picture (another one on the reduced table).
void PlaceTalkWindow(platform::Form& talk);

} // namespace dorv
