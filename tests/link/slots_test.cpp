#include "tests/link/connfixture.h"

#include "link/chatline.h"
#include "link/slots.h"
#include "table/gifresource.h"
#include "table/state.h"

namespace dorv {
namespace {

using test::FakeLobby;

class Slots : public test::ConnTest {
protected:
  void SetUp() override {
    ConnTest::SetUp();
    Winsock1().SimulateConnected();
    LoginWritten = -1;
    DirectData = -1;
    LobbyTitle = "Lobby-under-test";
  }
  static Packet PropPacket(int word0) {
    Packet p{};
    p[3] = CmdPropPacket;
    p[8] = static_cast<uint8_t>(word0 >> 8);
    p[9] = static_cast<uint8_t>(word0 & 0xFF);
    return p;
  }
  static void Arrive(const std::vector<uint8_t>& bytes) { ReceiveBytes(bytes.data(), bytes.size()); }
  static int SentPackets(const std::vector<uint8_t>& bytes) {
    return static_cast<int>(bytes.size()) / kPacketSize;
  }
};

TEST_F(Slots, SendSlotSendsOnePacketATickInOrder) {
  for (int i = 0; i < 10; ++i) {
    PacketHeader h;
    h.Command = CmdKeepAlive;
    h.Param[3] = i;
    QueueMessage(h);
  }
  std::vector<uint8_t> sent;
  for (int tick = 0; tick < 10; ++tick) {
    SchedulerTick();
    auto now = Winsock1().TakeSentBytes();
    EXPECT_EQ(SentPackets(now), 1) << tick;
    sent.insert(sent.end(), now.begin(), now.end());
  }
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(sent[i * kPacketSize + 15], i);
  SchedulerTick();
  EXPECT_FALSE(SlotEnabled[0]);
}

TEST_F(Slots, NothingGoesOutBeforeTheLoginOnThisConnection) {
  LoginWritten = 0;
  PacketHeader h;
  h.Command = CmdKeepAlive;
  QueueMessage(h);
  SchedulerTick();
  EXPECT_TRUE(Winsock1().TakeSentBytes().empty());
  EXPECT_FALSE(SlotEnabled[0]);
  EXPECT_EQ(QueuedPackets(), 1); // still queued
  WriteLoginPacket(Winsock1());
  SchedulerTick();
  const auto sent = Winsock1().TakeSentBytes();
  ASSERT_EQ(SentPackets(sent), 2);
  EXPECT_EQ(sent[3], CmdLogin);
  EXPECT_EQ(sent[kPacketSize + 3], CmdKeepAlive);
}

TEST_F(Slots, PropPacketsHeldBackBetweenHands) {
  struct {
    const char* name;
    int holdA, holdB, inGame, word0;
    bool sent;
    int keptIn; // 0 none, 1 A, 2 B
  } cases[] = {
      {"first kind held", -1, 0, 0, 129 * 8, false, 1},
      {"first kind, highest word", -1, 0, -1, 129 * 8 + 7, false, 1},
      {"first kind without its flag", 0, 0, 0, 129 * 8, true, 0},
      {"second kind held", 0, -1, 0, 386 * 8, false, 2},
      {"second kind during a hand", 0, -1, -1, 386 * 8, true, 0},
      {"another word", -1, -1, 0, 130 * 8, true, 0},
  };
  for (const auto& c : cases) {
    HoldFlagA = c.holdA;
    HoldFlagB = c.holdB;
    InGame = c.inGame;
    HeldPacketA.fill(0);
    HeldPacketB.fill(0);
    Packet p = PropPacket(c.word0);
    QueueRawPacket(p);
    SendSlot();
    EXPECT_EQ(SentPackets(Winsock1().TakeSentBytes()), c.sent ? 1 : 0) << c.name;
    EXPECT_EQ(HeldPacketA[3], c.keptIn == 1 ? CmdPropPacket : 0) << c.name;
    EXPECT_EQ(HeldPacketB[3], c.keptIn == 2 ? CmdPropPacket : 0) << c.name;
    if (c.keptIn == 1) {
      EXPECT_EQ(HoldFlagA, 0) << c.name;
    }
    if (c.keptIn == 2) {
      EXPECT_EQ(HoldFlagB, 0) << c.name;
    }
  }
  // The flag is spent: a second packet of the first kind is sent.
  HoldFlagA = -1;
  Packet first = PropPacket(129 * 8);
  QueueRawPacket(first);
  QueueRawPacket(first);
  SendSlot();
  SendSlot();
  EXPECT_EQ(SentPackets(Winsock1().TakeSentBytes()), 1);
}

// A steady stream arriving less than 100 ms apart: every arrival used to set the slot's count
// back, so none was taken until the ring filled. Packets carry their number in the echo bytes.
TEST_F(Slots, ASteadyStreamIsTakenInOrderAtTheSlotsPace) {
  for (const int perSecond : {15, 19}) {
    ResetLinkState();
    ResetScheduler();
    Winsock1().SimulateConnected();
    const int count = 6 * perSecond; // six seconds of packets
    std::vector<int> taken; // packet numbers in the order they were dispatched
    int arrived = 0;
    const auto takenSoFar = [&] { return arrived - UnreadBytes() / kPacketSize; };
    try {
      // Simulated time in milliseconds: a tick every 50, a packet every 1000 / perSecond.
      for (int ms = 0; ms <= 6200; ++ms) {
        if (arrived < count && ms * perSecond >= arrived * 1000) {
          auto p = ServerPacket(200, static_cast<uint8_t>(arrived & 0xFF));
          p[kSessionEchoOffset + 1] = static_cast<uint8_t>(arrived >> 8);
          Arrive(p);
          ++arrived;
        }
        if (ms % kSchedulerInterval == 0) {
          const int before = takenSoFar();
          SchedulerTick();
          if (takenSoFar() > before)
            taken.push_back(SessionEcho[0] | SessionEcho[1] << 8);
        }
      }
    } catch (const platform::ProgramEnded&) {
      ADD_FAILURE() << "the ring filled at " << perSecond << " a second";
    }
    std::vector<int> expected(count);
    for (int i = 0; i < count; ++i)
      expected[i] = i;
    EXPECT_EQ(taken, expected) << perSecond << " a second";
    EXPECT_EQ(UnreadBytes(), 0) << perSecond << " a second";
    EXPECT_EQ(Ends(), 0) << perSecond << " a second";
  }
}

// Held player-left notices against the packets around them. Each packet carries its own echo
// byte; `dispatched` is the session echo after every tick that dispatched something.
TEST_F(Slots, HeldPlayerLeftNoticesKeepTheirPlaceInTheStream) {
  struct Sent {
    int command;
    uint8_t echo;
    uint8_t result = 0; // byte 15: a login reply's result
  };
  const Sent left1{SrvPlayerLeft, 0x21}, left2{SrvPlayerLeft, 0x22}, left3{SrvPlayerLeft, 0x23},
      left4{SrvPlayerLeft, 0x24}, left5{SrvPlayerLeft, 0x25}, other1{200, 0xB0}, other2{200, 0xB1};
  struct Case {
    const char* name;
    std::vector<Sent> packets;
    int endHoldAfterTick; // the result display ends the hold after this many ticks (-1: never)
    std::vector<int> dispatched;
    size_t heldAtEnd;
    bool ends = false;
  } cases[] = {
      // A hand start ends the hold itself: the notice held before it goes first, so the hand finds
      // the seats emptied and ends the table.
      {"notice, then hand start", {left1, {SrvHandStart, 0x04}}, -1, {0x21, 0x04}, 0, true},
      {"notice, then login reply", {left1, {SrvLogin, 0x18, 1}}, -1, {0x21, 0x18}, 0},
      {"two notices in their order", {left1, left2}, 2, {0x21, 0x22}, 0},
      // Packets behind a held notice still go; the notice, dispatched later, keeps the newer echo.
      {"notice overtaken", {left1, other1, other2}, 4, {0xB0, 0xB1, 0xB1}, 0},
      // Four wait aside; the fifth waits at the head of the ring with everything behind it.
      {"bounded", {left1, left2, left3, left4, left5, other1}, -1, {}, kMaxHeldLeaveNotices},
      {"bounded, then released",
       {left1, left2, left3, left4, left5, other1},
       8,
       {0x21, 0x22, 0x23, 0x24, 0x25, 0xB0},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLinkState();
    ResetScheduler();
    platform::ClearRecordedMsgBoxes();
    Winsock1().SimulateConnected();
    PlayerHand[0].Name = "me";
    for (int t = 0; t < 4; ++t)
      PlayerHand[t].SeatMask = static_cast<uint8_t>(8 >> t);
    HoldLeaveNotices = -1;
    for (const Sent& p : c.packets) {
      std::vector<uint8_t> bytes = ServerPacket(p.command, p.echo, 8);
      bytes[15] = p.result;
      if (p.command == SrvPlayerLeft)
        bytes[16] = 'x'; // nobody at this table
      Arrive(bytes);
    }
    // Packets not yet dispatched, in the ring or aside: only a dispatch makes them fewer.
    const auto waiting = [] { return UnreadBytes() / kPacketSize + static_cast<int>(HeldLeaveNotices.size()); };
    std::vector<int> dispatched;
    bool ended = false;
    for (int tick = 1; tick <= 20 && !ended; ++tick) {
      const int before = waiting();
      try {
        ReceiveSlot();
      } catch (const platform::ProgramEnded&) {
        ended = true;
      }
      if (waiting() < before)
        dispatched.push_back(SessionEcho[0]);
      if (tick == c.endHoldAfterTick)
        HoldLeaveNotices = 0;
    }
    EXPECT_EQ(dispatched, c.dispatched);
    EXPECT_EQ(HeldLeaveNotices.size(), c.heldAtEnd);
    EXPECT_EQ(ended, c.ends);
    platform::SetEndProgramHook(nullptr);
  }
}

TEST_F(Slots, OwnPlayerLeftNoticeHeldWithoutKeepAlive) {
  PlayerHand[0].SeatMask = 4;
  HoldLeaveNotices = -1;
  Arrive(ServerPacket(SrvPlayerLeft, 0x21, 4));
  ReceiveSlot();
  EXPECT_FALSE(Main().TimerKeepAlive.Enabled());
  EXPECT_EQ(HeldLeaveNotices.size(), 1u);
}

TEST_F(Slots, SilenceWatchdogLeavesAfterFiveThousandQuietTurnsOfAHand) {
  FakeLobby lobby(LobbyTitle);
  InGame = -1;
  for (int i = 1; i < kSilenceLimit - 1; ++i)
    ReceiveSlot();
  EXPECT_EQ(SilenceTicks, kSilenceLimit - 2);
  EXPECT_EQ(InGame, -1);
  // A packet on the 4 999th turn resets the count.
  Arrive(ServerPacket(200));
  ReceiveSlot();
  EXPECT_EQ(SilenceTicks, 0);
  for (int i = 1; i < kSilenceLimit; ++i)
    ReceiveSlot();
  EXPECT_EQ(InGame, -1);
  ReceiveSlot();
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(SilenceTicks, 0);
  EXPECT_EQ(Main().Sysmsg[0].ListCount(), 0); // the leave clears the status lines after the notice
  EXPECT_EQ(Winsock1().State(), platform::sckClosed);
  test::Pump(10);
  EXPECT_TRUE(lobby.Got(0xF120));
  EXPECT_EQ(Ends(), 0);
  // Outside a hand the count does not grow.
  for (int i = 0; i < 10; ++i)
    ReceiveSlot();
  EXPECT_EQ(SilenceTicks, 0);
}

TEST_F(Slots, SilenceWatchdogEndsTheProgramWithoutALobby) {
  InGame = -1;
  SilenceTicks = kSilenceLimit - 1;
  EXPECT_THROW(ReceiveSlot(), platform::ProgramEnded);
}

TEST_F(Slots, ChatButtonFlashesFourTimes) {
  ChatBlinkCount = 8;
  std::vector<int> faces;
  for (int i = 0; i < 9; ++i) {
    BlinkSlot();
    faces.push_back(Main().AnNiu[1].GetPicture().ResourceId());
  }
  const int normal = std::atoi(ButtonGifIds[2].c_str());
  const int lit = std::atoi(ButtonGifIds[3].c_str());
  EXPECT_EQ(faces, (std::vector<int>{normal, lit, normal, lit, normal, lit, normal, lit, normal}));
}

} // namespace
} // namespace dorv
