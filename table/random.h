#pragma once
// The table's random numbers: the seat draw's tile, the dice frames and the voice picks.

#include <cstdint>
#include <optional>

namespace dorv {

// Seeds the generator from the clock, or with the fixed seed while one is set (tests).
void RandomizeFromClock();
// A number in [0, 1).
double RandomUnit();
// Int(RandomUnit() x n): 0 to n - 1.
int RandomBelow(int n);

void SetFixedRandomSeed(std::optional<uint32_t> seed);

} // namespace dorv
