#pragma once
// What the new-hand sequence and the seating and profile handlers need of modules that are not
// part of the program yet (the lobby link's minimise and hand-start message, the prop glue's
// creation and shutdown, and the secondary windows). Each owner installs its part when it starts
// up; tests install recorders. A service nobody installed does nothing.

#include <array>
#include <functional>
#include <string>

namespace dorv::platform {
class Form;
}

namespace dorv {

// The secondary windows of the table, in the order the table window's unload closes them
// (frmReconnect, the link's own, goes between frmOtherExit and frmTing).
enum class SecondaryWindow : int {
  frmExit,
  frmOtherExit,
  frmTing,
  Hero,
  huifu,
  Information,
  Score,
  Talk,
  VosSet,
  rule,
};
inline constexpr int kSecondaryWindowCount = 10;

struct TableServices {
  // Lobby link.
  std::function<void()> MinimizeLobby;
  // Looks the lobby window up by its title, keeps its handle and posts it the hand-start message.
  std::function<void()> PostLobbyHandStart;

  // Prop glue: creating and stopping the component, hiding the treasure boxes. The stop's flag
  // goes to the component's own shutdown: 0 from the table, 1 when the table window unloads.
  std::function<void()> LoadPropComponent;
  std::function<void(int flag)> StopProps;
  std::function<void()> HidePropBoxes;

  // Secondary windows.
  std::function<void()> HideTalk;
  std::function<void()> UnloadExitDialogIfShown;
  // The result board's avatar (with its tag, the avatar number) and name, and the all-hands
  // board's name and avatar, of a relative seat.
  std::function<void(int seat, const std::string &name, int avatarNumber)> ShowBoardSeat;
  // Both boards emptied (avatars, names, lists, totals) and hidden, as when the table is left.
  std::function<void()> ClearBoards;

  // Each secondary window by kind: the window, created (hidden, its load step run) on first use,
  // and its unload, which drops the window and its content until the next use. The windows'
  // owners install them (the result code the two boards).
  std::array<std::function<platform::Form &()>, kSecondaryWindowCount> Window;
  std::array<std::function<void()>, kSecondaryWindowCount> UnloadWindow;
  // The window while it is loaded, else nullptr (nothing is created).
  std::array<std::function<platform::Form *()>, kSecondaryWindowCount> LoadedWindow;
  // The chat history's lines emptied, when its window is loaded (the table is left).
  std::function<void()> ClearChatHistory;

  // The chat history shown under the table, topmost (the chat label, the chat button, Alt then C).
  std::function<void()> ShowTalk;
  // The exit dialog: hidden when shown, else centred over the table window with the question or,
  // during a hand the player plays, the warning, and shown (with the table window as its owner
  // when `owned`).
  std::function<void(bool owned)> ToggleExitDialog;
  // The ready-hand choice: opened over the disabled table window; closed by the turn countdown
  // running out (kind 3 when none was chosen).
  std::function<void()> OpenTingChoice;
  std::function<void()> CloseTingChoiceOnTimeout;
  // The result board filled with a hand's record from the history file before it is shown; hand 0
  // loads nothing.
  std::function<void(int handNumber)> LoadHandRecord;
};

TableServices &Services();
// Back to no services installed.
void ResetServices();

// The installed window of a kind, created hidden on first use; nullptr while nobody installed it.
platform::Form *SecondaryForm(SecondaryWindow which);
// Hides the window (creating it hidden first, as reading it would); nothing when not installed.
void HideSecondary(SecondaryWindow which);
// Unloads the window when it is loaded.
void UnloadSecondary(SecondaryWindow which);
// The window when it is installed and loaded, else nullptr.
platform::Form *LoadedSecondary(SecondaryWindow which);

} // namespace dorv
