// Claims as the server announces them, for the other seats and for the hand as a whole.
#include "play/claim.h"

#include "link/scheduler.h"
#include "platform/app.h"
#include "platform/sound.h"
#include "play/profiles.h"
#include "table/gifresource.h"
#include "table/sound.h"
#include "tests/support/claimtable.h"
#include "windows/Score.h"

namespace {

using namespace dorv;
using Tiles = std::array<int, 3>;

// Relative seats seen from the south: 1 west (left), 2 north (top), 3 east (right).
constexpr uint8_t kMaskOf[4] = {protocol::kSouth, protocol::kWest, protocol::kNorth, protocol::kEast};

// Lays out the table for claims, with tile 0x45 on picture 99 as the last discard. A test fills
// the hands, sends a claim through Claim and then reads the hand records, the pictures and the
// recorded sounds. Hands and counters are shared globals, so a test that loops over seats or kinds
// resets them in each round.
class Claims : public test::ScaledClaimTable {
protected:
  void SetUp() override {
    ScaledClaimTable::SetUp();
    RecordSounds();
    LastDiscardTile = 0x45;
    LastDiscardImage = 99;
  }
  double s() const { return GetParam(); }

  // Another seat's concealed tiles (face down, as the deal leaves them) from its FirstConcealed on,
  // on pictures firstImage, firstImage + 1 ..., laid in a row of the seat's view.
  void HoldOther(int rel, int count, int firstImage) {
    PlayerHandRecord &hand = PlayerHand[rel];
    for (int i = 0; i < count; ++i) {
      // The row starts at FirstConcealed, so a test that puts melds on the table has to move that
      // on before calling this. The tile is recorded as 0 because the faces of another seat are
      // not known.
      const int k = hand.FirstConcealed + i;
      hand.Entry[k] = {EntryConcealed, 0, firstImage + i};
      ShowTileFace(firstImage + i, StandingBackFace(rel));
      Picture(firstImage + i).Move(hand.HandX - 3 * k, hand.HandY + 20 * k, 30, 40);
    }
    hand.ConcealedCount = count;
  }
  // The server names a seat by its mask, so the relative seat is translated first.
  static void Claim(int rel, int kind, Tiles tiles) { ApplyClaim(kind, kMaskOf[rel], tiles); }
  // Looks through every call recorded since the last clearing, so a test with several rounds has
  // to clear the record in each.
  static bool Stopped() {
    for (const platform::SoundCall &call : platform::RecordedSoundCalls())
      if (call.op == "stop")
        return true;
    return false;
  }
  // Where meld entry e of another seat lies.
  struct Place {
    double left, top;
  };
  // The melds of seat 1 run down the screen, those of seat 2 to the left and those of seat 3
  // upwards. Tile sizes are read at the time of the call, so expected places are worked out after
  // a claim has set them.
  Place MeldPlace(int rel, int e) const {
    const PlayerHandRecord &hand = PlayerHand[rel];
    switch (rel) {
    case 1: return {hand.HandX - 5 * s() * e, hand.HandY + e * (TileH[1] - 17 * s())};
    case 2: return {double(hand.HandX - e * TileW[2]), double(hand.HandY)};
    default: return {hand.HandX - 10 * s() - 5 * s() * e, hand.HandY - e * (TileH[3] - 17 * s())};
    }
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, Claims, ::testing::Values(1.0f, 0.78125f));

TEST_P(Claims, AnotherSeatsClaimIsAnnouncedByBubbleAndVoice) {
  constexpr int kOtherPicture = 450; // any picture that is no bubble
  struct Case {
    const char *what;
    int kind;
    int addedTile;
    int bubble; // -1: the picture is left as it was
    const char *voice;
  } cases[] = {
      {"chi", ClaimChi, 0, 0, "01.wav"},
      {"peng", ClaimPeng, 0, 1, "02.wav"},
      {"exposed kong", ClaimExposedKong, 0, 2, "03.wav"},
      {"concealed kong", ClaimConcealedKong, 0, 3, "03.wav"},
      {"added kong", ClaimAddedKong, 0x45, 5, "03.wav"},
      {"added kong of the red dragon", ClaimAddedKong, 0x15, -1, "04.wav"},
      {"added kong of the wild tile", ClaimAddedKong, 0x27, -1, "05.wav"},
      {"win", ClaimWin, 0, 6, "09.wav"},
      {"an unknown kind", 2, 0, -1, nullptr},
  };
  // Each round sets the table up anew, because a claim leaves kongs, bubbles and sounds behind. An
  // added kong of the red dragon 0x15 or of the wild tile 0x27 has a voice of its own and leaves
  // the bubble's picture alone.
  for (int rel = 1; rel <= 3; ++rel)
    for (bool sound : {true, false})
      for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " of seat " + std::to_string(rel) + (sound ? "" : ", sound off"));
        FreshHands();
        WildTile = 0x27;
        KongCount = 0;
        HiddenKongCount = 0;
        HoldOther(rel, 13, 40);
        SoundOn = sound ? -1 : 0;
        platform::ClearRecordedSoundCalls();
        MainForm &m = Main();
        for (int i = 0; i < 4; ++i) {
          m.Speak[i].SetVisible(true);
          // Starts every bubble on a picture that is none of the bubbles, so one left alone can be
          // told from one that was loaded.
          LoadGifResource(kOtherPicture, "GIF", m.Speak[i]);
        }
        SpeechBubbleShown = 0;
        SlotTicks[9] = 30;
        // The added kongs are claimed here with no peng on the table, which has to pass without an
        // exception too.
        ASSERT_NO_THROW(Claim(rel, c.kind, {c.addedTile, c.addedTile, c.addedTile}));

