#pragma once
// Scaled positions and sizes kept in 16-bit integers: rounded to the nearest whole number with
// halves to even, as the toolkit's own integer conversion does.

namespace dorv {

// Raises error 6 (overflow) when the rounded value does not fit a 16-bit integer.
int RoundToInteger(double value);

// design x scale, rounded as above.
inline int Scaled(double design, double scale) { return RoundToInteger(design * scale); }

} // namespace dorv
