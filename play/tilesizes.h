#pragma once
// The picture sizes table play lays tiles out at, designed for the 1024 x 768 table, by view (0 the
// own seat at the bottom, 1 left, 2 top, 3 right). Each routine stores the size it lays out with
// into TileW/TileH first, scaled and rounded, halves to even.

namespace dorv {

// A tile lying in a river (and the lying wall tiles).
inline constexpr int kRiverTile[4][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
// A tile standing in a hand; the own hand shows the large faces.
inline constexpr int kHandTile[4][2] = {{48, 78}, {35, 66}, {36, 50}, {35, 66}};
// A hand shown face up: the revealed hands and the open ready hands.
inline constexpr int kShownTile[4][2] = {{48, 60}, {45, 35}, {36, 39}, {45, 35}};

void SetRiverSize(int view);
void SetRiverSizes();
void SetHandSizes();
void SetShownSizes();

} // namespace dorv
