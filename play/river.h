#pragma once
// The four rivers: where a seat's discards lie, eight to a row (own and top seats) or a column
// (side seats), and how a picture is laid at the seat's next place.

namespace dorv {

// Lays picture `picture` at the next river place of relative seat `seat` at the river size (which
// it leaves in TileW/TileH of that view), stacks it as that river lies (the own and right rivers
// behind, the others in front; the right river restacked so its earlier tiles cover the later
// ones), and moves the seat's next place on, starting a new row after every eighth tile.
void LayInRiver(int seat, int picture);

// The discard LastDiscardImage, the last tile laid into the river of LastDiscarder at (RiverDropX,
// RiverDropY), leaves that river: its place is the seat's next again, and the right river no
// longer counts it. The picture itself is left where it is, for the claim that takes it.
void TakeBackLastRiverTile();

} // namespace dorv
