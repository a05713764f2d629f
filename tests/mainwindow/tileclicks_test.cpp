/*
 * Feeds mouse presses on numbered table pictures straight into the click handler and checks the
 * packets sent, the hand and the places of the pictures. Each test sets the shared globals through
 * OwnTurn or Peek, presses, and then reads Sent(), PlayerHand[0] and the pictures. The first group
 * covers the player's own discards and the passing of offers; the AfterHandReveal group covers
 * presses after a win, when concealed kongs and peeked wall tiles turn up. A press changes the
 * state the next one meets, so the order of presses inside a test matters.
 */
#include "mainwindow/tileclicks.h"

#include "link/scheduler.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "tests/mainwindow/tablewindow.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace dorv;
namespace client = protocol::client;

// Once held, entry e of this hand lies on picture 40 + e: picture 46 is entry 6 (0x27) and picture
// 53 is the last one (0x89). Entries 6 to 8 are equal tiles, so a check of which one left has to
// look at the picture and not only at the tile.
const std::vector<int> kFourteen = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27,
                                    0x27, 0x27, 0x11, 0x11, 0x15, 0x15, 0x89};
const std::vector<int> kThirteen(kFourteen.begin(), kFourteen.end() - 1);

constexpr int kLeft = 1, kRight = 2, kMiddle = 4;

class TileClicks : public test::TableWindow {
protected:
  void SetUp() override {
    test::TableWindow::SetUp();
    // OwnTurn starts the countdown at 6, so a ChoiceCountdown of 8 after a press shows that it was
    // put back to this limit and not just left alone.
    OperateTimeLimit = 8;
  }
  // The own turn: the hand held, a discard expected, the clock running, the pass button up.
  void OwnTurn(const std::vector<int>& tiles, bool passShown = false) {
    Hold(tiles);
    // 0 is a turn still open; a discard moves it on to 2, and 3 marks a turn that timed out.
    ActionState = 0;
    ClaimSent = 0;
    // This flag, like ClaimSent, LoggedIn and TingDeclared, holds -1 for true and 0 for false.
    DiscardAllowed = -1;
    ChoiceCountdown = 6;
    // Slot 6 drives the turn's clock; ClockRunning needs both this slot and Time_Img on.
    SlotEnabled[6] = true;
    Main().Time_Img.SetVisible(true);
    Main().Number.SetVisible(true);
    for (int i = 0; i <= 5; ++i)
      Main().Operation[i].SetVisible(passShown);
  }
  // The handler is called directly, so no hit test takes place: a picture can be pressed wherever
  // it lies.
  static void Press(int picture, int button = kLeft) { MJ_Image_MouseDown(picture, button, 0, 5, 5); }
  // Sent() hands over the packets since its last call and leaves none behind. A test that needs
  // both the commands and the words must therefore take Sent() once and keep it.
  static std::vector<int> Commands() {
    std::vector<int> out;
    for (const auto& p : Sent())
      out.push_back(p.command);
    return out;
  }
  static bool ClockRunning() { return SlotEnabled[6] && Main().Time_Img.Visible(); }
};

