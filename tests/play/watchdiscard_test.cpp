#include "play/watchdiscard.h"

#include "table/sound.h"
#include "tests/play/watchtable.h"

namespace dorv::test {
namespace {

namespace server = protocol::server;

class WatchDiscard : public WatchTable {
protected:
  static void Discard(int rel, int tile) { Send(server::Discard(Mask(rel), tile)); }
};
INSTANTIATE_TEST_SUITE_P(Scales, WatchDiscard, ::testing::Values(1.0f, 0.78125f));

const int kRiverSize[4][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};

// Any seat's discard, the watched one's too: the seat's last concealed picture shows the tile in
// the seat's view, enlarged in the table centre for a second, then lies at the seat's river place,
// which moves on; the watch remembers where it lies for a claim.
TEST_P(WatchDiscard, EverySeatsDiscardIsShownThenLaidInItsRiver) {
  for (int rel = 0; rel < 4; ++rel) {
    SCOPED_TRACE(rel);
    Hold(rel, 13);
    PlayerHandRecord &hand = PlayerHand[rel];
    const int picture = E(rel, Last(rel)).Image;
    const int x = hand.RiverX, y = hand.RiverY;
    struct Seen {
      double left, top, width, height;
    } seen{};
    duringPause = [&] {
      const platform::Image &p = Picture(picture);
      seen = {p.Left(), p.Top(), p.Width(), p.Height()};
    };
    pauses.clear();
    Discard(rel, 0x47);
    duringPause = nullptr;
    EXPECT_EQ(pauses, std::vector<double>{1});
    const double w = 1.2 * Sc(kRiverSize[rel][0]), h = 1.2 * Sc(kRiverSize[rel][1]);
    EXPECT_NEAR(seen.width, w, 1);
    EXPECT_NEAR(seen.height, h, 1);
    EXPECT_NEAR(seen.left, (Main().Pic1.Width() / 15 - seen.width) / 2, 0.5);
    EXPECT_NEAR(seen.top, (Main().Pic1.Height() / 15 - seen.height) / 2, 0.5);

    EXPECT_EQ(LastDiscardTile, 0x47);
    EXPECT_EQ(LastDiscarder, rel);
    EXPECT_EQ(LastDiscardImage, picture);
    EXPECT_EQ(hand.ConcealedCount, 12);
    EXPECT_DOUBLE_EQ(Picture(picture).Left(), x);
    EXPECT_DOUBLE_EQ(Picture(picture).Top(), y);
    EXPECT_EQ(Picture(picture).Width(), Sc(kRiverSize[rel][0]));
    EXPECT_EQ(Picture(picture).Height(), Sc(kRiverSize[rel][1]));
    EXPECT_EQ(RiverDropX, x);
    EXPECT_EQ(RiverDropY, y);
    EXPECT_TRUE(hand.RiverX != x || hand.RiverY != y) << "the next discard goes to the next place";
    if (HaveGifResources()) {
      EXPECT_EQ(Face(picture), TileFaceIndex(rel, 0x47));
    }
    EXPECT_EQ(TileBlinkCount, 0) << "nothing blinks while watching";
  }
  EXPECT_TRUE(Sent().empty());
}

// Before the first snapshot has made the watch live, a discard goes straight to its river.
TEST_P(WatchDiscard, BeforeTheWatchIsLiveThereIsNoPause) {
  WatchLive = 0;
  Hold(2, 13);
  Discard(2, 0x47);
  EXPECT_TRUE(pauses.empty());
  EXPECT_EQ(LastDiscarder, 2);
}

// The ninth discard starts a seat's second row (a side seat's second column); the right seat's
// earlier discards lie over its later ones.
TEST_P(WatchDiscard, RiversRunInRowsOfEight) {
  for (int rel = 0; rel < 4; ++rel) {
    SCOPED_TRACE(rel);
    Hold(rel, 13);
    const PlayerHandRecord &hand = PlayerHand[rel];
    std::vector<int> pictures;
    for (int n = 0; n < 9; ++n) {
      pictures.push_back(E(rel, Last(rel)).Image);
      Discard(rel, 0x41 + n);
    }
    const platform::Image &first = Picture(pictures[0]), &ninth = Picture(pictures[8]);
    if (rel == 0 || rel == 2) {
      EXPECT_DOUBLE_EQ(ninth.Left(), hand.RiverRowX);
      EXPECT_NE(ninth.Top(), first.Top());
    } else {
      EXPECT_DOUBLE_EQ(ninth.Top(), hand.RiverRowY);
      EXPECT_NE(ninth.Left(), first.Left());
    }
    if (rel == 3) {
      for (int n = 0; n + 1 < 8; ++n)
        EXPECT_GT(Picture(pictures[n]).ZIndex(), Picture(pictures[n + 1]).ZIndex()) << n;
    }
  }
  EXPECT_EQ(RiverCount, 9);
}

// The indicator comes to the front after every discard, whatever the dice.
TEST_P(WatchDiscard, TheIndicatorStaysInFront) {
  for (int second : {2, 3}) {
    Dice[1] = second;
    ClearTable();
    InitWall();
    ResetHandState();
    HeadWallPos = 20;
    Hold(1, 13);
    Picture(IndicatorWallPos).ZOrder(1);
    Discard(1, 0x47);
    for (int p = 0; p < 136; ++p)
      if (p != IndicatorWallPos) {
        EXPECT_GT(Picture(IndicatorWallPos).ZIndex(), Picture(p).ZIndex()) << p;
      }
  }
}

// The discarder's voice names the tile; with sound off nothing plays and the rest happens.
TEST_P(WatchDiscard, TheDiscardersVoice) {
  platform::InstallSoundRecorder();
  BuildSoundPaths();
  SoundOn = -1;
  InitSound(Main());
  PlayerInfo[3].VoiceSet = "27";
  PlayerInfo[3].VoiceCode = "30";
  PlayerInfo[3].Sex = 1;
  PlayerInfo[3].VoiceDigit = 3;
  Hold(3, 13);
  platform::ClearRecordedSoundCalls();
  Discard(3, 0x47);
  std::vector<std::string> played;
  for (const platform::SoundCall &call : platform::RecordedSoundCalls())
    if (call.op == "play")
      played.push_back(call.path);
  ASSERT_FALSE(played.empty());
  EXPECT_NE(played.back().find("v27301387.wav"), std::string::npos) << played.back();

  SoundOn = 0;
  platform::ClearRecordedSoundCalls();
  Discard(3, 0x48);
  for (const platform::SoundCall &call : platform::RecordedSoundCalls())
    EXPECT_NE(call.op, "play");
  EXPECT_EQ(LastDiscardTile, 0x48);
  ResetSoundState();
  platform::SetSoundDeviceFactory(nullptr);
}

// Were the watcher allowed to see the watched hand, the discard would take the picture of the tile
// itself and the hand would close up over it.
TEST_P(WatchDiscard, AShownWatchedHandGivesUpTheDiscardedTile) {
  PlayerInfo[0].WatchPermission = -1;
  const std::vector<int> tiles = {0x81, 0x82, 0x83, 0x45, 0x46, 0x47, 0x27, 0x28, 0x29, 0x11, 0x12, 0x13, 0x14};
  Hold(0, 13, tiles);
  const int picture = E(0, 8).Image; // 0x46
  const int next = E(0, 9).Image;
  Discard(0, 0x46);
  EXPECT_EQ(LastDiscardImage, picture);
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 12);
  EXPECT_EQ(E(0, 8).Tile, 0x47);
  EXPECT_EQ(E(0, 8).Image, next);
  EXPECT_DOUBLE_EQ(Picture(next).Left(), PlayerHand[0].HandX + 8 * 48 * s());
}

} // namespace
} // namespace dorv::test
