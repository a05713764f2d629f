/*
 * Records the hand's first winner in WinnerSeat, which doubles as the guard: once it is zero or
 * more, later calls leave the board alone.
 */
#include "play/winner.h"

#include "platform/controls.h"
#include "platform/errors.h"
#include "table/state.h"
#include "windows/Score.h"

namespace dorv {

namespace {
constexpr platform::Color kGreen = platform::RGB(0, 255, 0); // &HFF00
constexpr platform::Color kRed = platform::RGB(255, 0, 0);   // &HFF
} // namespace

bool MarkWinner(int rel) {
  if (WinnerSeat >= 0)
    return false;
  Score &board = ScoreWindow();
  for (int s = 0; s < 4; ++s)
    board.ID[s].SetForeColor(kGreen);
  // Range-checked here, before the same index reaches board.ID below.
  WinnerSeat = platform::CheckIndex(rel, 0, 3);
  board.ID[rel].SetForeColor(kRed);
  return true;
}

} // namespace dorv
