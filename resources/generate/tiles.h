#pragma once
// Tile faces in the five views.

#include <QImage>

namespace resgen {

struct Store;

// The picture of tile picture index 0-179 (view * 36 + suit * 9 + number - 1), at its stored size.
QImage TileFacePicture(int index);
// Adds GIF 201-380.
void MakeTiles(Store &store);

} // namespace resgen
