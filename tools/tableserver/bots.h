#pragma once
// The bots' play: simple and honest. A bot sees only its own tiles, the table's discards and
// melds; it keeps pairs and runs, throws the loneliest tile, and claims a win, kong, peng or (from
// the seat before it) chi whenever it can (never on the wild tile, which is worth more as a joker).

#include "tiles.h"

namespace tableserver {

// The tile to throw from a hand that holds one more than it must (wild tiles last of all).
Tile ChooseDiscard(const Hand &hand, Tile wild);

// How much a tile is worth keeping in this hand; higher is better. Exposed for tests.
int KeepValue(const Hand &hand, Tile t, Tile wild);

inline bool CanPeng(const Hand &hand, Tile t, Tile wild) { return t != wild && CountOf(hand, t) >= 2; }
inline bool CanExposedKong(const Hand &hand, Tile t, Tile wild) { return t != wild && CountOf(hand, t) >= 3; }
// A tile of which the hand holds all four (never the wild tile); 0 when none.
Tile ConcealedKongTile(const Hand &hand, Tile wild);

// The pairs of hand tiles that make a run with `t` at face value (suited tiles only).
std::vector<std::pair<Tile, Tile>> ChiOptions(const Hand &hand, Tile t);

} // namespace tableserver
