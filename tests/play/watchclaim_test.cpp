#include "play/watchclaim.h"

#include "table/gifresource.h"
#include "table/sound.h"
#include "tests/play/watchtable.h"
#include "windows/Score.h"

namespace dorv::test {
namespace {

namespace server = protocol::server;

class WatchClaim : public WatchTable {
protected:
  void TearDown() override {
    ResetSoundState();
    platform::SetSoundDeviceFactory(nullptr);
    WatchTable::TearDown();
  }
  static void Discard(int rel, int tile) { Send(server::Discard(Mask(rel), tile)); }
  static void Claim(int rel, int kind, int t1, int t2, int t3) {
    Send(server::Claim(Mask(rel), kind, t1, t2, t3));
  }
  // Sound through the recording device; seat r speaks "v27" + (10 + r) + "13" + suffix.
  static void RecordSounds() {
    platform::InstallSoundRecorder();
    BuildSoundPaths();
    SoundOn = -1;
    InitSound(Main());
    for (int r = 0; r < 4; ++r) {
      PlayerInfo[r].VoiceSet = "27";
      PlayerInfo[r].VoiceCode = std::to_string(10 + r);
      PlayerInfo[r].Sex = 1;
      PlayerInfo[r].VoiceDigit = 3;
    }
    platform::ClearRecordedSoundCalls();
  }
  // The voice files played, by name, and whether a sound was stopped.
  static std::vector<std::string> Played() {
    std::vector<std::string> played;
    for (const platform::SoundCall &call : platform::RecordedSoundCalls())
      if (call.op == "play")
        played.push_back(call.path.substr(call.path.rfind('/') + 1));
    return played;
  }
  static bool Stopped() {
    for (const platform::SoundCall &call : platform::RecordedSoundCalls())
      if (call.op == "stop")
        return true;
    return false;
  }
  static int BubbleId(int rel) { return Main().Speak[rel].GetPicture().ResourceId(); }
  double Sy(double design) const { return design * s(); }
};
INSTANTIATE_TEST_SUITE_P(Scales, WatchClaim, ::testing::Values(1.0f, 0.78125f));

// Every claim of another seat holds the table for two seconds with the claimer's bubble where the
// watch puts it and the claimer's voice; a kong of the red dragon or of the wild tile has a voice of
// its own and no bubble; a pass shows nothing and stops the sound.
TEST_P(WatchClaim, AnotherSeatsClaimIsShownAndVoicedForTwoSeconds) {
  RecordSounds();
  WildTile = 0x29;
  struct Case {
    int rel, kind, added;
    int bubble; // SpeakGifIds column, -1 none
    std::string voice;
  } cases[] = {
      {1, ClaimChi, 0, 0, "01.wav"},          {2, ClaimPeng, 0, 1, "02.wav"},
      {3, ClaimExposedKong, 0, 2, "03.wav"},  {1, ClaimConcealedKong, 0, 3, "03.wav"},
      {2, ClaimAddedKong, 0x47, 5, "03.wav"}, {3, ClaimAddedKong, 0x15, -1, "04.wav"},
      {1, ClaimAddedKong, 0x29, -1, "05.wav"}, {2, ClaimWin, 0, 6, "09.wav"},
      {3, ClaimPass, 0, -1, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << c.rel << ", kind " << c.kind);
    ClearTable();
    InitWall();
    ResetHandState();
    WildTile = 0x29;
    HeadWallPos = 20;
    Hold(c.rel, 13);
    Hold(0, 13);
    Discard(0, 0x47);
    platform::ClearRecordedSoundCalls();
    pauses.clear();
    platform::Image &bubble = Main().Speak[c.rel];
    bubble.SetVisible(false);
    bool shown = false;
    int id = -1;
    double left = 0, top = 0;
    duringPause = [&] {
      shown = bubble.Visible();
      id = bubble.GetPicture().ResourceId();
      left = bubble.Left();
      top = bubble.Top();
    };
    const int before = BubbleId(c.rel);
    Claim(c.rel, c.kind, c.kind == ClaimChi ? 0x45 : 0x47, c.kind == ClaimChi ? 0x46 : 0x47,
          c.added ? c.added : 0x47);
    duringPause = nullptr;
    EXPECT_EQ(pauses, std::vector<double>{2});
    EXPECT_FALSE(bubble.Visible()) << "hidden once the pause is over";
    EXPECT_EQ(shown, c.kind > ClaimPass);
    if (c.bubble >= 0)
      EXPECT_EQ(id, std::stoi(SpeakGifIds[c.rel][c.bubble]));
    else
      EXPECT_EQ(id, before) << "the bubble keeps its picture";
    if (c.kind > ClaimPass) {
      const platform::Image &avatar = Main().Tou[2];
      const double at[4][2] = {{0, 0},
                               {136 * s(), 360 * s()},
                               {avatar.Width() + avatar.Left() - 20 * s(), 0.8 * avatar.Height() + avatar.Top() + 65 * s()},
                               {760 * s(), 360 * s()}};
      EXPECT_DOUBLE_EQ(left, at[c.rel][0]);
      EXPECT_DOUBLE_EQ(top, at[c.rel][1]);
    }
    if (c.voice.empty()) {
      EXPECT_TRUE(Played().empty());
      EXPECT_TRUE(Stopped());
    } else {
      EXPECT_EQ(Played(), std::vector<std::string>{"v27" + std::to_string(10 + c.rel) + "13" + c.voice});
    }
  }
  EXPECT_TRUE(Sent().empty());
}

// The watched seat's claims, and every claim before the watch is live, are laid out without bubble,
// voice or pause.
TEST_P(WatchClaim, NoPauseForTheWatchedSeatOrBeforeTheWatchIsLive) {
  RecordSounds();
  struct Case {
    int rel, live;
  } cases[] = {{0, -1}, {2, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.rel);
    ClearTable();
    InitWall();
    ResetHandState();
    HeadWallPos = 20;
    WatchLive = c.live;
    Hold(c.rel, 13);
    Hold(1, 13);
    Discard(1, 0x47);
    platform::ClearRecordedSoundCalls();
    pauses.clear();
    Claim(c.rel, ClaimPeng, 0x47, 0x47, 0x47);
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(platform::RecordedSoundCalls().empty());
    EXPECT_FALSE(Main().Speak[c.rel].Visible());
    EXPECT_EQ(PlayerHand[c.rel].ConcealedCount, 11);
  }
}

// A chi or peng: the discard comes back out of its river into the meld with the two first concealed
// pictures, shown face up in the claimer's view at the claim's size; the claimer's last concealed
// picture (a side seat's) goes to the end of its row; the discarder's river place is free again.
TEST_P(WatchClaim, ChiAndPengTakeTheDiscardOutOfItsRiver) {
  struct Case {
    int rel, discarder, kind;
    std::array<int, 3> tiles;
  } cases[] = {{0, 3, ClaimPeng, {0x47, 0x47, 0x47}},
               {1, 0, ClaimChi, {0x45, 0x46, 0x47}},
               {2, 1, ClaimPeng, {0x47, 0x47, 0x47}},
               {3, 2, ClaimChi, {0x45, 0x46, 0x47}}};
  const int sizes[4][2] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.rel);
    ClearTable();
    InitWall();
    ResetHandState();
    HeadWallPos = 20;
    Hold(c.rel, 13);
    Hold(c.discarder, 13);
    PlayerHandRecord &hand = PlayerHand[c.rel], &from = PlayerHand[c.discarder];
    const int riverX = from.RiverX, riverY = from.RiverY;
    Discard(c.discarder, 0x47);
    const int discard = LastDiscardImage;
    const int front0 = E(c.rel, 4).Image, front1 = E(c.rel, 5).Image, third = E(c.rel, 6).Image;
    const int riverCount = RiverCount;
    Claim(c.rel, c.kind, c.tiles[0], c.tiles[1], c.tiles[2]);

