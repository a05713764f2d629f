/*
 * Feeds server messages about gold changes, prop commands and chat through the packet dispatcher
 * and checks the coins and captions they leave. GoldChangeAmount is tested alone first; the
 * fixture then gives four players 100 coins and an account each, so a change can be followed from
 * the packet bytes to the right seat.
 */
#include "play/relays.h"

#include "link/dispatcher.h"
#include "link/propcomponent.h"
#include "play/profiles.h"
#include "table/mainform.h"
#include "table/propstate.h"
#include "tests/support/protocol/server.h"
#include "tests/windows/windowsfixture.h"

namespace dorv {
namespace {

namespace server = protocol::server;

// The dispatcher is given only the header, so the packet has to be in CurPacket before the call.
void Send(const protocol::Bytes &bytes) {
  CurPacket = bytes;
  LastHeader = DecodeHeader(CurPacket);
  DispatchPacket(LastHeader);
}

// Byte 16 is the sign and bytes 17 to 24 the amount, lowest byte first: 10 and then 1 make 10 +
// 256 = 266.
TEST(GoldChangeAmount, LittleEndianWithItsSign) {
  Packet p{};
  p[17] = 10;
  EXPECT_EQ(GoldChangeAmount(p), 10);
  p[16] = 1;
  EXPECT_EQ(GoldChangeAmount(p), -10);
  p[16] = 7; // any other value subtracts too
  p[18] = 1;
  EXPECT_EQ(GoldChangeAmount(p), -266);
  Packet big{};
  for (int i = 17; i <= 24; ++i)
    big[i] = 0xFF;
  EXPECT_EQ(GoldChangeAmount(big), 18446744073709551615.0);
}

class GoldChanges : public test::WindowsTest {
protected:
  void SetUp() override {
    WindowsTest::SetUp();
    for (int r = 0; r < 4; ++r) {
      PlayerInfo[r].Coins = 100;
      PlayerInfo[r].Account = "acc" + std::to_string(r);
    }
  }
  static std::string Cash(int r) { return Main().Cash[r].Caption(); }
};

TEST_F(GoldChanges, TheOwnCoinsRiseAndFallButNeverBelowZero) {
  Send(server::OwnGoldChange(false, 10));
  EXPECT_EQ(PlayerInfo[0].Coins, 110);
  EXPECT_EQ(Cash(0), "110金币");
  Send(server::OwnGoldChange(true, 10));
  EXPECT_EQ(Cash(0), "100金币");
  // Taking 1000 from 100 coins must stop at 0.
  Send(server::OwnGoldChange(true, 1000));
  EXPECT_EQ(PlayerInfo[0].Coins, 0);
  EXPECT_EQ(Cash(0), "0金币");
}

TEST_F(GoldChanges, AnotherPlayersCoinsAreFoundByAccount) {
  Send(server::PlayerGoldChange(false, 50, "acc2"));
  EXPECT_EQ(Cash(2), "150金币");
  Send(server::PlayerGoldChange(false, 50, "acc0")); // the own account is never searched
  EXPECT_EQ(PlayerInfo[0].Coins, 100);
  EXPECT_EQ(Cash(0), "");
  Send(server::PlayerGoldChange(false, 50, "nobody"));
  PlayerInfo[3].Account = "acc1";
  Send(server::PlayerGoldChange(true, 30, "acc1")); // two seats: the lower one
  EXPECT_EQ(PlayerInfo[1].Coins, 70);
  EXPECT_EQ(PlayerInfo[3].Coins, 100);
}

TEST_F(GoldChanges, AnAccountOfHighBytesMatchesTheProfilesBytes) {
  // The profile kept the account one character a byte; the same bytes arrive in the gold change.
  const std::string bytes = "\xB0\xA1z";
  Packet profile{};
  for (size_t i = 0; i < bytes.size(); ++i)
    profile[168 + i] = static_cast<uint8_t>(bytes[i]);
  // The account is read as text here the same way the gold change reads it; decoding one side as
  // GBK would break the match.
  PlayerInfo[2].Account = ReadByteText(profile, 168, 16);
  Send(server::PlayerGoldChange(false, 1, "").RawText(25, 17, bytes));
  EXPECT_EQ(PlayerInfo[2].Coins, 101);
}

// No prop component is active in this fixture, so these commands must change nothing and must not
// end the program.
TEST_F(GoldChanges, PropCommandsWithoutTheComponentAreDropped) {
  PropScorePending = 0;
  Send(server::PropCommand(46));
  EXPECT_EQ(PropScorePending, 0);
  Send(server::PropCommand(44));
  Send(server::PropCommand(45));
  Send(server::ChatMessage(1, "x"));
  EXPECT_EQ(Ends(), 0);
}

} // namespace
} // namespace dorv