        if (test::HaveGifResources()) {
          EXPECT_EQ(m.Speak[rel].GetPicture().ResourceId(),
                    c.bubble < 0 ? kOtherPicture : std::stoi(SpeakGifIds[rel][c.bubble]));
        }
        EXPECT_TRUE(m.Speak[rel].Visible());
        for (int other = 1; other <= 3; ++other)
          if (other != rel) {
            EXPECT_FALSE(m.Speak[other].Visible()) << other;
          }
        // Only the bubbles of the other seats are cleared; the local player's stays as it was.
        EXPECT_TRUE(m.Speak[0].Visible());
        EXPECT_EQ(SpeechBubbleShown, -1);
        EXPECT_EQ(SlotTicks[9], 0);
        EXPECT_EQ(SpeechBubbleSeat, rel);
        // The order counts: the sound of SoundPaths[2] comes first and the voice after it. An
        // unknown kind has no voice and plays the first alone, and with sound off the list stays
        // empty.
        std::vector<std::string> played;
        if (sound)
          played.push_back(SoundPaths[2]);
        if (sound && c.voice)
          played.push_back(Voice(rel, c.voice));
        EXPECT_EQ(Played(), played);
        EXPECT_EQ(Stopped(), sound);
      }
}

TEST_P(Claims, APassOfAnotherSeatShowsNoBubbleButRestartsTheBubbleTimer) {
  MainForm &m = Main();
  // Only seat 1 shows a bubble, so the pass of seat 3 has one to take away.
  for (int i = 0; i < 4; ++i)
    m.Speak[i].SetVisible(i == 1);
  SlotTicks[9] = 30;
  Claim(3, ClaimPass, {0, 0, 0});
  EXPECT_FALSE(m.Speak[3].Visible());
  EXPECT_FALSE(m.Speak[1].Visible());
  EXPECT_EQ(SlotTicks[9], 0);
  EXPECT_EQ(SpeechBubbleSeat, 3);
  EXPECT_EQ(Played(), std::vector<std::string>{SoundPaths[2]});
  EXPECT_TRUE(Stopped());
}

