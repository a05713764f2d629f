/*
 * Tests how a tile leaves the local player's hand, either from a chosen entry through
 * DiscardOwnEntry or at the turn time-out through AutoDiscard. The fixture lays out a table, Hold
 * fills the concealed entries, and a test then sets the globals of its scenario, makes the call
 * and checks the decoded send queue, the hand record and the pictures. Discarding and closing the
 * row are separate calls: CloseUpOwnHand follows DiscardOwnEntry with the same entry number.
 */
#include "play/owndiscard.h"

#include "play/moves.h"
#include "play/offer.h"
#include "play/timeout.h"
#include "table/newhand.h"
#include "table/rounding.h"
#include "table/tiles.h"
#include "tests/support/protocol/client.h"
#include "tests/support/tablesetupfixture.h"

#include <gtest/gtest.h>

namespace {

using namespace dorv;
namespace client = protocol::client;

// The local player (south) holds `tiles` in entries 4 onwards, each shown on the wall picture of
// the same number plus 40, laid out as the deal lays them.
class OwnDiscard : public test::TableSetup {
protected:
  void SetUp() override {
    // The virtual call reaches a derived fixture's scale because the object is fully built by the
    // time SetUp runs; the base SetUp comes after it so that the scale is already in place.
    scale_ = GetScale();
    test::TableSetup::SetUp();
    ClearTable();
    InitWall();
    ResetHandState();
    PlayerHand[0].SeatMask = protocol::kSouth;
    LoggedIn = -1;
  }
  virtual float GetScale() const { return 1.0f; }

  // Index i becomes entry 4 + i on picture 40 + i, so index 5 of kFourteen is entry 9 on picture
  // 45. The own tile size is set first because the moves below use it, and because a time-out in
  // an earlier row leaves it at the river size.
  void Hold(const std::vector<int> &tiles) {
    PlayerHandRecord &hand = PlayerHand[0];
    TileW[0] = Scaled(48, ScaleX);
    TileH[0] = Scaled(78, ScaleY);
    for (size_t i = 0; i < tiles.size(); ++i) {
      HandEntry &e = hand.Entry[4 + i];
      e = {EntryConcealed, tiles[i], int(40 + i)};
      ShowTileFace(e.Image, TileFaceIndex(4, e.Tile));
      Main().MJ_Image[e.Image].Move(hand.HandX + TileW[0] * (4 + int(i)), hand.HandY, TileW[0], TileH[0]);
    }
    hand.ConcealedCount = int(tiles.size());
  }

  static std::vector<client::Decoded> Sent() {
    std::vector<client::Decoded> out;
    for (const Packet &p : Queued())
      out.push_back(client::Decode(protocol::FromVector({p.begin(), p.end()})));
    return out;
  }
  static platform::Image &Picture(int i) { return Main().MJ_Image[i]; }
  // The centre of Pic1 for a picture of the given size.
  static double CentreLeft(double width) { return (Main().Pic1.Width() / 15 - width) / 2; }
  static double CentreTop(double height) { return (Main().Pic1.Height() / 15 - height) / 2; }
};

// The high digit is the suit: 8 dots, 4 characters, 2 bamboo, 1 honours. Shorter hands are cut
// from the front, so the last tile is 0x89 of 14, 0x15 of 13 and 0x11 of 11.
const std::vector<int> kFourteen = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27,
                                    0x27, 0x27, 0x11, 0x11, 0x15, 0x15, 0x89};

TEST_F(OwnDiscard, LaysThePictureInTheCentreAndSendsTheDiscard) {
  Hold(kFourteen);
  TingDeclaration = 3;
  DiscardAllowed = -1;
  // The centre is worked out for the hand size, 48 by 78, although the picture ends up 36 by 50.
  const double left = CentreLeft(48), top = CentreTop(78);
  ASSERT_TRUE(DiscardOwnEntry(9));

  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, client::Discard);
  EXPECT_EQ(sent[0].seat, protocol::kSouth);
  EXPECT_EQ(sent[0].words[3], 0x4046);
  // The pending declaration travels with the discard and is then cleared, so the next discard does
  // not carry it again.
  EXPECT_EQ(sent[0].byte16, 3);
  EXPECT_EQ(TingDeclaration, 0);

  platform::Image &p = Picture(45);
  EXPECT_DOUBLE_EQ(p.Left(), left);
  EXPECT_DOUBLE_EQ(p.Top(), top);
  EXPECT_DOUBLE_EQ(p.Width(), 36);
  EXPECT_DOUBLE_EQ(p.Height(), 50);
  EXPECT_TRUE(p.Visible());
  for (int i = 0; i <= 135; ++i) {
    if (i != 45) {
      EXPECT_LT(p.ZIndex(), Picture(i).ZIndex()) << "behind picture " << i;
    }
  }
  if (test::HaveGifResources()) {
    EXPECT_EQ(p.GetPicture().ResourceId(), 201 + TileFaceIndex(0, 0x46));
  }
  EXPECT_EQ(LastDiscardImage, 45);
  EXPECT_EQ(LastDiscarder, 0);
  EXPECT_EQ(DiscardAllowed, 0);
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 13);
  EXPECT_EQ(TileW[0], 48);
  EXPECT_EQ(TileH[0], 78);
}

