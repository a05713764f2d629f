/*
 * One Mersenne Twister is shared by all callers, and RandomBelow scales RandomUnit's result, so
 * both draw from the same sequence.
 */
#include "table/random.h"

#include <chrono>
#include <random>

namespace dorv {

namespace {
std::mt19937 g_random;
std::optional<uint32_t> g_fixedSeed;
} // namespace

void RandomizeFromClock() {
  if (g_fixedSeed) {
    g_random.seed(*g_fixedSeed);
    return;
  }
  g_random.seed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

double RandomUnit() { return std::uniform_real_distribution<double>(0.0, 1.0)(g_random); }

int RandomBelow(int n) {
  int k = static_cast<int>(RandomUnit() * n);
  // Catches a product that rounding brings up to n: for n = 6, a k of 6 is returned as 5.
  return k < n ? k : n - 1;
}

void SetFixedRandomSeed(std::optional<uint32_t> seed) { g_fixedSeed = seed; }

} // namespace dorv
