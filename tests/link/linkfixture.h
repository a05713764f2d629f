#pragma once
// A clean link for each test: rings, packet state, hooks into later modules, the prop component,
// the socket and the table state, with program ends and message boxes recorded.

#include "link/chatline.h"
#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/seams.h"
#include "link/socket.h"
#include "platform/components.h"
#include "platform/timing.h"
#include "play/profiles.h"
#include "table/mainform.h"
#include "table/state.h"
#include "tests/support/hooks.h"
#include "tests/support/protocol/client.h"
#include "tests/support/protocol/server.h"
#include "tests/support/testprops.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <vector>

namespace dorv::test {

class LinkTest : public ProgramHooks {
protected:
  void SetUp() override {
    ProgramHooks::SetUp();
    platform::SetClockFactor(0);
    ResetTableState();
    ResetLinkState();
    ResetSeams();
    ResetPropComponent();
    ResetSocket();
    ResetMainForm();
    ResetProfileState();
    PlayerHand[0].SeatMask = protocol::kSouth;
    ArmSlotHook = [this](int slot) { armed.push_back(slot); };
    RestoreLobbyHook = [this] { ++lobbyRestores; };
  }
  void TearDown() override {
    ResetSeams();
    ResetPropComponent();
    ResetSocket();
    ProgramHooks::TearDown();
  }

  // Feeds bytes as one arrival.
  static void Arrive(const std::vector<uint8_t> &bytes) { ReceiveBytes(bytes.data(), bytes.size()); }
  static void Arrive(const protocol::Bytes &packet) { ReceiveBytes(packet.data(), packet.size()); }
  // Every packet queued in the send ring, taken off it.
  static std::vector<protocol::Bytes> Sent() {
    std::vector<protocol::Bytes> out;
    Packet p;
    while (TakeQueuedPacket(p)) {
      protocol::Bytes b;
      std::copy(p.begin(), p.end(), b.begin());
      out.push_back(b);
    }
    return out;
  }
  // The test prop component, registered in a private registry store and made the active component.
  void ActivatePropStub(int state = 1) { ActivateTestProps(registry_, state); }
  static std::vector<std::string> PropCalls() { return TestPropCalls(); }
  static platform::VariantArray PropCallArgs(int i) { return TestPropCallArgs(i); }

  std::vector<int> armed;
  int lobbyRestores = 0;

private:
  std::unique_ptr<QTemporaryDir> registry_;
};

} // namespace dorv::test
