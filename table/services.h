#pragma once
// What the new-hand sequence and the seating and profile handlers need of modules that are not
// part of the program yet (the lobby link's minimise and hand-start message, the prop glue's
// creation and shutdown, and the secondary windows). Each owner installs its part when it starts
// up; tests install recorders. A service nobody installed does nothing.

#include <functional>
#include <string>

namespace dorv {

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
};

TableServices &Services();
// Back to no services installed.
void ResetServices();

} // namespace dorv
