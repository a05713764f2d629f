#include "table/state.h"

namespace dorv {

float ScaleX = 1.0f;
float ScaleY = 1.0f;

void ResetTableState() {
  ScaleX = 1.0f;
  ScaleY = 1.0f;
}

} // namespace dorv
