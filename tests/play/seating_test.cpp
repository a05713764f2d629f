/*
 * Delivers server packets and checks the seats, the wall and the shown controls they leave in the
 * global table state. Four seat packets make up a seating, in which the own name gives every
 * relative seat its mask. A hand-start packet then matches the dealer's mask to a relative seat,
 * breaks the wall and shows it after an animation. A wild-tile packet works on the wall positions
 * that this leaves. The hand start needs the masks, so a test seats the players or sets the own
 * mask before it.
 */
#include "play/seating.h"

#include "link/lobbylink.h"
#include "play/tablestatus.h"
#include "table/newhand.h"
#include "table/tiles.h"
#include "tests/support/tablesetupfixture.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace dorv;
using test::Deliver;
using test::ServerPacket;

TEST(WallBreak, FormulaCases) {
  // The side is (dealer + 13 - p0 - p1) mod 4, the head is 34 x side + 2 x (p2 + p3) mod 136, and
  // the tail is two places before the head. For {0, 2, 3, 4, 1} the side is 8 mod 4 = 0 and the
  // head 10. For {0, 255, 255, 100, 100} the side is -497 mod 4 = 3, and 102 + 400 = 502 comes
  // down to 94, so a negative difference must still give a side from 0 to 3.
  struct Case {
    int dealer, p0, p1, p2, p3, head, tail;
  } cases[] = {
      {0, 1, 1, 1, 1, 106, 104}, {0, 2, 3, 4, 1, 10, 8},          {1, 6, 6, 6, 6, 92, 90},
      {3, 1, 2, 3, 4, 48, 46},   {0, 255, 255, 100, 100, 94, 92}, {2, 0, 0, 0, 0, 102, 100},
      {0, 0, 0, 0, 1, 36, 34},   {3, 0, 0, 255, 255, 68, 66},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.dealer << " " << c.p0 << " " << c.p1 << " " << c.p2 << " " << c.p3);
    const WallBreakPositions w = WallBreak(c.dealer, c.p0, c.p1, c.p2, c.p3);
    EXPECT_EQ(w.head, c.head);
    EXPECT_EQ(w.tail, c.tail);
  }
}

TEST(FindOwnSeat, ExactAndFromTheHighestSeat) {
  const std::string names[4] = {"bob", "Ann", "ann", "ann"};
  // The name stands at seats 2 and 3 and the higher one wins. Upper and lower case differ, and a
  // mere beginning such as "bo" is no match.
  EXPECT_EQ(FindOwnSeat("ann", names), 3);
  EXPECT_EQ(FindOwnSeat("Ann", names), 1);
  EXPECT_EQ(FindOwnSeat("bo", names), -1);
  EXPECT_EQ(FindOwnSeat("", names), -1);
}

class Seating : public test::TableSetup {
protected:
  void StartHand(int dealerMask, int p0 = 1, int p1 = 1, int p2 = 1, int p3 = 1, int doubling = 0) {
    Packet p = ServerPacket(4, dealerMask, p0, p1, p2, p3);
    p[18] = static_cast<uint8_t>(doubling);
    Deliver(p);
  }
};

TEST_F(Seating, OwnNameGivesEverySeatItsMask) {
  LoadGifResource(201, "GIF", Main().AnNiu[2]);
  Seat("s", {"n", "w", "s", "e"});
  EXPECT_EQ(Main().AnNiu[2].GetPicture().ResourceId(), std::stoi(ButtonGifIds[6]))
      << "the start button pressed";
  // The four names were given masks 1, 2, 4 and 8 in order. Relative seats start at the own mask
  // and halve it each time, going from 1 round to 8.
  const int masks[4] = {4, 2, 1, 8};
  const char *names[4] = {"s", "w", "n", "e"};
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(PlayerHand[j].SeatMask, masks[j]);
    EXPECT_EQ(PlayerHand[j].Name, names[j]);
  }
  EXPECT_EQ(ButtonPressed[2], -1);
  EXPECT_EQ(SeatBatch, 0);
  EXPECT_EQ(SeatDrawPending, -1);
}

TEST_F(Seating, TheHigherSeatWinsAMatchingName) {
  Seat("x", {"x", "a", "b", "x"});
  EXPECT_EQ(PlayerHand[0].SeatMask, 8);
}

