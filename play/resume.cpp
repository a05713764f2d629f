#include "play/resume.h"

#include "play/profiles.h"
#include "play/tablestatus.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/state.h"
#include "table/tiles.h"

#include <string>

namespace dorv {

int ResumeButtonsDisabled = 0;

namespace {
// Send, chat window and start.
constexpr int kResumeButtons = 3;
} // namespace

void OnResumeState(PacketHeader &header, const Packet &) {
  MainForm &m = Main();
  for (int k = 0; k < kResumeButtons; ++k)
    ButtonPressed[k] = -1;
  ClearTable();
  InitWall();
  ResetHandState();
  TableCleared = -1;
  header.Seat &= 15;
  for (int k = 0; k < kResumeButtons; ++k)
    m.AnNiu[k].SetEnabled(false);
  for (int k = 0; k < kResumeButtons; ++k)
    LoadGifResource(std::stoi(ButtonGifIds[2 * k + 1]), "GIF", m.AnNiu[k]);
  m.Zhuang.SetCaption(DealerWindCaption(header.Seat));
  m.Host.SetVisible(true);
  m.Zhuang.SetVisible(true);
  m.Zhuang.ZOrder(0);
  DealerSeat = header.Seat;
  WildTile = header.Param[2] & 0xFF;
  IndicatorTile = header.Param[3] & 0xFF;
  Dice2[0] = header.Param[0] & 0xFF;
  Dice2[1] = header.Param[1] & 0xFF;
  if (WatchMode)
    return;
  // The snapshot counts the wall from where the hand broke it; a player coming back mid-hand still
  // has the head and tail of its own draws, which the snapshot would count a second time.
  MarkResumedDealer();
  ResumeButtonsDisabled = -1;
}

void MarkResumedDealer() {
  for (int d = 0; d < 4; ++d) {
    if (PlayerHand[d].SeatMask != DealerSeat)
      continue;
    PlayerHand[d].IsDealer = -1;
    // The side is a truncating remainder, as the original computes it; only the position is
    // brought back into the wall.
    const long long side = (d + 13LL - Dice2[0]) % 4;
    HeadWallPos = WallPosition((side * 17 + Dice2[0] + Dice2[1]) * 2);
    TailWallPos = WallPosition(HeadWallPos + 134LL);
    return;
  }
}

void RestoreResumedButtons() {
  if (ResumeButtonsDisabled == 0 || WatchMode)
    return;
  ResumeButtonsDisabled = 0;
  MainForm &m = Main();
  for (int k = 0; k < kResumeButtons; ++k) {
    LoadGifResource(std::stoi(ButtonGifIds[CommandButtonFaceEntry(k, false)]), "GIF", m.AnNiu[k]);
    m.AnNiu[k].SetEnabled(true);
  }
}

void ResetResumeState() { ResumeButtonsDisabled = 0; }

} // namespace dorv
