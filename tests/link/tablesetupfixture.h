#pragma once
// The table window laid out at full size with the table-setup state reset, and recorders for the
// neighbour services the handlers call.

#include "link/profiles.h"
#include "link/seating.h"
#include "link/tablestatus.h"
#include "tests/link/tablepackets.h"
#include "tests/support/tablefixture.h"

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
    TableServices &s = Services();
    s.RestoreLobby = [this] { ++restores; };
    s.MinimizeLobby = [this] { ++minimises; };
    s.PostLobbyHandStart = [this] { ++handStartPosts; };
    s.QueueRawPacket = [this](const uint8_t *p) {
      std::array<uint8_t, 272> copy;
      std::copy(p, p + 272, copy.begin());
      queued.push_back(copy);
    };
    s.PropState = [this] { return propState; };
    s.SetPropState = [this](int v) { propState = v; };
    s.PropsEnabled = [this] { return propsEnabled; };
    s.ShowBoardSeat = [this](int seat, const std::string &name, int avatar) {
      boardNames[seat] = name;
      boardAvatars[seat] = avatar;
    };
  }
  void TearDown() override {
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
  int propState = 0, propsEnabled = 0;
  std::vector<std::array<uint8_t, 272>> queued;
  std::string boardNames[4];
  int boardAvatars[4] = {-1, -1, -1, -1};
};

} // namespace dorv::test
