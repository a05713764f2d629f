#pragma once
// What the new-hand sequence and the seating, profile and table-status handlers need of modules
// that live elsewhere (the lobby link, the send ring, the scheduler, the prop component and the
// secondary windows). Each owner installs its part when it starts up; tests install recorders.
// A service nobody installed does nothing, except the fatal exit, which always ends the program.

#include <cstdint>
#include <functional>
#include <string>

namespace dorv {

struct TableServices {
  // Lobby link.
  std::function<void()> RestoreLobby;
  std::function<void()> MinimizeLobby;
  // Looks the lobby window up by its title, keeps its handle and posts it the hand-start message.
  std::function<void()> PostLobbyHandStart;

  // Send ring: queues one whole 272-byte packet as it stands.
  std::function<void(const uint8_t *packet)> QueueRawPacket;

  // Scheduler and the main window's small timers.
  std::function<void(int slot, bool enabled)> SetSlotEnabled;
  std::function<void(int slot)> ResetSlotTicks;
  std::function<void(bool enabled)> SetKeepAliveEnabled;
  // The prop packets held back between a hand's scores and the next hand start.
  std::function<uint8_t *(int which)> HeldPacket; // 0 the first kind, 1 the second
  std::function<int(int which)> HoldFlag;
  std::function<void()> EndHoldBacks; // first hold flag and the player-left hold off

  // Prop component.
  std::function<int()> PropsEnabled; // the launch line's switch
  std::function<int()> PropState;
  std::function<void(int)> SetPropState;
  std::function<bool()> PropComponentExists;
  std::function<void()> LoadPropComponent;
  std::function<void()> StopProps;
  std::function<bool(const std::string &nickname, const std::string &account, int seatMask, int seat,
                     bool member, int sex, const std::string &title, const std::string &avatarCode)>
      SetUserinfo;
  std::function<void(int seat)> RecState; // rec_state(2, True, seat)
  std::function<void(int seat)> ClearUser;
  std::function<void()> HidePropBoxes;

  // Secondary windows.
  std::function<void()> HideTalk;
  std::function<void()> UnloadExitDialogIfShown;
  // The result board's and the all-hands board's name and avatar of a seat; an empty name leaves
  // the name as it is.
  std::function<void(int seat, const std::string &name, int avatarGifId)> ShowBoardSeat;

  // The seat-change page.
  std::function<void()> HideSeatChangePage;
  std::function<void(double left, double top, double width, double height)> PlaceSeatChangePage;
  std::function<void()> ShowSeatChangePage; // navigates to the page, brings it to the front, shows it
};

TableServices &Services();
// Back to no services installed.
void ResetServices();

// The standard fatal exit: restore the lobby window, then end the program.
[[noreturn]] void StandardFatalExit();

} // namespace dorv
