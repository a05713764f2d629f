// A leave, a reconnection, the lobby's log-in request and a new login reply: what the last
// connection's packets left half done (a held player-left notice, a seating, profiles, scores and
// results in progress) never reaches the next connection.

#include "tests/link/connfixture.h"

#include "link/leave.h"
#include "link/slots.h"
#include "play/profiles.h"
#include "play/seating.h"
#include "table/state.h"
#include "tests/support/tablepackets.h"

#include <functional>

namespace dorv {
namespace {

class NewConnection : public test::ConnTest {
protected:
  void SetUp() override {
    ConnTest::SetUp();
    ResetProfileState();
    ResetSeatingState();
    ConnectMode = 3; // a log-in request or a reconnection connects nowhere
    PropUserName = "ming";
    LoginPacket = BuildLoginPacket(PropUserName, "t");
    PlayerHand[0].Name = LoginNameText(PropUserName);
    Winsock1().SimulateConnected();
    LoginWritten = -1;
  }
  static void Take(const Packet& p) {
    ReceiveBytes(p.data(), p.size());
    ReceiveSlot();
  }
  static Packet WithEcho(Packet p, uint8_t echo) {
    p[kSessionEchoOffset] = echo;
    return p;
  }
  // Two seat packets, then a complete seating's profiles cut short, a held notice, scores and
  // results under way.
  static void LeaveThingsHalfDone() {
    Take(test::SeatPacket(8, "ming"));
    Take(test::SeatPacket(4, "bot1"));
    SeatDrawPending = -1;
    ProfileBatch = 3;
    BatchCount = 2;
    ScoreBatch = 1;
    ResultBatch = 3;
    HoldLeaveNotices = -1;
    Take(WithEcho(test::ServerPacket(SrvPlayerLeft, 0), 0x21));
    ASSERT_EQ(HeldLeaveNotices.size(), 1u);
  }
};

TEST_F(NewConnection, NothingHalfDoneReachesTheNext) {
  const struct {
    const char* name;
    std::function<void()> startAgain;
  } cases[] = {
      {"leave", [] { ResetTableAfterLeave(); }},
      {"reconnection", [] { StartReconnect(LoginPacket); }},
      {"lobby's log-in request", [] { LobbyLogInAgain(); }},
      {"login reply",
       [] {
         CurPacket = test::ServerPacket(SrvLogin, 0, 0, 0, 0, 1);
         LastHeader = DecodeHeader(CurPacket);
         LoginReplyHandler(LastHeader);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLinkState();
    ResetScheduler();
    ResetTableState();
    ResetSeatingState();
    ResetProfileState();
    Winsock1().SimulateConnected();
    LoginWritten = -1;
    PlayerHand[0].Name = LoginNameText(PropUserName);
    LeaveThingsHalfDone();

    c.startAgain();
    Winsock1().SimulateConnected(); // the next connection stands
    LoginWritten = -1;
    HoldLeaveNotices = 0;
    const uint8_t echo = SessionEcho[0];
    ReceiveSlot();
    EXPECT_TRUE(HeldLeaveNotices.empty());
    EXPECT_EQ(SessionEcho[0], echo) << "the old connection's notice was dispatched";
    EXPECT_EQ(ScoreBatch, 0);
    EXPECT_EQ(ResultBatch, 0);
    EXPECT_EQ(BatchCount, 0);

    // Profiles before any seating of the new connection run no seat draw.
    for (int i = 0; i < 4; ++i)
      Take(test::ProfilePacket(0, test::Profile{}));
    EXPECT_EQ(SeatDrawPending, 0);
    EXPECT_EQ(ProfileBatch, 0);

    // A new seating assigns the seats at its own fourth packet, with its own names.
    Take(test::SeatPacket(2, "bot2"));
    Take(test::SeatPacket(1, "bot3"));
    EXPECT_EQ(PlayerHand[0].SeatMask, 0) << "assigned early";
    Take(test::SeatPacket(8, "bot4"));
    Take(test::SeatPacket(4, "ming"));
    EXPECT_EQ(PlayerHand[0].SeatMask, 4);
    EXPECT_EQ(PlayerHand[3].Name, "bot4");
    EXPECT_EQ(SeatBatch, 0);
  }
}

} // namespace
} // namespace dorv