TEST_F(TileClicks, AnyButtonOnAnOwnTileDiscardsItAndTheHandClosesUp) {
  for (float scale : {1.0f, 0.78125f})
    for (int button : {kLeft, kRight, kMiddle}) {
      // Each round needs a new table, because the last discard moved pictures and changed the
      // turn. The scale is set between teardown and SetUp so that the new table starts with it.
      test::TableWindow::TearDown();
      scale_ = scale;
      SetUp();
      OwnTurn(kFourteen, true);
      // Nonzero beforehand, so that the 0 checked below proves that a discard clears the count.
      MissedTurns = 2;
      Press(46, button); // entry 6, a 7 of bamboo
      const auto sent = Sent();
      ASSERT_EQ(sent.size(), 2u) << button;
      EXPECT_EQ(sent[0].command, client::Claim); // the open offer is passed first
      EXPECT_EQ(sent[0].words[0], 1);
      EXPECT_EQ(sent[1].command, client::Discard);
      EXPECT_EQ(client::TileOf(sent[1].words[3]), 0x27);
      EXPECT_TRUE(client::IsDiscardWord(sent[1].words[3]));
      EXPECT_EQ(ActionState, 2);
      EXPECT_EQ(MissedTurns, 0);
      EXPECT_FALSE(ClockRunning());
      EXPECT_FALSE(Main().Number.Visible()) << "the countdown's figure goes with the clock";
      EXPECT_EQ(ChoiceCountdown, 8);
      EXPECT_FALSE(Main().Operation[5].Visible());
      // The tile lies in the centre at river size.
      const platform::Image& tile = Picture(46);
      EXPECT_EQ(tile.Width(), Scaled(36, ScaleX));
      EXPECT_EQ(tile.Height(), Scaled(50, ScaleY));
      EXPECT_EQ(LastDiscardImage, 46);
      EXPECT_EQ(LastDiscarder, 0);
      // Thirteen left, closed up without a gap at the hand's spacing.
      const PlayerHandRecord& hand = PlayerHand[0];
      ASSERT_EQ(hand.ConcealedCount, 13);
      for (int e = 0; e < 13; ++e) {
        // At a scale of 0.78125 a step of 48 comes to 37.5. The expected place is e times the step
        // after Scaled has handled it, not e * 48 scaled as a whole, which rounding could put
        // elsewhere.
        EXPECT_DOUBLE_EQ(Picture(hand.Entry[e].Image).Left(), hand.HandX + e * Scaled(48, ScaleX)) << e;
        EXPECT_EQ(Picture(hand.Entry[e].Image).Top(), hand.HandY);
        EXPECT_NE(hand.Entry[e].Image, 46);
      }
      // Both lists are sorted because the tiles left over matter here, not their order: two of the
      // three 0x27 must remain.
      std::vector<int> left = kFourteen;
      left.erase(left.begin() + 6);
      auto held = HandTiles();
      std::sort(left.begin(), left.end());
      std::sort(held.begin(), held.end());
      EXPECT_EQ(held, left);
    }
  scale_ = 1.0f;
}

TEST_F(TileClicks, ClicksThatMustNotDiscard) {
  // Each case spoils one condition of a valid discard and leaves the others in order. In the first
  // the flag still says -1, so the count of 13 tiles has to stop the discard.
  struct Case {
    const char* name;
    std::vector<int> hand;
    int discardAllowed, actionState, loggedIn, watching;
  } cases[] = {
      {"no discard due (a stale flag)", kThirteen, -1, 0, -1, 0},
      {"no discard expected", kFourteen, 0, 0, -1, 0},
      {"timed out", kFourteen, -1, 3, -1, 0},
      {"not logged in", kFourteen, -1, 0, 0, 0},
      {"watching", kFourteen, -1, 0, -1, -1},
  };
  for (const Case& c : cases) {
    OwnTurn(c.hand, true);
    DiscardAllowed = c.discardAllowed;
    ActionState = c.actionState;
    LoggedIn = c.loggedIn;
    WatchMode = c.watching;
    const double left = Picture(41).Left();
    Press(41);
    // The pass button is up, so this press also shows that a right click on an own tile is not
    // taken as a pass.
    Press(41, kRight);
    EXPECT_TRUE(Sent().empty()) << c.name;
    EXPECT_EQ(PlayerHand[0].ConcealedCount, int(c.hand.size())) << c.name;
    EXPECT_EQ(Picture(41).Left(), left) << c.name;
    EXPECT_TRUE(ClockRunning()) << c.name;
    EXPECT_EQ(ActionState, c.actionState) << c.name;
    // OwnTurn does not set these two. Left at 0, LoggedIn would block the next case by itself and
    // hide what WatchMode does.
    LoggedIn = -1;
    WatchMode = 0;
  }
}

TEST_F(TileClicks, ASecondClickInTheSameTurnDoesNothing) {
  OwnTurn(kFourteen);
  Press(40);
  // The claim goes out although OwnTurn left the buttons hidden: with a discard it is ClaimSent,
  // still 0, that counts. Reading the commands also empties the record for the check after the
  // second press.
  ASSERT_EQ(Commands(), (std::vector<int>{client::Claim, client::Discard}));
  Press(PlayerHand[0].Entry[0].Image);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 13);
}

