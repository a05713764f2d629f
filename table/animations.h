#pragma once
// The short sequences the seating and hand-start commands run on the table: the seat draw, the
// wind compass, the wall being built and the dice roll. They pause inside the caller; the waits of
// the wall and the dice let other window events run, the seat draw's pauses block.

namespace dorv {

// Four face-down tiles in the middle of the table, one of which turns to the own wind
// (own wind index: 3 east, 2 south, 1 west, 0 north).
void ShowSeatDraw(int ownWind);
// The compass of the own seat. Errors are ignored.
void ShowCompass();
// Builds the wall stack by stack on all four sides, tells the lobby a hand starts and clears the
// rest of the per-hand state. A run-time error takes the standard fatal exit. Returns false when,
// during one of its waits, the table was laid out anew or the hand under way ended (the table was
// left meanwhile); the rest of the wall is then not built and the lobby is not told.
bool ShowShuffle();
// Rolls the two dice and stops on their values; a 0 is made a 1 in the caller's array.
void ShowDice(int (&dice)[2]);

} // namespace dorv
