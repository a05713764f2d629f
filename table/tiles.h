#pragma once
// Tile codes, seat masks, wall positions and tile picture indexes, and the helpers built on them.
//
// A tile code holds the suit bit in bits 4-7 (1 honours, 2 bamboo, 4 characters, 8 dots) and the
// number in bits 0-3. A seat mask has one bit per seat (8 east, 4 south, 2 west, 1 north). A wall
// position 0-135 is also the number of the tile picture standing there at the start of a hand.

#include <cstdint>
#include <string>

namespace dorv {

inline int TileSuit(int tile) { return (tile / 16) & 15; }
inline int TileNumber(int tile) { return tile & 15; }

// How often the value can be halved while it is above 1: 0 for 0 and 1, 1 for 2-3, 2 for 4-7,
// 3 for 8-15 (up to 7 for a full byte).
uint8_t BitIndex(uint8_t value);

// BitIndex of the seat bits of a raw mask byte; always 0-3, so it can index a four-seat array
// whatever the byte holds.
uint8_t SeatBitIndex(uint8_t mask);

// The relative seat (0 the local player, 1 left, 2 top, 3 right) of a seat mask, seen from the own
// mask. Both are taken by their seat bits only.
int RelativeSeat(uint8_t ownMask, uint8_t seatMask);

// 2 to the power n as a 16-bit value; 1 for n <= 0. Raises error 6 (overflow) from n = 15 on.
int PowerOfTwo(int n);

// Any wall arithmetic result brought back into 0-135 (a floor modulo, so negatives wrap too).
int WallPosition(long long position);
// 0 the bottom wall, 1 left, 2 top, 3 right.
inline int WallSide(int position) { return WallPosition(position) / 34; }
// The stack on its side, 0-16.
inline int WallStack(int position) { return (WallPosition(position) % 34) / 2; }
// Even positions are the upper tile of their stack.
inline bool IsUpperWallTile(int position) { return WallPosition(position) % 2 == 0; }

// The tile picture index of a face: 36 x view + 9 x BitIndex(suit) + number - 1. Views 0-3 are the
// small faces of the relative seats, 4 the large own-hand faces. Raises error 9 when the result is
// outside 0-179 (tile codes come from the server).
int TileFaceIndex(int view, int tile);

// The standing and the lying face-down picture of a view.
inline int StandingBackFace(int view) { return 36 * view + 7; }
inline int LyingBackFace(int view) { return 36 * view + 8; }

// Puts face (0-179) on tile picture `picture` (0-135) and shows it. A picture from 136 on or a face
// from 180 on changes nothing; a negative one raises error 9. A face that fails to load leaves the
// picture's previous face showing.
void ShowTileFace(int picture, int face);
// True when tile picture `picture` (0-135) shows face `face` (0-179) already.
bool ShowsTileFace(int picture, int face);

// The tile's name ("东风", "5万", ...); the empty text for anything that is no tile.
std::string TileName(int number, int suitBit);

// The smallest positive entry of SeatWealthRates, 0 when none is positive.
int32_t SmallestPositive();

} // namespace dorv
