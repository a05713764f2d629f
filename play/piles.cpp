/*
 * Puts the side piles' pictures back in front of or behind the hand by a fixed sequence of ZOrder
 * calls, where 0 brings to the front and 1 sends to the back.
 */
#include "play/piles.h"

#include "platform/errors.h"
#include "table/mainform.h"
#include "table/state.h"

#include <algorithm>

namespace dorv {

namespace {
platform::Image &Picture(int picture) { return Main().MJ_Image[platform::CheckIndex(picture, 0, 135)]; }
// Keeps a count from running past its four columns into the other pile's.
int Counted(int count) { return std::clamp(count, 0, kPileRoom); }
} // namespace

void RestackSidePiles(int seat) {
  const PlayerHandRecord &hand = PlayerHand[seat];
  const int reds = Counted(hand.StackCountA), wilds = Counted(hand.StackCountB);
  if (seat == 1) {
    if (hand.Entry[1].Image >= 0)
      Picture(hand.Entry[1].Image).ZOrder(1);
    for (int j = 1; j < wilds; ++j)
      Picture(StackOrder[1][kPileRoom + j]).ZOrder(0);
    if (hand.Entry[0].Image >= 0) {
      for (int j = 0; j < reds; ++j)
        Picture(StackOrder[1][j]).ZOrder(1);
      // With 3 reds and 1 wild, reds 1 and 2 come forward and red 0 stays behind.
      for (int j = wilds; j < reds; ++j)
        Picture(StackOrder[1][j]).ZOrder(0);
    }
  } else if (seat == 3) {
    for (int j = 0; j < wilds; ++j)
      Picture(StackOrder[3][kPileRoom + j]).ZOrder(0);
    for (int j = 0; j < reds; ++j)
      Picture(StackOrder[3][j]).ZOrder(0);
  }
}

} // namespace dorv
