#include "play/watchmelds.h"

#include "platform/errors.h"
#include "table/mainform.h"
#include "table/rounding.h"
#include "table/state.h"

namespace dorv {

namespace {

constexpr int kOwnHandTile[2] = {48, 78};

HandEntry &EntryAt(int k) { return PlayerHand[0].Entry[platform::CheckIndex(k, 0, 17)]; }

void SetOwnHandSize() {
  TileW[0] = Scaled(kOwnHandTile[0], ScaleX);
  TileH[0] = Scaled(kOwnHandTile[1], ScaleY);
}

// Entry `to` := entry `from`, its picture moved by `places` tiles (right when positive).
void MoveEntry(int to, int from, int places) {
  HandEntry &entry = EntryAt(to);
  entry = EntryAt(from);
  platform::Image &picture = Main().MJ_Image[platform::CheckIndex(entry.Image, 0, 135)];
  picture.SetLeft(picture.Left() + places * TileW[0]);
}

HandEntry WithState(HandEntry entry, int state) {
  entry.State = state;
  return entry;
}

// The first concealed entry from `from` on holding tile t (compared by its low byte). A tile the
// hand does not hold means the watcher's copy of the hand has gone wrong: a run-time error.
int FindTile(int t, int from, int last) {
  for (int i = from; i <= last; ++i)
    if (EntryAt(i).Tile == (t & 0xFF))
      return i;
  throw platform::RuntimeError(platform::ErrSubscriptOutOfRange);
}

int First() { return PlayerHand[0].FirstConcealed; }
int Count() { return PlayerHand[0].ConcealedCount; }
int Cursor() { return PlayerHand[0].MeldCursor; }

} // namespace

void WatchMeldChi(int a, int b) {
  SetOwnHandSize();
  const int F = First(), C = Count(), M = Cursor();
  const int ia = FindTile(a, F, F + C - 1);
  const int ib = FindTile(b, F, F + C - 1);
  EntryAt(M - 2) = WithState(EntryAt(ia), EntryChi);
  EntryAt(M - 1) = WithState(EntryAt(ib), EntryChi);
  for (int i = ib; i >= ia + 2; --i)
    MoveEntry(i, i - 1, 1);
  for (int i = ia + 1; i >= F + 2; --i)
    MoveEntry(i, i - 2, 2);
  for (int i = F + C; i >= F + 3; --i)
    MoveEntry(i, i - 1, 1);
  EntryAt(M) = {EntryChi, LastDiscardTile, LastDiscardImage};
}

void WatchMeldPeng(int t) {
  SetOwnHandSize();
  const int F = First(), C = Count(), M = Cursor();
  int ip = -1;
  for (int i = F; i <= F + C - 2 && ip < 0; ++i)
    if (EntryAt(i).Tile == (t & 0xFF) && EntryAt(i + 1).Tile == (t & 0xFF))
      ip = i;
  platform::CheckIndex(ip, F, F + C - 2);
  EntryAt(M - 2) = WithState(EntryAt(ip), EntryPeng);
  EntryAt(M - 1) = WithState(EntryAt(ip + 1), EntryPeng);
  for (int i = ip + 1; i >= F + 2; --i)
    MoveEntry(i, i - 2, 2);
  for (int i = F + C; i >= F + 3; --i)
    MoveEntry(i, i - 1, 1);
  EntryAt(M) = {EntryPeng, t & 0xFF, LastDiscardImage};
}

void WatchMeldExposedKong(int t) {
  SetOwnHandSize();
  const int F = First(), C = Count(), M = Cursor();
  const int k = FindTile(t, F, F + C - 1);
  const HandEntry third = EntryAt(k + 2);
  EntryAt(M - 2) = WithState(EntryAt(k), EntryExposedKong);
  EntryAt(M - 1) = WithState(EntryAt(k + 1), EntryExposedKong);
  for (int i = k + 2; i >= F + 3; --i)
    MoveEntry(i, i - 3, 3);
  EntryAt(M) = WithState(third, EntryExposedKong);
}

void WatchMeldConcealedKong(int t) {
  SetOwnHandSize();
  const int F = First(), C = Count(), M = Cursor();
  const int k = FindTile(t, F, F + C - 1);
  const HandEntry third = EntryAt(k + 2);
  EntryAt(M - 2) = WithState(EntryAt(k), EntryConcealedKong);
  EntryAt(M - 1) = WithState(EntryAt(k + 1), EntryConcealedKong);
  LastDiscardImage = EntryAt(k + 3).Image;
  // The tiles after the kong move one place left, those before it three places right; each
  // picture moves once, to the entry it ends in.
  for (int i = k; i <= F + C - 5; ++i)
    MoveEntry(i, i + 4, -1);
  for (int i = F + C - 1; i >= F + 3; --i) {
    EntryAt(i) = EntryAt(i - 3);
    if (i - 3 < k) {
      platform::Image &picture = Main().MJ_Image[platform::CheckIndex(EntryAt(i).Image, 0, 135)];
      picture.SetLeft(picture.Left() + 3 * TileW[0]);
    }
  }
  EntryAt(M) = WithState(third, EntryConcealedKong);
}

void WatchMeldAddedKong(int t) {
  SetOwnHandSize();
  const int F = First(), C = Count(), M = Cursor();
  const int k = FindTile(t, F, F + C - 1);
  EntryAt(M - 2) = WithState(EntryAt(k), EntryAddedKong);
  for (int i = k; i <= F + C - 2; ++i)
    MoveEntry(i, i + 1, -1);
}

} // namespace dorv
