#pragma once
// The GIF resources other than the tile faces: buttons, dice, compass, bubbles, avatars, icons.

namespace resgen {

struct Store;

void MakePictures(Store &store);

} // namespace resgen
