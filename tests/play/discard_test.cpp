#include "play/discard.h"

#include "link/scheduler.h"
#include "platform/app.h"
#include "play/profiles.h"
#include "table/gifresource.h"
#include "table/sound.h"
#include "tests/play/playtable.h"

namespace dorv::test {
namespace {

namespace server = protocol::server;

class Discards : public PlayTable {
protected:
  void SetUp() override {
    PlayTable::SetUp();
    platform::InstallSoundRecorder();
    platform::SetAppPath("/games/dorv");
    BuildSoundPaths();
    for (auto &info : PlayerInfo) {
      info.VoiceSet = "27";
      info.VoiceCode = "10";
      info.Sex = 1;
      info.VoiceDigit = 2;
    }
    for (int rel = 1; rel < 4; ++rel)
      DealHand(rel, 13);
  }
  void TearDown() override {
    ResetSoundState();
    platform::SetSoundDeviceFactory(nullptr);
    platform::SetAppPath("");
    PlayTable::TearDown();
  }
  void SoundOnWithDevice() {
    SoundOn = -1;
    InitSound(Main());
    platform::ClearRecordedSoundCalls();
  }
  static std::vector<std::string> Played() {
    std::vector<std::string> paths;
    for (const auto &call : platform::RecordedSoundCalls())
      if (call.op == "play")
        paths.push_back(call.path);
    return paths;
  }
  static double CentreLeft(double width) { return (Main().Pic1.Width() / 15 - width) / 2; }
  static double CentreTop(double height) { return (Main().Pic1.Height() / 15 - height) / 2; }
};
INSTANTIATE_TEST_SUITE_P(Scales, Discards, ::testing::Values(1.0f, 0.78125f));

// Another seat's discard: its last concealed picture shows the tile in the table centre at the
// river size, centred by the size it had in the hand.
TEST_P(Discards, AnotherSeatsDiscardGoesToTheCentre) {
  struct Case {
    int rel, width, height;
    bool front;
  } cases[] = {{1, 48, 35, true}, {2, 30, 36, true}, {3, 48, 35, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.rel);
    const int picture = E(c.rel, Last(c.rel)).Image;
    const double left = CentreLeft(Picture(picture).Width()), top = CentreTop(Picture(picture).Height());
    Send(server::Discard(Mask(c.rel) | 0x30, 0x85));
    EXPECT_EQ(LastDiscardTile, 0x85);
    EXPECT_EQ(LastDiscarder, c.rel);
    EXPECT_EQ(LastDiscardImage, picture);
    EXPECT_EQ(PlayerHand[c.rel].ConcealedCount, 12);
    EXPECT_DOUBLE_EQ(Picture(picture).Left(), left);
    EXPECT_DOUBLE_EQ(Picture(picture).Top(), top);
    EXPECT_DOUBLE_EQ(Picture(picture).Width(), Sc(c.width));
    EXPECT_DOUBLE_EQ(Picture(picture).Height(), Sc(c.height));
    if (HaveGifResources()) {
      EXPECT_EQ(Face(picture), TileFaceIndex(c.rel, 0x85));
    }
    for (int i : {0, 40, 60, 100}) {
      if (i == picture)
        continue;
      if (c.front)
        EXPECT_GT(Picture(picture).ZIndex(), Picture(i).ZIndex()) << i;
      else
        EXPECT_LT(Picture(picture).ZIndex(), Picture(i).ZIndex()) << i;
    }
    // The dispatcher leaves the shown sizes behind.
    EXPECT_EQ(TileW[2], Sc(36));
    EXPECT_EQ(TileH[2], Sc(39));
  }
  if (s() < 1) {
    EXPECT_EQ(Sc(48), 38) << "37.5 rounds to the even 38";
    EXPECT_EQ(Sc(30), 23);
    EXPECT_EQ(Sc(36), 28);
  }
}

TEST_P(Discards, TheOwnDiscardIsOnlyRecorded) {
  DealHand(0, 13, {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x41, 0x42, 0x43, 0x44});
  LastDiscardImage = 33;
  const double left = Picture(33).Left();
  Send(server::Discard(Mask(0), 0x44));
  EXPECT_EQ(LastDiscardTile, 0x44);
  EXPECT_EQ(LastDiscarder, 0);
  EXPECT_EQ(LastDiscardImage, 33);
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 13);
  EXPECT_DOUBLE_EQ(Picture(33).Left(), left);
}

TEST_P(Discards, TheIndicatorStaysOnTopOfItsStack) {
  for (int rel : {0, 2}) {
    Picture(19).ZOrder(1);
    Send(server::Discard(Mask(rel), 0x23));
    for (int i = 0; i < 136; ++i)
      if (i != 19) {
        EXPECT_GT(Picture(19).ZIndex(), Picture(i).ZIndex()) << rel << " " << i;
      }
  }
  Dice[1] = 3; // an even sum leaves the indicator where it lies
  Picture(19).ZOrder(1);
  Send(server::Discard(Mask(1), 0x23));
  EXPECT_LT(Picture(19).ZIndex(), Picture(0).ZIndex());
}

TEST_P(Discards, TheDiscardSoundAndTheTilesVoice) {
  SoundOnWithDevice();
  // The five of dots, the three of honours (west), the seven of characters.
  Send(server::Discard(Mask(1), 0x85));
  Send(server::Discard(Mask(3), 0x13));
  Send(server::Discard(Mask(2), 0x47, 2, {0x11, 0x11, 0x11, 0x22, 0x23, 0x24, 0x41, 0x42, 0x43, 0x45, 0x45}));
  const std::string voice = VoiceFolder + "v271012";
  EXPECT_EQ(Played(),
            (std::vector<std::string>{SoundPaths[2], voice + "45.wav", SoundPaths[2], voice + "13.wav",
                                      SoundPaths[2], voice + "87.wav", voice + "04.wav"}));
  platform::ClearRecordedSoundCalls();
  SoundOn = 0;
  Send(server::Discard(Mask(1), 0x85));
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(LastDiscardTile, 0x85);
}

// An open ready hand declared with a discard: the seat's remaining tiles face up from the packet,
// sorted, at the shown size, with its mark and bubble; for the own seat the small faces.
TEST_P(Discards, AnOpenReadyHand) {
  const std::vector<uint8_t> tiles = {0x45, 0x11, 0x86, 0x86, 0x23, 0x24, 0x22, 0x41, 0x43, 0x42, 0x99, 0x98};
  PlayerHand[2].ConcealedCount = 11; // ten after the discard
  Main().Speak[1].SetVisible(true);
  Main().Speak[3].SetVisible(true);
  Send(server::Discard(Mask(2), 0x47, 2, tiles));
  const int sorted[10] = {0x86, 0x86, 0x41, 0x42, 0x43, 0x45, 0x22, 0x23, 0x24, 0x11};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const HandEntry &e = E(2, 4 + i);
    EXPECT_EQ(e.Tile, sorted[i]);
    EXPECT_DOUBLE_EQ(Picture(e.Image).Width(), Sc(36));
    EXPECT_DOUBLE_EQ(Picture(e.Image).Height(), Sc(39));
    if (HaveGifResources()) {
      EXPECT_EQ(Face(e.Image), TileFaceIndex(2, sorted[i]));
    }
  }
  EXPECT_EQ(E(2, 14).Tile, 0) << "bytes past the concealed count are not read";
  EXPECT_EQ(OpenHandShown[2], 1);
  EXPECT_TRUE(Main().imgTing[2].Visible());
  EXPECT_TRUE(Main().Speak[2].Visible());
  EXPECT_FALSE(Main().Speak[1].Visible());
  EXPECT_FALSE(Main().Speak[3].Visible());
  EXPECT_EQ(Main().Speak[2].GetPicture().ResourceId(), std::stoi(SpeakGifIds[2][8]));
  EXPECT_EQ(SpeechBubbleShown, -1);
  EXPECT_EQ(SpeechBubbleSeat, 2);

