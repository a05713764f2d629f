#include "play/snapshot.h"

#include "link/packet.h"
#include "play/kongchoice.h"

#include "tests/play/snapshottable.h"

namespace dorv::test {
namespace {

using Snapshots = SnapshotTable;
INSTANTIATE_TEST_SUITE_P(Scales, Snapshots, ::testing::Values(1.0f, 0.78125f));

class FullSizeSnapshot : public SnapshotTable {};
INSTANTIATE_TEST_SUITE_P(FullSize, FullSizeSnapshot, ::testing::Values(1.0f));

struct Place {
  double left, top;
};
Place At(int picture) { return {Main().MJ_Image[picture].Left(), Main().MJ_Image[picture].Top()}; }

// The places of the full-size table: each seat's red-dragon and wild-tile stacks, its first meld
// tile and, on a table with no melds, its first concealed tile.
TEST_P(FullSizeSnapshot, EachSeatLaysOutAtItsDesignedPlaces) {
  struct Case {
    Place red, wild, meld, concealed;
  } cases[4] = {{{19, 564}, {62, 564}, {62, 564}, {211, 564}},
                {{163, 192}, {158, 210}, {153, 228}, {143, 262}},
                {{842, 122}, {808, 122}, {774, 122}, {698, 122}},
                {{932, 560}, {927, 542}, {922, 524}, {917, 472.5}}};
  for (int rel = 0; rel < 4; ++rel) {
    SCOPED_TRACE(rel);
    Resume();
    Snapshot(rel, {{kRed, kWild, 0x81, 0x82, 0x83}, {}});
    EXPECT_EQ(At(20).left, cases[rel].red.left);
    EXPECT_EQ(At(20).top, cases[rel].red.top);
    EXPECT_EQ(At(21).left, cases[rel].wild.left);
    EXPECT_EQ(At(21).top, cases[rel].wild.top);
    EXPECT_EQ(At(22).left, cases[rel].meld.left);
    EXPECT_EQ(At(22).top, cases[rel].meld.top);
    Resume();
    Snapshot(rel, {{}, {0x11}});
    EXPECT_EQ(At(20).left, cases[rel].concealed.left);
    EXPECT_EQ(At(20).top, cases[rel].concealed.top);
  }
}

// Red dragons stack 18 pixels a tile on the red-dragon stack, the wild tiles beside them; the
// melds are sorted, only three equal tiles are a peng, and the concealed tiles follow the melds.
TEST_P(Snapshots, StacksMeldsAndConcealedTiles) {
  for (int rel = 0; rel < 4; ++rel) {
    SCOPED_TRACE(rel);
    Resume();
    // Two pictures of the wall the snapshot leaves alone, one in front of all and one behind all:
    // what the snapshot brings to the front lies above the first, what it sends back below the
    // second, and what it leaves stays between them.
    Picture(120).ZOrder(0);
    Picture(121).ZOrder(1);
    Snapshot(rel, {{0x47, kRed, 0x83, kWild, 0x47, 0x82, kRed, 0x84, 0x47}, {0x11, 0x12}});
    const PlayerHandRecord &hand = PlayerHand[rel];
    auto depth = [](int picture) {
      const int z = Picture(picture).ZIndex();
      return z > Picture(120).ZIndex() ? "front" : z < Picture(121).ZIndex() ? "back" : "between";
    };
    // The wild tile goes behind the left seat's hand, in front elsewhere; the melds in front of the
    // own and the left seat's hand, behind the right seat's, where they were at the top.
    EXPECT_STREQ(depth(21), rel == 1 ? "back" : "front");
    for (int p = 23; p <= 28; ++p)
      EXPECT_STREQ(depth(p), rel <= 1 ? "front" : rel == 2 ? "between" : "back") << p;
    // The pool in packet order: red, wild, red, then the melds, then the concealed tiles.
    EXPECT_EQ(hand.StackCountA, 2);
    EXPECT_EQ(hand.StackCountB, 1);
    EXPECT_EQ(StackOrder[rel][0], 20);
    EXPECT_EQ(StackOrder[rel][1], 22);
    EXPECT_EQ(StackOrder[rel][4], 21);
    EXPECT_EQ(At(20).left, At(22).left);
    EXPECT_EQ(At(20).top - At(22).top, 18) << "18 pixels at every scale";
    if (HaveGifResources()) {
      EXPECT_EQ(Face(20), 36 * rel + 4);
      EXPECT_EQ(Face(21), TileFaceIndex(rel, kWild));
    }

    const int first = rel == 0 ? 1 : 2;
    const int melds[6] = {0x82, 0x83, 0x84, 0x47, 0x47, 0x47};
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(E(rel, first + k).Tile, melds[k]);
      EXPECT_EQ(E(rel, first + k).Image, 23 + k);
      EXPECT_EQ(E(rel, first + k).State, k >= 3 ? EntryPeng : EntryEmpty);
      EXPECT_TRUE(Picture(23 + k).Visible());
      EXPECT_EQ(Picture(23 + k).Width(), Sc(rel == 2 ? 34 : 45));
      if (HaveGifResources()) {
        EXPECT_EQ(Face(23 + k), TileFaceIndex(rel, melds[k]));
      }
    }
    EXPECT_EQ(hand.FirstConcealed, 4 + 6);
    EXPECT_EQ(hand.MeldCursor, (rel == 0 ? 3 : 4) + 6);
    EXPECT_EQ(hand.ConcealedCount, 2);
    EXPECT_EQ(ConcealedOf(rel), (std::vector<int>{0x11, 0x12}));
    EXPECT_EQ(E(rel, 10).Image, 29);
    EXPECT_EQ(E(rel, 11).Image, 30);
    EXPECT_EQ(Picture(29).Width(), Sc(rel == 0 ? 48 : rel == 2 ? 36 : 35));
    EXPECT_EQ(SetAsideTaken, 11);
  }
}

// Four equal meld tiles take four pictures but three entries, the fourth lying 17 pixels above
// the second; a peng and a chi of the same tile are drawn as such a four.
TEST_P(Snapshots, AFourthEqualTileLiesOnTheMiddleOne) {
  struct Case {
    std::vector<int> exposed;
    std::vector<int> entryTiles; // from the seat's first meld entry
    int fourth;                  // the packet index of the tile that lies on top
    int under;                   // the pool picture it lies on
  } cases[] = {
      {{0x25, 0x81, 0x25, 0x82, 0x25, 0x83, 0x25}, {0x81, 0x82, 0x83, 0x25, 0x25, 0x25}, 26, 24},
      {{0x42, 0x42, 0x43, 0x42, 0x42, 0x44}, {0x42, 0x42, 0x42, 0x43, 0x44}, 23, 21},
  };
  for (int rel = 0; rel < 4; ++rel)
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "seat " << rel << ", " << c.exposed.size() << " tiles");
      Resume();
      Snapshot(rel, {c.exposed, {0x11}});
      const int first = rel == 0 ? 1 : 2;
      for (size_t k = 0; k < c.entryTiles.size(); ++k)
        EXPECT_EQ(E(rel, first + int(k)).Tile, c.entryTiles[k]) << k;
      EXPECT_EQ(PlayerHand[rel].FirstConcealed, 4 + int(c.entryTiles.size()));
      EXPECT_EQ(At(c.fourth).left, At(c.under).left);
      EXPECT_EQ(At(c.fourth).top, At(c.under).top - 17);
      EXPECT_GT(Picture(c.fourth).ZIndex(), Picture(c.under).ZIndex());
      EXPECT_EQ(E(rel, PlayerHand[rel].FirstConcealed).Image, 20 + int(c.exposed.size()));
    }
}

