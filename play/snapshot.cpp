#include "play/snapshot.h"

#include "platform/errors.h"
#include "play/piles.h"
#include "play/profiles.h"
#include "play/snapshotcompletion.h"
#include "play/tilesizes.h"
#include "table/handsort.h"
#include "table/mainform.h"
#include "table/rounding.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

namespace {

constexpr int kPairsOffset = 16;
constexpr int kPairs = 24;
constexpr int kExposedKind = 2;
constexpr int kConcealedKind = 1;
constexpr int kMostConcealed = 14;
constexpr int kRedDragon = 0x15;
// An exposed tile as the snapshot lays it, by view.
constexpr int kExposedTile[4][2] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
// A stacked tile lies this many pixels above the one under it (at every scale).
constexpr double kStackStep = 18;
// The fourth tile of four equal meld tiles lies this far up on the middle one.
constexpr double kFourthLift = 17;

platform::Image &Picture(int picture) { return Main().MJ_Image[platform::CheckIndex(picture, 0, 135)]; }
HandEntry &EntryAt(PlayerHandRecord &hand, int k) { return hand.Entry[platform::CheckIndex(k, 0, 17)]; }

// The snapshot takes its pictures from the head of the wall on, as if its tiles had been drawn.
int NextPoolPicture() { return WallPosition(HeadWallPos + static_cast<long long>(SetAsideTaken)); }

void SetExposedSizes() {
  for (int v = 0; v < 4; ++v) {
    TileW[v] = Scaled(kExposedTile[v][0], ScaleX);
    TileH[v] = Scaled(kExposedTile[v][1], ScaleY);
  }
}

// The packet's counters: its river count, and the largest head count and smallest tail count of
// the four. Each snapshot takes its pictures afresh from the head of the wall.
void CountPacket(int r, const PacketHeader &header) {
  const int head = header.Param[1] & 0xFF;
  const int tail = header.Param[3] & 0xFF;
  SetAsideCounts[r] = header.Flag7;
  ++BatchCount;
  if (BatchCount == 1) {
    SetAsideMax = head;
    SetAsideMin = tail;
    SetAsideTaken = 0;
  }
  if (SetAsideMax < head)
    SetAsideMax = head;
  if (tail < SetAsideMin)
    SetAsideMin = tail;
}

// ---- The laid-aside stacks ----

void LayOnRedDragonStack(int r) {
  PlayerHandRecord &hand = PlayerHand[r];
  const int p = NextPoolPicture();
  const int n = hand.StackCountA;
  platform::Image &picture = Picture(p);
  picture.Move(r == 3 ? hand.HandX - 10 : hand.HandX, hand.HandY - kStackStep * n, TileW[r], TileH[r]);
  StackOrder[r][platform::CheckIndex(n, 0, kPileRoom - 1)] = p;
  ++hand.StackCountA;
  ShowTileFace(p, TileFaceIndex(r, kRedDragon));
  // The left seat's stack grows under its hand, which covers the stack's first tile.
  picture.ZOrder(r == 1 && hand.StackCountA <= 1 ? 1 : 0);
  picture.SetVisible(true);
  ++SetAsideTaken;
}

void LayOnWildStack(int r) {
  PlayerHandRecord &hand = PlayerHand[r];
  const int p = NextPoolPicture();
  const int n = hand.StackCountB;
  double left = 0, top = hand.HandY - kStackStep * n;
  switch (r) {
  case 0: left = hand.HandX + TileW[0] - 2; break;
  case 1:
    left = hand.HandX - 5;
    top += TileH[1] - 17;
    break;
  case 2: left = hand.HandX - TileW[2]; break;
  default:
    left = hand.HandX - 15;
    top -= TileH[3] - 17;
    break;
  }
  platform::Image &picture = Picture(p);
  picture.Move(left, top, TileW[r], TileH[r]);
  StackOrder[r][platform::CheckIndex(n, 0, kPileRoom - 1) + kPileRoom] = p;
  ++hand.StackCountB;
  ShowTileFace(p, TileFaceIndex(r, WildTile));
  picture.ZOrder(r == 1 ? 1 : 0);
  picture.SetVisible(true);
  ++SetAsideTaken;
}

// The red dragons and wild tiles leave the exposed list for the seat's stacks; a red dragon that
// is also the wild tile goes onto the red-dragon stack.
void LayAsideStacks(int r, std::vector<int> &exposed) {
  size_t k = 0;
  while (k < exposed.size()) {
    if (exposed[k] == kRedDragon)
      LayOnRedDragonStack(r);
    else if (exposed[k] == WildTile)
      LayOnWildStack(r);
    else {
      ++k;
      continue;
    }
    exposed.erase(exposed.begin() + static_cast<long>(k));
  }
}

// ---- Melds ----

// Meld tile place by the meld cursor c, as the seat's melds run.
void PlaceMeldTile(int r, int c, platform::Image &picture) {
  const PlayerHandRecord &hand = PlayerHand[r];
  double left = 0, top = hand.HandY;
  switch (r) {
  case 0: left = hand.HandX + (TileW[0] - 2) * (c - 2); break;
  case 1:
    left = hand.HandX - 5 * c + 10;
    top = hand.HandY + (TileH[1] - 17) * (c - 2);
    break;
  case 2: left = hand.HandX - TileW[2] * (c - 2); break;
  default:
    left = hand.HandX - 5 * c;
    top = hand.HandY - (TileH[3] - 17) * (c - 2);
    break;
  }
  picture.Move(left, top, TileW[r], TileH[r]);
  if (r == 0 || r == 1)
    picture.ZOrder(0);
  else if (r == 3)
    picture.ZOrder(1);
}

// The sorted exposed tiles laid out as melds. The fourth of four equal tiles lies on the middle
// one and takes no entry. Each tile's record goes where the table's own claims keep a meld (own
// melds from entry 1, the others' from entry 2), so later claims and kongs find the snapshot's
// melds and the concealed tiles start right after the entries the melds use.
void LayMelds(int r, std::vector<int> &exposed) {
  PlayerHandRecord &hand = PlayerHand[r];
  const int m = static_cast<int>(exposed.size());
  SortTiles(exposed, static_cast<uint8_t>(m));
  std::vector<bool> fourth(m, false);
  int fourths = 0;
  for (int k = 3; k < m; ++k)
    if (exposed[k] == exposed[k - 3]) {
      fourth[k] = true;
      ++fourths;
    }
  hand.FirstConcealed += m - fourths;

  std::vector<int> entryOf(m), pictures(m);
  int c = hand.MeldCursor;
  for (int k = 0; k < m; ++k) {
    const int p = NextPoolPicture();
    const int e = platform::CheckIndex(c - 2, 0, 17);
    hand.Entry[e].Image = p;
    hand.Entry[e].Tile = exposed[k];
    platform::Image &picture = Picture(p);
    PlaceMeldTile(r, c, picture);
    ShowTileFace(p, TileFaceIndex(r, exposed[k]));
    picture.SetVisible(true);
    if (fourth[k]) {
      const platform::Image &middle = Picture(pictures[k - 2]);
      picture.Move(middle.Left(), middle.Top() - kFourthLift);
      picture.ZOrder(0);
    } else {
      ++c;
    }
    entryOf[k] = e;
    pictures[k] = p;
    ++SetAsideTaken;
  }
  hand.MeldCursor = c;
  // Three equal tiles in a row are a peng; no other meld state is known. A fourth equal tile
  // shares its entry with the tile after it (a 2-2-2 and a 2-3-4 come as 2-2-2-2-3-4), so only the
  // entries that hold the equal tiles are marked.
  for (int k = 0; k + 2 < m; ++k)
    if (exposed[k] == exposed[k + 1] && exposed[k] == exposed[k + 2])
      for (int j = k; j <= k + 2; ++j)
        if (!fourth[j])
          hand.Entry[entryOf[j]].State = EntryPeng;
}

// ---- Concealed tiles ----

void PlaceConcealedTile(int r, int i, platform::Image &picture) {
  const PlayerHandRecord &hand = PlayerHand[r];
  double left = 0, top = hand.HandY;
  switch (r) {
  case 0: left = hand.HandX + TileW[0] * i; break;
  case 1:
    left = hand.HandX - 5 * i;
    top = hand.HandY + TileW[1] * i * 0.5;
    break;
  case 2: left = hand.HandX - TileW[2] * i; break;
  default:
    left = hand.HandX - 5 * (i + 1);
    top = hand.HandY - TileW[3] * (i + 1) * 0.5;
    break;
  }
  picture.Move(left, top, TileW[r], TileH[r]);
  if (r == 1)
    picture.ZOrder(0);
  else if (r == 3)
    picture.ZOrder(1);
}

// Every concealed tile stands face down; a player back at its own table sees its own faces again.
void LayConcealed(int r, const std::vector<int> &concealed) {
  PlayerHandRecord &hand = PlayerHand[r];
  const bool ownFaces = r == 0 && !WatchMode;
  for (const int tile : concealed) {
    SetHandSizes();
    ++hand.ConcealedCount;
    const int i = hand.FirstConcealed + hand.ConcealedCount - 1;
    const int p = NextPoolPicture();
    HandEntry &entry = EntryAt(hand, i);
    entry.Image = p;
    entry.Tile = tile;
    platform::Image &picture = Picture(p);
    picture.SetVisible(true);
    PlaceConcealedTile(r, i, picture);
    ShowTileFace(p, ownFaces ? TileFaceIndex(4, tile) : StandingBackFace(r));
    ++SetAsideTaken;
  }
  if (ownFaces)
    SortSeatHandWildFirst(0, hand.ConcealedCount);
}

// ---- Side seats' stacking ----

// Later concealed tiles of the left seat lie over earlier ones, the right seat's under them.
void RestackSideSeat(int r) {
  PlayerHandRecord &hand = PlayerHand[r];
  for (int i = hand.FirstConcealed; i < hand.FirstConcealed + hand.ConcealedCount; ++i) {
    HandEntry &entry = EntryAt(hand, i);
    if (entry.Image < 0)
      entry.Image = r == 1 ? 0 : 1;
    Picture(entry.Image).ZOrder(r == 1 ? 0 : 1);
  }
  RestackSidePiles(r);
}

} // namespace

