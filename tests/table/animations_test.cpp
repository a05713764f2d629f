/*
 * Runs the table's animation steps at two scales and checks where they leave the pictures, the
 * hand's counters and the values passed in. SetUpTable makes the waits instant, so a sleep
 * observer records the pauses asked for instead of time being measured. The steps work on
 * program-wide state such as Main(), KongCount and SoundOn, so the tests plant leftovers of an
 * earlier hand there first and look for them afterwards.
 */
#include "table/animations.h"

#include "platform/sound.h"
#include "platform/timing.h"
#include "table/newhand.h"
#include "table/sound.h"
#include "tests/support/tablefixture.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace dorv;

class Animations : public ::testing::TestWithParam<float> {
protected:
  void SetUp() override { test::SetUpTable(GetParam()); }
  void TearDown() override { test::TearDownTable(); }
  double s() const { return GetParam(); }
};

// 0.78125 is 25/32, exact in binary, so 400 * s() is exactly 312.5.
INSTANTIATE_TEST_SUITE_P(Scales, Animations, ::testing::Values(1.0f, 0.78125f));

TEST_P(Animations, SeatDrawStandsFourBacksInTheMiddle) {
  SetTileSizes();
  MainForm &m = Main();
  platform::InstallSoundRecorder();
  BuildSoundPaths();
  SoundOn = -1;
  InitSound(m);
  // Drops whatever InitSound recorded, so that entry 0 below is the first call made by
  // ShowSeatDraw.
  platform::ClearRecordedSoundCalls();
  for (int i = 0; i < 5; ++i) {
    m.MJ_Image[i].Move(3, 3, 7, 9); // where and how large the last hand left them
    m.MJ_Image[i].SetVisible(true);
  }
  std::vector<double> pauses;
  platform::SetSleepObserver([&](double seconds) { pauses.push_back(seconds); });
  ShowSeatDraw(3);
  // The observer holds a reference to pauses and must be gone before that vector is.
  platform::SetSleepObserver(nullptr);
  EXPECT_EQ(pauses, (std::vector<double>{0.5, 0.5}));
  ASSERT_FALSE(platform::RecordedSoundCalls().empty());
  EXPECT_EQ(platform::RecordedSoundCalls()[0].path, SoundPaths[3]);
  // TearDownTable leaves sound alone, so the switch and the device factory are put back here for
  // the tests that follow.
  ResetSoundState();
  platform::SetSoundDeviceFactory(nullptr);
  SoundOn = 0;
  // Four tiles centred: in a width of 1000 with tiles 40 wide they start at 420, 460, 500 and 540.
  const double x0 = m.Pic1.ScaleWidth() / 2 - 2 * TileW[0];
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(m.MJ_Image[i].Left(), x0 + i * TileW[0]);
    EXPECT_DOUBLE_EQ(m.MJ_Image[i].Top(), std::nearbyint(m.Pic1.ScaleHeight() / 2 - TileH[0]));
    EXPECT_DOUBLE_EQ(m.MJ_Image[i].Width(), TileW[0]);
    EXPECT_DOUBLE_EQ(m.MJ_Image[i].Height(), TileH[0]);
    EXPECT_FALSE(m.MJ_Image[i].Visible());
  }
  EXPECT_TRUE(m.MJ_Image[4].Visible()) << "only the four of the draw";
  if (test::HaveGifResources()) {
    // A match adds 1, so the draw may lay its east tile in any of the four places, but must lay
    // exactly one.
    int east = 0;
    for (int i = 0; i < 4; ++i)
      east += m.MJ_Image[i].GetPicture().ResourceId() == 201 + 144;
    EXPECT_EQ(east, 1);
  }
}

TEST_P(Animations, CompassOfAnUnseatedPlayerIsNorth) {
  PlayerHand[0].SeatMask = 0;
  ShowCompass();
  EXPECT_EQ(PlayerHand[0].SeatMask, 1);
  EXPECT_TRUE(Main().ZhiNan.Visible());
  if (test::HaveGifResources()) {
    EXPECT_EQ(Main().ZhiNan.GetPicture().ResourceId(), 126);
  }
}