// A peng and a chi that share a value (2-2-2 and 2-3-4) come as four 2s, a 3 and a 4: the fourth 2
// takes no entry of its own, and only the entries of the three 2s are a peng. The 3 marked as one
// would let the kong choice offer an added kong of a 3 the hand has no peng of.
TEST_P(Snapshots, OnlyTheEqualTilesAreAPeng) {
  const std::vector<int> pengAndChi = {0x42, 0x42, 0x43, 0x42, 0x42, 0x44};
  for (int rel = 0; rel < 4; ++rel) {
    SCOPED_TRACE(testing::Message() << "seat " << rel);
    Resume();
    Snapshot(rel, {pengAndChi, {0x11}});
    const int first = rel == 0 ? 1 : 2;
    const int states[6] = {EntryPeng, EntryPeng, EntryPeng, 0, 0, 0};
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(E(rel, first + k).State, states[k]) << "entry " << first + k;
  }
  // A further meld puts the 3's entry where the kong choice looks for a peng's first tile.
  Resume();
  std::vector<int> exposed = pengAndChi;
  exposed.insert(exposed.end(), {0x23, 0x23, 0x23});
  Snapshot(0, {exposed, {0x43, 0x11}});
  ASSERT_EQ(E(0, 4).Tile, 0x43);
  EXPECT_TRUE(FindKongCandidates(PlayerHand[0], ClaimAddedKong, 0, kWild).empty());
}