    EXPECT_EQ(from.RiverX, riverX);
    EXPECT_EQ(from.RiverY, riverY);
    EXPECT_EQ(RiverCount, c.discarder == 3 ? riverCount - 1 : riverCount);
    const int M = c.rel == 0 ? 3 : 4;
    EXPECT_EQ(E(c.rel, M - 2).Image, front0);
    EXPECT_EQ(E(c.rel, M - 1).Image, front1);
    EXPECT_EQ(E(c.rel, M).Image, discard);
    if (c.kind == ClaimPeng) {
      for (int e = M - 2; e <= M; ++e)
        EXPECT_EQ(E(c.rel, e).State, EntryPeng);
    }
    EXPECT_EQ(hand.ConcealedCount, 11);
    EXPECT_EQ(hand.FirstConcealed, 7);
    EXPECT_EQ(hand.MeldCursor, M + 3);
    EXPECT_EQ(E(c.rel, Last(c.rel)).Image, third) << "the third concealed picture ends the record";
    for (int j = 0; j < 3; ++j) {
      const int e = M - 2 + j;
      const platform::Image &p = Picture(E(c.rel, e).Image);
      EXPECT_EQ(p.Width(), Sc(sizes[c.rel][0]));
      EXPECT_EQ(p.Height(), Sc(sizes[c.rel][1]));
      const double left[4] = {hand.HandX + e * (Sc(45) - 2 * s()), hand.HandX - 5 * s() * e,
                              double(hand.HandX - e * Sc(34.0)),
                              hand.HandX - 5 * s() * e - 10 * s()};
      const double top[4] = {double(hand.HandY), hand.HandY + e * (Sc(35) - 17 * s()), double(hand.HandY),
                             hand.HandY - e * (Sc(35) - 17 * s())};
      EXPECT_DOUBLE_EQ(p.Left(), left[c.rel]) << e;
      EXPECT_DOUBLE_EQ(p.Top(), top[c.rel]) << e;
      if (HaveGifResources()) {
        EXPECT_EQ(Face(E(c.rel, e).Image), TileFaceIndex(c.rel, c.tiles[j]));
      }
    }
    const int k = Last(c.rel);
    const platform::Image &last = Picture(third);
    if (c.rel == 1) {
      EXPECT_DOUBLE_EQ(last.Left(), hand.HandX - 5 * s() * k);
      EXPECT_DOUBLE_EQ(last.Top(), hand.HandY + k * Sc(35) * 0.5);
    } else if (c.rel == 2) {
      EXPECT_DOUBLE_EQ(last.Left(), hand.HandX - k * Sc(36));
    } else if (c.rel == 3) {
      EXPECT_DOUBLE_EQ(last.Left(), hand.HandX - 5 * s() * (k + 1));
      EXPECT_DOUBLE_EQ(last.Top(), hand.HandY - (k + 1) * Sc(35) * 0.5);
    } else {
      EXPECT_DOUBLE_EQ(last.Left(), hand.HandX + 6 * Sc(48)) << "the watched row keeps its places";
    }
  }
}

