/*
 * Shuffles the tiles from a seed and hands them out from two ends of a ring. BreakPosition gives
 * the head, and the constructor sets the tail one stack behind it. Both ends share taken_ and
 * left_, so no tile is handed out twice.
 */
#include "wall.h"

namespace tableserver {

uint64_t Random::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Below(int bound) {
  // Rejection keeps the result unbiased for any bound.
  uint64_t limit = UINT64_MAX - UINT64_MAX % uint64_t(bound);
  uint64_t value;
  do
    value = Next();
  while (value >= limit);
  // limit is a multiple of bound, so each remainder is equally likely; a rejected value has still
  // advanced the state.
  return int(value % uint64_t(bound));
}

std::array<Tile, 136> ShuffledWall(Random &random) {
  std::vector<Tile> set = FullSet();
  std::array<Tile, 136> wall{};
  for (int i = 135; i > 0; --i)
    std::swap(set[i], set[random.Below(i + 1)]);
  for (int i = 0; i < 136; ++i)
    wall[i] = set[i];
  return wall;
}

// The result is even, the upper tile of a stack. Relative seat 0 with 3, 4, 2, 5 gives side 6 & 3
// = 2 and position (34 + 7) * 2 = 82.
int BreakPosition(int dealerRelative, int p0, int p1, int p2, int p3) {
  int side = (dealerRelative + 13 - p0 - p1) & 3;
  return ((side * 17 + p2 + p3) * 2) % 136;
}

// Adding 134 steps back one stack without going negative: head 82 gives a tail that takes 80, 81,
// 78, 79.
Wall::Wall(const std::array<Tile, 136> &tiles, int head)
    : tiles_(tiles), head_(head % 136), tail_((head + 134) % 136) {}

std::optional<Tile> Wall::DrawHead() {
  if (left_ == 0 || taken_[head_])
    return std::nullopt;
  Tile t = tiles_[head_];
  taken_[head_] = true;
  --left_;
  head_ = (head_ + 1) % 136;
  ++headTaken_;
  return t;
}

std::optional<Tile> Wall::DrawTail() {
  if (left_ == 0 || taken_[tail_])
    return std::nullopt;
  Tile t = tiles_[tail_];
  taken_[tail_] = true;
  --left_;
  tail_ = NextTail(tail_);
  ++tailTaken_;
  return t;
}

Tile Wall::PeekTail(int ahead) const {
  int p = tail_;
  for (int i = 0; i < ahead; ++i)
    p = NextTail(p);
  return taken_[p] ? 0 : tiles_[p];
}

Tile Wall::PeekHead(int ahead) const {
  int p = (head_ + ahead) % 136;
  return taken_[p] ? 0 : tiles_[p];
}

} // namespace tableserver
