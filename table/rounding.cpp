#include "table/rounding.h"

#include "platform/errors.h"

#include <cmath>

namespace dorv {

int RoundToInteger(double value) {
  // nearbyint follows the current rounding mode; the program never leaves round-to-nearest-even.
  double rounded = std::nearbyint(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0))
    throw platform::RuntimeError(platform::ErrOverflow);
  return static_cast<int>(rounded);
}

} // namespace dorv