// The counters of another claiming seat, by kind (the local player's are in the own-meld tests).
TEST_P(Claims, CountersMoveOnByKind) {
  // A chi or peng takes two tiles from the hand, an exposed kong three, a concealed kong four and
  // an added kong one, so 14 becomes 10 for the concealed kong. A new meld moves FirstConcealed on
  // by three, from 4 to 7, even for a kong, whose fourth tile needs no place in the row. An added
  // kong builds on the peng and moves nothing.
  struct Case {
    const char *what;
    int kind;
    bool peng;  // a peng of the claimed tile is on the table: entries 2-4
    int count;  // concealed tiles before
    int first, cursor, countAfter; // after
  } cases[] = {
      {"chi", ClaimChi, false, 13, 7, 7, 11},
      {"peng", ClaimPeng, false, 13, 7, 7, 11},
      {"exposed kong", ClaimExposedKong, false, 13, 7, 7, 10},
      {"concealed kong", ClaimConcealedKong, false, 14, 7, 7, 10},
      {"added kong", ClaimAddedKong, true, 11, 7, 7, 10},
      {"win", ClaimWin, false, 14, 4, 4, 14},
      {"pass", ClaimPass, false, 13, 4, 4, 13},
  };
  for (int rel = 1; rel <= 3; ++rel)
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.what) + " of seat " + std::to_string(rel));
      FreshHands();
      // Only the first win of a hand counts, so the winner left by the previous seat's round has
      // to be cleared.
      WinnerSeat = -1;
      KongCount = 0;
      HiddenKongCount = 0;
      PlayerHandRecord &hand = PlayerHand[rel];
      if (c.peng) {
        for (int e = 2; e <= 4; ++e)
          hand.Entry[e] = {EntryPeng, 0x45, 60 + e};
        // Entries 2-4 hold the peng, so the concealed tiles start at 7. This has to be set before
        // HoldOther, which fills from there.
        hand.FirstConcealed = hand.MeldCursor = 7;
      }
      HoldOther(rel, c.count, 40);
      Claim(rel, c.kind, {0x45, 0x45, 0x45});
      EXPECT_EQ(hand.FirstConcealed, c.first);
      EXPECT_EQ(hand.MeldCursor, c.cursor);
      EXPECT_EQ(hand.ConcealedCount, c.countAfter);
    }
}

TEST_P(Claims, AnotherSeatsPengTakesTheDiscardAndTwoTilesFromTheFront) {
  for (int rel = 1; rel <= 3; ++rel) {
    SCOPED_TRACE(rel);
    FreshHands();
    HoldOther(rel, 13, 40); // entries 4-16 on pictures 40-52
    Claim(rel, ClaimPeng, {0x45, 0x45, 0x45});
    const PlayerHandRecord &hand = PlayerHand[rel];
    // The peng takes pictures 40 and 41 from entries 4 and 5 and the discard on 99. The meld moves
    // the start of the hand on by three, to 7, but uses only two of its tiles, so picture 42 from
    // entry 6 goes to the far end. The eleven tiles left then fill entries 7-17.
    const int images[3] = {40, 41, 99};
    for (int e = 2; e <= 4; ++e) {
      SCOPED_TRACE(e);
      EXPECT_EQ(hand.Entry[e].State, EntryPeng);
      EXPECT_EQ(hand.Entry[e].Tile, 0x45);
      EXPECT_EQ(hand.Entry[e].Image, images[e - 2]);
      const platform::Image &p = Picture(images[e - 2]);
      EXPECT_DOUBLE_EQ(p.Left(), MeldPlace(rel, e).left);
      EXPECT_DOUBLE_EQ(p.Top(), MeldPlace(rel, e).top);
      EXPECT_DOUBLE_EQ(p.Width(), TileW[rel]);
      EXPECT_DOUBLE_EQ(p.Height(), TileH[rel]);
      if (test::HaveGifResources()) {
        EXPECT_EQ(Face(images[e - 2]), TileFaceIndex(rel, 0x45));
      }
    }
    // The third front tile moved to the end of the row and stands apart like a drawn tile.
    EXPECT_EQ(hand.Entry[17].Image, 42);
    const platform::Image &last = Picture(42), &before = Picture(hand.Entry[16].Image);
    switch (rel) {
    case 1:
      EXPECT_DOUBLE_EQ(last.Left(), before.Left() - 5 * s());
      EXPECT_DOUBLE_EQ(last.Top(), before.Top() + 0.65 * TileW[1]);
      break;
    // This seat's last tile is measured from the start of the row: entry 17 lies 18.3 tile widths
    // to the left of HandX, which includes the gap of 1.3.
    case 2: EXPECT_DOUBLE_EQ(last.Left(), hand.HandX - (17 + 1.3) * TileW[2]); break;
    default:
      EXPECT_DOUBLE_EQ(last.Left(), before.Left() - 5 * s());
      EXPECT_DOUBLE_EQ(last.Top(), before.Top() - 0.65 * TileW[3]);
      break;
    }
    EXPECT_EQ(TileW[1], Scaled(45, s()));
    EXPECT_EQ(TileH[2], Scaled(40, s()));
  }
}

