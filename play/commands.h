#pragma once
// The table's server commands and their handlers in table play, put into the dispatcher's table.

namespace dorv {

// Fills the dispatcher's table with the handlers of table play. The program does this once at
// start-up, before the first packet is taken.
void InstallPlayCommands();

} // namespace dorv