  DealHand(0, 13, {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x41, 0x42, 0x43, 0x44});
  Send(server::Discard(Mask(0), 0x44, 2, {0x11}));
  EXPECT_TRUE(Main().imgTing[0].Visible());
  EXPECT_EQ(E(0, 4).Tile, 0x81) << "the own tiles are not read from the packet";
  if (HaveGifResources()) {
    EXPECT_EQ(Face(E(0, 4).Image), TileFaceIndex(0, 0x81));
  }
}

TEST_P(Discards, AConcealedReadyHand) {
  Send(server::Discard(Mask(1), 0x47, 3));
  EXPECT_TRUE(Main().imgTing[1].Visible());
  // The mark stands over the left wall and the seat's tiles, not behind them.
  for (int picture = 0; picture < 136; ++picture)
    EXPECT_GT(Main().imgTing[1].ZIndex(), Picture(picture).ZIndex()) << picture;
  for (int k = 4; k <= Last(1); ++k) {
    EXPECT_DOUBLE_EQ(Picture(E(1, k).Image).Width(), Sc(45));
    if (HaveGifResources()) {
      EXPECT_EQ(Face(E(1, k).Image), LyingBackFace(1));
    }
  }
  EXPECT_EQ(Main().Speak[1].GetPicture().ResourceId(), std::stoi(SpeakGifIds[1][7]));
  EXPECT_EQ(OpenHandShown[1], 0);

  DealHand(0, 13, {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x41, 0x42, 0x43, 0x44});
  const double width = Picture(E(0, 4).Image).Width();
  Send(server::Discard(Mask(0), 0x44, 3));
  EXPECT_TRUE(Main().imgTing[0].Visible());
  EXPECT_DOUBLE_EQ(Picture(E(0, 4).Image).Width(), width);
  EXPECT_FALSE(Main().Speak[0].Visible());
}

