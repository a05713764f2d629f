#pragma once
// The seeded random source and the wall of 136 tiles.
//
// The wall is kept by the same positions the client draws: 0-135, 34 a side, two a stack, the
// upper tile even. Normal draws take the head and move it forward; replacement draws after a kong
// take the tail, which starts on the upper tile of the stack before the break and works backwards
// (upper, lower, then the previous stack). Mirroring the client keeps the server's count of what is
// left equal to what the table shows.

#include "tiles.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tableserver {

// A small generator with a fixed algorithm (splitmix64), so a seed gives the same game on every
// build and platform; the standard distributions are not fixed across library versions.
class Random {
public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // Uniform in [0, bound), bound > 0.
  int Below(int bound);
  // Uniform in [low, high].
  int Between(int low, int high) { return low + Below(high - low + 1); }

private:
  uint64_t state_;
};

// Fisher-Yates over the full set.
std::array<Tile, 136> ShuffledWall(Random &random);

// The client's break rule: the dealer's relative seat (seen by the player whose side 0 is the
// bottom wall) and the four numbers of the hand start give the first head position.
int BreakPosition(int dealerRelative, int p0, int p1, int p2, int p3);

class Wall {
public:
  Wall(const std::array<Tile, 136> &tiles, int head);

  int Head() const { return head_; }
  int Tail() const { return tail_; }
  int Left() const { return left_; }
  // Tiles taken so far from the head (the indicator included) and from the tail.
  int HeadTaken() const { return headTaken_; }
  int TailTaken() const { return tailTaken_; }
  // The tile at a position, taken or not.
  Tile At(int position) const { return tiles_[position]; }

  // Nothing when the wall is used up.
  std::optional<Tile> DrawHead();
  std::optional<Tile> DrawTail();
  // The next tiles the tail and the head would give, without taking them (0 where none is left).
  Tile PeekTail(int ahead) const;
  Tile PeekHead(int ahead) const;

private:
  int NextTail(int tail) const { return (tail % 2 == 0 ? tail + 1 : tail - 3 + 136) % 136; }

  std::array<Tile, 136> tiles_;
  std::array<bool, 136> taken_{};
  int head_;
  int tail_;
  int left_ = 136;
  int headTaken_ = 0;
  int tailTaken_ = 0;
};

} // namespace tableserver
