#pragma once
// The main window's pictures that the table helpers draw on. The main window attaches its control
// arrays once it has created them; tests attach their own.

#include "platform/controlarray.h"
#include "platform/controls.h"

namespace dorv {

// The 136 tile pictures of the table (wall positions 0-135). nullptr detaches.
void AttachMJImages(platform::ControlArray<platform::Image> *images);

// Member `index` of the tile pictures. A missing member raises error 340; with nothing attached
// the call raises error 424 (object required).
platform::Image &MJ_Image(long long index);

} // namespace dorv
