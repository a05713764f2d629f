#pragma once
// The running program: its folder and its launch line.

#include <string>

namespace dorv::platform {

// The program folder (the executable's folder), without a trailing slash.
std::string AppPath();
// Tests point the program folder elsewhere; an empty path goes back to the executable's folder.
void SetAppPath(const std::string& path);

// The launch line: the program's arguments joined by blanks.
std::string CommandLine();
void SetCommandLine(const std::string& line);

} // namespace dorv::platform
