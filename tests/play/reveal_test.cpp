/*
 * Collects the packets that open the other players' hands and checks what they store, sort and
 * show, at two table scales. The fixture deals thirteen tiles to each seat, and the tests send
 * packets for relative seats 1 to 3, then read the global table state and the pictures. A packet
 * uses up part of its seat's concealed count, and the lay-out waits until all three seats are used
 * up. The winner and the last discard must be set before the last packet goes out.
 */
#include "play/reveal.h"

#include "play/tilesizes.h"
#include "tests/play/playtable.h"

namespace dorv::test {
namespace {

namespace server = protocol::server;

class Reveal : public PlayTable {
protected:
  void SetUp() override {
    PlayTable::SetUp();
    DealHand(0, 13, kOwn);
    for (int rel = 1; rel < 4; ++rel)
      DealHand(rel, 13);
  }
  // A seat's 13 or 14 tiles in packets of four, the first of each in word 3.
  static void RevealSeat(int rel, const std::vector<int> &tiles) {
    // Thirteen tiles go out as 4, 4, 4 and 1, so the last packet has its tile in word 3 and zeros
    // in the others. Fourteen tiles put two in the last packet, in words 3 and 2.
    for (size_t k = 0; k < tiles.size(); k += 4) {
      std::array<int, 4> words{};
      for (size_t j = 0; j < 4 && k + j < tiles.size(); ++j)
        words[3 - j] = tiles[k + j];
      Send(server::HandReveal(Mask(rel), words));
    }
  }
  static std::vector<int> Tiles(int rel, int n) {
    std::vector<int> out;
    // Concealed tiles start at entry 4, so thirteen fill entries 4 to 16 and a drawn fourteenth is
    // entry 17.
    for (int k = 4; k < 4 + n; ++k)
      out.push_back(E(rel, k).Tile);
    return out;
  }
  static inline const std::vector<int> kOwn = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27,
                                               0x28, 0x29, 0x85, 0x85, 0x49, 0x49};
  static inline const std::vector<int> kHand = {0x49, 0x11, 0x23, 0x81, 0x49, 0x22, 0x16,
                                                0x88, 0x24, 0x87, 0x11, 0x48, 0x86};
  // The tiles of kHand with the high digits in the order 8, 4, 2, 1 and the low digits rising
  // within each.
  static inline const std::vector<int> kSortedHand = {0x81, 0x86, 0x87, 0x88, 0x48, 0x49, 0x49,
                                                      0x22, 0x23, 0x24, 0x11, 0x11, 0x16};
};
INSTANTIATE_TEST_SUITE_P(Scales, Reveal, ::testing::Values(1.0f, 0.78125f));

TEST_P(Reveal, ThirteenTilesTakeFourPacketsTakenFromTheFourthWord) {
  Send(server::HandReveal(Mask(1), {0x14, 0x13, 0x12, 0x11}));
  EXPECT_EQ(RevealedTiles[0][0], 0x11);
  EXPECT_EQ(RevealedTiles[0][3], 0x14);
  // The next two packets bring the count to 5 and then 1, so the fourth has room for one tile
  // only.
  EXPECT_EQ(PlayerHand[1].ConcealedCount, 9);
  Send(server::HandReveal(Mask(1), {0x18, 0x17, 0x16, 0x15}));
  Send(server::HandReveal(Mask(1), {0x23, 0x22, 0x21, 0x19}));
  Send(server::HandReveal(Mask(1), {0x77, 0x77, 0x77, 0x24}));
  EXPECT_EQ(PlayerHand[1].ConcealedCount, 0);
  EXPECT_EQ(RevealedTiles[0][12], 0x24);
  EXPECT_EQ(RevealedTiles[0][13], 0) << "only word 3 of the fourth packet is used";
  // A complete seat takes no more.
  Send(server::HandReveal(Mask(1), {0x31, 0x31, 0x31, 0x31}));
  EXPECT_EQ(RevealedTiles[0][13], 0);
}

// Nothing is laid out until the third hand is complete, in any seat order; then the others are
// sorted and shown face up at the shown size where they stand, and the own hand shows the small
// faces in its places.
TEST_P(Reveal, AllHandsAtOnceWithoutAWinner) {
  for (int rel : {3, 1}) {
    RevealSeat(rel, kHand);
    EXPECT_EQ(Tiles(rel, 13), kHand) << "not sorted yet";
  }
  // Seat 2 has not been revealed, so these are the places before the lay-out, to compare with
  // those after it.
  const double ownLeft = Picture(E(0, 6).Image).Left(), ownWidth = Picture(E(0, 6).Image).Width();
  const double left2 = Picture(E(2, 9).Image).Left(), top2 = Picture(E(2, 9).Image).Top();
  RevealSeat(2, kHand);
  for (int rel = 1; rel < 4; ++rel) {
    SCOPED_TRACE(rel);
    EXPECT_EQ(Tiles(rel, 13), kSortedHand);
    for (int k = 4; k < 17; ++k) {
      EXPECT_DOUBLE_EQ(Picture(E(rel, k).Image).Width(), Sc(kShownTile[rel][0]));
      EXPECT_DOUBLE_EQ(Picture(E(rel, k).Image).Height(), Sc(kShownTile[rel][1]));
      if (HaveGifResources()) {
        EXPECT_EQ(Face(E(rel, k).Image), TileFaceIndex(rel, E(rel, k).Tile));
      }
    }
  }
  EXPECT_DOUBLE_EQ(Picture(E(2, 9).Image).Left(), left2);
  EXPECT_DOUBLE_EQ(Picture(E(2, 9).Image).Top(), top2);
  EXPECT_DOUBLE_EQ(Picture(E(0, 6).Image).Left(), ownLeft);
  EXPECT_DOUBLE_EQ(Picture(E(0, 6).Image).Width(), ownWidth);
  if (HaveGifResources()) {
    EXPECT_EQ(Face(E(0, 6).Image), TileFaceIndex(0, E(0, 6).Tile));
  }
}

TEST_P(Reveal, APacketForTheOwnSeatOnlySetsTheSizes) {
  // A marker width for seat 1, to show that a packet naming seat 0 still sets it.
  TileW[1] = 1;
  Send(server::HandReveal(Mask(0), {0x11, 0x12, 0x13, 0x14}));
  EXPECT_EQ(TileW[1], Sc(45));
  EXPECT_EQ(RevealedTiles[0][0], 0);
  EXPECT_EQ(E(0, 4).Tile, 0x81);
}

// A self-drawn winner keeps its last tile apart and unsorted; a winner on a discard gets the
// discard's picture after its last tile.
TEST_P(Reveal, TheWinnersHand) {
  struct Case {
    int winner;
    bool selfDrawn;
  } cases[] = {{1, true}, {2, true}, {3, true}, {1, false}, {2, false}, {3, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.winner << (c.selfDrawn ? " self-drawn" : " on a discard"));
    // Each case needs fresh hands, because the reveal before it has used up the concealed counts.
    SetUp();
    WinnerSeat = c.winner;
    std::vector<int> winning = kHand;
    if (c.selfDrawn) {
      Draw(c.winner);
      // Sorted in, this second 0x22 would move up beside the first and entry 17 would hold 0x16.
      winning.push_back(0x22); // the winning tile, last
    } else {
      LastDiscardImage = 130;
      LastDiscardTile = 0x16;
    }
    for (int rel = 1; rel < 4; ++rel)
      RevealSeat(rel, rel == c.winner ? winning : kHand);
    const PlayerHandRecord &hand = PlayerHand[c.winner];
    EXPECT_EQ(Tiles(c.winner, 13), kSortedHand);
    if (c.selfDrawn) {
      EXPECT_EQ(E(c.winner, 17).Tile, 0x22);
      if (HaveGifResources()) {
        EXPECT_EQ(Face(E(c.winner, 17).Image), TileFaceIndex(c.winner, 0x22));
      }
      continue;
    }
    const platform::Image &last = Picture(E(c.winner, 16).Image), &won = Picture(130);
    if (HaveGifResources()) {
      EXPECT_EQ(Face(130), TileFaceIndex(c.winner, 0x16));
    }
    EXPECT_DOUBLE_EQ(won.Width(), Sc(kShownTile[c.winner][0]));
    EXPECT_DOUBLE_EQ(won.Height(), Sc(kShownTile[c.winner][1]));
    switch (c.winner) {
    case 1:
      EXPECT_DOUBLE_EQ(won.Left(), last.Left() - 5 * s());
      EXPECT_DOUBLE_EQ(won.Top(), last.Top() + Sc(35) - 13 * s());
      EXPECT_GT(won.ZIndex(), last.ZIndex());
      break;
    case 2:
      // Measured from the hand's origin and not from the last tile: 17 steps, one more than entry
      // 16, and then the gap of 5.
      EXPECT_DOUBLE_EQ(won.Left(), hand.HandX - 17 * Sc(36) - 5 * s());
      EXPECT_DOUBLE_EQ(won.Top(), hand.HandY);
      break;
    default:
      EXPECT_DOUBLE_EQ(won.Left(), last.Left() - 5 * s());
      EXPECT_DOUBLE_EQ(won.Top(), last.Top() - Sc(35) + 13 * s());
      EXPECT_LT(won.ZIndex(), last.ZIndex());
      break;
    }
  }
}

// The first reveal packet that names wall tiles keeps them with their wall places: the next two
// replacement draws at the tail, then the next draws at the head.
TEST_P(Reveal, TheNextWallTiles) {
  // Tail places go in pairs, the even one first: 104 is followed by 105, but 105 ends its pair and
  // is followed by 102. Head places count upwards and wrap, so 135 is followed by 0 and 1. The
  // count is the number of non-zero tiles. Both tail slots get a place whatever the count is, head
  // slots only below it: a count of 3 gives slot 2 the place 70 and leaves slots 3 and 4 at 0.
  struct Case {
    std::array<uint8_t, 5> wall;
    int tail, head, count;
    std::array<int, 5> images;
  } cases[] = {
      {{5, 0, 0, 0, 0}, 104, 30, 1, {104, 105, 0, 0, 0}},
      {{5, 0, 0, 0, 0}, 105, 30, 1, {105, 102, 0, 0, 0}},
      {{1, 2, 3, 4, 5}, 40, 135, 5, {40, 41, 135, 0, 1}},
      {{1, 0, 3, 0, 5}, 41, 70, 3, {41, 38, 70, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tail);
    WallPeekCount = 0;
    for (int &image : WallPeekImages)
      image = 0;
    TailWallPos = c.tail;
    HeadWallPos = c.head;
    Send(server::HandReveal(Mask(1), {}, c.wall));
    EXPECT_EQ(WallPeekCount, c.count);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(WallPeekTiles[k], c.wall[k]) << k;
      EXPECT_EQ(WallPeekImages[k], c.images[k]) << k;
    }
    Send(server::HandReveal(Mask(2), {}, {9, 9, 9, 9, 9}));
    EXPECT_EQ(WallPeekTiles[0], c.wall[0]) << "a second reveal leaves them";
  }
}

} // namespace
} // namespace dorv::test
