#pragma once
// The pictures fixed in the windows' design: backgrounds, frame, marks, cursor and icon.

namespace resgen {

struct Store;

void MakeDesigns(Store &store);

} // namespace resgen