TEST_P(Claims, AnotherSeatsConcealedKongIsFourBacksAndARecordForTheReveal) {
  HoldOther(2, 14, 40); // entries 4-17; the last one (picture 53) was just drawn
  Claim(2, ClaimConcealedKong, {0x45, 0x45, 0x45});
  const PlayerHandRecord &hand = PlayerHand[2];
  for (int e = 2; e <= 4; ++e) {
    // Three tiles lie in the row of the melds in entries 2-4. The fourth, picture 53, lies over
    // the middle one: at the left of entry 3 and raised by 18 at full scale.
    EXPECT_DOUBLE_EQ(Picture(hand.Entry[e].Image).Left(), MeldPlace(2, e).left) << e;
    if (test::HaveGifResources()) {
      EXPECT_EQ(Face(hand.Entry[e].Image), LyingBackFace(2)) << e;
    }
  }
  // The fourth tile becomes the last discard although nobody discarded it; the added kong does the
  // same with its tile.
  EXPECT_EQ(LastDiscardImage, 53);
  if (test::HaveGifResources()) {
    EXPECT_EQ(Face(53), LyingBackFace(2));
  }
  EXPECT_DOUBLE_EQ(Picture(53).Left(), hand.HandX - 3 * TileW[2]);
  EXPECT_DOUBLE_EQ(Picture(53).Top(), hand.HandY - 18 * s());
  // The kong shows only backs, so its picture, tile and seat are kept at one index of three
  // arrays.
  EXPECT_EQ(HiddenKongCount, 1);
  EXPECT_EQ(HiddenKongImages[0], 53);
  EXPECT_EQ(HiddenKongTiles[0], 0x45);
  EXPECT_EQ(HiddenKongViews[0], 2);
  // The first index is the number of the kong, counted over all seats, and the second the seat.
  // The value is 1 for an exposed kong, 2 for an added one and 3 for a concealed one.
  EXPECT_EQ(KongKinds[0][2], 3);
  EXPECT_EQ(DrawFromHead, 0);
  EXPECT_EQ(KongPending, -1);
}

