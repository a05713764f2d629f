/*
 * Tests the functions that send a player's claims, by calling each on a prepared hand and checking
 * both the packet and the local table state. The fixture lays out a known hand and a pending
 * discard, and a sender then writes the claimed tiles into meld entries and puts one claim on the
 * wire. The concealed tiles must survive the send unchanged. Further tests cover a second meld,
 * calls that must do nothing, and entry numbers that must throw.
 */
#include "play/claimsenders.h"

#include "tests/support/claimtable.h"

#include <functional>

namespace {

using namespace dorv;
namespace client = protocol::client;

// Entries 4-16 on pictures 40-52.
const std::vector<int> kHand = {0x21, 0x22, 0x23, 0x23, 0x23, 0x45, 0x45, 0x45, 0x45, 0x81, 0x82, 0x11, 0x11};

class ClaimSenders : public test::ClaimTable {
protected:
  void SetUp() override {
    ClaimTable::SetUp();
    Hold(kHand);
    // Tile 0x24 completes a run with 0x22 and 0x23. Picture 99 lies outside the hand's 40-52, so a
    // meld entry showing 99 can only have taken the discard.
    LastDiscardTile = 0x24;
    LastDiscardImage = 99;
    ClaimSent = 0;
  }
};

struct Meld {
  int state, tile, image;
};

// A tile travels as its code plus 0x2000, so 0x22 is sent as 0x2022. Peng takes its tile from the
// argument: the third entry expects 0x23 with picture 99 although the discard is 0x24.
TEST_F(ClaimSenders, EachClaimCarriesItsKindTilesAndTheReadyHandMark) {
  struct Case {
    const char *what;
    std::function<void()> send;
    int words[4];
    std::vector<Meld> meld; // entries 1, 2, 3 after the send
    // -1 once a claim has closed the offer; a win leaves it at 0.
    int claimSent;
  } cases[] = {
      {"chi: the two own tiles in hand order, then the discard", [] { SendChi(5, 6); },
       {ClaimChi, 0x2022, 0x2023, 0x2024}, {{2, 0x22, 41}, {2, 0x23, 42}, {2, 0x24, 99}}, -1},
      {"peng: the two lowest of three equal tiles", [] { SendPeng(0x23); },
       {ClaimPeng, 0x2023, 0x2023, 0x2023}, {{3, 0x23, 42}, {3, 0x23, 43}, {3, 0x23, 99}}, -1},
      {"peng: the low byte of the tile", [] { SendPeng(0x1123); },
       {ClaimPeng, 0x2023, 0x2023, 0x2023}, {{3, 0x23, 42}, {3, 0x23, 43}, {3, 0x23, 99}}, -1},
      {"peng: the pair at the end of the hand", [] { SendPeng(0x11); },
       {ClaimPeng, 0x2011, 0x2011, 0x2011}, {{3, 0x11, 51}, {3, 0x11, 52}, {3, 0x11, 99}}, -1},
      {"exposed kong: three concealed tiles, the discard not written", [] { SendExposedKong(6); },
       {ClaimExposedKong, 0x2023, 0x2023, 0x2023}, {{4, 0x23, 42}, {4, 0x23, 43}, {4, 0x23, 44}}, -1},
      {"concealed kong: three of the four", [] { SendConcealedKong(9); },
       {ClaimConcealedKong, 0x2045, 0x2045, 0x2045}, {{5, 0x45, 45}, {5, 0x45, 46}, {5, 0x45, 47}}, -1},
      {"added kong: zeros, then the tile; the fourth tile waits in the first meld entry",
       [] { SendAddedKong(13); }, {ClaimAddedKong, 0, 0, 0x2081}, {{6, 0x81, 49}, {0, 0, -1}, {0, 0, -1}}, -1},
      {"win: three zeros, the offer still open", [] { SendWin(); }, {ClaimWin, 0, 0, 0},
       {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, 0},
  };
  // Every claim must carry the declaration unchanged in byte16, and sending must not reset it.
  for (int ting : {0, 2, 3})
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", declaration " + std::to_string(ting));
      FreshHands();
      Hold(kHand);
      ClaimSent = 0;
      TingDeclaration = ting;
      // Taken before the send, since afterwards there would be nothing to compare with.
      const std::vector<int> concealed = ConcealedTiles();
      c.send();
      const auto sent = Sent();
      // Stops here on a wrong count, because the checks below index sent[0].
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].command, client::Claim);
      EXPECT_EQ(sent[0].seat, protocol::kSouth);
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(sent[0].words[k], c.words[k]) << "word " << k;
      EXPECT_EQ(sent[0].byte16, ting);
      EXPECT_EQ(TingDeclaration, ting);
      for (int k = 0; k < 3; ++k) {
        const HandEntry &e = PlayerHand[0].Entry[1 + k];
        EXPECT_EQ(e.State, c.meld[k].state) << "entry " << 1 + k;
        EXPECT_EQ(e.Tile, c.meld[k].tile) << "entry " << 1 + k;
        EXPECT_EQ(e.Image, c.meld[k].image) << "entry " << 1 + k;
      }
      // The tiles stay in the concealed part until the server confirms the meld.
      EXPECT_EQ(ConcealedTiles(), concealed);
      EXPECT_EQ(ClaimSent, c.claimSent);
    }
}

