#include "play/claimsenders.h"

#include "link/packet.h"
#include "platform/errors.h"
#include "play/moves.h"
#include "table/state.h"

namespace dorv {

namespace {

constexpr int kClaimMark = 0x2000;

HandEntry &OwnEntry(int k) { return PlayerHand[0].Entry[platform::CheckIndex(k, 0, 17)]; }

int ClaimWord(int tile) { return (tile & 0xFFF) | kClaimMark; }

// The offer counts as answered only once its answer is on its way, so a time-out can still pass.
void QueueAnswer(int kind, int p1, int p2, int p3) {
  if (QueueMove(CmdClaim, kind, p1, p2, p3))
    ClaimSent = -1;
}

// Copies own entries from..from + n - 1 into the meld entries ending at the meld cursor, in the
// given state.
void PrepareMeld(int from, int n, int state) {
  const int m = PlayerHand[0].MeldCursor;
  for (int k = 0; k < n; ++k) {
    HandEntry &target = OwnEntry(m - 2 + k);
    target = OwnEntry(from + k);
    target.State = state;
  }
}

// A kong or peng claim names its one tile three times.
void QueueTripleClaim(int kind, int tile) {
  const int word = ClaimWord(tile);
  QueueAnswer(kind, word, word, word);
}

} // namespace

void SendChi(int a, int b) {
  if (WatchMode)
    return;
  const int m = PlayerHand[0].MeldCursor;
  HandEntry &first = OwnEntry(m - 2), &second = OwnEntry(m - 1), &third = OwnEntry(m);
  const HandEntry low = OwnEntry(a), high = OwnEntry(b);
  first = low;
  second = high;
  first.State = second.State = third.State = EntryChi;
  third.Tile = LastDiscardTile;
  third.Image = LastDiscardImage;
  QueueAnswer(ClaimChi, ClaimWord(first.Tile), ClaimWord(second.Tile), ClaimWord(third.Tile));
}

void SendPeng(int tile) {
  if (WatchMode)
    return;
  tile &= 0xFF;
  const PlayerHandRecord &hand = PlayerHand[0];
  int pair = -1;
  for (int i = hand.FirstConcealed; i <= hand.FirstConcealed + hand.ConcealedCount - 2; ++i)
    if (OwnEntry(i).Tile == tile && OwnEntry(i + 1).Tile == tile) {
      pair = i;
      break;
    }
  if (pair < 0)
    return;
  PrepareMeld(pair, 2, EntryPeng);
  HandEntry &third = OwnEntry(hand.MeldCursor);
  third.State = EntryPeng;
  third.Tile = tile;
  third.Image = LastDiscardImage;
  QueueTripleClaim(ClaimPeng, OwnEntry(hand.MeldCursor - 2).Tile);
}

void SendExposedKong(int a) {
  if (WatchMode)
    return;
  PrepareMeld(a, 3, EntryExposedKong);
  QueueTripleClaim(ClaimExposedKong, OwnEntry(PlayerHand[0].MeldCursor - 2).Tile);
}

void SendConcealedKong(int a) {
  if (WatchMode)
    return;
  PrepareMeld(a, 3, EntryConcealedKong);
  QueueTripleClaim(ClaimConcealedKong, OwnEntry(a).Tile);
}

void SendAddedKong(int a) {
  if (WatchMode)
    return;
  PrepareMeld(a, 1, EntryAddedKong);
  QueueAnswer(ClaimAddedKong, 0, 0, ClaimWord(OwnEntry(PlayerHand[0].MeldCursor - 2).Tile));
}

void SendWin() {
  if (WatchMode)
    return;
  QueueMove(CmdClaim, ClaimWin, 0, 0, 0);
}

} // namespace dorv