// The next discard of the seat whose discard was claimed takes the place it left.
TEST_P(WatchClaim, TheDiscardersNextDiscardFillsThePlace) {
  Hold(3, 13);
  Hold(2, 13);
  Discard(3, 0x47);
  const double x = Picture(LastDiscardImage).Left(), y = Picture(LastDiscardImage).Top();
  Claim(2, ClaimPeng, 0x47, 0x47, 0x47);
  Discard(3, 0x48);
  EXPECT_DOUBLE_EQ(Picture(LastDiscardImage).Left(), x);
  EXPECT_DOUBLE_EQ(Picture(LastDiscardImage).Top(), y);
  EXPECT_EQ(RiverCount, 1);
}

// A claim on a right-seat discard that its river no longer lists leaves the river's count at 0, so
// the next discard there is recorded in its first place.
TEST_P(WatchClaim, TheRightRiversCountStaysInRange) {
  Hold(3, 13);
  Hold(2, 13);
  Discard(3, 0x47);
  RiverCount = 0;
  Claim(2, ClaimPeng, 0x47, 0x47, 0x47);
  EXPECT_EQ(RiverCount, 0);
  Discard(3, 0x48);
  EXPECT_EQ(RiverCount, 1);
  EXPECT_EQ(RiverImages[0], LastDiscardImage);
}