TEST_P(Claims, AnotherSeatsExposedKongLaysTheDiscardAcrossTheMiddle) {
  HoldOther(1, 13, 40);
  Claim(1, ClaimExposedKong, {0x45, 0x45, 0x45});
  const PlayerHandRecord &hand = PlayerHand[1];
  // The discard on picture 99 serves as the fourth tile. It has the left edge of entry 3 and lies
  // 18 higher at full scale, while the three tiles from the hand fill the row.
  const platform::Image &middle = Picture(hand.Entry[3].Image), &fourth = Picture(99);
  EXPECT_DOUBLE_EQ(fourth.Left(), middle.Left());
  EXPECT_DOUBLE_EQ(fourth.Top(), middle.Top() - 18 * s());
  EXPECT_DOUBLE_EQ(fourth.Width(), TileW[1]);
  for (int e = 2; e <= 4; ++e) {
    EXPECT_DOUBLE_EQ(Picture(hand.Entry[e].Image).Left(), MeldPlace(1, e).left) << e;
    EXPECT_DOUBLE_EQ(Picture(hand.Entry[e].Image).Top(), MeldPlace(1, e).top) << e;
    if (test::HaveGifResources()) {
      EXPECT_EQ(Face(hand.Entry[e].Image), TileFaceIndex(1, 0x45)) << e;
    }
  }
  EXPECT_EQ(KongKinds[0][1], 1);
  // An exposed kong lies face up and needs no record among the hidden ones.
  EXPECT_EQ(HiddenKongCount, 0);
}

TEST_P(Claims, AnotherSeatsAddedKongGoesOntoItsPengOrStaysHidden) {
  for (int rel = 1; rel <= 3; ++rel)
    for (bool withPeng : {true, false}) {
      SCOPED_TRACE(withPeng ? "with the peng" : "without a peng of the tile");
      SCOPED_TRACE(rel);
      FreshHands();
      KongCount = 0;
      PlayerHandRecord &hand = PlayerHand[rel];
      for (int e = 2; e <= 4; ++e) {
        // In half of the rounds the peng is of 0x46, so the added 0x45 finds no meld to go onto.
        hand.Entry[e] = {EntryPeng, withPeng ? 0x45 : 0x46, 60 + e};
        Picture(60 + e).Move(MeldPlace(rel, e).left, MeldPlace(rel, e).top);
      }
      hand.FirstConcealed = hand.MeldCursor = 7;
      HoldOther(rel, 11, 40); // entries 7-17; picture 50 drawn last
      // Only the last of the three tiles is given, so a claim that looked at either of the others
      // would find 0.
      Claim(rel, ClaimAddedKong, {0, 0, 0x45});
      EXPECT_EQ(LastDiscardImage, 50);
      EXPECT_EQ(LastDiscardTile, 0x45);
      // The fourth tile takes entry 5, the one right after the peng, whether or not the peng
      // matches.
      EXPECT_EQ(hand.Entry[5].Image, 50);
      const platform::Image &fourth = Picture(50);
      // Without a matching peng the picture is hidden, yet the kong is still numbered and recorded
      // as an added one below.
      EXPECT_EQ(fourth.Visible(), withPeng);
      if (withPeng) {
        // On the middle tile of the peng (entry 3, picture 63).
        switch (rel) {
        case 1:
          EXPECT_DOUBLE_EQ(fourth.Left(), hand.HandX - 5 * s() * 3);
          // The tile is raised by 17 here and for seat 3, but by 18 for seat 2 and for the exposed
          // kong of seat 1.
          EXPECT_DOUBLE_EQ(fourth.Top(), hand.HandY + 3 * (TileH[1] - 17 * s()) - 17 * s());
          break;
        case 2:
          EXPECT_DOUBLE_EQ(fourth.Left(), hand.HandX - 3 * TileW[2]);
          EXPECT_DOUBLE_EQ(fourth.Top(), hand.HandY - 18 * s());
          break;
        default:
          EXPECT_DOUBLE_EQ(fourth.Left(), Picture(63).Left());
          EXPECT_DOUBLE_EQ(fourth.Top(), hand.HandY - 3 * (TileH[3] - 17 * s()) - 17 * s());
        }
        if (test::HaveGifResources()) {
          EXPECT_EQ(Face(50), TileFaceIndex(rel, 0x45));
        }
      }
      EXPECT_EQ(KongKinds[0][rel], 2);
    }
}

