#pragma once
// Hands written the way players write them: digits then a suit letter, "123m 55p 777z"
// (m characters, p dots, s bamboo, z honours 1-7 east ... white).

#include "tiles.h"

#include <string>

inline tableserver::Hand Tiles(const std::string &text) {
  tableserver::Hand hand;
  std::string digits;
  for (char ch : text) {
    if (ch >= '1' && ch <= '9') {
      digits += ch;
      continue;
    }
    int suit = ch == 'm' ? 0x40 : ch == 'p' ? 0x80 : ch == 's' ? 0x20 : ch == 'z' ? 0x10 : 0;
    if (suit)
      for (char d : digits)
        hand.push_back(tableserver::Tile(suit | (d - '0')));
    digits.clear();
  }
  return hand;
}

inline tableserver::Tile T(const std::string &text) { return Tiles(text).at(0); }
