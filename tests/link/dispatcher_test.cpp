// The dispatcher frame: the session echo, the default route with and without an active prop
// component, and the fatal exit of a failing handler.

#include "linkfixture.h"

#include "link/connection.h"
#include "link/dispatcher.h"
#include "table/fatal.h"

#include "platform/componentabi.h"

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dorv::test {
namespace {

namespace server = protocol::server;

using Dispatcher = LinkTest;

// A packet must have arrived first. The ASSERT leaves only this helper, so after a failed take the
// calling test still runs on, with the failure recorded.
void TakeAndDispatch() {
  ASSERT_TRUE(TakePacket());
  DispatchPacket(LastHeader);
}

// The server commands the client handles itself (44 and 45 by the route the rest take); every
// other number takes the default route.
const int kHandled[] = {1,  2,  3,  4,  5,  6,  7,  9,  14, 15, 16, 17, 18,
                        19, 20, 21, 22, 23, 29, 40, 41, 44, 45, 46, 91, 92};

// The complement of kHandled within one byte: 256 numbers less the 26 listed leaves 230. A number
// added to kHandled drops out of the default-route tests by itself.
const std::vector<int> kUnhandled = [] {
  std::vector<int> numbers;
  for (int command = 0; command < 256; ++command)
    if (std::find(std::begin(kHandled), std::end(kHandled), command) == std::end(kHandled))
      numbers.push_back(command);
  return numbers;
}();

TEST_F(Dispatcher, EveryPacketButTheReconnectReplySetsTheEcho) {
  struct Case {
    protocol::Bytes packet;
    uint8_t e0, e1;
  };
  // The order matters, because the echo persists from case to case: the reconnect reply carries 9,
  // 9 but must leave the 5, 6 set just before it. The 0x011D case has the low byte 0x1D, which is
  // 29, so it must leave the echo alone too. The last case shows that an echo of zeros is stored
  // like any other.
  const Case cases[] = {
      {server::HandReveal(protocol::kSouth, {}).Echo(1, 2), 1, 2}, // handled, and needs no table
      {protocol::PacketBuilder(8).Echo(3, 4), 3, 4},
      {protocol::PacketBuilder(200).Echo(5, 6), 5, 6},
      {server::ReconnectReply(1).Echo(9, 9), 5, 6},                  // kept from the packet before
      {protocol::PacketBuilder(0x011D).Word(3, 1).Echo(7, 8), 5, 6}, // byte 3 is 29 whatever byte 2 says
      {protocol::PacketBuilder(0).Echo(0, 0), 0, 0},
  };
  for (const Case &c : cases) {
    Arrive(c.packet);
    TakeAndDispatch();
    EXPECT_EQ(SessionEcho[0], c.e0);
    EXPECT_EQ(SessionEcho[1], c.e1);
  }
}

TEST_F(Dispatcher, TheReconnectReplyReachesItsHandler) {
  // Cleared first, so that the -1 expected below can only come from the handler.
  Reconnected = 0;
  Arrive(server::ReconnectReply(1));
  TakeAndDispatch();
  EXPECT_EQ(Reconnected, -1);
  EXPECT_EQ(LoggedIn, -1);
}

TEST_F(Dispatcher, UnhandledNumbersAreNeverHandled) {
  for (int command : kUnhandled)
    EXPECT_EQ(HandlerFor(command), nullptr) << command;
  // Neither end may be taken for a command: -1 lies below the byte range that kUnhandled covers,
  // and 93 is one past the highest handled number.
  EXPECT_EQ(HandlerFor(-1), nullptr);
  EXPECT_EQ(HandlerFor(93), nullptr);
}

TEST_F(Dispatcher, WithoutAnActiveComponentUnhandledCommandsChangeOnlyTheEcho) {
  // The component exists in both states, but neither 0 nor -1 counts as active; the tests that
  // expect a hand-over use 1 and 2.
  for (int state : {0, -1}) {
    ActivatePropStub(state);
    for (int command : {8, 44, 45, 200, 0}) {
      Arrive(protocol::PacketBuilder(command).Byte(100, 7).Echo(1, 1));
      TakeAndDispatch();
    }
    EXPECT_TRUE(PropCalls().empty()) << "state " << state;
    EXPECT_EQ(Ends(), 0);
  }
}

TEST_F(Dispatcher, WithAnActiveComponentUnhandledCommandsGoToItWhole) {
  ActivatePropStub(1);
  // The seat byte has high bits set, so masking it anywhere on the way would show in the
  // comparison of the whole packet.
  auto packet = server::PropCommand(200, {1, 2, 3}).Seat(0xF8).Echo(4, 5);
  Arrive(packet);
  TakeAndDispatch();
  ASSERT_EQ(PropCalls(), std::vector<std::string>{"Rec_MSG"});
  auto bytes = PropCallArgs(0).at(0).ToBytes();
  // Must stop the test on a mismatch: std::equal below is bounded only by the received bytes, and
  // a longer array would make it read past the packet.
  ASSERT_EQ(bytes.size(), 272u);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), packet.Get().begin())) << "the seat byte is not masked";
}

TEST_F(Dispatcher, ChatPacketsReachTheComponentOnlyAsRelays) {
  ActivatePropStub(1);
  Arrive(server::ChatMessage(8, "hello"));
  TakeAndDispatch();
  EXPECT_TRUE(PropCalls().empty());
  Arrive(server::PropRelayChat(8, 260));
  TakeAndDispatch();
  // The recorded calls add up over both arrivals, so a single entry proves that the plain chat
  // message was held back and that dispatching did not hand the relay over a second time.
  EXPECT_EQ(PropCalls(), std::vector<std::string>{"Rec_MSG"}) << "handed over once, by the taker";
}

