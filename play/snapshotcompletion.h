#pragma once
// The table completed once a snapshot's fourth seat is laid out: the wild tile on its panel, the
// wall still standing, the indicator on the tail stack, the rivers, and the head of the wall moved
// past what was drawn. From then on watch mode shows its animations.

namespace dorv {

void CompleteSnapshot();

} // namespace dorv
