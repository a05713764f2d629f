#include "bots.h"
#include "handnotation.h"
#include "wall.h"

#include <gtest/gtest.h>

#include <map>

using namespace tableserver;

TEST(Wall, SameSeedSameWall) {
  Random a(42), b(42), c(43);
  auto wa = ShuffledWall(a), wb = ShuffledWall(b), wc = ShuffledWall(c);
  EXPECT_EQ(wa, wb);
  EXPECT_NE(wa, wc);
  std::map<Tile, int> copies;
  for (Tile t : wa)
    ++copies[t];
  EXPECT_EQ(copies.size(), 34u);
  for (auto [t, n] : copies)
    EXPECT_EQ(n, 4) << TileText(t);
}

TEST(Wall, BreakMatchesTheClientsRule) {
  // Dealer's relative seat and the four numbers, as the client works out the head of the wall.
  struct {
    int dealer, p0, p1, p2, p3, head;
  } cases[] = {{0, 1, 1, 1, 1, 106}, {0, 2, 3, 4, 1, 10}, {1, 6, 6, 6, 6, 92}, {3, 1, 2, 3, 4, 48}};
  for (auto c : cases)
    EXPECT_EQ(BreakPosition(c.dealer, c.p0, c.p1, c.p2, c.p3), c.head);
}

TEST(Wall, HeadForwardTailBackwardUntilTheyMeet) {
  std::array<Tile, 136> tiles{};
  for (int i = 0; i < 136; ++i)
    tiles[i] = FullSet()[i];
  Wall wall(tiles, 106);
  EXPECT_EQ(wall.Tail(), 104);
  EXPECT_EQ(*wall.DrawHead(), tiles[106]);
  EXPECT_EQ(wall.Head(), 107);
  // The tail takes the upper then the lower tile of a stack, then the stack before it.
  EXPECT_EQ(*wall.DrawTail(), tiles[104]);
  EXPECT_EQ(wall.Tail(), 105);
  EXPECT_EQ(*wall.DrawTail(), tiles[105]);
  EXPECT_EQ(wall.Tail(), 102);
  EXPECT_EQ(wall.PeekTail(0), tiles[102]);
  EXPECT_EQ(wall.PeekTail(1), tiles[103]);
  int taken = 3;
  while (wall.DrawHead())
    ++taken;
  EXPECT_EQ(taken, 136);
  EXPECT_EQ(wall.Left(), 0);
  EXPECT_FALSE(wall.DrawTail());
}

TEST(Wall, TailWrapsBelowZero) {
  std::array<Tile, 136> tiles{};
  Wall wall(tiles, 2);
  EXPECT_EQ(wall.Tail(), 0);
  wall.DrawTail();
  wall.DrawTail();
  EXPECT_EQ(wall.Tail(), 134);
}

TEST(Bots, ThrowTheLoneliestTile) {
  // The lone north wind goes before anything that belongs to a pair or a run.
  EXPECT_EQ(ChooseDiscard(Tiles("123m 456p 78s 99s 4z 55z 11p"), 0), T("4z"));
  // A terminal without neighbours goes before a middle tile without neighbours.
  EXPECT_EQ(ChooseDiscard(Tiles("123m 456p 789s 55z 9m 5s"), 0), T("9m"));
  // Never the wild tile while anything else can go.
  EXPECT_NE(ChooseDiscard(Tiles("1z 2z 3z 4z 5z 6z 7z 1z"), T("7z")), T("7z"));
}

TEST(Bots, ClaimOptions) {
  Hand hand = Tiles("4s 5s 7s 9s 11z");
  auto options = ChiOptions(hand, T("6s"));
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0], std::make_pair(T("4s"), T("5s")));
  EXPECT_EQ(options[1], std::make_pair(T("5s"), T("7s")));
  EXPECT_TRUE(ChiOptions(hand, T("1z")).empty());
  EXPECT_TRUE(CanPeng(hand, T("1z"), 0));
  EXPECT_FALSE(CanPeng(hand, T("1z"), T("1z")));
  EXPECT_EQ(ConcealedKongTile(Tiles("2222m 3m"), 0), T("2m"));
  EXPECT_EQ(ConcealedKongTile(Tiles("2222m 3m"), T("2m")), 0);
}

TEST(Tiles, WildFollowsTheIndicator) {
  EXPECT_EQ(WildAfter(T("9m")), T("1m"));
  EXPECT_EQ(WildAfter(T("3p")), T("4p"));
  EXPECT_EQ(WildAfter(T("4z")), T("1z"));
  EXPECT_EQ(WildAfter(T("7z")), T("5z"));
  EXPECT_EQ(WildAfter(T("5z")), T("6z"));
}
