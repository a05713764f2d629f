// The receive ring (arrivals, framing, the full ring), TakePacket, and the send ring with
// QueueMessage and QueueRawPacket.

#include "linkfixture.h"

#include "link/rings.h"

namespace dorv::test {
namespace {

namespace server = protocol::server;
namespace client = protocol::client;

using Rings = LinkTest;

// Packet i carries i + 1 in its last word, so a reader can compare Param[3] with a running count
// of packets taken. Each packet is 272 bytes, which makes three of them 816.
std::vector<uint8_t> Stream(int packets) {
  std::vector<uint8_t> out;
  for (int i = 0; i < packets; ++i) {
    auto p = server::DrawTile(8, i + 1).Vector();
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

// The two vectors run in parallel, and takenAfter is a running total, not the number taken by that
// arrival. In byte_by_byte_start the first three arrivals leave 3 bytes and a total of 0; the 813
// bytes that follow complete all three packets at once, hence 3.
struct SplitCase {
  const char *name;
  std::vector<int> arrivals;   // sizes of successive arrivals of a stream of three packets
  std::vector<int> takenAfter; // packets that can be taken after each arrival
};

class ArrivalSplits : public Rings, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(ArrivalSplits, PacketsAreTakenOnlyWhenWhole) {
  const SplitCase &c = GetParam();
  std::vector<uint8_t> stream = Stream(3);
  size_t at = 0;
  int taken = 0;
  for (size_t i = 0; i < c.arrivals.size(); ++i) {
    std::vector<uint8_t> part(stream.begin() + at, stream.begin() + at + c.arrivals[i]);
    at += c.arrivals[i];
    Arrive(part);
    // One arrival can complete several packets, so the loop drains the ring until TakePacket()
    // refuses. A single call would leave two of the three packets behind in all_at_once.
    while (TakePacket()) {
      ++taken;
      EXPECT_EQ(LastHeader.Command, 5);
      EXPECT_EQ(LastHeader.Param[3], taken) << "packets come out in order";
    }
    EXPECT_EQ(taken, c.takenAfter[i]) << c.name << " after arrival " << i;
  }
  // Bytes of an unfinished packet must stay counted: 273 bytes with one packet taken leave 273 -
  // 272 = 1.
  EXPECT_EQ(UnreadBytes(), static_cast<int>(at) - 272 * taken) << "the rest waits for the next arrival";
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrivalSplits,
                         ::testing::Values(SplitCase{"273_bytes", {273}, {1}},
                                           SplitCase{"100_plus_172", {100, 172}, {0, 1}},
                                           SplitCase{"271_then_1", {271, 1}, {0, 1}},
                                           SplitCase{"odd_splits", {1, 3, 271, 99, 443}, {0, 0, 1, 1, 3}},
                                           SplitCase{"all_at_once", {816}, {3}},
                                           SplitCase{"byte_by_byte_start", {1, 1, 1, 813}, {0, 0, 0, 3}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Rings, AnArrivalArmsTheReceiveSlotUnlessATakeIsPending) {
  std::vector<int> kept;
  KeepSlotOnHook = [&](int slot) { kept.push_back(slot); };
  Arrive(std::vector<uint8_t>(5, 0));
  Arrive(std::vector<uint8_t>(7, 0));
  EXPECT_EQ(armed, (std::vector<int>{1, 1}));
  EXPECT_EQ(UnreadBytes(), 12);
  // Once a whole packet waits, further arrivals leave the slot's count alone.
  Arrive(std::vector<uint8_t>(kPacketSize, 0));
  Arrive(std::vector<uint8_t>(3, 0));
  // What counts is the state before an arrival. The 272-byte one raises the unread bytes from 12
  // to 284 and still arms the slot, since no whole packet was waiting; the 3-byte one finds 284
  // waiting and goes to the keep hook instead.
  EXPECT_EQ(armed, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(kept, (std::vector<int>{1}));
}

TEST_F(Rings, HandshakeBytesGoToTheProxyAndArmNothing) {
  // With DirectData at 0, arriving bytes are handed to the proxy hook and bypass the ring. If they
  // were stored as well, they would shift every later packet boundary by their length.
  DirectData = 0;
  std::vector<uint8_t> got;
  ProxyArrivalHook = [&](const uint8_t *data, size_t size) { got.insert(got.end(), data, data + size); };
  Arrive(std::vector<uint8_t>{5, 0});
  EXPECT_EQ(got, (std::vector<uint8_t>{5, 0}));
  EXPECT_EQ(UnreadBytes(), 0);
  EXPECT_TRUE(armed.empty());
}

TEST_F(Rings, WrapsRoundTheEndOfTheRing) {
  // 200 packets pass through the 128-packet ring, arriving in pieces that straddle its end; a
  // piece of 11 605 bytes comes to the ring's last byte (3 x 11 605 = 34 815) with one byte left
  // before the end.
  std::vector<uint8_t> stream;
  // As i stays below 200, both the tile word and the echo byte differ from packet to packet, so a
  // packet taken twice, skipped or read at the wrong offset cannot compare equal.
  for (int i = 0; i < 200; ++i) {
    auto p = server::DrawTile(8, i % 250).Echo(static_cast<uint8_t>(i), 0).Vector();
    stream.insert(stream.end(), p.begin(), p.end());
  }
  for (size_t piece : {size_t(1000), size_t(11605)}) {
    SCOPED_TRACE(piece);
    ResetRings();
    // Both passes send the same stream to the same ring offsets. Without this fill, bytes left by
    // the first pass could hide a byte that the second pass failed to write.
    std::fill(std::begin(ReceiveRing), std::end(ReceiveRing), uint8_t(0xEE)); // what came before
    size_t at = 0;
    int taken = 0;
    while (at < stream.size()) {
      size_t n = std::min<size_t>(piece, stream.size() - at);
      Arrive(std::vector<uint8_t>(stream.begin() + at, stream.begin() + at + n));
      at += n;
      while (TakePacket()) {
        // The count is raised only after the comparison, so here it is the zero-based number of
        // the packet and gives its offset in the stream.
        EXPECT_TRUE(std::equal(CurPacket.begin(), CurPacket.end(), stream.begin() + taken * kPacketSize))
            << "packet " << taken;
        // The ring's size is a whole multiple of the packet size (128 x 272 = 34 816), so the read
        // index returns to 0 exactly at the end and a packet never has to be read across it.
        EXPECT_EQ(RecvRead % 272, 0);
        ++taken;
      }
    }
    EXPECT_EQ(taken, 200);
    EXPECT_EQ(UnreadBytes(), 0);
  }
}

// The ring can hold 34 815 unread bytes, one less than its size. One more byte would bring the
// write index onto the read index, the same position as in an empty ring, so that arrival ends the
// program.
TEST_F(Rings, TheByteThatFillsTheRingIsTheFatalExit) {
  Arrive(std::vector<uint8_t>(kRingSize - 1, 0));
  EXPECT_EQ(Ends(), 0);
  EXPECT_EQ(UnreadBytes(), kRingSize - 1);
  EXPECT_THROW(Arrive(std::vector<uint8_t>(1, 0)), platform::ProgramEnded);
  EXPECT_EQ(Ends(), 1);
  EXPECT_EQ(lobbyRestores, 1) << "the lobby is restored before the end";
}

TEST_F(Rings, AnArrivalOverflowingAcrossTheEndIsWrittenUpToTheFullByte) {
  // Five packets taken: the read index stands on 1360, and one arrival of the ring's whole size
  // wraps round the end and fills the ring on its 34 816th byte.
  Arrive(Stream(5));
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(TakePacket());
  std::vector<uint8_t> flood(kRingSize);
  // The factor 7 is odd, so the pattern repeats only every 256 bytes and a byte stored one place
  // off shows a different value.
  for (size_t i = 0; i < flood.size(); ++i)
    flood[i] = static_cast<uint8_t>(i * 7 + 1);
  EXPECT_THROW(Arrive(flood), platform::ProgramEnded);
  EXPECT_EQ(Ends(), 1);
  EXPECT_EQ(RecvWrite, RecvRead) << "the write index reached the read index";
  // From index 1360 to the end there is room for 34 816 - 1360 = 33 456 bytes. So flood[33455]
  // lands on the last index, flood[33456] on index 0, and the final byte on 1359, just before the
  // read index.
  const size_t tail = kRingSize - 5 * 272;
  EXPECT_EQ(ReceiveRing[5 * 272], flood[0]);
  EXPECT_EQ(ReceiveRing[kRingSize - 1], flood[tail - 1]);
  EXPECT_EQ(ReceiveRing[0], flood[tail]);
  EXPECT_EQ(ReceiveRing[5 * 272 - 1], flood[kRingSize - 1]) << "the byte that filled the ring";
}

// Taking one packet lowers the unread bytes from 34 815 to 34 543, and the next 272 bring them
// back to the limit without passing it. A packet of zeros counts as taken like any other.
TEST_F(Rings, TakingMakesRoomAgain) {
  Arrive(std::vector<uint8_t>(kRingSize - 1, 0));
  ASSERT_TRUE(TakePacket());
  Arrive(std::vector<uint8_t>(272, 0));
  EXPECT_EQ(Ends(), 0);
}

TEST_F(Rings, AFailureWhileTakingKeepsTheStreamAligned) {
  ActivatePropStub();
  PropComponent->Call("_FailNext", {platform::Variant("Rec_MSG"), platform::Variant(int32_t(5))});
  Arrive(protocol::Stream({server::PropRelayChat(8, 272), server::DrawTile(4, 0x23)}));
  ASSERT_TRUE(TakePacket()); // the relay's call fails inside the taker
  EXPECT_EQ(LastHeader.Command, 19);
  // The read index must pass the packet even though its handling failed. Left at 0, it would offer
  // the same relay packet again and the tile draw behind it would not be reached.
  EXPECT_EQ(RecvRead, 272);
  ASSERT_TRUE(TakePacket());
  EXPECT_EQ(LastHeader.Command, 5);
  EXPECT_EQ(LastHeader.Param[3], 0x23);
  EXPECT_EQ(Ends(), 0);
}

TEST_F(Rings, QueueMessageAppendsThePacketAndArmsTheSendSlot) {
  // The echo bytes come from the session state at the time of queueing; the header passed in has
  // no field for them.
  SessionEcho[0] = 0xAB;
  SessionEcho[1] = 0xCD;
  PacketHeader h{7, 0, 4, 0, {1, 0, 0, 0}};
  ASSERT_TRUE(QueueMessage(h));
  EXPECT_EQ(armed, std::vector<int>{0});
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  auto d = client::Decode(sent[0]);
  EXPECT_EQ(d.command, 7);
  EXPECT_EQ(d.seat, 4);
  EXPECT_EQ(d.words[0], 1);
  EXPECT_EQ(d.echo[0], 0xAB);
  EXPECT_EQ(d.echo[1], 0xCD);
}

// Like the receive ring, the send ring keeps one place free and so holds 127 packets. Overflow is
// handled differently, though: both queueing calls return false and the program goes on, so a
// caller that ignores the result loses its packet.
TEST_F(Rings, AFullSendRingDropsTheNewPacketAndKeepsTheQueuedOnes) {
  for (int i = 0; i < 127; ++i) {
    PacketHeader h{24, 0, 4, 0, {0, 0, 0, i}};
    ASSERT_TRUE(QueueMessage(h)) << i;
  }
  EXPECT_EQ(QueuedPackets(), 127);
  PacketHeader extra{2, 0, 4, 0, {0, 0, 0, 0x4011}};
  EXPECT_FALSE(QueueMessage(extra));
  Packet raw{};
  raw[3] = 45;
  EXPECT_FALSE(QueueRawPacket(raw));
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 127u);
  for (int i = 0; i < 127; ++i) {
    EXPECT_EQ(client::Decode(sent[i]).command, 24);
    EXPECT_EQ(client::Decode(sent[i]).words[3], i);
  }
  // Once sent, the ring takes packets again.
  EXPECT_TRUE(QueueMessage(extra));
}

TEST_F(Rings, RawPacketsGoOutWithOnlyTheEchoWritten) {
  SessionEcho[0] = 1;
  SessionEcho[1] = 2;
  Packet raw;
  for (int i = 0; i < kPacketSize; ++i)
    raw[i] = static_cast<uint8_t>(i * 7);
  // The copy is taken before queueing, so it shows what the caller handed over. Bytes 260 and 261
  // held 28 and 35 (1820 and 1827 modulo 256) and become 1 and 2, while byte 16 keeps its 112: no
  // declaration is written into a raw packet.
  Packet expected = raw;
  expected[260] = 1;
  expected[261] = 2;
  ASSERT_TRUE(QueueRawPacket(raw));
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(std::equal(sent[0].begin(), sent[0].end(), expected.begin()));
}

struct TingCase {
  const char *name;
  int command;
  int tingBefore;
  uint8_t byte16;
  int tingAfter;
};

class TingByte : public Rings, public ::testing::WithParamInterface<TingCase> {};

// The declaration travels in byte 16, right after the four words. Command 2 writes it and resets
// it to 0, command 7 writes it and leaves it set, and command 24 sends 0 and does not touch it.
TEST_P(TingByte, TravelsInDiscardsAndClaims) {
  const TingCase &c = GetParam();
  TingDeclaration = c.tingBefore;
  PacketHeader h{c.command, 0, 4, 0, {0, 0, 0, 0x4011}};
  ASSERT_TRUE(QueueMessage(h));
  EXPECT_EQ(Sent()[0][16], c.byte16) << c.name;
  EXPECT_EQ(TingDeclaration, c.tingAfter) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TingByte,
                         ::testing::Values(TingCase{"discard_with_3", 2, 3, 3, 0},
                                           TingCase{"discard_without", 2, 0, 0, 0},
                                           TingCase{"claim_keeps_it", 7, 2, 2, 2},
                                           TingCase{"claim_with_0", 7, 0, 0, 0},
                                           TingCase{"keepalive_ignores_it", 24, 3, 0, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Rings, TheNextDiscardAfterADeclarationCarriesZero) {
  TingDeclaration = 3;
  PacketHeader a{2, 0, 4, 0, {0, 0, 0, 0x4011}};
  PacketHeader b{2, 0, 4, 0, {0, 0, 0, 0x4012}};
  // Both packets are queued before anything is sent, so the 3 and the 0 prove that the byte is
  // fixed, and the declaration spent, during queueing rather than at sending.
  QueueMessage(a);
  QueueMessage(b);
  auto sent = Sent();
  EXPECT_EQ(sent[0][16], 3);
  EXPECT_EQ(sent[1][16], 0);
}

// QueueMessage changes the caller's header: the wire carries FF FF, but the word in h reads 0x7FFF
// afterwards. A header with a negative word must be filled again before it is reused.
TEST_F(Rings, ANegativeWordGoesOutAsFFFF) {
  PacketHeader h{7, 0, 4, 0, {-1, 0, 0, 0}};
  QueueMessage(h);
  auto sent = Sent();
  EXPECT_EQ(sent[0][8], 0xFF);
  EXPECT_EQ(sent[0][9], 0xFF);
  EXPECT_EQ(h.Param[0], 0x7FFF);
}

} // namespace
} // namespace dorv::test

namespace dorv::test {
namespace {

TEST_F(LinkTest, TheSocketsArrivalsFillTheReceiveRing) {
  Winsock1().SimulateConnected();
  Winsock1().SimulateArrival(protocol::server::DrawTile(8, 0x31).Vector());
  Winsock1().SimulateArrival({1, 2, 3});
  // The 272-byte packet and the 3 loose bytes add up to 275; the 3 remain as the start of the next
  // packet.
  EXPECT_EQ(UnreadBytes(), 275);
  ASSERT_TRUE(TakePacket());
  EXPECT_EQ(LastHeader.Param[3], 0x31);
}

TEST_F(LinkTest, TheServerClosingClosesTheSocket) {
  Winsock1().SimulateConnected();
  Winsock1().SimulatePeerClose();
  EXPECT_EQ(Winsock1().State(), platform::sckClosed);
}

} // namespace
} // namespace dorv::test
