/*
 * Works out which kongs the own hand allows and either sends the single one or offers a choice.
 * ChooseKong feeds the offered kinds, the last discard and the wild tile to FindKongCandidates,
 * which changes no state, and copies the entries found to KongChoices in the order of the
 * pictures, so picture k stands for KongChoices[k]. The hand must be sorted, since groups of equal
 * tiles are recognised by their two ends alone.
 */
#include "play/kongchoice.h"

#include "link/packet.h"
#include "platform/errors.h"
#include "play/choiceclock.h"
#include "play/claimsenders.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "table/tiles.h"

namespace dorv {

namespace {

constexpr double kChoiceShrink = 0.8;

const HandEntry &EntryOf(const PlayerHandRecord &hand, int k) {
  return hand.Entry[platform::CheckIndex(k, 0, 17)];
}

void SendCandidate(const KongCandidate &c) {
  switch (c.kind) {
  case ClaimAddedKong: SendAddedKong(c.entry); break;
  case ClaimExposedKong: SendExposedKong(c.entry); break;
  default: SendConcealedKong(c.entry); break;
  }
}

void ShowCandidates(const PlayerHandRecord &hand, const std::vector<KongCandidate> &found) {
  MainForm &m = Main();
  for (int i : {0, 1, 3, 4, 5})
    m.Operation[i].SetVisible(false);
  // With no candidate this loop shows nothing, yet the other buttons are hidden and the clock
  // still starts.
  for (int k = 0; k < static_cast<int>(found.size()); ++k) {
    platform::Image &choice = m.Gang[k];
    LoadGifResource(201 + TileFaceIndex(4, EntryOf(hand, found[k].entry).Tile), "GIF", choice);
    choice.SetHeight(kChoiceShrink * TileH[0]);
    choice.SetWidth(kChoiceShrink * TileW[0]);
    // The height is already shrunk when it is read here, so it must be set first. With TileH[0] at
    // 50 a picture is 40 high and the step is 32, so each one covers part of the one below.
    choice.SetTop(m.Operation[0].Top() - kChoiceShrink * choice.Height() * k);
    choice.SetLeft(m.Operation[3].Left());
    choice.SetVisible(true);
    choice.ZOrder(0);
    choice.SetEnabled(true);
  }
  StartChoiceClock();
}

} // namespace

std::vector<KongCandidate> FindKongCandidates(const PlayerHandRecord &hand, int offered, int discardTile,
                                              int wildTile) {
  std::vector<KongCandidate> found;
  auto add = [&](int entry, int kind) {
    // Candidates past the limit are dropped silently, so the order of the searches below decides
    // which ones stay.
    if (static_cast<int>(found.size()) < kKongChoiceImages)
      found.push_back({entry, kind});
  };
  const int f = hand.FirstConcealed, c = hand.ConcealedCount, m = hand.MeldCursor;
  // Melds are read at their first entry, three entries apart: with MeldCursor 9 the loop looks at
  // entries 1 and 4.
  if (offered & ClaimAddedKong)
    for (int i = 1; i <= m - 5; i += 3) {
      const HandEntry &meld = EntryOf(hand, i);
      if (meld.State != EntryPeng)
        continue;
      for (int k = f; k <= f + c - 1; ++k)
        if (EntryOf(hand, k).Tile == meld.Tile) {
          add(k, ClaimAddedKong);
          break;
        }
    }
  // Equal ends imply an equal middle tile. With FirstConcealed 1 and 13 tiles, i stops at 11 so
  // that i + 2 stays within the hand.
  if (offered & ClaimExposedKong)
    for (int i = f; i <= f + c - 3; ++i)
      if (EntryOf(hand, i).Tile == discardTile && EntryOf(hand, i + 2).Tile == discardTile) {
        add(i, ClaimExposedKong);
        break;
      }
  if (offered & ClaimConcealedKong)
    for (int i = f; i <= f + c - 4; ++i) {
      const int t = EntryOf(hand, i).Tile;
      // Tiles i to i + 3 are all equal when the ends are; four wild tiles are passed over.
      if (t == EntryOf(hand, i + 3).Tile && t != wildTile)
        add(i, ClaimConcealedKong);
    }
  return found;
}

void ChooseKong() {
  try {
    const PlayerHandRecord &hand = PlayerHand[0];
    const std::vector<KongCandidate> found = FindKongCandidates(hand, ActionFlags, LastDiscardTile, WildTile);
    // Slots past the number found keep their earlier values.
    for (size_t k = 0; k < found.size(); ++k)
      KongChoices[k] = found[k].entry;
    if (found.size() == 1) {
      Main().Operation[2].SetVisible(false);
      SendCandidate(found[0]);
      return;
    }
    ShowCandidates(hand, found);
  } catch (const platform::RuntimeError &) {
    FatalExit();
  }
}

} // namespace dorv
