#include "play/watchmelds.h"

#include "tests/play/watchtable.h"

#include <functional>
#include <map>

namespace dorv::test {
namespace {

using WatchMelds = WatchTable;
INSTANTIATE_TEST_SUITE_P(Scales, WatchMelds, ::testing::Values(1.0f, 0.78125f));

struct Held {
  int tile, image;
  double left;
};

// The watched hand's concealed run, tile, picture and place of each entry.
std::vector<Held> WatchedRun() {
  std::vector<Held> run;
  const PlayerHandRecord &hand = PlayerHand[0];
  for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k)
    run.push_back({hand.Entry[k].Tile, hand.Entry[k].Image, Main().MJ_Image[hand.Entry[k].Image].Left()});
  return run;
}

// Each routine takes the claimed tiles out of the run by value and writes the meld entries; what
// stays in the run keeps its order, and each picture moves by as many places as its entry moved.
TEST_P(WatchMelds, TheClaimedTilesLeaveTheRunAndTheRestMovesUp) {
  const std::vector<int> base = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x47, 0x27, 0x27, 0x27, 0x11, 0x12, 0x13};
  struct Case {
    const char *name;
    std::vector<int> hand;
    std::function<void()> call;
    std::vector<int> taken; // tiles that leave the run, in meld order
    int state, firstShift, countChange;
    bool discardInMeld; // the third meld entry is the claimed discard
  } cases[] = {
      {"chi in the middle", base, [] { WatchMeldChi(0x44, 0x46); }, {0x44, 0x46}, EntryChi, 3, -2, true},
      {"chi of neighbours", base, [] { WatchMeldChi(0x45, 0x46); }, {0x45, 0x46}, EntryChi, 3, -2, true},
      {"chi at the front", base, [] { WatchMeldChi(0x81, 0x82); }, {0x81, 0x82}, EntryChi, 3, -2, true},
      {"peng of three equal", base, [] { WatchMeldPeng(0x27); }, {0x27, 0x27}, EntryPeng, 3, -2, true},
      {"exposed kong", base, [] { WatchMeldExposedKong(0x27); }, {0x27, 0x27, 0x27}, EntryExposedKong, 3, -3, false},
      {"exposed kong at the end",
       {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x47, 0x11, 0x12, 0x13, 0x16, 0x16, 0x16},
       [] { WatchMeldExposedKong(0x16); }, {0x16, 0x16, 0x16}, EntryExposedKong, 3, -3, false},
      {"exposed kong at the front",
       {0x81, 0x81, 0x81, 0x44, 0x45, 0x46, 0x47, 0x27, 0x28, 0x29, 0x11, 0x12, 0x13},
       [] { WatchMeldExposedKong(0x81); }, {0x81, 0x81, 0x81}, EntryExposedKong, 3, -3, false},
      {"concealed kong",
       {0x81, 0x82, 0x44, 0x45, 0x46, 0x46, 0x46, 0x46, 0x27, 0x28, 0x29, 0x11, 0x12, 0x13},
       [] { WatchMeldConcealedKong(0x46); }, {0x46, 0x46, 0x46, 0x46}, EntryConcealedKong, 3, -4, false},
      {"added kong",
       {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x47, 0x27, 0x28, 0x29, 0x11, 0x12, 0x13, 0x14},
       [] { WatchMeldAddedKong(0x45); }, {0x45}, EntryAddedKong, 0, -1, false},
  };
  PlayerInfo[0].WatchPermission = -1;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ClearTable();
    InitWall();
    ResetHandState();
    HeadWallPos = 20;
    PlayerHand[0].IsDealer = c.hand.size() == 14 ? -1 : 0;
    Hold(0, int(c.hand.size()), c.hand);
    LastDiscardTile = 0x47;
    LastDiscardImage = 100;
    TileW[0] = TileH[0] = 1; // the routines set the size they move by
    const std::vector<Held> before = WatchedRun();
    const int M = PlayerHand[0].MeldCursor;
    c.call();
    EXPECT_EQ(TileW[0], Sc(48));
    EXPECT_EQ(TileH[0], Sc(78));
    PlayerHand[0].FirstConcealed += c.firstShift;
    PlayerHand[0].ConcealedCount += c.countChange;
    const std::vector<Held> after = WatchedRun();

    // The run without the taken tiles, in its order, each picture moved with its entry.
    std::vector<Held> rest = before;
    std::vector<int> takenImages;
    for (int t : c.taken)
      for (size_t i = 0; i < rest.size(); ++i)
        if (rest[i].tile == t) {
          takenImages.push_back(rest[i].image);
          rest.erase(rest.begin() + long(i));
          break;
        }
    ASSERT_EQ(after.size(), rest.size());
    std::map<int, int> oldEntry;
    for (size_t i = 0; i < before.size(); ++i)
      oldEntry[before[i].image] = 4 + int(i);
    for (size_t i = 0; i < rest.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(after[i].tile, rest[i].tile);
      EXPECT_EQ(after[i].image, rest[i].image);
      const int moved = PlayerHand[0].FirstConcealed + int(i) - oldEntry[rest[i].image];
      EXPECT_DOUBLE_EQ(after[i].left, rest[i].left + moved * Sc(48));
    }

    const HandEntry *meld = &PlayerHand[0].Entry[M - 2];
    const int entries = c.state == EntryAddedKong ? 1 : 3;
    for (int j = 0; j < entries; ++j)
      EXPECT_EQ(meld[j].State, c.state) << j;
    EXPECT_EQ(meld[0].Image, takenImages[0]);
    if (entries == 3) {
      EXPECT_EQ(meld[1].Image, takenImages[1]);
      EXPECT_EQ(meld[2].Image, c.discardInMeld ? 100 : takenImages[2]);
    }
    if (c.state == EntryConcealedKong) {
      EXPECT_EQ(LastDiscardImage, takenImages[3]) << "the fourth picture goes onto the kong";
    }
  }
}

// A claimed tile the watched hand does not hold: the watcher's copy of the hand went wrong, which
// is a run-time error (the claim's caller takes the fatal exit).
TEST_P(WatchMelds, ATileNotInTheHandIsAnError) {
  PlayerInfo[0].WatchPermission = -1;
  Hold(0, 13, {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x47, 0x27, 0x28, 0x29, 0x11, 0x12, 0x13});
  EXPECT_THROW(WatchMeldPeng(0x16), platform::RuntimeError);
  EXPECT_THROW(WatchMeldChi(0x84, 0x85), platform::RuntimeError);
  EXPECT_THROW(WatchMeldAddedKong(0x16), platform::RuntimeError);
}

} // namespace
} // namespace dorv::test