SnapshotTiles SplitSnapshotPairs(const Packet &packet) {
  SnapshotTiles tiles;
  for (int k = 0; k < kPairs; ++k) {
    const int kind = packet[kPairsOffset + 2 * k] >> 4;
    const int tile = packet[kPairsOffset + 2 * k + 1];
    if (kind == kExposedKind) {
      tiles.exposed.push_back(tile);
    } else if (kind == kConcealedKind) {
      if (static_cast<int>(tiles.concealed.size()) == kMostConcealed)
        throw platform::RuntimeError(platform::ErrSubscriptOutOfRange);
      tiles.concealed.push_back(tile);
    }
  }
  return tiles;
}

void OnSeatSnapshot(PacketHeader &header, const Packet &packet) {
  const int r = RelativeSeat(PlayerHand[0].SeatMask, header.Seat);
  header.Seat = static_cast<uint8_t>(r);
  if (r == 0)
    PlayerInfo[0].WatchPermission = 0;
  CountPacket(r, header);
  SnapshotTiles tiles = SplitSnapshotPairs(packet);
  SetExposedSizes();
  LayAsideStacks(r, tiles.exposed);
  LayMelds(r, tiles.exposed);
  LayConcealed(r, tiles.concealed);
  if (r == 1 || r == 3)
    RestackSideSeat(r);
  if (BatchCount == 4)
    CompleteSnapshot();
}

} // namespace dorv
