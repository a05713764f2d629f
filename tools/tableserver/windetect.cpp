#include "windetect.h"

#include <algorithm>
#include <array>

namespace tableserver {
namespace {

using Counts = std::array<int, kKinds>;

// Can the counts, with `wilds` jokers, be split into sets (triplets or runs) plus one pair when
// `needPair`? Works from the lowest kind left: it must belong to some group, and trying each group
// it could start keeps the search small.
bool Splits(Counts &c, int wilds, bool needPair) {
  int k = 0;
  while (k < kKinds && c[k] == 0)
    ++k;
  if (k == kKinds)
    return needPair ? wilds >= 2 && (wilds - 2) % 3 == 0 : wilds % 3 == 0;

  // Triplet of kind k.
  for (int use = std::min(c[k], 3); use >= 1; --use) {
    int need = 3 - use;
    if (need > wilds)
      break;
    c[k] -= use;
    bool ok = Splits(c, wilds - need, needPair);
    c[k] += use;
    if (ok)
      return true;
  }
  // The pair.
  if (needPair) {
    for (int use = std::min(c[k], 2); use >= 1; --use) {
      int need = 2 - use;
      if (need > wilds)
        break;
      c[k] -= use;
      bool ok = Splits(c, wilds - need, false);
      c[k] += use;
      if (ok)
        return true;
    }
  }
  // A run holding k as its lowest real tile; wild tiles may stand below it (7-8-9 from 8, 9 and a
  // wild tile) or fill its gaps. Suited tiles only, and a run never crosses a suit.
  Tile t = KindTile(k);
  if (!IsHonour(t)) {
    for (int below = 0; below <= 2; ++below) {
      int start = Number(t) - below;
      if (start < 1 || start + 2 > 9)
        continue;
      std::array<bool, 3> real{};
      int need = below;
      for (int i = below; i < 3; ++i) {
        real[i] = i == below || c[k - below + i] > 0;
        if (!real[i])
          ++need;
      }
      if (need > wilds)
        continue;
      for (int i = below; i < 3; ++i)
        if (real[i])
          --c[k - below + i];
      bool ok = Splits(c, wilds - need, needPair);
      for (int i = below; i < 3; ++i)
        if (real[i])
          ++c[k - below + i];
      if (ok)
        return true;
    }
  }
  return false;
}

} // namespace

WinShape FindWin(const Hand &concealed, int exposedMelds, Tile wild) {
  WinShape shape;
  if (exposedMelds < 0 || exposedMelds > 4)
    return shape;
  if (int(concealed.size()) != 14 - 3 * exposedMelds)
    return shape;
  Counts counts{};
  int wilds = 0;
  for (Tile t : concealed) {
    if (!IsTile(t))
      return shape;
    if (wild != 0 && t == wild)
      ++wilds;
    else
      ++counts[KindIndex(t)];
  }

  if (exposedMelds == 0) {
    int singles = 0, pairs = 0, quads = 0;
    for (int c : counts) {
      singles += c % 2;
      pairs += c / 2;
      quads += c / 4;
    }
    if (singles <= wilds && (wilds - singles) % 2 == 0) {
      shape.wins = true;
      shape.sevenPairs = true;
      shape.quads = quads;
      return shape;
    }
  }
  shape.wins = Splits(counts, wilds, true);
  return shape;
}

Hand WinningTiles(const Hand &concealed, int exposedMelds, Tile wild) {
  Hand waits;
  for (int kind = 0; kind < kKinds; ++kind) {
    Hand trial = concealed;
    trial.push_back(KindTile(kind));
    if (IsWin(trial, exposedMelds, wild))
      waits.push_back(KindTile(kind));
  }
  return waits;
}

Hand ReadyDiscards(const Hand &concealed, int exposedMelds, Tile wild) {
  Hand discards;
  if (int(concealed.size()) != 14 - 3 * exposedMelds)
    return discards;
  Hand kinds = concealed;
  SortHand(kinds);
  kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
  for (Tile t : kinds) {
    Hand rest = concealed;
    RemoveOne(rest, t);
    if (!WinningTiles(rest, exposedMelds, wild).empty())
      discards.push_back(t);
  }
  return discards;
}

} // namespace tableserver