TEST_F(TileClicks, AnAnsweredOfferIsNotPassedAgain) {
  OwnTurn(kFourteen);
  // The one difference from the turn in the test before, and enough to drop the claim.
  ClaimSent = -1;
  Press(40);
  EXPECT_EQ(Commands(), std::vector<int>{client::Discard});
}

TEST_F(TileClicks, AfterTheReadyHandOnlyTheDrawnTileGoes) {
  OwnTurn(kFourteen);
  TingDeclared = -1;
  // Pictures 40 to 52 are the thirteen standing tiles; 53 is the fourteenth, the drawn one.
  for (int picture = 40; picture < 53; ++picture)
    Press(picture);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 14);
  Press(53);
  const auto sent = Sent();
  ASSERT_FALSE(sent.empty());
  // The discard is looked up as the last packet, since a claim may go out ahead of it.
  EXPECT_EQ(client::TileOf(sent.back().words[3]), 0x89);
}

TEST_F(TileClicks, WhileChoosingTheReadyHandOnlyARaisedTileGoes) {
  OwnTurn(kFourteen, true);
  TingChoosing = true;
  // A smaller Top is higher on the screen: 10 above HandY marks a tile that may be discarded
  // during the choice. Picture 40 stays on the line and is refused.
  Picture(43).SetTop(PlayerHand[0].HandY - 10);
  Picture(47).SetTop(PlayerHand[0].HandY - 10);
  Press(40);          // not raised
  Press(100, kRight); // a wall tile: no pass while choosing
  EXPECT_TRUE(Sent().empty());
  Press(47);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].command, client::Claim);
  EXPECT_EQ(client::TileOf(sent[1].words[3]), 0x27);
  // The discard completes the choice: TingChoosing ends and TingDeclared takes over, after which
  // only a drawn tile can go.
  EXPECT_FALSE(TingChoosing);
  EXPECT_EQ(TingDeclared, -1);
  // The other allowed tile is lowered again.
  for (int e = 0; e < PlayerHand[0].ConcealedCount; ++e)
    EXPECT_EQ(Picture(PlayerHand[0].Entry[e].Image).Top(), PlayerHand[0].HandY);
}

TEST_F(TileClicks, TheRightButtonOnAnotherTilePassesTheOffer) {
  // What a pass does to the clock depends on whose turn it is. With thirteen tiles the clock stops
  // and the countdown returns to the limit of 8. With fourteen the player still has to discard, so
  // the clock runs on, with the countdown untouched at 6 or, after the ready hand, cut to 0.
  struct Case {
    const char* name;
    std::vector<int> hand;
    int tingDeclared;
    bool clockRuns;
    int countdown;
  } cases[] = {
      {"another seat's discard", kThirteen, 0, false, 8},
      {"a kong offer on the own turn", kFourteen, 0, true, 6},
      {"the own turn after the ready hand", kFourteen, -1, true, 0},
  };
  for (const Case& c : cases) {
    OwnTurn(c.hand, true);
    TingDeclared = c.tingDeclared;
    Press(100, kLeft); // only the right button passes
    EXPECT_TRUE(Sent().empty()) << c.name;
    Press(100, kRight);
    Press(101, kRight); // one pass an offer
    EXPECT_EQ(Commands(), std::vector<int>{client::Claim}) << c.name;
    EXPECT_EQ(ClaimSent, -1);
    EXPECT_EQ(ClockRunning(), c.clockRuns) << c.name;
    EXPECT_EQ(ChoiceCountdown, c.countdown) << c.name;
    EXPECT_EQ(ActionState, 0) << c.name;
    for (int i = 0; i <= 5; ++i) {
      EXPECT_FALSE(Main().Operation[i].Visible());
      EXPECT_FALSE(Main().Operation[i].Enabled());
    }
  }
  // Without the pass button up nothing is passed.
  OwnTurn(kThirteen, false);
  Press(100, kRight);
  EXPECT_TRUE(Sent().empty());
}

