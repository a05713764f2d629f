#pragma once
// The table window laid out at full size with the table-setup state reset, and recorders for the
// neighbour services the handlers call.

#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/seams.h"
#include "play/profiles.h"
#include "play/seating.h"
#include "play/tablestatus.h"
#include "table/launchvalues.h"
#include "tests/support/tablefixture.h"
#include "tests/support/tablepackets.h"

#include <array>
#include <vector>

namespace dorv::test {

class TableSetup : public ProgramHooks {
protected:
  void SetUp() override {
    ProgramHooks::SetUp();
    SetUpTable(scale_);
    ResetProfileState();
    ResetSeatingState();
    ResetTableStatusState();
    ResetLinkState();
    ResetSeams();
    ResetPropComponent();
    ResetScheduler();
    ResetStartupState();
    RestoreLobbyHook = [this] { ++restores; };
    TableServices &s = Services();
    s.MinimizeLobby = [this] { ++minimises; };
    s.PostLobbyHandStart = [this] { ++handStartPosts; };
    s.ShowBoardSeat = [this](int seat, const std::string &name, int avatar) {
      boardNames[seat] = name;
      boardAvatars[seat] = avatar;
    };
  }
  void TearDown() override {
    ResetSeams();
    ResetPropComponent();
    TearDownTable();
    ProgramHooks::TearDown();
  }

  // Seats the local player `own` among four accounts given by absolute seat 0-3 (north ... east).
  void Seat(const std::string &own, const std::array<std::string, 4> &names) {
    PlayerHand[0].Name = own;
    for (int i = 3; i >= 0; --i)
      Deliver(SeatPacket(1 << i, names[i]));
  }

  float scale_ = 1.0f;
  int restores = 0, minimises = 0, handStartPosts = 0;
  // Every packet queued in the send ring, taken off it.
  static std::vector<Packet> Queued() {
    std::vector<Packet> out;
    Packet p;
    while (TakeQueuedPacket(p))
      out.push_back(p);
    return out;
  }
  std::string boardNames[4];
  int boardAvatars[4] = {-1, -1, -1, -1};
};

} // namespace dorv::test