TEST_F(Seating, ThreePacketsAssignNothing) {
  PlayerHand[0].Name = "s";
  Main().OK[2].SetVisible(true);
  Main().TimerKeepAlive.SetInterval(1000);
  Main().TimerKeepAlive.SetEnabled(true);
  // Mask 4 brings the own name, yet no seat is assigned until a fourth packet completes the batch.
  // The OK picture and the keep-alive timer go off without waiting for that.
  for (int mask : {8, 4, 2})
    Deliver(test::SeatPacket(mask, mask == 4 ? "s" : "o"));
  EXPECT_EQ(PlayerHand[0].SeatMask, 0);
  EXPECT_EQ(SeatBatch, 3);
  EXPECT_FALSE(Main().OK[2].Visible());
  EXPECT_FALSE(Main().TimerKeepAlive.Enabled());
}

TEST_F(Seating, EachSeatingCollectsItsNamesAfresh) {
  Seat("me", {"me", "a", "b", "c"});
  EXPECT_EQ(PlayerHand[0].SeatMask, 1);
  Seat("me", {"d", "e", "me", "f"});
  EXPECT_EQ(SeatNames[2], "me");
  EXPECT_EQ(SeatNames[0], "d");
  EXPECT_EQ(PlayerHand[0].SeatMask, 4);
  EXPECT_EQ(PlayerHand[2].Name, "d");
  // A seat named twice in one seating holds its later name, never the two joined, and a seat the
  // seating does not name keeps no name from the one before ("f" sat east).
  PlayerHand[0].Name = "f";
  // Packets are counted, not seats: mask 2 comes twice and mask 8 not at all, and the batch is
  // still complete. The search runs from the highest seat, so an "f" left over at index 3 would
  // give mask 8 instead of 2.
  const std::pair<int, const char *> seating[] = {{2, "x"}, {2, "f"}, {4, "y"}, {1, "z"}};
  for (auto [mask, name] : seating)
    Deliver(test::SeatPacket(mask, name));
  EXPECT_EQ(SeatNames[1], "f");
  EXPECT_EQ(SeatNames[3], "");
  EXPECT_EQ(PlayerHand[0].SeatMask, 2);
}

TEST_F(Seating, HeldPropPacketsGoOnceWithTheOwnMask) {
  // Byte 3 goes back to 0 once the packet is sent, and the second hand start sends nothing. Byte 6
  // is replaced by the own mask, 0x0F becoming 4, while byte 100 goes out as stored.
  HeldPacketA[3] = 45;
  HeldPacketA[6] = 0x0F;
  HeldPacketA[100] = 7;
  HeldPacketB[3] = 45;
  HoldFlagB = 1; // still held back
  HoldLeaveNotices = -1;
  Seat("s", {"n", "w", "s", "e"});
  StartHand(4);
  std::vector<Packet> sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][3], 45);
  EXPECT_EQ(sent[0][6], 4);
  EXPECT_EQ(sent[0][100], 7);
  EXPECT_EQ(HeldPacketA[3], 0);
  EXPECT_EQ(HeldPacketB[3], 45);
  EXPECT_EQ(HoldLeaveNotices, 0);
  StartHand(4);
  EXPECT_TRUE(Queued().empty());
  // A hold the last hand's scores put on comes off with the next hand.
  HoldFlagA = -1;
  StartHand(4);
  EXPECT_EQ(HoldFlagA, 0);
}

