#pragma once
// The two result boards as the rest of the program reaches them: through the table's services,
// which these install.

#include <string>

namespace dorv {

// Installs the boards' services: the boards themselves (their unload comes with the table
// window's), the seats' names and avatars on them, the history load and the clearing when the
// table is left.
void InstallResultWindows();

// The seat's name and avatar on both boards (the hand board keeps the avatar number in its tag).
void ShowBoardSeat(int seat, const std::string &name, int avatarNumber);
// Both boards emptied and hidden.
void ClearBoards();
// Drops both boards at once (tests, the program's end).
void ResetResultWindows();

} // namespace dorv