TEST_F(ClaimSenders, ThePreparedMeldFollowsTheMeldCursor) {
  Melded(EntryPeng, 0x19, 60); // entries 1-3; the next meld goes into 4-6
  // With entries 1-3 taken, these ten tiles start at entry 7, so the meld at 4-6 overwrites
  // neither the earlier meld nor the hand.
  Hold({0x21, 0x22, 0x23, 0x23, 0x45, 0x45, 0x45, 0x81, 0x82, 0x11});
  SendChi(7, 8); // entries 7 and 8 hold 0x21 and 0x22
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].words[1], 0x2021);
  EXPECT_EQ(sent[0].words[2], 0x2022);
  EXPECT_EQ(sent[0].words[3], 0x2024);
  EXPECT_EQ(PlayerHand[0].Entry[4].Tile, 0x21);
  EXPECT_EQ(PlayerHand[0].Entry[6].Image, 99);
  EXPECT_EQ(PlayerHand[0].Entry[1].Tile, 0x19);
}

// Peng needs two equal tiles side by side: in 0x45, 0x81, 0x45, 0x82 the pair is split and no
// claim goes out. The watching cases hold suitable tiles, so WatchMode alone stops them.
TEST_F(ClaimSenders, NothingIsWrittenOrSentWithoutAPairOrWhileWatching) {
  struct Case {
    const char *what;
    std::vector<int> hand;
    int watch;
    std::function<void()> send;
  } cases[] = {
      {"peng of a tile held once", {0x21, 0x22, 0x23, 0x23}, 0, [] { SendPeng(0x21); }},
      {"peng of a tile not held", {0x21, 0x22, 0x23, 0x23}, 0, [] { SendPeng(0x19); }},
      {"peng of two tiles that are not neighbours", {0x45, 0x81, 0x45, 0x82}, 0, [] { SendPeng(0x45); }},
      {"peng with one concealed tile", {0x45}, 0, [] { SendPeng(0x45); }},
      {"watching: chi", {0x22, 0x23}, -1, [] { SendChi(4, 5); }},
      {"watching: peng", {0x23, 0x23}, -1, [] { SendPeng(0x23); }},
      {"watching: kong", {0x45, 0x45, 0x45, 0x45}, -1, [] { SendConcealedKong(4); }},
      {"watching: added kong", {0x81}, -1, [] { SendAddedKong(4); }},
      {"watching: win", {0x81}, -1, [] { SendWin(); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    FreshHands();
    Hold(c.hand);
    WatchMode = c.watch;
    c.send();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(ClaimSent, 0);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(PlayerHand[0].Entry[k].State, 0);
      EXPECT_EQ(PlayerHand[0].Entry[k].Image, -1);
    }
  }
}

TEST_F(ClaimSenders, AnEntryBeyondTheRecordIsAnError) {
  EXPECT_THROW(SendChi(5, 18), platform::RuntimeError);
  EXPECT_THROW(SendExposedKong(16), platform::RuntimeError); // 16, 17, 18
  EXPECT_THROW(SendAddedKong(-1), platform::RuntimeError);
  PlayerHand[0].MeldCursor = 1; // no room below entry 0
  // Entries 9-11 are valid sources here, so the throw comes from where the meld would be written.
  EXPECT_THROW(SendConcealedKong(9), platform::RuntimeError);
  // Each failing call must throw before its packet goes out.
  EXPECT_TRUE(Sent().empty());
}

} // namespace