TEST_F(Seating, HandStartMarksTheDealerAndBuildsTheWall) {
  Seat("s", {"n", "w", "s", "e"});
  SeatChangeOption = -1; // offered for the hand before
  for (int k = 0; k <= 5; ++k) {
    Main().Operation[k].SetVisible(true);
    Main().Operation[k].SetEnabled(true);
    LoadGifResource(std::stoi(OpButtonGifIds[3 * k + 1]), "GIF", Main().Operation[k]); // the grey look
  }
  // Mask 4 is the own seat, relative seat 0, so the side is (13 - 2 - 3) mod 4 = 0 and the head 2
  // x (4 + 1) = 10.
  StartHand(4, 2, 3, 4, 1);
  EXPECT_EQ(SeatChangeOption, 0);
  for (int k = 0; k <= 5; ++k) {
    EXPECT_FALSE(Main().Operation[k].Visible()) << k;
    EXPECT_FALSE(Main().Operation[k].Enabled()) << k;
    EXPECT_EQ(Main().Operation[k].GetPicture().ResourceId(), std::stoi(OpButtonGifIds[3 * k])) << k;
  }
  EXPECT_EQ(PlayerHand[0].IsDealer, -1);
  EXPECT_EQ(HeadWallPos, 10);
  EXPECT_EQ(TailWallPos, 8);
  EXPECT_EQ(Dice[0], 1);
  EXPECT_EQ(Dice[1], 2);
  EXPECT_EQ(InGame, -1);
  EXPECT_EQ(HandInProgress, -1);
  EXPECT_EQ(HandNumber, 1);
  EXPECT_EQ(HandSinceLogin, -1);
  EXPECT_EQ(handStartPosts, 1);
  for (int i = 0; i < 136; ++i)
    EXPECT_TRUE(Main().MJ_Image[i].Visible()) << i;
  EXPECT_TRUE(Main().ZhiNan.Visible());
  EXPECT_TRUE(Main().Zhuang.Visible());
  EXPECT_TRUE(Main().Host.Visible());
  EXPECT_FALSE(Main().lblDifen.Visible());

  // The side is (1 + 13 - 12) mod 4 = 2, which puts the head at 68 + 24 = 92.
  StartHand(2, 6, 6, 6, 6); // west is relative seat 1
  EXPECT_EQ(PlayerHand[1].IsDealer, -1);
  EXPECT_EQ(HeadWallPos, 92);
}

TEST_F(Seating, AnUnknownDealerEndsTheProgram) {
  Seat("s", {"n", "w", "s", "e"});
  // Mask 3 joins two seat bits and so matches no single seat. The end of the program reaches the
  // test as an exception.
  EXPECT_THROW(StartHand(3), platform::ProgramEnded);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "有玩家退出，游戏结束！");
  EXPECT_EQ(Boxes()[0].buttons, platform::vbOKOnly);
  EXPECT_EQ(Boxes()[0].title, "Dorvan");
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(Ends(), 1);
}

TEST_F(Seating, DiceDoublingShowsTheSmallDice) {
  Seat("s", {"n", "w", "s", "e"});
  // The last argument turns the doubling on. The dice 3 and 5 give the caption 8, and each picture
  // is the entry one below its die, here 2 and 4.
  StartHand(4, 1, 1, 3, 5, 1);
  MainForm &m = Main();
  EXPECT_EQ(DiceDoubling, 1);
  EXPECT_EQ(m.lblDifen.Caption(), "8");
  EXPECT_TRUE(m.lblDifen.Visible());
  EXPECT_TRUE(m.imgBeishu.Visible());
  EXPECT_TRUE(m.imgsezi[0].Visible());
  EXPECT_TRUE(m.imgsezi[1].Visible());
  if (test::HaveGifResources()) {
    EXPECT_EQ(m.imgsezi[0].GetPicture().ResourceId(), std::stoi(SmallIconGifIds[2]));
    EXPECT_EQ(m.imgsezi[1].GetPicture().ResourceId(), std::stoi(SmallIconGifIds[4]));
  }
  // A die outside 1-6 names no small die: the dispatcher's fatal exit.
  EXPECT_THROW(StartHand(4, 1, 1, 0, 5, 1), platform::ProgramEnded);
  EXPECT_THROW(StartHand(4, 1, 1, 3, 7, 1), platform::ProgramEnded);
  EXPECT_EQ(restores, 2);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Seating, WealthFactorComesFromTheLabel) {
  Seat("s", {"n", "w", "s", "e"});
  WealthRate = 30;
  Main().lbwealth.SetCaption("30");
  StartHand(4);
  EXPECT_EQ(WealthFactor, 30);
  EXPECT_TRUE(Main().lbwealth.Visible());
  EXPECT_TRUE(Main().Imgwealth.Visible());
  // The test leaves the caption at "30", so it is the rate that decides whether the label and its
  // picture show.
  WealthRate = 0;
  StartHand(4);
  EXPECT_FALSE(Main().lbwealth.Visible());
  EXPECT_FALSE(Main().Imgwealth.Visible());
}

TEST_F(Seating, AHandStartPutsThePropBoxesAwayWhileThePropsRun) {
  Seat("s", {"n", "w", "s", "e"});
  int hides = 0;
  Services().HidePropBoxes = [&hides] { ++hides; };
  // Only the positive states put the boxes away; -1 does not count as running, so a test for
  // non-zero would be wrong.
  for (int state : {-1, 0, 1, 2}) {
    SCOPED_TRACE(state);
    PropState = state;
    hides = 0;
    StartHand(4);
    EXPECT_EQ(hides, state >= 1 ? 1 : 0);
  }
  PropState = 0;
}

