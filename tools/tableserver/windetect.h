#pragma once
// Whether a hand wins: four melds and a pair, or seven pairs, with the wild tile standing for any
// tile. Pure functions over the concealed tiles; exposed melds only lower the number of sets the
// concealed part still needs.

#include "tiles.h"

namespace tableserver {

struct WinShape {
  bool wins = false;
  bool sevenPairs = false;
  int quads = 0; // four equal tiles counted as two of the seven pairs
};

// `concealed` holds 14 - 3 * exposedMelds tiles (the winning tile included). wild is the hand's
// wild tile, or 0 when there is none.
WinShape FindWin(const Hand &concealed, int exposedMelds, Tile wild);
inline bool IsWin(const Hand &concealed, int exposedMelds, Tile wild) {
  return FindWin(concealed, exposedMelds, wild).wins;
}

// The tiles that would complete a hand of 13 - 3 * exposedMelds tiles (the ready hand's waits).
Hand WinningTiles(const Hand &concealed, int exposedMelds, Tile wild);

// The tiles of a hand of 14 - 3 * exposedMelds tiles whose discard leaves a ready hand (one tile
// from a win), each kind once, sorted.
Hand ReadyDiscards(const Hand &concealed, int exposedMelds, Tile wild);

} // namespace tableserver
