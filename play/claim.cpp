#include "play/claim.h"

namespace dorv {

void ApplyClaim(int, uint8_t, const std::array<int, 3> &) {}

} // namespace dorv
