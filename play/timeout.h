#pragma once
// The turn time-out: the client answers for the local player when its turn clock runs out.

namespace dorv {

// Closes the offer (buttons greyed, choice pictures hidden), passes it once, and when a discard is
// due discards the last concealed tile into the table centre, leaving TileW/TileH(0) at the river
// size. Called by the turn countdown after it has marked the turn as timed out. A run-time error
// shows "FailFool" and takes the standard fatal exit.
void AutoDiscard();

} // namespace dorv