TEST_F(OwnDiscard, NothingLeavesTheHandWhenNoDiscardIsDueOrTheClientWatches) {
  struct Case {
    const char *what;
    int count;
    int watch;
  } cases[] = {{"13 tiles", 13, 0}, {"12 tiles", 12, 0}, {"watching", 14, -1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Hold(std::vector<int>(kFourteen.begin(), kFourteen.begin() + c.count));
    WatchMode = c.watch;
    LastDiscardImage = 7;
    // With DiscardAllowed at -1, a refusal has to come from the count or the watch flag: 14 - 2 is
    // divisible by 3, 13 - 2 and 12 - 2 are not. The 7 and the -1 also show that a refused call
    // changes neither global.
    DiscardAllowed = -1;
    const double left = Picture(44).Left();
    EXPECT_FALSE(DiscardOwnEntry(8));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(PlayerHand[0].ConcealedCount, c.count);
    EXPECT_EQ(LastDiscardImage, 7);
    EXPECT_EQ(DiscardAllowed, -1);
    EXPECT_DOUBLE_EQ(Picture(44).Left(), left);
  }
}

TEST_F(OwnDiscard, AnEntryOutsideTheConcealedPartIsAnError) {
  // With 14 tiles the concealed part is entries 4 to 17, so 3 and 18 are the nearest entries
  // outside it.
  Hold(kFourteen);
  EXPECT_THROW(DiscardOwnEntry(3), platform::RuntimeError);
  EXPECT_THROW(DiscardOwnEntry(18), platform::RuntimeError);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(OwnDiscard, ClosingUpLeavesNoGapAndSortsTheRest) {
  Hold(kFourteen);
  // Naming 0x15 wild moves its two tiles from among the honours to the front. Entry 10 is one of
  // three 0x27, on picture 46, so two of them remain.
  WildTile = 0x15;
  ASSERT_TRUE(DiscardOwnEntry(10));
  CloseUpOwnHand(10);
  const PlayerHandRecord &hand = PlayerHand[0];
  ASSERT_EQ(hand.ConcealedCount, 13);
  // Wild tiles first, then dots, characters, bamboo and honours.
  const int expected[13] = {0x15, 0x15, 0x81, 0x82, 0x83, 0x89, 0x44, 0x45, 0x46, 0x27, 0x27, 0x11, 0x11};
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(i);
    const HandEntry &e = hand.Entry[4 + i];
    EXPECT_EQ(e.Tile, expected[i]);
    EXPECT_NE(e.Image, 46);
    EXPECT_DOUBLE_EQ(Picture(e.Image).Left(), hand.HandX + 48 * (4 + i));
    EXPECT_DOUBLE_EQ(Picture(e.Image).Top(), hand.HandY);
  }
  EXPECT_EQ(hand.WildCount, 2);
}

// At 0.78125 the rounded sizes are 38 by 61 in the hand (from 37.5 and 60.9375) and 28 by 39 in
// the river (from 28.125 and 39.0625).
class OwnDiscardReduced : public OwnDiscard {
  float GetScale() const override { return 0.78125f; }
};

TEST_F(OwnDiscardReduced, RiverAndHandSizesFollowTheScale) {
  Hold(kFourteen);
  const double left = CentreLeft(38), top = CentreTop(61);
  ASSERT_TRUE(DiscardOwnEntry(17));
  EXPECT_DOUBLE_EQ(Picture(53).Left(), left);
  EXPECT_DOUBLE_EQ(Picture(53).Top(), top);
  EXPECT_DOUBLE_EQ(Picture(53).Width(), 28);
  EXPECT_DOUBLE_EQ(Picture(53).Height(), 39);
  EXPECT_EQ(TileW[0], 38);
  EXPECT_EQ(TileH[0], 61);
}

TEST_F(OwnDiscardReduced, TheTimeOutLeavesTheRiverSize) {
  Hold(kFourteen);
  // The offer counts as answered, so no pass goes out and the single packet is the discard.
  ClaimSent = -1;
  AutoDiscard();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_DOUBLE_EQ(Picture(53).Width(), 28);
  EXPECT_DOUBLE_EQ(Picture(53).Height(), 39);
  EXPECT_EQ(TileW[0], 28);
  EXPECT_EQ(TileH[0], 39);
}

// The turn time-out: what is sent and what is discarded, by whether the offer was answered and
// whether the hand holds the extra tile.
TEST_F(OwnDiscard, TimeOutPassesOnceAndDiscardsWhenDue) {
  struct Case {
    const char *what;
    int claimSent;
    int count;
    std::vector<int> commands;
  } cases[] = {
      {"own turn, unanswered", 0, 14, {client::Claim, client::Discard}},
      {"own turn, passed already", -1, 14, {client::Discard}},
      {"another seat's discard", 0, 13, {client::Claim}},
      {"another seat's discard, passed", -1, 13, {}},
      {"after a meld", 0, 11, {client::Claim, client::Discard}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Hold(std::vector<int>(kFourteen.begin(), kFourteen.begin() + c.count));
    ClaimSent = c.claimSent;
    LastDiscardImage = -1;
    // With the buttons shown and enabled first, the checks below prove that the time-out clears
    // them, even in the row that sends nothing.
    for (int i = 0; i <= 5; ++i) {
      Main().Operation[i].SetVisible(true);
      Main().Operation[i].SetEnabled(true);
    }
    Main().Chi[1].SetVisible(true);
    Main().Gang[0].SetVisible(true);
    // A raised tile elsewhere does not change which tile goes.
    Picture(41).SetTop(PlayerHand[0].HandY - 10);

    AutoDiscard();

    // The counts cover this row alone, so the loop relies on the packets read in the row before
    // being gone from the queue.
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), c.commands.size());
    for (size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].command, c.commands[i]);
      if (sent[i].command == client::Claim) {
        EXPECT_EQ(sent[i].words[0], ClaimPass);
      } else {
        // The last held tile goes: 0x4089 from 14 tiles, 0x4011 from 11.
        EXPECT_EQ(sent[i].words[3], 0x4000 | kFourteen[c.count - 1]);
      }
    }
    EXPECT_EQ(ClaimSent, -1);
    const bool discarded = (c.count - 2) % 3 == 0;
    EXPECT_EQ(LastDiscardImage, discarded ? 40 + c.count - 1 : -1);
    EXPECT_EQ(PlayerHand[0].ConcealedCount, discarded ? c.count - 1 : c.count);
    // The time-out leaves the own view at the river size its discard was laid at.
    EXPECT_EQ(TileW[0], discarded ? 36 : 48);
    EXPECT_EQ(TileH[0], discarded ? 50 : 78);
    for (int i = 0; i <= 5; ++i) {
      EXPECT_FALSE(Main().Operation[i].Visible());
      EXPECT_FALSE(Main().Operation[i].Enabled());
    }
    EXPECT_FALSE(Main().Chi[1].Visible());
    EXPECT_FALSE(Main().Gang[0].Visible());
    EXPECT_EQ(Ends(), 0);
  }
}

