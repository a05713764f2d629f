#include "play/layaside.h"

#include "link/packet.h"
#include "platform/timing.h"
#include "play/tilesizes.h"
#include "tests/play/snapshottable.h"

#include <vector>

namespace dorv::test {
namespace {

class LayAside : public PlayTable {
protected:
  void Counts(int a, int b, int c, int d) {
    const int counts[4] = {a, b, c, d};
    for (int r = 0; r < 4; ++r)
      SetAsideCounts[r] = counts[r];
  }
};
INSTANTIATE_TEST_SUITE_P(Scales, LayAside, ::testing::Values(1.0f, 0.78125f));

TEST_P(LayAside, FaceDownTilesInTheRiversFromTheHead) {
  Counts(3, 0, 9, 0);
  HeadWallPos = 130;
  SetAsideTaken = 4;
  SetAsideMax = 40;
  const PlayerHandRecord own = PlayerHand[0], top = PlayerHand[2];
  LayAsideWallTiles();
  EXPECT_EQ(SetAsideTaken, 16);
  EXPECT_EQ(HeadWallPos, 130);
  // Own river: pictures 134, 135, 0 from its origin to the right.
  const int ownPictures[3] = {134, 135, 0};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const platform::Image &p = Picture(ownPictures[i]);
    EXPECT_DOUBLE_EQ(p.Left(), own.RiverX + i * Sc(36));
    EXPECT_DOUBLE_EQ(p.Top(), own.RiverY);
    EXPECT_TRUE(p.Visible());
    if (HaveGifResources()) {
      EXPECT_EQ(Face(ownPictures[i]), LyingBackFace(0));
    }
  }
  // Top river: eight to the left, the ninth at the start of a second row, 22 designed pixels lower.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const platform::Image &p = Picture(1 + i);
    EXPECT_DOUBLE_EQ(p.Left(), top.RiverX - (i % 8) * Sc(30));
    EXPECT_DOUBLE_EQ(p.Top(), top.RiverY + (i / 8) * (s() < 1 ? 17 : 22));
    EXPECT_DOUBLE_EQ(p.Width(), Sc(30));
  }
  // The last tile laid is the one a claim would take: the top river's ninth, at its place.
  EXPECT_EQ(LastDiscardImage, 9);
  EXPECT_EQ(LaidAsideImage, 9);
  EXPECT_EQ(LastDiscarder, 2);
  EXPECT_DOUBLE_EQ(RiverDropX, Picture(9).Left());
  EXPECT_EQ(RiverDropY, Picture(9).Top());
  for (int view = 0; view < 4; ++view)
    EXPECT_EQ(TileW[view], Sc(kRiverTile[view][0]));
}

TEST_P(LayAside, NineForTheRightSeat) {
  Counts(0, 0, 0, 9);
  SetAsideMax = 40;
  const PlayerHandRecord right = PlayerHand[3];
  LayAsideWallTiles();
  EXPECT_EQ(RiverCount, 9);
  const int ninth = HeadWallPos + 8;
  EXPECT_DOUBLE_EQ(Picture(ninth).Left(), right.RiverX - (s() < 1 ? 34 : 43));
  EXPECT_DOUBLE_EQ(Picture(ninth).Top(), right.RiverY);
  // After the ninth only the second column was restacked.
  EXPECT_GT(Picture(ninth).ZIndex(), Picture(HeadWallPos).ZIndex());
  EXPECT_EQ(RiverImages[8], ninth);
}

TEST_P(LayAside, NothingToLay) {
  Counts(0, 0, 0, 0);
  const double left = Picture(HeadWallPos).Left();
  TileW[0] = 1;
  LastDiscardImage = 50;
  LayAsideWallTiles();
  EXPECT_DOUBLE_EQ(Picture(HeadWallPos).Left(), left);
  EXPECT_EQ(TileW[0], Sc(36));
  EXPECT_EQ(SetAsideTaken, 0);
  EXPECT_EQ(LastDiscardImage, -1) << "no discard came before the snapshot's";
  EXPECT_EQ(LaidAsideImage, -1);
}

// The wall pictures the snapshot may use run out in the middle of seat 1's tiles: seat 1 keeps
// what it got, seats 2 and 3 get none.
TEST_P(LayAside, TheSnapshotsRangeRunsOut) {
  Counts(2, 5, 3, 3);
  SetAsideTaken = 1;
  SetAsideMax = 5;
  const int topX = PlayerHand[2].RiverX;
  LayAsideWallTiles();
  EXPECT_EQ(SetAsideTaken, 6);
  EXPECT_EQ(PlayerHand[1].RiverY, PlayerHand[1].RiverRowY + 3 * (s() < 1 ? 14 : 18));
  EXPECT_EQ(PlayerHand[2].RiverX, topX);
  EXPECT_EQ(RiverCount, 0);
  // Seat 1's last tile is the last laid, though the wall pictures ran out.
  EXPECT_EQ(LastDiscardImage, HeadWallPos + 5);
  EXPECT_EQ(LastDiscarder, 1);
}

