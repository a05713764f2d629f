/*
 * Converts between tile codes, which have gaps, and the gapless kind indexes 0-33 that sorting and
 * win detection count by. KindIndex and KindTile are inverses, so their suit offsets must change
 * together. The order of FullSet is part of what a seed reproduces, because the shuffle starts
 * from it.
 */
#include "tiles.h"

#include <algorithm>

namespace tableserver {

bool IsTile(int code) {
  int suit = code >> 4, number = code & 15;
  if (suit == 1)
    return number >= 1 && number <= 7;
  if (suit == 2 || suit == 4 || suit == 8)
    return number >= 1 && number <= 9;
  return false;
}

// Does not check its argument: 0 would give 24, the index of 0x49, so FindWin calls IsTile first.
int KindIndex(Tile t) {
  switch (Suit(t)) {
  case 1: return Number(t) - 1;
  case 2: return 7 + Number(t) - 1;
  case 4: return 16 + Number(t) - 1;
  default: return 25 + Number(t) - 1;
  }
}

Tile KindTile(int kind) {
  if (kind < 7)
    return Tile(0x10 + kind + 1);
  if (kind < 16)
    return Tile(0x20 + kind - 7 + 1);
  if (kind < 25)
    return Tile(0x40 + kind - 16 + 1);
  return Tile(0x80 + kind - 25 + 1);
}

std::vector<Tile> FullSet() {
  std::vector<Tile> set;
  for (int kind = 0; kind < kKinds; ++kind)
    for (int copy = 0; copy < 4; ++copy)
      set.push_back(KindTile(kind));
  return set;
}

Tile WildAfter(Tile indicator) {
  int n = Number(indicator);
  if (!IsHonour(indicator))
    return Tile((indicator & 0xF0) | (n == 9 ? 1 : n + 1));
  // Honours 1-4 and 5-7 are separate rings, so 0x14 gives 0x11 and not 0x15.
  if (n <= 4)
    return Tile(0x10 | (n == 4 ? 1 : n + 1));
  return Tile(0x10 | (n == 7 ? 5 : n + 1));
}

void SortHand(Hand &hand) {
  std::sort(hand.begin(), hand.end(), [](Tile a, Tile b) { return KindIndex(a) < KindIndex(b); });
}

int CountOf(const Hand &hand, Tile t) { return int(std::count(hand.begin(), hand.end(), t)); }

// Erasing closes the gap and keeps the order of the rest, so a sorted hand stays sorted.
bool RemoveOne(Hand &hand, Tile t) {
  auto it = std::find(hand.begin(), hand.end(), t);
  if (it == hand.end())
    return false;
  hand.erase(it);
  return true;
}

int SeatOfMask(uint8_t mask) {
  switch (mask) {
  case 1: return 0;
  case 2: return 1;
  case 4: return 2;
  case 8: return 3;
  default: return -1;
  }
}

std::string TileText(Tile t) {
  static const char *honours[] = {"东风", "南风", "西风", "北风", "红中", "发财", "白板"};
  // This check must come first: the honour names are indexed by number - 1, which 0x10 or 0x18
  // would take outside the array.
  if (!IsTile(t))
    return "?" + std::to_string(int(t));
  if (IsHonour(t))
    return honours[Number(t) - 1];
  const char *suit = Suit(t) == 2 ? "条" : Suit(t) == 4 ? "万" : "筒";
  return std::to_string(Number(t)) + suit;
}

std::string HandText(const Hand &hand) {
  std::string text;
  for (Tile t : hand) {
    if (!text.empty())
      text += ' ';
    text += TileText(t);
  }
  return text;
}

} // namespace tableserver