// The red dragon goes to its stack also when it is the wild tile; every exposed wild tile goes to
// the wild-tile stack, one the server sent inside a meld too.
TEST_P(Snapshots, RedDragonsAndWildTilesLeaveTheMelds) {
  Resume(20, kRed);
  Snapshot(2, {{kRed, kRed}, {}});
  EXPECT_EQ(PlayerHand[2].StackCountA, 2);
  EXPECT_EQ(PlayerHand[2].StackCountB, 0);

  Resume();
  Snapshot(2, {{0x27, 0x28, kWild}, {}});
  EXPECT_EQ(PlayerHand[2].StackCountB, 1);
  EXPECT_EQ(StackOrder[2][4], 20) << "the wild tile is taken out of the run";
  EXPECT_EQ(E(2, 2).Tile, 0x27);
  EXPECT_EQ(E(2, 3).Tile, 0x28);
  EXPECT_EQ(PlayerHand[2].FirstConcealed, 6);
}

// Every concealed tile stands face down while watching, the watched seat's too; a player who comes
// back to its own hand sees its faces again, sorted as its hand is, wild tiles first.
TEST_P(Snapshots, ConcealedTilesFaceDownWhileWatchingAndTheOwnFacesOtherwise) {
  if (!HaveGifResources())
    GTEST_SKIP() << "needs the GIF resources";
  const std::vector<int> tiles = {0x11, 0x83, kWild, 0x45};
  for (int watch : {-1, 0}) {
    SCOPED_TRACE(watch);
    WatchMode = watch;
    Resume();
    Snapshot(0, {{}, tiles});
    Snapshot(1, {{}, tiles});
    EXPECT_EQ(PlayerInfo[0].WatchPermission, 0);
    for (int k = 4; k < 8; ++k)
      EXPECT_EQ(Face(E(1, k).Image), 43);
    if (watch) {
      EXPECT_EQ(ConcealedOf(0), tiles);
      for (int k = 4; k < 8; ++k)
        EXPECT_EQ(Face(E(0, k).Image), 7);
    } else {
      EXPECT_EQ(ConcealedOf(0), (std::vector<int>{kWild, 0x83, 0x45, 0x11}));
      for (int k = 4; k < 8; ++k)
        EXPECT_EQ(Face(E(0, k).Image), TileFaceIndex(4, E(0, k).Tile));
    }
  }
}

// Every legal hand fits the seat's eighteen entries: kongs count three entries, not four.
TEST_P(Snapshots, LegalHandsWithKongsFitTheSeatRecord) {
  const std::vector<int> kong1 = {0x21, 0x21, 0x21, 0x21}, kong2 = {0x42, 0x42, 0x42, 0x42},
                         kong3 = {0x83, 0x83, 0x83, 0x83}, kong4 = {0x16, 0x16, 0x16, 0x16},
                         peng = {0x85, 0x85, 0x85};
  auto join = [](std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto &p : parts)
      all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  auto concealed = [](int n) {
    std::vector<int> tiles;
    for (int i = 0; i < n; ++i)
      tiles.push_back(0x41 + i % 9);
    return tiles;
  };
  struct Case {
    const char *name;
    std::vector<int> exposed;
    int concealed;
  } cases[] = {
      {"a kong and eleven", kong1, 11},
      {"two kongs and eight", join({kong1, kong2}), 8},
      {"three kongs and a peng and two", join({kong1, kong2, kong3, peng}), 2},
      {"four kongs and two", join({kong1, kong2, kong3, kong4}), 2},
  };
  WatchMode = -1; // the concealed tiles keep the packet's order
  for (int rel = 0; rel < 4; ++rel)
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "seat " << rel << ": " << c.name);
      const int ends = Ends();
      Resume();
      Snapshot(rel, {c.exposed, concealed(c.concealed)});
      EXPECT_EQ(Ends(), ends);
      const PlayerHandRecord &hand = PlayerHand[rel];
      EXPECT_EQ(hand.ConcealedCount, c.concealed);
      EXPECT_LE(hand.FirstConcealed + hand.ConcealedCount, 18);
      EXPECT_EQ(ConcealedOf(rel), concealed(c.concealed));
      EXPECT_EQ(hand.MeldCursor - (rel == 0 ? 3 : 4), hand.FirstConcealed - 4)
          << "melds and concealed part move on together, as claims move them";
    }
}