TEST_P(Claims, KongsAreNumberedAcrossSeats) {
  PlayerHandRecord &left = PlayerHand[1];
  HoldOther(1, 13, 40);
  Claim(1, ClaimPeng, {0x45, 0x45, 0x45});
  // The left seat discards, later draws and adds the fourth tile.
  --left.ConcealedCount;
  // The peng left eleven concealed tiles and the discard ten. The drawn tile on picture 70 goes to
  // entry 7 + 10 = 17, the end of the hand, where the added kong takes its tile from.
  left.Entry[left.FirstConcealed + left.ConcealedCount] = {EntryConcealed, 0, 70};
  ++left.ConcealedCount;
  Claim(1, ClaimAddedKong, {0, 0, 0x45});
  // Then the local player's exposed kong of the next discard.
  Hold({0x81, 0x81, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x11, 0x12, 0x13, 0x14}, 100);
  LastDiscardTile = 0x81;
  LastDiscardImage = 98;
  // For the local player the test itself fills in the choice and the three meld entries before the
  // claim arrives. The claims of other seats need no such preparation.
  KongChoices[0] = 4;
  for (int k = 0; k < 3; ++k)
    PlayerHand[0].Entry[1 + k] = {EntryExposedKong, 0x81, 100 + k};
  Claim(0, ClaimExposedKong, {0x81, 0x81, 0x81});
  // The peng takes no number, and its growth into a kong takes number 0. The local player's kong
  // is therefore number 1, although it is that seat's first.
  EXPECT_EQ(KongCount, 2);
  EXPECT_EQ(KongKinds[0][1], 2);
  EXPECT_EQ(KongKinds[1][0], 1);
  EXPECT_EQ(KongTiles[0], 0x45);
  EXPECT_EQ(KongTiles[1], 0x81);
}

TEST_P(Claims, OnlyTheFirstWinOfAHandCounts) {
  auto colours = [] {
    std::vector<platform::Color> c;
    for (int i = 0; i < 4; ++i)
      c.push_back(ScoreWindow().ID[i].ForeColor());
    return c;
  };
  Claim(2, ClaimWin, {0, 0, 0});
  EXPECT_EQ(WinnerSeat, 2);
  // The winner's entry is red, 0xFF, and the others are green, 0xFF00. The board is coloured at
  // the win while its window is still hidden.
  const std::vector<platform::Color> board = {0xFF00, 0xFF00, 0xFF, 0xFF00};
  EXPECT_EQ(colours(), board);
  EXPECT_FALSE(ScoreWindow().Visible());
  // Later wins, the local player's included, change neither the winner nor the colours.
  Claim(0, ClaimWin, {0, 0, 0});
  Claim(3, ClaimWin, {0, 0, 0});
  EXPECT_EQ(WinnerSeat, 2);
  EXPECT_EQ(colours(), board);
}

TEST_P(Claims, AnOwnWinOnADiscardPutsTheDiscardAtTheEndOfTheHand) {
  LastDiscardTile = 0x19;
  Hold({0x81, 0x81, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x11, 0x11, 0x11, 0x19}); // entries 4-16
  // A width that differs from the expected one shows that the claim itself sets the size of the
  // tiles again.
  TileW[0] = 45;
  Claim(0, ClaimWin, {0, 0, 0});
  EXPECT_EQ(WinnerSeat, 0);
  EXPECT_EQ(TileW[0], Scaled(48, s()));
  EXPECT_EQ(TileH[0], Scaled(78, s()));
  const PlayerHandRecord &hand = PlayerHand[0];
  const platform::Image &won = Picture(99);
  // The thirteen tiles lie on pictures 40-52, so the discard is placed one tile width to the right
  // of picture 52.
  EXPECT_DOUBLE_EQ(won.Left(), Picture(52).Left() + TileW[0]);
  EXPECT_DOUBLE_EQ(won.Top(), hand.HandY);
  EXPECT_DOUBLE_EQ(won.Width(), TileW[0]);
  EXPECT_DOUBLE_EQ(won.Height(), TileH[0]);
  if (test::HaveGifResources()) {
    EXPECT_EQ(Face(99), TileFaceIndex(0, 0x19));
  }
}

