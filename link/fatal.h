#pragma once
// The standard fatal exit: restore the lobby window, then end the program at once.

namespace dorv {

[[noreturn]] void FatalExit();

} // namespace dorv
