#pragma once
// Tiles, seats and turn order as the table server sees them.
//
// A tile code is the suit bit shifted left by 4 plus the number: 0x11-0x17 honours (east, south,
// west, north, red, green, white), 0x21-0x29 bamboo, 0x41-0x49 characters, 0x81-0x89 dots. Seats are
// numbered 0-3 by the bit index of their mask (mask 1 << seat: 1 north, 2 west, 4 south, 8 east).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tableserver {

using Tile = uint8_t;
using Hand = std::vector<Tile>;

constexpr Tile kRedDragon = 0x15;
constexpr int kKinds = 34;

inline int Suit(Tile t) { return t >> 4; }
inline int Number(Tile t) { return t & 15; }
inline bool IsHonour(Tile t) { return Suit(t) == 1; }

// True for the 34 codes that exist.
bool IsTile(int code);
// 0-33: honours 0-6, bamboo 7-15, characters 16-24, dots 25-33. The tile must exist.
int KindIndex(Tile t);
Tile KindTile(int kind);

// The four copies of each of the 34 tiles, in code order.
std::vector<Tile> FullSet();

// The tile named by an indicator: the next number of its suit (9 wraps to 1), the next wind
// (north wraps to east) or the next dragon (white wraps to red).
Tile WildAfter(Tile indicator);

// Sorted by suit, then number, as players hold them.
void SortHand(Hand &hand);
int CountOf(const Hand &hand, Tile t);
// Removes one copy; false when the hand holds none.
bool RemoveOne(Hand &hand, Tile t);

inline uint8_t SeatMask(int seat) { return uint8_t(1u << (seat & 3)); }
// The seat of a mask with exactly one of the four seat bits; -1 otherwise.
int SeatOfMask(uint8_t mask);
// Who plays after `seat`: the right-hand neighbour on the screen of the player at `seat`.
inline int NextSeat(int seat) { return (seat + 1) & 3; }
// Where `seat` sits as the player at `viewer` sees it: 0 the viewer, 1 left, 2 top, 3 right.
inline int RelativeSeat(int viewer, int seat) { return (viewer - seat + 4) & 3; }

// "5万", "东风" ... (UTF-8), for the log.
std::string TileText(Tile t);
std::string HandText(const Hand &hand);

} // namespace tableserver