TEST_F(Seating, WildTileRevealTakesTheHeadTile) {
  Seat("s", {"n", "w", "s", "e"});
  StartHand(8, 1, 1, 1, 1); // east is relative seat 3
  const int head = HeadWallPos;
  Deliver(ServerPacket(14, 0, 0, 0, 0x83, 0x25));
  EXPECT_EQ(WildTile, 0x83);
  EXPECT_EQ(IndicatorTile, 0x25);
  EXPECT_EQ(IndicatorWallPos, head);
  EXPECT_EQ(HeadWallPos, (head + 1) % 136);
  EXPECT_TRUE(Main().KS_Image.Visible());
  EXPECT_FALSE(Main().Sai_Image[0].Visible());
  if (test::HaveGifResources()) {
    EXPECT_EQ(Main().KS_Image.GetPicture().ResourceId(), 201 + 144 + 27 + 2);
  }

  HeadWallPos = 135;
  Deliver(ServerPacket(14, 0, 0, 0, 0x83, 0x25));
  EXPECT_EQ(IndicatorWallPos, 135);
  EXPECT_EQ(HeadWallPos, 0);
}

TEST_F(Seating, AWildTileBeyondTheFacesIsARunTimeError) {
  Seat("s", {"n", "w", "s", "e"});
  StartHand(4);
  EXPECT_THROW(Deliver(ServerPacket(14, 0, 0, 0, 0x8F, 0x25)), platform::ProgramEnded);
  EXPECT_EQ(restores, 1);
}

TEST_F(Seating, EvenDiceLeaveTheIndicatorInTheWall) {
  InitWall();
  // With these dice the indicator lies 2 x (sum - 1) places before the tail, and neither end of
  // the wall moves. A sum of 4 goes back 6 places. A sum of 2 goes back 2, which from tail 1 is -1
  // and wraps to 135.
  Dice[0] = 2;
  Dice[1] = 2;
  TailWallPos = 50;
  HeadWallPos = 52;
  Deliver(ServerPacket(14, 0, 0, 0, 0x21, 0x22));
  EXPECT_EQ(IndicatorWallPos, 44); // 50 - 2 x 3
  EXPECT_EQ(HeadWallPos, 52);
  EXPECT_EQ(TailWallPos, 50);
  TailWallPos = 1;
  Dice[0] = 1; // sum 2: the tile right before the tail
  Dice[1] = 1;
  Deliver(ServerPacket(14, 0, 0, 0, 0x21, 0x22));
  EXPECT_EQ(IndicatorWallPos, 135);
  // Both positions stay inside the wall at its ends.
  for (const int tail : {0, 1, 134, 135})
    for (const int die : {1, 6}) {
      // Two sixes go back 22 places, which from tail 0 or 1 is below zero unless the position
      // wraps.
      TailWallPos = tail;
      Dice[0] = Dice[1] = die;
      Deliver(ServerPacket(14, 0, 0, 0, 0x21, 0x22));
      EXPECT_GE(TailWallPos, 0) << tail << " " << die;
      EXPECT_LE(TailWallPos, 135) << tail << " " << die;
      EXPECT_GE(IndicatorWallPos, 0) << tail << " " << die;
      EXPECT_LE(IndicatorWallPos, 135) << tail << " " << die;
    }
}

