/*
 * Makes a bot's choices from tile counts alone: ChooseDiscard throws the tile KeepValue rates
 * lowest, while the kong and chi helpers report what the hand allows. Nothing is stored between
 * calls.
 */
#include "bots.h"

namespace tableserver {

int KeepValue(const Hand &hand, Tile t, Tile wild) {
  if (t == wild)
    return 1000;
  int copies = CountOf(hand, t);
  // With 0x45, 0x45, 0x46 in hand, 0x45 rates 10 for its second copy, 4 for the neighbour and 2 as
  // a middle tile: 16. Four copies with every neighbour reach 44, far below the wild tile's 1000.
  int value = 10 * (copies - 1);
  if (!IsHonour(t)) {
    auto has = [&](int offset) {
      int n = Number(t) + offset;
      return n >= 1 && n <= 9 && CountOf(hand, Tile((t & 0xF0) | n)) > 0;
    };
    value += 4 * (has(-1) + has(1)) + 2 * (has(-2) + has(2));
    // Middle tiles fit more runs than terminals.
    value += (Number(t) >= 3 && Number(t) <= 7) ? 2 : Number(t) == 1 || Number(t) == 9 ? 0 : 1;
  }
  return value;
}

Tile ChooseDiscard(const Hand &hand, Tile wild) {
  // The hand must not be empty.
  Tile best = hand.front();
  int bestValue = KeepValue(hand, best, wild);
  for (Tile t : hand) {
    int value = KeepValue(hand, t, wild);
    // Ties go to the tile later in the sorted order, so the choice does not depend on hand order.
    if (value < bestValue || (value == bestValue && KindIndex(t) > KindIndex(best))) {
      best = t;
      bestValue = value;
    }
  }
  return best;
}

Tile ConcealedKongTile(const Hand &hand, Tile wild) {
  for (Tile t : hand)
    if (t != wild && CountOf(hand, t) == 4)
      return t;
  return 0;
}

std::vector<std::pair<Tile, Tile>> ChiOptions(const Hand &hand, Tile t) {
  std::vector<std::pair<Tile, Tile>> options;
  if (IsHonour(t))
    return options;
  auto tile = [&](int n) { return Tile((t & 0xF0) | n); };
  // The 1-9 check keeps runs inside the suit: for a 1, only the pair 2-3 can qualify.
  auto held = [&](int n) { return n >= 1 && n <= 9 && CountOf(hand, tile(n)) > 0; };
  int n = Number(t);
  if (held(n - 2) && held(n - 1))
    options.push_back({tile(n - 2), tile(n - 1)});
  if (held(n - 1) && held(n + 1))
    options.push_back({tile(n - 1), tile(n + 1)});
  if (held(n + 1) && held(n + 2))
    options.push_back({tile(n + 1), tile(n + 2)});
  return options;
}

} // namespace tableserver
