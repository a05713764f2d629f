#pragma once
// What the new-hand sequence and the seating and profile handlers need of modules that are not
// part of the program yet (the lobby link's minimise and hand-start message, the prop glue's
// creation and shutdown, and the secondary windows). Each owner installs its part when it starts
// up; tests install recorders. A service nobody installed does nothing.

#include <functional>
#include <string>

namespace dorv {

namespace platform {
class Form;
}

struct TableServices {
  // Lobby link.
  std::function<void()> MinimizeLobby;
  // Looks the lobby window up by its title, keeps its handle and posts it the hand-start message.
  std::function<void()> PostLobbyHandStart;

  // Prop glue: creating and stopping the component, hiding the treasure boxes.
  std::function<void()> LoadPropComponent;
  std::function<void()> StopProps;
  std::function<void()> HidePropBoxes;

  // Secondary windows.
  std::function<void()> HideTalk;
  std::function<void()> UnloadExitDialogIfShown;
  // The result board's avatar (with its tag, the avatar number) and name, and the all-hands
  // board's name and avatar, of a relative seat.
  std::function<void(int seat, const std::string &name, int avatarNumber)> ShowBoardSeat;
  // The hand board `Score` and the all-hands board `Hero`, created hidden on first use; callers
  // place, show and hide them as their own steps say.
  std::function<platform::Form &()> HandBoard;
  std::function<platform::Form &()> AllHandsBoard;
  // Fills the hand board with a hand from the history file (hand 0 changes nothing).
  std::function<void(int hand)> LoadHandRecord;
  // Both boards emptied (avatars, names, lists, totals) and hidden, as when the table is left.
  std::function<void()> ClearBoards;
};

TableServices &Services();
// Back to no services installed.
void ResetServices();

} // namespace dorv
