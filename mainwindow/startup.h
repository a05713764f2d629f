#pragma once
// The table window's start-up. The values it takes from the launch line are in
// table/launchvalues.h.

namespace dorv {

// The table window's load event: the whole start-up, from refusing a second copy to installing
// the window procedure the lobby talks through.
void MainForm_Load();

} // namespace dorv