// Kongs: three meld pictures and the fourth tile across the middle one, 18 pixels up; a concealed
// kong is face down but for the watched seat's fourth tile; the seat draws next from the tail.
TEST_P(WatchClaim, KongsLieAcrossTheirMiddleTile) {
  struct Case {
    int rel, kind;
  } cases[] = {{1, ClaimConcealedKong}, {0, ClaimConcealedKong}, {2, ClaimExposedKong}, {3, ClaimExposedKong},
               {0, ClaimExposedKong}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << c.rel << ", kind " << c.kind);
    ClearTable();
    InitWall();
    ResetHandState();
    HeadWallPos = 20;
    const bool concealed = c.kind == ClaimConcealedKong;
    Hold(c.rel, concealed ? 14 : 13);
    const int discarder = (c.rel + 1) % 4;
    if (!concealed) {
      Hold(discarder, 13);
      Discard(discarder, 0x33);
    }
    PlayerHandRecord &hand = PlayerHand[c.rel];
    const int fourth = concealed ? E(c.rel, Last(c.rel)).Image : LastDiscardImage;
    const int cc = hand.ConcealedCount;
    Claim(c.rel, c.kind, 0x33, 0x33, 0x33);
    EXPECT_EQ(DrawFromHead, 0);
    EXPECT_EQ(hand.ConcealedCount, cc - (concealed ? 4 : 3));
    EXPECT_EQ(hand.FirstConcealed, 7);
    const int M = c.rel == 0 ? 3 : 4;
    EXPECT_EQ(hand.MeldCursor, M + 3);
    const platform::Image &middle = Picture(E(c.rel, M - 1).Image), &top = Picture(fourth);
    EXPECT_EQ(LastDiscardImage, fourth);
    if (c.rel == 2) {
      EXPECT_DOUBLE_EQ(top.Left(), hand.HandX - (M - 1) * Sc(34));
      EXPECT_DOUBLE_EQ(top.Top(), hand.HandY - 18 * s());
    } else {
      EXPECT_DOUBLE_EQ(top.Left(), middle.Left());
      EXPECT_DOUBLE_EQ(top.Top(), (c.rel == 0 ? hand.HandY : middle.Top()) - 18 * s());
    }
    EXPECT_GT(top.ZIndex(), middle.ZIndex());
    if (HaveGifResources()) {
      for (int e = M - 2; e <= M; ++e)
        EXPECT_EQ(Face(E(c.rel, e).Image), concealed ? 36 * c.rel + 8 : TileFaceIndex(c.rel, 0x33)) << e;
      EXPECT_EQ(Face(fourth), concealed && c.rel != 0 ? 36 * c.rel + 8 : TileFaceIndex(c.rel, 0x33));
    }
  }
}