TEST_F(Dispatcher, EveryUnhandledNumberReachesTheComponent) {
  ActivatePropStub(2);
  for (int command : kUnhandled) {
    Arrive(protocol::PacketBuilder(command));
    TakeAndDispatch();
  }
  // Calls accumulate over the loop, so the total matches only if the numbers average one call
  // each.
  EXPECT_EQ(PropCalls().size(), kUnhandled.size());
}

// A component whose Rec_MSG writes `reply` into the packet it was handed by reference.
class RewritingComponent : public platform::ComponentObject {
public:
  explicit RewritingComponent(platform::Variant reply) : reply_(std::move(reply)) {}
  // Any call but Rec_MSG with exactly one argument returns 438 and leaves the arguments untouched.
  int Invoke(const char *member, platform::Variant *args, size_t count, platform::Variant *) override {
    if (std::string_view(member) != "Rec_MSG" || count != 1)
      return 438;
    args[0] = reply_;
    return 0;
  }

private:
  platform::Variant reply_;
};

// Only a packet of the packet's own size goes back into it.
TEST_F(Dispatcher, TheComponentRewritesAPacketOnlyWithOneOfItsSize) {
  const struct {
    const char *name;
    platform::Variant reply;
    bool rewritten;
  } cases[] = {
      {"272 bytes", platform::Variant(platform::ByteArray(272, 0xAB)), true},
      {"10 bytes", platform::Variant(platform::ByteArray(10, 0xAB)), false},
      {"300 bytes", platform::Variant(platform::ByteArray(300, 0xAB)), false},
      {"no bytes at all", platform::Variant(int32_t(5)), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh object for each case, as the reply is fixed at construction; the lambda passed along
    // is what deletes the component.
    PropComponent = std::make_shared<platform::Object>(
        new RewritingComponent(c.reply), [](platform::ComponentObject *o) { delete o; }, "Test.Rewriter");
    PropState = 1;
    Packet packet;
    // Filled with 1 so that an untouched packet can be told from one overwritten with 0xAB.
    // Checking the first and last bytes also catches a partial copy: 10 bytes copied in would
    // change byte 0 but not byte 271.
    packet.fill(1);
    PropReceive(packet);
    EXPECT_EQ(packet[0], c.rewritten ? 0xAB : 1);
    EXPECT_EQ(packet[271], c.rewritten ? 0xAB : 1);
  }
}

TEST_F(Dispatcher, AFailureOnTheWayTakesTheFatalExit) {
  ActivatePropStub(1);
  // Makes the stub fail its next Rec_MSG with error 9. Command 8 has no handler, so dispatching it
  // leads to that call.
  PropComponent->Call("_FailNext", {platform::Variant("Rec_MSG"), platform::Variant(int32_t(9))});
  Arrive(protocol::PacketBuilder(8));
  ASSERT_TRUE(TakePacket());
  EXPECT_THROW(DispatchPacket(LastHeader), platform::ProgramEnded);
  EXPECT_EQ(lobbyRestores, 1);
  EXPECT_EQ(Ends(), 1);
}

// Whatever a handler throws, a run-time error of ours or an exception of the standard library (an
// index outside a container, memory running out, text that is no number ...), takes the standard
// fatal exit: the lobby restored, then the end.
TEST_F(Dispatcher, AnyErrorInAHandlerTakesTheFatalExit) {
  // Static so that the handler lambda below can use it without a capture, which a plain function
  // pointer would not allow.
  static void (*raise)() = nullptr;
  struct Case {
    const char *name;
    void (*raise)();
  };
  const Case cases[] = {
      {"run-time error", [] { throw platform::RuntimeError(platform::ErrSubscriptOutOfRange); }},
      {"index outside a container", [] { (void)std::vector<int>{}.at(3); }},
      {"out of memory", [] { throw std::bad_alloc(); }},
      {"overflow", [] { throw std::overflow_error("too large"); }},
      {"any other", [] { (void)std::stoi("not a number"); }},
  };
  // Puts the real lookup back however the test is left, even by a failed ASSERT; otherwise later
  // tests would get the throwing handler.
  struct KeepLookup {
    ~KeepLookup() { HandlerLookup = HandlerFor; }
  } keep;
  HandlerLookup = [](int) -> CommandHandler { return [](PacketHeader &) { raise(); }; };
  int restores = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The end count starts afresh for each case, hence Ends() is 1 every time, while lobbyRestores
    // keeps growing from 1 to 5.
    platform::ClearEndProgramHook();
    platform::SetEndProgramHook(nullptr);
    raise = c.raise;
    Arrive(protocol::PacketBuilder(1));
    ASSERT_TRUE(TakePacket());
    EXPECT_THROW(DispatchPacket(LastHeader), platform::ProgramEnded);
    EXPECT_EQ(lobbyRestores, ++restores);
    EXPECT_EQ(Ends(), 1);
  }
}

TEST_F(Dispatcher, TheFatalExitEndsEvenWhenRestoringTheLobbyFails) {
  for (std::function<void()> fail : std::vector<std::function<void()>>{
           [] { throw platform::RuntimeError(5); }, [] { throw std::bad_alloc(); }}) {
    platform::ClearEndProgramHook();
    platform::SetEndProgramHook(nullptr);
    // Replaces the fixture's counting hook, so only the end is checked here. The two failures
    // stand for an error of ours and one of the standard library.
    RestoreLobbyHook = fail;
    EXPECT_THROW(FatalExit(), platform::ProgramEnded);
    EXPECT_EQ(Ends(), 1);
  }
}

} // namespace
} // namespace dorv::test