TEST_F(OwnDiscard, TimeOutCarriesAPendingDeclaration) {
  Hold(kFourteen);
  ClaimSent = -1;
  TingDeclaration = 2;
  AutoDiscard();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].byte16, 2);
  EXPECT_EQ(TingDeclaration, 0);
}

// A watching client answers nothing: no pass, no discard, and the watched hand keeps its tiles.
TEST_F(OwnDiscard, AWatcherTimesOutWithoutAMove) {
  Hold(kFourteen);
  WatchMode = -1;
  AutoDiscard();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ClaimSent, 0);
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 14);
  // QueueMove itself refuses while watching, so even a direct call queues nothing.
  EXPECT_EQ(QueueMove(CmdReady, 0, 0, 0, 1), false);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(OwnDiscard, TimeOutWithABrokenHandEndsTheProgram) {
  // All 14 tiles are held so that a discard is due. AutoDiscard then reports the bad entry in a
  // message box and ends the program, where DiscardOwnEntry called directly with a bad entry
  // throws a RuntimeError.
  Hold(kFourteen);
  PlayerHand[0].FirstConcealed = 15; // the last concealed entry would be 28
  EXPECT_THROW(AutoDiscard(), platform::ProgramEnded);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "FailFool");
  EXPECT_EQ(restores, 1);
}

} // namespace