// The red dragon and the wild tile go onto the seat's piles, 18 pixels a tile; another added tile
// goes over the middle tile of the seat's peng of it, or, without such a peng, keeps its place.
TEST_P(WatchClaim, AddedTilesGoOntoThePilesOrThePeng) {
  WildTile = 0x29;
  Hold(3, 13);
  PlayerHandRecord &hand = PlayerHand[3];
  auto add = [&](int tile) {
    const int picture = E(3, Last(3)).Image;
    Claim(3, ClaimAddedKong, 0, 0, tile);
    EXPECT_EQ(DrawFromHead, 0);
    DrawFromHead = -1;
    return picture;
  };
  const int red1 = add(0x15), red2 = add(0x15);
  EXPECT_DOUBLE_EQ(Picture(red1).Left(), hand.HandX - 10 * s());
  EXPECT_DOUBLE_EQ(Picture(red1).Top(), hand.HandY);
  EXPECT_DOUBLE_EQ(Picture(red2).Top(), hand.HandY - 18 * s());
  EXPECT_EQ(StackOrder[3][0], red1);
  EXPECT_EQ(StackOrder[3][1], red2);
  EXPECT_EQ(hand.Entry[0].Image, red1) << "the hand's first red dragon is kept in entry 0";
  EXPECT_EQ(hand.StackCountA, 2);
  const int wild = add(0x29);
  // The piles were stacked again after it: the wild tiles, then the red dragons, to the front.
  EXPECT_GT(Picture(red1).ZIndex(), Picture(wild).ZIndex());
  EXPECT_GT(Picture(red2).ZIndex(), Picture(red1).ZIndex());
  EXPECT_DOUBLE_EQ(Picture(wild).Left(), hand.HandX - 15 * s());
  EXPECT_DOUBLE_EQ(Picture(wild).Top(), hand.HandY - (Sc(35) - 17));
  EXPECT_EQ(StackOrder[3][4], wild);
  EXPECT_EQ(hand.ConcealedCount, 10);
  if (HaveGifResources()) {
    EXPECT_EQ(Face(red1), TileFaceIndex(3, 0x15));
    EXPECT_EQ(Face(wild), TileFaceIndex(3, 0x29));
  }

  // The left seat's wild tile lies below its hand's origin by a tile less the overlap.
  Hold(1, 13);
  const int leftWild = E(1, Last(1)).Image;
  Claim(1, ClaimAddedKong, 0, 0, 0x29);
  DrawFromHead = -1;
  EXPECT_DOUBLE_EQ(Picture(leftWild).Left(), PlayerHand[1].HandX - 5 * s());
  EXPECT_DOUBLE_EQ(Picture(leftWild).Top(), PlayerHand[1].HandY + (TileH[1] - 17 * s()));
  EXPECT_EQ(StackOrder[1][4], leftWild);

  // No peng of the tile: the picture only comes to the front at the claim's size.
  const int lone = E(3, Last(3)).Image;
  const double x = Picture(lone).Left(), y = Picture(lone).Top();
  const int face = Face(lone);
  add(0x47);
  EXPECT_DOUBLE_EQ(Picture(lone).Left(), x);
  EXPECT_DOUBLE_EQ(Picture(lone).Top(), y);
  EXPECT_EQ(Picture(lone).Width(), Sc(45));
  EXPECT_EQ(Face(lone), face);
  EXPECT_EQ(hand.ConcealedCount, 9);
}

// An added tile onto the watched seat's latest peng lies over its middle tile.
TEST_P(WatchClaim, AnAddedTileFindsTheWatchedSeatsLatestPeng) {
  Hold(0, 13);
  for (int tile : {0x47, 0x48}) {
    Hold(1, 1);
    Discard(1, tile);
    Claim(0, ClaimPeng, tile, tile, tile);
    Discard(0, 0x11);
  }
  Draw(0);
  const PlayerHandRecord &hand = PlayerHand[0];
  const int added = E(0, Last(0)).Image;
  Claim(0, ClaimAddedKong, 0, 0, 0x48);
  // The second peng fills entries 4-6: its middle tile is entry 5.
  EXPECT_DOUBLE_EQ(Picture(added).Left(), hand.HandX + 5 * (Sc(45) - 2 * s()));
  EXPECT_DOUBLE_EQ(Picture(added).Top(), hand.HandY - 18 * s());
  if (HaveGifResources()) {
    EXPECT_EQ(Face(added), TileFaceIndex(0, 0x48));
  }
}

// Were the watcher allowed to see the watched hand, a chi would take its two named tiles out of it.
TEST_P(WatchClaim, AShownWatchedChiTakesItsTwoTilesOutOfTheHand) {
  PlayerInfo[0].WatchPermission = -1;
  Hold(0, 13, {0x81, 0x82, 0x83, 0x45, 0x46, 0x22, 0x23, 0x24, 0x27, 0x28, 0x11, 0x12, 0x13});
  Hold(3, 1);
  Discard(3, 0x47);
  const int M = PlayerHand[0].MeldCursor;
  Claim(0, ClaimChi, 0x45, 0x46, 0x47);
  EXPECT_EQ(E(0, M - 2).Tile, 0x45);
  EXPECT_EQ(E(0, M - 1).Tile, 0x46);
  EXPECT_EQ(E(0, M).Tile, 0x47);
  for (int k = PlayerHand[0].FirstConcealed; k <= Last(0); ++k)
    EXPECT_TRUE(E(0, k).Tile != 0x45 && E(0, k).Tile != 0x46) << k;
}

