#include "play/snapshotcompletion.h"

#include "tests/play/snapshottable.h"

#include <set>

namespace dorv::test {
namespace {


std::set<int> VisiblePictures() {
  std::set<int> shown;
  for (int p = 0; p < 136; ++p)
    if (Main().MJ_Image[p].Visible())
      shown.insert(p);
  return shown;
}
std::set<int> Range(int from, int to) {
  std::set<int> r;
  for (int p = from;; p = (p + 1) % 136) {
    r.insert(p);
    if (p == to)
      break;
  }
  return r;
}

class Completion : public SnapshotTable {
protected:
  // Four packets with no tiles and the same counts, after the resume state put the head at `head`
  // and with the tail at `tailBefore`.
  static void CompleteEmpty(int head, int headCount, int tailBefore, int tailCount) {
    Resume(head);
    TailWallPos = tailBefore;
    for (int rel = 0; rel < 4; ++rel) {
      SeatTiles seat;
      seat.head = headCount;
      seat.tail = tailCount;
      Snapshot(rel, seat);
    }
  }
};
INSTANTIATE_TEST_SUITE_P(Scales, Completion, ::testing::Values(1.0f, 0.78125f));

// The tail moves by the tail count (odd: the tail stack is whole and its lower tile shows; even:
// its upper tile is gone); the wall stands face down from the head past the drawn tiles round to
// the tail; the indicator is the one picture of the pool.
TEST_P(Completion, TheStandingWallRunsFromTheHeadPastTheDrawnTilesToTheTail) {
  struct Case {
    int head, headCount, tailBefore, tailCount;
    int tail, from;          // the tail afterwards and the first standing position
    int extra, hidden;       // the lower tile shown, the upper tile hidden (-1 none)
  } cases[] = {
      {20, 60, 98, 1, 100, 80, 101, -1}, {20, 60, 100, 5, 106, 80, 107, -1}, {20, 60, 100, 4, 101, 80, -1, 100},
      {60, 60, 8, 1, 10, 120, 11, -1},   {20, 60, 78, 1, 80, 80, 81, -1},     {20, 60, 133, 1, 135, 80, 0, -1},
      {20, 60, 135, 4, 0, 80, -1, 135},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "head " << c.head << ", tail " << c.tailBefore << " + " << c.tailCount);
    CompleteEmpty(c.head, c.headCount, c.tailBefore, c.tailCount);
    EXPECT_EQ(TailWallPos, c.tail);
    EXPECT_EQ(HeadWallPos, c.from);
    std::set<int> expected = Range(c.from, c.tail);
    if (c.extra >= 0)
      expected.insert(c.extra);
    if (c.hidden >= 0)
      expected.erase(c.hidden);
    expected.insert(c.head); // the indicator
    EXPECT_EQ(VisiblePictures(), expected);
    if (HaveGifResources())
      for (int p : Range(c.from, c.tail))
        if (p != c.hidden) {
          EXPECT_EQ(Face(p), 8 + 36 * (p / 34)) << p;
        }
    EXPECT_EQ(BatchCount, 0);
    EXPECT_EQ(WatchLive, -1);
  }
  EXPECT_EQ(Range(120, 10).size(), 27u);
}

// The indicator takes the pool picture after the last tile of the fourth packet and lies on the
// tail stack; the river tiles take the pictures after it, face down; the wild tile shows on its
// panel in the large face.
TEST_P(Completion, IndicatorRiversAndTheWildTilePanel) {
  Resume(20, kWild, 0x28);
  SnapshotAll({{{}, {0x11, 0x12}, 2, 50}, {{0x81, 0x82, 0x83}, {}, 0, 50}, {{}, {}, 9, 50}, {{}, {}, 0, 50}});
  // Pool: own 20, 21; left 22-24; indicator 25; own river 26, 27; top river 28-36.
  EXPECT_EQ(IndicatorWallPos, 25);
  EXPECT_TRUE(Picture(25).Visible());
  const platform::Image &tail = Picture(TailWallPos);
  EXPECT_EQ(Picture(25).Left(), tail.Left());
  EXPECT_EQ(Picture(25).Top(), tail.Top() - LowerTileOffset(TailWallPos / 34));
  EXPECT_EQ(SetAsideTaken, 17);
  EXPECT_EQ(PlayerHand[0].RiverRowX + 2 * Sc(36), PlayerHand[0].RiverX);
  for (int p = 26; p <= 36; ++p) {
    EXPECT_TRUE(Picture(p).Visible()) << p;
    if (HaveGifResources()) {
      EXPECT_EQ(Face(p), p <= 27 ? 8 : 80) << p;
    }
  }
  EXPECT_EQ(LastDiscardImage, 36) << "the top river's last tile, which a claim would take";
  EXPECT_EQ(LastDiscarder, 2);
  EXPECT_TRUE(Main().KS_Image.Visible());
  if (HaveGifResources()) {
    EXPECT_EQ(Main().KS_Image.GetPicture().ResourceId(), 201 + TileFaceIndex(4, kWild));
    EXPECT_EQ(Face(25), TileFaceIndex(TailWallPos / 34, 0x28));
  }
  EXPECT_EQ(HeadWallPos, 70);
  EXPECT_EQ(Dice[0] + Dice[1], 3);
}

// A second snapshot takes its pictures from the head afresh and leaves the watch live.
TEST_P(Completion, ASecondSnapshotStartsAfreshAndStaysLive) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Resume(40);
    SnapshotAll({{{}, {0x11}}, {}, {}, {}});
    EXPECT_EQ(E(0, 4).Image, 40);
    EXPECT_EQ(IndicatorWallPos, 41);
    EXPECT_EQ(WatchLive, -1);
  }
}

// Without the resume state first the hand names no wild tile: the standard fatal exit.
TEST_P(Completion, NoWildTileEndsTheProgram) {
  HeadWallPos = 20;
  WildTile = -1;
  const int ends = Ends();
  Snapshot(0, {});
  Snapshot(1, {});
  Snapshot(2, {});
  EXPECT_THROW(Snapshot(3, {}), platform::ProgramEnded);
  EXPECT_EQ(Ends(), ends + 1);
  EXPECT_EQ(restores, 1);
}

} // namespace
} // namespace dorv::test
