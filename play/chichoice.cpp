/*
 * Finds the pairs of own concealed tiles that complete a run with a discard, then acts on them.
 * ChooseChi sorts the hand before FindChiOptions searches it, because the answers are entry
 * numbers that hold only while that order stays. They go into the shared ChiChoices, from which a
 * lone pair is sent at once, while several are drawn as pictures and the turn clock restarts.
 */
#include "play/chichoice.h"

#include "platform/errors.h"
#include "play/choiceclock.h"
#include "play/claimsenders.h"
#include "table/gifresource.h"
#include "table/handsort.h"
#include "table/mainform.h"
#include "table/rounding.h"
#include "table/tiles.h"

#include <array>

namespace dorv {

namespace {

constexpr int kHonours = 1;
constexpr int kFirstDragon = 5;
constexpr double kChoiceShrink = 0.8;
constexpr int kConcealedSizes[4][2] = {{48, 78}, {35, 66}, {37, 50}, {35, 66}};

const HandEntry &EntryOf(const PlayerHandRecord &hand, int k) {
  return hand.Entry[platform::CheckIndex(k, 0, 17)];
}

// The stretch of concealed entries that holds the plain tiles of one suit. For honours only the
// dragons form it when the hand has one; without a dragon it is the last wind alone, which makes
// no run.
struct Run {
  int start = -1, end = -1;
};

Run FindRun(const PlayerHandRecord &hand, int suit, int wildCount) {
  Run run;
  const int first = hand.FirstConcealed + wildCount;
  const int last = hand.FirstConcealed + hand.ConcealedCount - 1;
  for (int k = first; k <= last; ++k) {
    const int t = EntryOf(hand, k).Tile;
    if (TileSuit(t) != suit)
      continue;
    run.start = k;
    // A plain suit stops at its first tile. Among honours each wind overwrites the start until a
    // dragon ends the search: winds at 9 and 10 and a dragon at 11 give 11.
    if (suit != kHonours || TileNumber(t) >= kFirstDragon)
      break;
  }
  if (run.start < 0)
    return run;
  run.end = last;
  for (int k = run.start + 1; k <= last; ++k) {
    const int t = EntryOf(hand, k).Tile;
    if (TileSuit(t) != suit && (suit != kHonours || TileNumber(t) >= kFirstDragon)) {
      run.end = k - 1;
      break;
    }
  }
  return run;
}

} // namespace

int CountLeadingWildTiles(const PlayerHandRecord &hand, int wildTile) {
  int n = 0;
  while (n < hand.ConcealedCount && EntryOf(hand, hand.FirstConcealed + n).Tile == wildTile)
    ++n;
  return n;
}

std::vector<ChiOption> FindChiOptions(const PlayerHandRecord &hand, int tile, int wildTile, int wildCount) {
  std::vector<ChiOption> options;
  const int suit = TileSuit(tile);
  const int n = TileNumber(tile);
  const Run run = FindRun(hand, suit, wildCount);
  if (run.start < 0 || n < 1 || n > 9)
    return options;
  // A wind never makes a run, whatever dragons the hand holds.
  if (suit == kHonours && n < kFirstDragon)
    return options;

  std::array<int, 11> counts{}; // by number 1-9, with room on both sides
  for (int k = run.start; k <= run.end; ++k) {
    const int number = TileNumber(EntryOf(hand, k).Tile);
    if (number >= 1 && number <= 9)
      ++counts[number];
  }
  // prefix[k] counts the run tiles numbered up to k. For tiles 3, 3, 4 from entry 6, prefix[3] is
  // 2 and prefix[4] is 3, so last(3) is entry 7 and last(4) is entry 8.
  std::array<int, 10> prefix{};
  for (int k = 1; k <= 9; ++k)
    prefix[k] = prefix[k - 1] + counts[k];
  // The last run tile of each number: the option takes the later of equal tiles.
  auto last = [&](int number) { return run.start + prefix[number] - 1; };
  auto has = [&](int number) { return number >= 1 && number <= 9 && counts[number] > 0; };

  // For a discard 5 and plain tiles 3, 4, 6 and 7, these tests give 3-4, 4-6 and 6-7 in turn.
  if (n > 2 && has(n - 2) && has(n - 1))
    options.push_back({last(n - 2), last(n - 1)});
  if (n > 1 && n < 9 && has(n - 1) && has(n + 1))
    options.push_back({last(n - 1), last(n + 1)});
  if (n < 8 && has(n + 1) && has(n + 2))
    options.push_back({last(n + 1), last(n + 2)});

  // The wild tile at f stands before the plain tiles, so it comes first in the pair even when its
  // number is the higher one.
  if (TileSuit(wildTile) == suit && wildCount > 0) {
    const int w = TileNumber(wildTile);
    const int f = hand.FirstConcealed;
    if (n > 2 && w == n - 2 && has(n - 1))
      options.push_back({f, last(n - 1)});
    if (n > 2 && w == n - 1 && has(n - 2))
      options.push_back({f, last(n - 2)});
    if (n > 1 && n < 9 && w == n - 1 && has(n + 1))
      options.push_back({f, last(n + 1)});
    if (n > 1 && n < 9 && w == n + 1 && has(n - 1))
      options.push_back({f, last(n - 1)});
    if (n < 8 && w == n + 1 && has(n + 2))
      options.push_back({f, last(n + 2)});
    if (n < 8 && w == n + 2 && has(n + 1))
      options.push_back({f, last(n + 1)});
  }
  // Plain pairs were added first, so a cut drops wild pairs from the end.
  if (options.size() > 3)
    options.resize(3);
  return options;
}

void ChooseChi(int tile) {
  MainForm &m = Main();
  for (int v = 0; v < 4; ++v) {
    TileW[v] = Scaled(kConcealedSizes[v][0], ScaleX);
    TileH[v] = Scaled(kConcealedSizes[v][1], ScaleY);
  }
  PlayerHandRecord &hand = PlayerHand[0];
  if (OpenedFlag != 0)
    SortSeatHand(0, hand.ConcealedCount);
  else
    SortSeatHandWildFirst(0, hand.ConcealedCount);
  // With OpenedFlag set, the zero count makes the search treat wild tiles as plain ones.
  hand.WildCount = OpenedFlag != 0 ? 0 : CountLeadingWildTiles(hand, WildTile);

  const std::vector<ChiOption> options = FindChiOptions(hand, tile, WildTile, hand.WildCount);
  // The pair must outlast the sending: ApplyClaim lays the own chi out from ChiChoices[0] and [1].
  for (size_t j = 0; j < options.size(); ++j) {
    ChiChoices[2 * j] = options[j].first;
    ChiChoices[2 * j + 1] = options[j].second;
  }
  if (options.empty())
    return;
  if (options.size() == 1) {
    m.Operation[0].SetVisible(false);
    SendChi(ChiChoices[0], ChiChoices[1]);
    return;
  }

  for (int i = 1; i <= 5; ++i) {
    m.Operation[i].SetVisible(false);
    m.Operation[i].SetEnabled(false);
  }
  for (int i = 0; i < static_cast<int>(2 * options.size()); ++i) {
    platform::Image &choice = m.Chi[i];
    LoadGifResource(201 + TileFaceIndex(4, EntryOf(hand, ChiChoices[i]).Tile), "GIF", choice);
    choice.SetHeight(kChoiceShrink * TileH[0]);
    choice.SetWidth(kChoiceShrink * TileW[0]);
    // Two pictures form a row and rows go upwards: i = 3 is row 1, column 1. The height is already
    // shrunk, so the second factor makes rows overlap by a fifth.
    choice.SetTop(m.Operation[0].Top() - kChoiceShrink * choice.Height() * (i / 2));
    choice.SetLeft(m.Operation[1].Left() + choice.Width() * (i % 2));
    choice.SetVisible(true);
    choice.ZOrder(0);
    choice.SetEnabled(true);
  }
  StartChoiceClock();
}

} // namespace dorv
