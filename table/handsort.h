#pragma once
// The hand sorts: dots, characters, bamboo, honours, each by number ascending. The sorts of a
// seat's concealed entries exchange only the tile codes, so every entry keeps its state and its
// picture, and the pictures keep their places on the screen; then the faces are redrawn.

#include <cstdint>
#include <span>

namespace dorv {

// True when tile a must come after tile b.
bool TileOutOfOrder(int a, int b);

// Sorts the seat's first `count` concealed entries and redraws their faces. For the local seat
// while a wild tile is known only the faces its pictures do not show already are reloaded.
void SortSeatHand(int seat, int count);

// As SortSeatHand, and moves the wild tiles to the front, counting them into the seat's WildCount.
// The local seat is drawn with the large faces unless its hand was opened.
void SortSeatHandWildFirst(int seat, int count);

// Sorts tiles[0] to tiles[n - 1] in place; n beyond the list raises error 9.
void SortTiles(std::span<int> tiles, uint8_t n);

// Whether / where one of the local player's concealed entries shows picture `picture`.
bool IsOwnConcealedImage(int picture);
int FindOwnHandEntry(int picture);

} // namespace dorv