TEST_P(Claims, ASelfDrawnOwnWinMovesNoPicture) {
  // Fourteen tiles are held, so the winning tile is already among them. Picture 99 is still noted
  // as the last discard and has to stay where it lies.
  Hold({0x81, 0x81, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x11, 0x11, 0x11, 0x19, 0x19});
  const double left = Picture(99).Left();
  Claim(0, ClaimWin, {0, 0, 0});
  EXPECT_EQ(WinnerSeat, 0);
  EXPECT_EQ(TileW[0], Scaled(48, s()));
  EXPECT_DOUBLE_EQ(Picture(99).Left(), left);
}

TEST_P(Claims, SideSeatsAreRestackedAfterEveryClaim) {
  HoldOther(1, 13, 40);
  HoldOther(3, 13, 60);
  // Takes one picture of each row out of its order, so the checks below hold only if a claim
  // stacks the row again. A pass is enough for that.
  Picture(45).ZOrder(1);
  Picture(65).ZOrder(0);
  Claim(1, ClaimPass, {0, 0, 0});
  Claim(3, ClaimPass, {0, 0, 0});
  for (int k = 4; k < 16; ++k) {
    // In seat 1 each later tile lies above the one before it, in seat 3 below it. Their rows run
    // in opposite directions, so on both sides the tile lower on the screen covers its neighbour.
    EXPECT_LT(Picture(PlayerHand[1].Entry[k].Image).ZIndex(), Picture(PlayerHand[1].Entry[k + 1].Image).ZIndex());
    EXPECT_GT(Picture(PlayerHand[3].Entry[k].Image).ZIndex(), Picture(PlayerHand[3].Entry[k + 1].Image).ZIndex());
  }
}

// Tables a legal hand never overflows, and entries beyond a record, end the program through the
// fatal exit rather than writing past an array.
TEST_P(Claims, WhatNoLegalHandReachesTakesTheFatalExit) {
  // The tables hold sixteen kongs, numbered 0 to 15, so a count of 16 leaves no place for another.
  // For the meld a start at entry 16 leaves no room, and for the chi entry 30 lies beyond the
  // record.
  struct Case {
    const char *what;
    std::function<void()> arrange;
    int rel, kind;
  } cases[] = {
      {"a seventeenth kong", [] { KongCount = 16; }, 1, ClaimExposedKong},
      {"a seventeenth hidden kong", [] { HiddenKongCount = 16; }, 2, ClaimConcealedKong},
      {"a meld with no room left", [] { PlayerHand[3].FirstConcealed = PlayerHand[3].MeldCursor = 16; }, 3,
       ClaimPeng},
      {"an own chi of no option", [] { ChiChoices[0] = 30; }, 0, ClaimChi},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    FreshHands();
    KongCount = 0;
    HiddenKongCount = 0;
    // The hand is filled before arrange runs, because HoldOther lays the tiles from FirstConcealed
    // and one case moves that to 16. For the local player's case seat 1 gets the tiles instead.
    HoldOther(c.rel == 0 ? 1 : c.rel, 2, 40);
    c.arrange();
    // Read after arrange, so the counters are compared with the full values it set and not with 0.
    const int ends = Ends(), kongs = KongCount, hiddenKongs = HiddenKongCount;
    // The fatal exit reaches the test as an exception, and Ends() counts it, so the loop can go on
    // to the next case.
    EXPECT_THROW(Claim(c.rel, c.kind, {0x45, 0x45, 0x45}), platform::ProgramEnded);
    EXPECT_EQ(Ends(), ends + 1);
    // Nothing was recorded, nor written over the counters that follow the records.
    EXPECT_EQ(KongCount, kongs);
    EXPECT_EQ(HiddenKongCount, hiddenKongs);
  }
}

} // namespace
