#pragma once
// The turn clock while the player picks one of several chi or kong options.

namespace dorv {

// Restarts the turn countdown at half the turn time (whole seconds, rounded down) and shows it in
// green, the clock picture behind its seconds.
void StartChoiceClock();

} // namespace dorv
