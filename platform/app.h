#pragma once
// The running program: its folder and its launch line.

#include <string>

namespace dorv::platform {

// The program folder (the executable's folder), without a trailing slash.
std::string AppPath();
// Tests point the program folder elsewhere; an empty path goes back to the executable's folder.
void SetAppPath(const std::string& path);

// The environment variable through which a lobby hands the launch line over privately: unlike the
// arguments, a process's environment can be read by its own user only.
inline constexpr const char* kLaunchLineVariable = "DORV_LAUNCH_LINE";

// The launch line: the value of DORV_LAUNCH_LINE when the lobby set it, else the program's
// arguments joined by blanks (lobbies that pass the line there).
std::string CommandLine();
// Takes DORV_LAUNCH_LINE out of the environment (kept for CommandLine), so that no process the
// client starts inherits the ticket. main() calls it first; CommandLine calls it too.
void TakePrivateLaunchLine();
// Tests: the launch line to use instead; ResetLaunchLine forgets it and what was taken.
void SetCommandLine(const std::string& line);
void ResetLaunchLine();

} // namespace dorv::platform
