#pragma once
// The shared table state: every subsystem reads and writes these on the user-interface thread.

namespace dorv {

// Scale of every position and size designed for the 1024 x 768 table: 0.78125 on a smaller
// screen, else 1. Set once at start-up.
extern float ScaleX;
extern float ScaleY;

// Puts the whole table state back to its start values (tests start from it).
void ResetTableState();

} // namespace dorv
