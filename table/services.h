#pragma once
// What the new-hand sequence and the seating and profile handlers need of modules that are not
// part of the program yet (the lobby link's minimise and hand-start message, the prop glue's
// creation and shutdown, and the secondary windows). Each owner installs its part when it starts
// up; tests install recorders. A service nobody installed does nothing.

#include <functional>
#include <string>

namespace dorv::platform {
class Form;
}

namespace dorv {

// The secondary windows the table window shows, hides, places and makes topmost by itself.
enum class SecondaryWindow { Talk, huifu, VosSet, frmExit, Hero, Score, rule, Information, frmTing };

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
  // The window itself, created hidden on its first use (so its Visible, Show, Hide, Move and hWnd
  // act as the table expects); nullptr for a window that is not in the program.
  std::function<platform::Form *(SecondaryWindow)> Window;
  // The exit dialog shows its picture Image<n> (2: leave now, 3: leave during a hand) and hides the
  // other two.
  std::function<void(int image)> ShowExitDialogImage;
  // Fills the result board with a hand's record from the history file; hand 0 loads nothing.
  std::function<void(int handNumber)> LoadHandRecord;
};

TableServices &Services();
// Back to no services installed.
void ResetServices();

} // namespace dorv
