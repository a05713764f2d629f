#include "platform/errors.h"
#include "table/handsort.h"
#include "table/tiles.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

namespace dorv {
namespace {

using platform::RuntimeError;
using HandSort = test::TableFixture;

// Tiles used below.
constexpr int East = 0x11, Bamboo2 = 0x22, Chars1 = 0x41, Chars7 = 0x47, Dots1 = 0x81, Dots3 = 0x83,
              Dots5 = 0x85;

TEST(TileOrder, SuitDescendingThenNumberAscending) {
  EXPECT_TRUE(TileOutOfOrder(East, Dots1));
  EXPECT_TRUE(TileOutOfOrder(Dots3, Dots1));
  EXPECT_FALSE(TileOutOfOrder(Dots1, Dots3));
  EXPECT_FALSE(TileOutOfOrder(Dots1, Dots1));
  EXPECT_FALSE(TileOutOfOrder(Chars1, Bamboo2));
}

TEST(SortTiles, SortsThePrefixOnly) {
  int tiles[6] = {Dots3, Bamboo2, East, Chars7, Dots1, 0x12};
  SortTiles(tiles, 5);
  EXPECT_EQ(std::vector<int>(tiles, tiles + 6),
            (std::vector<int>{Dots1, Dots3, Chars7, Bamboo2, East, 0x12}));
}

TEST(SortTiles, CountBeyondTheListRaisesError9) {
  int tiles[3] = {East, Dots1, Dots3};
  try {
    SortTiles(tiles, 4);
    FAIL();
  } catch (const RuntimeError &e) {
    EXPECT_EQ(e.Number(), platform::ErrSubscriptOutOfRange);
  }
  EXPECT_EQ(tiles[0], East);
}

TEST_F(HandSort, OrdersOfBothSorts) {
  struct Case {
    const char *name;
    std::initializer_list<int> hand;
    int wild;
    bool wildFirst;
    std::vector<int> sorted;
    int wildCount; // -99: left as it was
  };
  const Case cases[] = {
      {"mixed", {Dots3, Bamboo2, East, Chars7, Dots1}, -1, false, {Dots1, Dots3, Chars7, Bamboo2, East}, -99},
      {"wild first", {Dots5, Bamboo2, Chars1, Bamboo2}, Bamboo2, true, {Bamboo2, Bamboo2, Dots5, Chars1}, 2},
      {"plain with wild",
       {Dots5, Bamboo2, Chars1, Bamboo2},
       Bamboo2,
       false,
       {Dots5, Chars1, Bamboo2, Bamboo2},
       -99},
      {"no wild", {Dots5, Bamboo2, Chars1, Bamboo2}, -1, true, {Dots5, Chars1, Bamboo2, Bamboo2}, 0},
      {"wild already last", {East, Dots1, Dots3}, East, true, {East, Dots1, Dots3}, 1},
      {"single", {East}, -1, true, {East}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (int seat : {0, 2}) {
      ResetTableState();
      WildTile = c.wild;
      DealConcealed(seat, c.hand);
      PlayerHand[seat].WildCount = 7;
      if (c.wildFirst)
        SortSeatHandWildFirst(seat, PlayerHand[seat].ConcealedCount);
      else
        SortSeatHand(seat, PlayerHand[seat].ConcealedCount);
      EXPECT_EQ(ConcealedTiles(seat), c.sorted);
      EXPECT_EQ(PlayerHand[seat].WildCount, c.wildCount == -99 ? 7 : c.wildCount);
      // states and pictures stay where they were
      for (int k = 4; k < 4 + PlayerHand[seat].ConcealedCount; ++k) {
        EXPECT_EQ(PlayerHand[seat].Entry[k].Image, 40 + k);
        EXPECT_EQ(PlayerHand[seat].Entry[k].State, EntryConcealed);
      }
    }
  }
}

TEST_F(HandSort, CountZeroRedrawsNothing) {
  DealConcealed(0, {Dots3, Dots1});
  long before = GifLoadCount();
  SortSeatHand(0, 0);
  SortSeatHandWildFirst(0, 0);
  EXPECT_EQ(GifLoadCount(), before);
  EXPECT_EQ(ConcealedTiles(0), (std::vector<int>{Dots3, Dots1}));
}

TEST_F(HandSort, OnlyTheFirstCountEntriesMove) {
  DealConcealed(1, {Dots3, Dots1, East, Chars1});
  SortSeatHand(1, 2);
  EXPECT_EQ(ConcealedTiles(1), (std::vector<int>{Dots1, Dots3, East, Chars1}));
}

TEST_F(HandSort, RedrawLoadsOnlyMovedOwnFacesWhileAWildTileIsKnown) {
  if (!platform::HasResourcePicture(201))
    GTEST_SKIP() << "no GIF resources compiled in";
  struct Case {
    const char *name;
    int seat;
    int wild;
    long loads;
  };
  // hand Dots1, East, Dots3, Chars1 sorts to Dots1, Dots3, Chars1, East: entry 4 keeps its tile
  const Case cases[] = {
      {"own, wild known", 0, 0x55, 3}, // wild not in the hand: only the three moved faces
      {"own, no wild", 0, -1, 4},      // every face
      {"other seat, wild known", 3, 0x55, 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (bool wildFirst : {false, true}) {
      ResetTableState();
      WildTile = c.wild;
      DealConcealed(c.seat, {Dots1, East, Dots3, Chars1});
      ShowFaces(c.seat, c.seat == 0 ? 4 : c.seat); // as the deal left them
      long before = GifLoadCount();
      if (wildFirst)
        SortSeatHandWildFirst(c.seat, 4);
      else
        SortSeatHand(c.seat, 4);
      EXPECT_EQ(GifLoadCount() - before, c.loads);
      EXPECT_EQ(ConcealedTiles(c.seat), (std::vector<int>{Dots1, Dots3, Chars1, East}));
    }
  }
}

TEST_F(HandSort, AlreadySortedOwnHandWithWildReloadsNothing) {
  if (!platform::HasResourcePicture(201))
    GTEST_SKIP() << "no GIF resources compiled in";
  WildTile = Dots1;
  DealConcealed(0, {Dots1, Dots3, Chars1, East});
  ShowFaces(0, 4);
  long before = GifLoadCount();
  SortSeatHandWildFirst(0, 4);
  EXPECT_EQ(GifLoadCount(), before);
  EXPECT_EQ(PlayerHand[0].WildCount, 1);
}

TEST_F(HandSort, FacesFollowViewAndOpenHand) {
  if (!platform::HasResourcePicture(201))
    GTEST_SKIP() << "no GIF resources compiled in";
  struct Case {
    int seat;
    int openShown;
    int resource; // face of 3 dots (BitIndex 3, number 3)
  };
  const Case cases[] = {{0, 0, 201 + 144 + 29}, {0, -1, 201 + 29}, {2, 0, 201 + 72 + 29}};
  for (const Case &c : cases) {
    ResetTableState();
    WildTile = -1;
    OpenHandShown[0] = c.openShown;
    DealConcealed(c.seat, {Dots3});
    SortSeatHandWildFirst(c.seat, 1);
    EXPECT_EQ(MJ_Image(44).GetPicture().ResourceId(), c.resource);
  }
}

// With a wild tile known the own hand reloads only what changed; a change of view is a change of
// every face: the open hand's small faces give way to the large ones of the plain sort (a hand with
// a chi or peng), and the large ones to the small ones of the wild-first sort once the hand is
// shown open. Afterwards no entry keeps a face of the other size.
TEST_F(HandSort, AChangeOfViewRedrawsEveryOwnEntry) {
  if (!platform::HasResourcePicture(201))
    GTEST_SKIP() << "no GIF resources compiled in";
  struct Case {
    const char *name;
    int shownView; // the faces on the pictures before the sort
    int openShown;
    bool wildFirst;
    int view; // the faces after it
  };
  const Case cases[] = {
      {"plain sort of an open hand", 0, 1, false, 4},
      {"wild-first sort once the hand is open", 4, 1, true, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ResetTableState();
    WildTile = 0x55;
    OpenHandShown[0] = c.openShown;
    // entries 4 and 5 keep their tiles in the sort, 6-8 change
    DealConcealed(0, {Dots1, Dots3, East, Chars1, Chars7});
    ShowFaces(0, c.shownView);
    if (c.wildFirst)
      SortSeatHandWildFirst(0, 5);
    else
      SortSeatHand(0, 5);
    ASSERT_EQ(ConcealedTiles(0), (std::vector<int>{Dots1, Dots3, Chars1, Chars7, East}));
    for (int k = 4; k < 9; ++k)
      EXPECT_EQ(MJ_Image(40 + k).GetPicture().ResourceId(),
                201 + TileFaceIndex(c.view, PlayerHand[0].Entry[k].Tile))
          << "entry " << k;
  }
}

TEST_F(HandSort, EntriesOutsideTheRecordRaiseError9) {
  DealConcealed(1, {Dots3, Dots1});
  PlayerHand[1].FirstConcealed = 16;
  for (auto sort : {&SortSeatHand, &SortSeatHandWildFirst}) {
    try {
      sort(1, 3);
      ADD_FAILURE();
    } catch (const RuntimeError &e) {
      EXPECT_EQ(e.Number(), platform::ErrSubscriptOutOfRange);
    }
  }
  try {
    SortSeatHand(4, 1);
    ADD_FAILURE();
  } catch (const RuntimeError &e) {
    EXPECT_EQ(e.Number(), platform::ErrSubscriptOutOfRange);
  }
}

TEST_F(HandSort, FindOwnHandEntryComparesPictures) {
  DealConcealed(0, {Dots3, Dots1, East}); // pictures 44, 45, 46
  PlayerHand[0].Entry[2] = {EntryPeng, Dots1, 99};
  EXPECT_EQ(FindOwnHandEntry(45), 5);
  EXPECT_TRUE(IsOwnConcealedImage(46));
  EXPECT_EQ(FindOwnHandEntry(99), -1); // a meld picture is not concealed
  EXPECT_FALSE(IsOwnConcealedImage(47));
  PlayerHand[0].ConcealedCount = 0;
  EXPECT_EQ(FindOwnHandEntry(44), -1);
}

} // namespace
} // namespace dorv