// A hand joined in progress, by a player coming back or by a watcher: the resume state and the four
// seat snapshots lay every seat's river face down, the right seat's last tile being the discard it
// has just made. The next command may be a draw, or a claim of that discard.
class AfterASnapshot : public SnapshotTable {
protected:
  // The right river's second tile, on the wall's top side: the seat whose river holds it is not the
  // wall side its picture comes from.
  static constexpr int kLastLaid = 79;
  static constexpr int kPenged = 0x45;

  void SetUp() override {
    SnapshotTable::SetUp();
    platform::SetSleepObserver([this](double seconds) { pauses.push_back(seconds); });
  }
  void TearDown() override {
    platform::SetSleepObserver(nullptr);
    SnapshotTable::TearDown();
  }
  // Pictures from 20: the hands 20-71, the indicator 72, the rivers 73-79 (own two, left two, top
  // one, right two).
  void Join(int watchMode) {
    WatchMode = watchMode;
    WatchLive = 0;
    Resume(20);
    const std::vector<int> own = {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x41,
                                  0x42, 0x43, 0x81, 0x82, 0x83, 0x86};
    const std::vector<int> top = {kPenged, kPenged, 0x11, 0x12, 0x13, 0x21, 0x22,
                                  0x23,    0x41,    0x42, 0x43, 0x81, 0x82};
    const std::vector<int> other(13, 0x17);
    SnapshotAll({{{}, own, 2}, {{}, other, 2}, {{}, top, 1}, {{}, other, 2}});
    pauses.clear();
  }
  static std::pair<double, double> PlaceOf(int picture) {
    return {Picture(picture).Left(), Picture(picture).Top()};
  }

  std::vector<double> pauses;
};
INSTANTIATE_TEST_SUITE_P(Scales, AfterASnapshot, ::testing::Values(1.0f, 0.78125f));

// No discard lies in the centre after a snapshot: the next draw lays no tile into a river again.
TEST_P(AfterASnapshot, TheNextDrawLaysNoRiverTile) {
  for (int watch : {0, -1}) {
    SCOPED_TRACE(watch ? "watching" : "playing");
    Join(watch);
    const auto place = PlaceOf(kLastLaid);
    const PlayerHandRecord right = PlayerHand[3];
    Draw(2);
    EXPECT_EQ(Ends(), 0);
    EXPECT_EQ(LastDiscardImage, kLastLaid) << "still the tile a claim would take";
    EXPECT_EQ(PlaceOf(kLastLaid), place);
    EXPECT_EQ(PlayerHand[3].RiverX, right.RiverX);
    EXPECT_EQ(PlayerHand[3].RiverY, right.RiverY);
    EXPECT_EQ(RiverCount, 2);
    EXPECT_TRUE(pauses.empty()) << "no pause before laying a discard";
  }
}

// A peng of that discard before any other takes the right river's last tile into the top seat's
// meld, and the right seat's next discard takes the place it leaves; the hand plays on.
TEST_P(AfterASnapshot, APengTakesTheLastTileLaidOutOfItsRiver) {
  for (int watch : {0, -1}) {
    SCOPED_TRACE(watch ? "watching" : "playing");
    Join(watch);
    const auto place = PlaceOf(kLastLaid);
    const int ends = Ends();
    EXPECT_NO_THROW(Send(protocol::server::Claim(Mask(2), ClaimPeng, kPenged, kPenged, kPenged)));
    if (Ends() != ends)
      continue; // the claim took the fatal exit
    const PlayerHandRecord &top = PlayerHand[2];
    EXPECT_EQ(top.Entry[4].Image, kLastLaid);
    EXPECT_EQ(top.MeldCursor, 7);
    EXPECT_EQ(top.ConcealedCount, 11);
    EXPECT_DOUBLE_EQ(Picture(kLastLaid).Left(), top.HandX - 4 * Sc(34));
    EXPECT_DOUBLE_EQ(Picture(kLastLaid).Top(), top.HandY);
    EXPECT_TRUE(Picture(kLastLaid).Visible());
    if (HaveGifResources()) {
      EXPECT_EQ(Face(kLastLaid), TileFaceIndex(2, kPenged));
    }
    EXPECT_EQ(std::make_pair(double(PlayerHand[3].RiverX), double(PlayerHand[3].RiverY)), place);
    EXPECT_EQ(RiverCount, 1);

    // The top seat discards and the left seat draws: that discard lies in the top river.
    const std::pair<double, double> topRiver = {top.RiverX, top.RiverY};
    const int discarded = top.Entry[top.FirstConcealed + top.ConcealedCount - 1].Image;
    Send(protocol::server::Discard(Mask(2), 0x82));
    Draw(1);
    EXPECT_EQ(Ends(), ends);
    EXPECT_EQ(PlaceOf(discarded), topRiver);
    EXPECT_EQ(PlaceOf(kLastLaid).first, top.HandX - 4 * Sc(34)) << "the meld stays";
  }
}

} // namespace
} // namespace dorv::test