TEST_P(Animations, ShuffleBuildsTheWallAndClearsTheHandLeftovers) {
  int posts = 0;
  Services().PostLobbyHandStart = [&] { ++posts; };
  KongCount = 2;
  ResultBatch = 3;
  HiddenKongCount = 1;
  HiddenKongImages[0] = 77; // the last hand's first hidden kong
  HiddenKongTiles[0] = 0x45;
  WallPeekCount = 4;
  OpenedFlag = -1;
  InitWall();
  EXPECT_TRUE(ShowShuffle());
  EXPECT_EQ(HiddenKongImages[0], 0);
  EXPECT_EQ(HiddenKongTiles[0], 0);
  for (int i = 0; i < 136; ++i)
    EXPECT_TRUE(Main().MJ_Image[i].Visible()) << i;
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(KongCount, 0);
  EXPECT_EQ(ResultBatch, 0);
  EXPECT_EQ(HiddenKongCount, 0);
  EXPECT_EQ(WallPeekCount, 0);
  EXPECT_EQ(OpenedFlag, 0);
  // A view has 36 pictures, so image 70, on side 2, must show 201 + 72 + 8 = 281.
  if (test::HaveGifResources()) {
    // Each side's 34 places, upper and lower tiles alike, show the standing back of its view.
    for (int i = 0; i < 136; ++i)
      EXPECT_EQ(Main().MJ_Image[i].GetPicture().ResourceId(), 201 + 36 * (i / 34) + 8) << i;
  }
}

TEST_P(Animations, ShuffleWithoutALobbyStillBuildsTheWall) {
  InitWall();
  KongCount = 2;
  EXPECT_TRUE(ShowShuffle());
  EXPECT_TRUE(Main().MJ_Image[70].Visible());
  EXPECT_EQ(KongCount, 0);
}

// The table left, or laid out anew, while the wall is being built: the wall stops, and the last
// hand's leftovers are cleared all the same.
TEST_P(Animations, AShuffleCutShortStillClearsTheHandLeftovers) {
  const struct {
    const char* name;
    void (*cut)();
  } cases[] = {
      {"new layout", [] { InitWall(); }},
      {"leave", [] { InGame = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The leftovers are set after this call, so in the leave case only ShowShuffle can have
    // cleared them.
    InitWall();
    InGame = -1;
    KongCount = 2;
    ResultBatch = 3;
    HiddenKongCount = 1;
    WallPeekCount = 4;
    OpenedFlag = -1;
    OpenHandShown[2] = 1;
    // A zero timer fires only once events are processed, so the cut cannot come before ShowShuffle
    // runs.
    QTimer::singleShot(0, c.cut); // during the first of the wall's waits
    EXPECT_FALSE(ShowShuffle());
    EXPECT_FALSE(Main().MJ_Image[34 + 2 * 16].Visible()); // the wall was not finished
    EXPECT_EQ(KongCount, 0);
    EXPECT_EQ(ResultBatch, 0);
    EXPECT_EQ(HiddenKongCount, 0);
    EXPECT_EQ(WallPeekCount, 0);
    EXPECT_EQ(OpenedFlag, 0);
    EXPECT_EQ(OpenHandShown[2], 0);
  }
}

TEST_P(Animations, DiceStopOnTheirValues) {
  // 0 lies below a die's range and comes back as 1 in the caller's array, while 5 stays; the
  // pictures are 160 plus the value.
  int dice[2] = {0, 5};
  std::vector<double> pauses;
  platform::SetSleepObserver([&](double seconds) { pauses.push_back(seconds); });
  ShowDice(dice);
  platform::SetSleepObserver(nullptr);
  EXPECT_EQ(pauses, std::vector<double>{0.6}) << "the dice stay 0.6 s on their values";
  EXPECT_EQ(dice[0], 1);
  EXPECT_EQ(dice[1], 5);
  MainForm &m = Main();
  EXPECT_FALSE(m.Sai_Image[0].Visible());
  EXPECT_FALSE(m.Sai_Image[1].Visible());
  EXPECT_DOUBLE_EQ(m.Sai_Image[0].Left(), 400 * s());
  EXPECT_DOUBLE_EQ(m.Sai_Image[0].Top(), 344 * s());
  EXPECT_DOUBLE_EQ(m.Sai_Image[1].Left(), 560 * s());
  EXPECT_DOUBLE_EQ(m.Sai_Image[1].Top(), 344 * s());
  if (test::HaveGifResources()) {
    EXPECT_EQ(m.Sai_Image[0].GetPicture().ResourceId(), 161);
    EXPECT_EQ(m.Sai_Image[1].GetPicture().ResourceId(), 165);
  }
  int beyond[2] = {1, 17};
  EXPECT_THROW(ShowDice(beyond), platform::RuntimeError);
}

} // namespace