// So would an added kong take the added tile out of the hand into the entry that holds it.
TEST_P(WatchClaim, AShownWatchedAddedKongTakesItsTileOutOfTheHand) {
  PlayerInfo[0].WatchPermission = -1;
  Hold(0, 14, {0x81, 0x82, 0x83, 0x45, 0x46, 0x47, 0x22, 0x23, 0x24, 0x27, 0x28, 0x11, 0x12, 0x13});
  int picture = -1;
  for (int k = PlayerHand[0].FirstConcealed; k <= Last(0); ++k)
    if (E(0, k).Tile == 0x47)
      picture = E(0, k).Image;
  ASSERT_GE(picture, 0);
  const int M = PlayerHand[0].MeldCursor;
  Claim(0, ClaimAddedKong, 0, 0, 0x47);
  EXPECT_EQ(E(0, M - 2).Tile, 0x47);
  EXPECT_EQ(E(0, M - 2).State, EntryAddedKong);
  EXPECT_EQ(E(0, M - 2).Image, picture);
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 13);
  for (int k = PlayerHand[0].FirstConcealed; k <= Last(0); ++k)
    EXPECT_NE(E(0, k).Tile, 0x47) << k;
}

// The right seat's added tile lies over the middle tile of its peng, a tile's step up the column.
TEST_P(WatchClaim, TheRightSeatsAddedTileLiesOnItsPeng) {
  Hold(3, 13);
  for (int tile : {0x47, 0x48}) {
    Hold(2, 1);
    Discard(2, tile);
    Claim(3, ClaimPeng, tile, tile, tile);
    Discard(3, 0x11);
  }
  Draw(3);
  const PlayerHandRecord &hand = PlayerHand[3];
  const int added = E(3, Last(3)).Image;
  Claim(3, ClaimAddedKong, 0, 0, 0x48);
  // The second peng fills entries 5-7: its middle tile is entry 6.
  EXPECT_DOUBLE_EQ(Picture(added).Left(), Picture(E(3, 6).Image).Left());
  EXPECT_DOUBLE_EQ(Picture(added).Top(), hand.HandY - 6 * (TileH[3] - 17 * s()) - 17 * s());
  EXPECT_TRUE(Picture(added).Visible());
}

// The first win marks the board's names, the winner in red; a second win changes nothing.
TEST_P(WatchClaim, OnlyTheFirstWinIsMarked) {
  const platform::Color green = platform::RGB(0, 255, 0), red = platform::RGB(255, 0, 0);
  Claim(2, ClaimWin, 0, 0, 0);
  EXPECT_EQ(WinnerSeat, 2);
  Score &board = ScoreWindow();
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(board.ID[s].ForeColor(), s == 2 ? red : green) << s;
  Claim(3, ClaimWin, 0, 0, 0);
  EXPECT_EQ(WinnerSeat, 2);
  EXPECT_EQ(board.ID[3].ForeColor(), green);
}

// After every claim of a side seat its concealed pictures are stacked again in row order, also for
// a pass.
TEST_P(WatchClaim, SideSeatsAreRestacked) {
  Hold(3, 13);
  for (int k = 4; k < 17; ++k)
    Picture(E(3, k).Image).ZOrder(0); // out of order: later ones in front
  Claim(3, ClaimPass, 0, 0, 0);
  for (int k = 4; k < 16; ++k)
    EXPECT_GT(Picture(E(3, k).Image).ZIndex(), Picture(E(3, k + 1).Image).ZIndex()) << k;
  for (int k = 4; k < 17; ++k)
    EXPECT_TRUE(Picture(E(3, k).Image).Visible());
}

// A seat's pile holds four tiles: a fifth red dragon is no hand and ends the program, rather than
// overwrite the record of another pile.
TEST_P(WatchClaim, AFifthTileOnAPileEndsTheProgram) {
  Hold(1, 13);
  for (int n = 0; n < 4; ++n)
    Claim(1, ClaimAddedKong, 0, 0, 0x15);
  EXPECT_EQ(PlayerHand[1].StackCountA, 4);
  const int ends = Ends();
  EXPECT_THROW(Claim(1, ClaimAddedKong, 0, 0, 0x15), platform::ProgramEnded);
  EXPECT_EQ(Ends(), ends + 1);
}

} // namespace
} // namespace dorv::test