// The lobby's leave request is handled inside the wall animation's waits.
TEST_F(Seating, ALeaveRequestDuringTheShuffleLeavesAnEmptyTable) {
  Seat("s", {"n", "w", "s", "e"});
  SeatedCount = 3;
  PlayerInfo[2].Name = "top";
  PlayerInfo[2].Coins = 50;
  PlayerInfo[2].Account = "acct";
  PlayerInfo[2].UserId = 9;
  int leaves = 0;
  // A zero timer fires once the event loop runs, which here happens in the animation's waits
  // inside StartHand. The table is emptied halfway through the hand start, so the code after the
  // wait must notice it and not show the wall, mark a dealer or post the start.
  QTimer::singleShot(0, [&] {
    ++leaves;
    LobbyWindowProc(Main().hWnd(), LobbyLeft, 0, 0);
  });
  StartHand(4);
  // Checked right after StartHand returns: the leave did run inside it, and the checks below do
  // not pass for want of a leave.
  ASSERT_EQ(leaves, 1);
  EXPECT_EQ(Ends(), 0);
  EXPECT_TRUE(Boxes().empty());
  for (int i = 0; i < 136; ++i)
    EXPECT_FALSE(Main().MJ_Image[i].Visible()) << i;
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(PlayerHand[t].IsDealer, 0);
    EXPECT_EQ(PlayerHand[t].SeatMask, 0);
  }
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(handStartPosts, 0);
  EXPECT_FALSE(Main().ZhiNan.Visible());
  EXPECT_FALSE(Main().Zhuang.Visible());
  EXPECT_FALSE(Main().Host.Visible());
  EXPECT_EQ(SeatedCount, 0);
  EXPECT_EQ(PlayerInfo[2].Name, "");
  EXPECT_EQ(PlayerInfo[2].Coins, 0);
  EXPECT_EQ(PlayerInfo[2].Account, "acct");
  EXPECT_EQ(PlayerInfo[2].UserId, 9);

  // Seated again, the next hand runs normally.
  Seat("s", {"n", "w", "s", "e"});
  StartHand(4);
  EXPECT_EQ(PlayerHand[0].IsDealer, -1);
  EXPECT_TRUE(Main().MJ_Image[135].Visible());
  EXPECT_EQ(handStartPosts, 1);
}

// The leave path that lays the wall out again (the exit dialog's, the lobby's seat check) stops the
// shuffle just the same.
TEST_F(Seating, ANewWallLayoutDuringTheShuffleStopsTheHand) {
  Seat("s", {"n", "w", "s", "e"});
  // The own mask stays 4 here, while the lobby's leave sets it to 0, so a missing mask cannot be
  // the sign that the hand was stopped.
  QTimer::singleShot(0, [] {
    ResetHandState();
    InitWall();
  });
  StartHand(4);
  for (int i = 0; i < 136; ++i)
    EXPECT_FALSE(Main().MJ_Image[i].Visible()) << i;
  EXPECT_EQ(PlayerHand[0].IsDealer, 0);
  EXPECT_EQ(PlayerHand[0].SeatMask, 4);
  EXPECT_EQ(handStartPosts, 0);
}

// A watcher's table is cleared by every hand start; a player's only when nobody cleared it for the
// hand (the start button and the ready countdown do), so no hand is dealt over the last one.
TEST_F(Seating, AHandStartClearsATableNobodyCleared) {
  struct Case {
    int watch, cleared;
    bool clears;
  } cases[] = {{-1, 0, true}, {-1, -1, true}, {0, 0, true}, {0, -1, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "watch " << c.watch << " cleared " << c.cleared);
    WatchMode = c.watch;
    TableCleared = c.cleared;
    // The mask is set directly in place of a seating, and it must outlive the clearing or the
    // dealer's mask would match no seat. The entry and the count of 13 are traces of an old hand
    // that show whether the table was cleared.
    PlayerHand[0].SeatMask = 4;
    PlayerHand[0].Entry[0] = {1, 0x21, 3};
    PlayerHand[1].ConcealedCount = 13;
    StartHand(4);
    EXPECT_EQ(TableCleared, -1);
    EXPECT_EQ(PlayerHand[0].Entry[0].State, c.clears ? 0 : 1);
    EXPECT_EQ(PlayerHand[1].ConcealedCount, c.clears ? 0 : 13);
    EXPECT_EQ(PlayerHand[0].IsDealer, -1);
  }
}

TEST_F(Seating, PlayersLeftAndGoldShortageAreNotTableStatusHere) {
  PlayerHand[0].SeatMask = 4;
  BetweenHands = 0;
  Main().Zhuang.SetCaption("x");
  // The own seat (4) stays: the players-left and gold-shortage handlers run and keep the client.
  for (int code : {1, 3, 255}) {
    SessionOver = 0;
    // Mask 12 names seats 8 and 4, the own one included. These codes end the session but leave the
    // caption "x" alone, while code 2 below replaces it with the wind of seat 8.
    Packet p = ServerPacket(16, 12, 0, 0, 0, code);
    Deliver(p);
    EXPECT_EQ(Main().Zhuang.Caption(), "x") << code;
    EXPECT_EQ(BetweenHands, 0) << code;
    EXPECT_EQ(SessionOver, -1) << code;
  }
  EXPECT_EQ(Ends(), 0);
  Deliver(ServerPacket(16, 8, 0, 0, 0, 2));
  EXPECT_EQ(Main().Zhuang.Caption(), "东");
}

} // namespace
