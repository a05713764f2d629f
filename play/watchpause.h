#pragma once
// Watch mode's display pauses (a discard held in the table centre, a claim's bubble) block the one
// thread, so no packet is taken off the receive ring while they last. A watcher of a table that
// plays faster than the pauses would fall behind the server until the ring overflowed; while a
// whole packet already waits behind the one being shown, the pause gives way and the table is
// shown at the pace the server plays.

namespace dorv {

// Blocks for `seconds`, unless a whole packet waits in the receive ring.
void WatchPause(double seconds);

} // namespace dorv