// Head and tail counts: the first packet of a snapshot starts them, the largest head count and the
// smallest tail count stay; each packet keeps its river count. A packet of unused pairs lays
// nothing out and still counts.
TEST_P(Snapshots, CountersOfTheFourPackets) {
  Resume();
  SetAsideMax = 99; // what an earlier snapshot left
  SetAsideMin = 0;
  struct Case {
    int head, tail, river, max, min;
  } cases[] = {{40, 9, 3, 40, 9}, {38, 7, 0, 40, 7}, {45, 8, 11, 45, 7}};
  for (int k = 0; k < 3; ++k) {
    const Case &c = cases[k];
    SeatTiles seat;
    seat.head = c.head;
    seat.tail = c.tail;
    seat.river = c.river;
    Snapshot(k, seat);
    EXPECT_EQ(SetAsideMax, c.max) << k;
    EXPECT_EQ(SetAsideMin, c.min) << k;
    EXPECT_EQ(SetAsideCounts[k], c.river) << k;
    EXPECT_EQ(BatchCount, k + 1);
  }
  EXPECT_EQ(SetAsideTaken, 0);
  EXPECT_FALSE(Picture(20).Visible());
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 0);
}

// The pool of pictures wraps round the wall, and every snapshot takes it afresh from the head.
TEST_P(Snapshots, PicturesWrapAndEachSnapshotStartsAfresh) {
  Resume(130);
  SetAsideTaken = 77; // what an earlier snapshot left
  Snapshot(3, {{}, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x21, 0x22, 0x23, 0x24}});
  EXPECT_EQ(E(3, 4).Image, 130);
  EXPECT_EQ(E(3, 9).Image, 135);
  EXPECT_EQ(E(3, 14).Image, 4) << "130 + 10 is picture 4";
  EXPECT_EQ(SetAsideTaken, 11);
}

// The reduced table rounds halves to even: 48 x 0.78125 = 37.5 becomes 38.
TEST_P(Snapshots, SizesAtTheScale) {
  Resume();
  Snapshot(0, {{0x81, 0x82, 0x83}, {0x11}});
  EXPECT_EQ(Picture(20).Width(), Sc(45));
  EXPECT_EQ(Picture(20).Height(), Sc(56));
  EXPECT_EQ(Picture(23).Width(), Sc(48));
  EXPECT_EQ(Picture(23).Height(), Sc(78));
  if (s() < 1) {
    EXPECT_EQ(Picture(23).Width(), 38);
    EXPECT_EQ(Picture(20).Width(), 35);
    EXPECT_EQ(Picture(20).Height(), 44);
  }
}

// A fifteenth concealed tile, or a fifth tile on a stack, is no hand: the standard fatal exit
// rather than a write past the seat's record.
TEST_P(Snapshots, WhatNoHandHoldsEndsTheProgram) {
  const SeatTiles cases[] = {{{}, std::vector<int>(15, 0x11)},
                             {std::vector<int>(5, kRed), {}},
                             {std::vector<int>(5, kWild), {}}};
  int ends = Ends();
  for (const SeatTiles &c : cases) {
    Resume();
    EXPECT_THROW(Snapshot(1, c), platform::ProgramEnded);
    EXPECT_EQ(Ends(), ++ends);
  }
  EXPECT_EQ(restores, 3);
}

} // namespace
} // namespace dorv::test
