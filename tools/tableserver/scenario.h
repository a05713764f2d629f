#pragma once
// Scenarios for tests: a script of server packets to send, client packets to expect and pauses,
// played in order over the scripted test server, so a test can put the table's commands in any
// order (a resume in the middle of a hand, a watcher's snapshot, a claim nobody offered ...).
//
//   Scenario s(server);
//   s.Expect("login", IsCommand(18)).Send(LoginReply(0, 8, 1)).Send(SeatPlayer(8, "player"))
//    ...
//    .Expect("the discard", [](const Packet& p) { return p[3] == 2 && p[15] == 0x14; });
//   ASSERT_TRUE(s.Run()) << s.Failure();
//
// Sent packets carry the scenario's session echo (except the reconnect reply, whose echo the
// client ignores); Expect checks that the client echoes it back.

#include "tools/scriptserver/scriptedserver.h"
#include "wire.h"

#include <functional>
#include <string>
#include <vector>

namespace tableserver {

using PacketMatch = std::function<bool(const Packet &)>;

PacketMatch IsCommand(int command);
// Command, seat mask and the four words (whole 16-bit values); -1 matches anything.
PacketMatch IsPacket(int command, int seat, int w0 = -1, int w1 = -1, int w2 = -1, int w3 = -1);

class Scenario {
public:
  explicit Scenario(dorv::tools::ScriptedServer &server, uint8_t echoA = 0x5A, uint8_t echoB = 0xC3);

  Scenario &Send(Packet packet);
  Scenario &Wait(int ms);
  // Waits for the next client packet (after the one the previous Expect took) that matches;
  // packets in between that do not match are skipped. Fails after `timeoutMs`.
  Scenario &Expect(std::string what, PacketMatch match, int timeoutMs = 20000);
  // Calls back (for a step that needs what an earlier Expect saw).
  Scenario &Do(std::function<void()> step);

  // Plays every step on the event loop. False on the first failed step; Failure() says which.
  bool Run();
  std::string Failure() const { return failure_; }
  // The packet the last Expect took.
  const Packet &Last() const { return last_; }

private:
  struct Step {
    enum Kind { SendPacket, Pause, Await, Call } kind = SendPacket;
    Packet packet{};
    int ms = 0;
    std::string what;
    PacketMatch match;
    std::function<void()> call;
  };

  dorv::tools::ScriptedServer &server_;
  uint8_t echo_[2];
  std::vector<Step> steps_;
  size_t cursor_ = 0; // received packets already looked at
  Packet last_{};
  std::string failure_;
};

} // namespace tableserver