class AfterHandReveal : public TileClicks {
protected:
  void SetUp() override {
    TileClicks::SetUp();
    // A seat number here means the hand has been won; -1 means no winner, and then nothing turns
    // up.
    WinnerSeat = 2;
    ActionState = 2;
  }
  void Peek(int tail, int head, int count = 5) {
    TailWallPos = tail;
    HeadWallPos = head;
    WallPeekCount = uint8_t(count);
    // Even positions are the upper tiles of a stack, odd ones the lower. An even tail of 104 gives
    // 104 and 105. At an odd tail the upper tile is already gone, so the next one is the upper
    // tile of the stack before: 105 gives (105 + 133) % 136 = 102. The modulo carries both ends
    // round the wall, so a tail of 1 gives 134.
    const int peeks[5] = {tail, tail % 2 ? (tail + 133) % 136 : (tail + 1) % 136, head, (head + 1) % 136,
                          (head + 2) % 136};
    for (int i = 0; i < 5; ++i) {
      WallPeekImages[i] = peeks[i];
      // A different tile for each entry, so the face shown tells which list entry was used: entry
      // 3 shows 0x84.
      WallPeekTiles[i] = 0x81 + i;
    }
  }
  struct Spot {
    double left, top;
    // Exact comparison of doubles works because a tile that moves up takes over the very
    // coordinates another one had.
    bool operator==(const Spot&) const = default;
  };
  static Spot SpotOf(int picture) { return {Picture(picture).Left(), Picture(picture).Top()}; }
};

TEST_F(AfterHandReveal, ConcealedKongsTurnUpOnceInTheirOwnersView) {
  HiddenKongCount = 2;
  HiddenKongImages[0] = 60;
  HiddenKongTiles[0] = 0x45;
  HiddenKongViews[0] = 1;
  HiddenKongImages[1] = 61;
  HiddenKongTiles[1] = 0x27;
  HiddenKongViews[1] = 3;
  Press(61);
  EXPECT_EQ(HiddenKongImages[1], -1);
  EXPECT_EQ(HiddenKongImages[0], 60);
  // The face is drawn for the view stored with the kong, here 3, not for view 0 as with the peeked
  // tiles.
  EXPECT_EQ(Picture(61).GetPicture().ResourceId(), 201 + TileFaceIndex(3, 0x27));
  const long loads = GifLoadCount();
  Press(61);
  // The entry is now -1 and no longer matches picture 61, so the second press loads no picture.
  EXPECT_EQ(GifLoadCount(), loads);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(AfterHandReveal, NothingTurnsUpWithoutAWinnerOrAfterATimeOut) {
  Peek(104, 30);
  HiddenKongCount = 1;
  HiddenKongImages[0] = 60;
  // The first pair lacks only the winner, the second has one but timed out; either is enough to
  // block both kinds of reveal.
  for (auto [winner, action] : {std::pair{-1, 2}, std::pair{1, 3}}) {
    WinnerSeat = winner;
    ActionState = action;
    const Spot before = SpotOf(30);
    Press(30);
    Press(60);
    EXPECT_EQ(SpotOf(30), before);
    EXPECT_EQ(WallPeekImages[2], 30);
    EXPECT_EQ(HiddenKongImages[0], 60);
  }
}

TEST_F(AfterHandReveal, PeekedTilesStandInOneRowInListOrder) {
  Peek(104, 30);
  // The order is mixed on purpose: a tile's place must follow from its list index. The entry is
  // read just before its press, since turning it up overwrites it with -1.
  for (int i : {3, 0, 4, 2, 1})
    Press(WallPeekImages[i] == -1 ? 0 : WallPeekImages[i]);
  const int pictures[5] = {104, 105, 30, 31, 32};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(WallPeekImages[i], -1);
    // Entry 3, picture 31, belongs at 400 + 45 * 3 = 535 before scaling, although it was pressed
    // first.
    EXPECT_DOUBLE_EQ(Picture(pictures[i]).Left(), (400 + 45 * i) * ScaleX) << i;
    EXPECT_DOUBLE_EQ(Picture(pictures[i]).Top(), 340 * ScaleY);
    EXPECT_DOUBLE_EQ(Picture(pictures[i]).Width(), 45 * ScaleX);
    EXPECT_EQ(Picture(pictures[i]).GetPicture().ResourceId(), 201 + TileFaceIndex(0, 0x81 + i));
  }
  // A turned-up tile stays where it is.
  Press(31);
  EXPECT_DOUBLE_EQ(Picture(31).Left(), 535 * ScaleX);
}