TEST_P(Discards, AnOpenHandBeyondFourteenTilesEndsTheProgram) {
  // Sixteen concealed entries that the discard itself can still take its tile from, so it is the
  // open hand's fifteen tiles that end the program.
  PlayerHand[3].FirstConcealed = 2;
  PlayerHand[3].ConcealedCount = 16;
  for (int k = 2; k <= 17; ++k)
    E(3, k) = {1, 0x11, 100 + k};
  EXPECT_THROW(Send(server::Discard(Mask(3), 0x47, 2, {0x11})), platform::ProgramEnded);
  EXPECT_EQ(LastDiscardImage, 117) << "the discard went through";
  EXPECT_EQ(PlayerHand[3].ConcealedCount, 15);
  // The standard fatal exit: the lobby restored, then the end, with no message box.
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(Ends(), 1);
  EXPECT_TRUE(Boxes().empty());
}

// A claim that carries the open-hand mark shows the claimer's tiles again, only after it declared.
// A pass leaves the meld entries alone, so only the open-hand display changes the tiles.
TEST_P(Discards, AClaimShowsAnOpenHandAgain) {
  PlayerHand[1].ConcealedCount = 8;
  Send(server::Claim(Mask(1), ClaimPass, 0, 0, 0, 2).Bytes(20, {0x12, 0x11}));
  EXPECT_EQ(E(1, 4).Tile, 0) << "never declared";
  OpenHandShown[1] = 1;
  PlayerHand[1].ConcealedCount = 2;
  Send(server::Claim(Mask(1), ClaimPass, 0, 0, 0, 2).Bytes(20, {0x12, 0x11}));
  EXPECT_EQ(E(1, 4).Tile, 0x11);
  EXPECT_EQ(E(1, 5).Tile, 0x12);
  EXPECT_FALSE(Main().imgTing[1].Visible());
  EXPECT_FALSE(Main().Speak[1].Visible());
}

} // namespace
} // namespace dorv::test