TEST_F(AfterHandReveal, APeekOfWallPositionZeroIsNotTakenForRevealed) {
  Peek(0, 40, 1);
  // 0 is a real picture number, so the mark for a turned-up entry has to be -1; a test against 0
  // would skip this tile.
  Press(0);
  EXPECT_EQ(WallPeekImages[0], -1);
  EXPECT_DOUBLE_EQ(Picture(0).Left(), 400 * ScaleX);
}

// The wall closes the gap a peeked tile leaves, by the tail's and the tile's parity. The indicator
// lies on picture 20.
TEST_F(AfterHandReveal, TheWallClosesUpBehindAPeekedTile) {
  struct Move {
    int picture;
    int toSpotOf;
  };
  struct Case {
    const char* name;
    int tail, head;
    std::vector<int> earlier; // peeks pressed before
    int peek;
    // Both pictures of a move refer to the places before the press. With an even tail of 104,
    // taking 105 first drops 104 into the place of 105, and indicator 20 follows into the place
    // 104 had.
    std::vector<Move> moves;
    int toBack; // the picture sent behind the others, -1 none
  } cases[] = {
      {"odd tail, odd tile at the tail", 105, 30, {}, 0, {{20, 105}}, -1},
      {"odd tail on the top side", 71, 30, {}, 0, {{20, 71}}, 20},
      {"odd tail, even tile", 105, 30, {}, 1, {}, -1},
      {"even tail, its lower tile first", 104, 30, {}, 1, {{20, 104}, {104, 105}}, -1},
      {"even tail on the top side, lower tile first", 70, 30, {}, 1, {{20, 70}, {70, 71}}, 70},
      {"even tail, lower tile after the upper", 104, 30, {0}, 1, {{20, 105}}, -1},
      {"even tail, its upper tile", 104, 30, {}, 0, {{20, 104}}, -1},
      {"head: a lower tile below its upper one", 104, 30, {}, 3, {{30, 31}}, -1},
      {"head on the top side", 104, 70, {}, 3, {{70, 71}}, 70},
      {"head: the upper one already turned up", 104, 30, {2}, 3, {}, -1},
      {"head: the lower tile at the head itself", 104, 31, {}, 2, {}, -1},
      {"head: an upper tile", 104, 30, {}, 2, {}, -1},
  };
  for (const Case& c : cases) {
    test::TableWindow::TearDown();
    SetUp();
    InitWall();
    IndicatorWallPos = 20;
    Peek(c.tail, c.head);
    for (int e : c.earlier)
      Press(WallPeekImages[e]);
    const int index = WallPeekImages[c.peek];
    // Recorded after the earlier presses, so that only the last press is measured. In the case
    // with {0} before, the indicator already lies where 104 was and now goes down to the place of
    // 105.
    std::map<int, Spot> before;
    for (int p = 0; p < 136; ++p)
      before[p] = SpotOf(p);
    const int zBefore = c.toBack >= 0 ? Picture(c.toBack).ZIndex() : 0;
    Press(index);
    std::map<int, Spot> expected = before;
    for (const Move& m : c.moves)
      expected[m.picture] = before[m.toSpotOf];
    for (int p = 0; p < 136; ++p)
      if (p != index) {
        EXPECT_EQ(SpotOf(p), expected[p]) << c.name << ": picture " << p;
      }
    if (c.toBack >= 0) {
      EXPECT_LT(Picture(c.toBack).ZIndex(), zBefore) << c.name;
    }
  }
}

} // namespace
