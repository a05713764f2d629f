/*
 * Gathers the packets that close a hand, one a seat, and acts when the fourth of a kind has come.
 * Score reports leave each seat's amount in HandTotal; four zero amounts mean a drawn hand, which
 * is shown from here. Result reports fill HandResult and WinText, and the fourth opens the result
 * window. While props are active neither path shows the hand itself: both set ResultPending and
 * ResultPhase and ask the prop component for its scores first.
 */
#include "play/results.h"

#include "link/propcomponent.h"
#include "link/scheduler.h"
#include "platform/errors.h"
#include "platform/gbk.h"
#include "play/tablestatus.h"
#include "table/gifresource.h"
#include "table/propstate.h"
#include "table/state.h"
#include "table/text.h"
#include "table/tiles.h"
#include "windows/Hero.h"
#include "windows/Score.h"
#include "windows/boardframe.h"
#include "windows/handrecord.h"
#include "windows/handresult.h"

namespace dorv {

namespace {

// Overwrites header.Seat with the relative seat, so it may run only once on a header; a second
// call would take the result for a mask.
int RelativeSeatOf(PacketHeader &header) {
  header.Seat = static_cast<uint8_t>(RelativeSeat(PlayerHand[0].SeatMask, header.Seat & 15));
  return header.Seat;
}

void AskPropsForScores() {
  ErasePropResults();
  if (PropState > 0 && PropComponent)
    PropComponent->Call("InitShowEnd");
}

// A drawn hand without props: every seat's drawn line, the board shown, the next hand armed.
void ShowDrawnHand() {
  Score &board = ScoreWindow();
  InGame = 0;
  // The lists hold this hand alone, even when a history load filled (and coloured) them again
  // after the first score reports had emptied them.
  board.ClearLists();
  std::array<std::string, 4> grades;
  for (int t = 0; t < 4; ++t) {
    board.State[t].AddItem("      黄  庄");
    board.State[t + 4].AddItem("最终分：0金币");
    grades[t] = PadRight("0", 9) + "金币";
  }
  HeroWindow().AddHand(HandNumber, grades);
  PlaceHandBoard(BossKeyActive != 0);
  SaveHandRecord(HandNumber);
  ShowBetweenHandsStatus();
  if (WatchMode == 0 && SessionOver == 0)
    StartNextHandCountdown();
}

// Avatars and names are filled in before the branch because both ways of showing the hand need
// them on the board.
void DrawnHandSteps() {
  Score &board = ScoreWindow();
  for (int u = 0; u < 4; ++u) {
    // An avatar number that is no picture's leaves the picture as it is.
    const int gif = AvatarGifIdOf(SeatProfile[u].AvatarNumber);
    if (gif >= 0)
      LoadGifResource(gif, "GIF", board.Tou[u]);
    board.ID[u].SetCaption(SeatProfile[u].Nickname);
  }
  if (PropState < 1) {
    ShowDrawnHand();
  } else {
    ResultPending = -1;
    ResultPhase = 1;
    DrawnHandPending = -1;
    AskPropsForScores();
  }
  // No result reports follow a drawn hand, so the hold that OnScoreReport set ends here.
  HoldLeaveNotices = 0;
}

} // namespace

int64_t ScoreAmount(const Packet &packet, int param1) {
  const int top = packet[23];
  int64_t total = 0;
  if (top <= 128) {
    // 128 in the top byte reads as positive, and then no longer fits.
    if (top == 128)
      throw platform::RuntimeError(platform::ErrOverflow);
    total = top;
    for (int k = 22; k >= 16; --k)
      total = total * 256 + packet[k];
  } else {
    // Two's complement by hand: the inverted bytes are summed, then negated less one. Byte 16 =
    // 156 with seven bytes of 255 above it sums to 99 and gives -100.
    total = 255 - top;
    for (int k = 22; k >= 16; --k)
      total = total * 256 + (255 - packet[k]);
    total = -(total + 1);
  }
  return param1 == 0 ? -total : total;
}

std::string ResultWinText(const Packet &packet) {
  std::string gbk;
  for (int pos = 235; pos < 256;) {
    const uint8_t b = packet[pos];
    // A double-byte character is taken whole, so its second byte is never tested as an end or as a
    // lead byte.
    if (b >= 128) {
      gbk += static_cast<char>(b);
      gbk += static_cast<char>(packet[pos + 1]);
      pos += 2;
    } else {
      if (b == 0)
        break;
      gbk += static_cast<char>(b);
      ++pos;
    }
  }
  std::string text = platform::FromGbk(gbk);
  const size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos)
    return {};
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

void OnScoreReport(PacketHeader &header, const Packet &packet) {
  HoldFlagA = -1;
  HoldFlagB = -1;
  // A zero in byte 3 marks a held packet as empty for the release at hand start.
  HeldPacketA.fill(0);
  HeldPacketB.fill(0);
  HoldLeaveNotices = -1;
  const int r = RelativeSeatOf(header);
  HandInProgress = 0;
  Score &board = ScoreWindow();
  board.State[r].Clear();
  board.State[r + 4].Clear();
  PlayerHand[r].HandTotal = ScoreAmount(packet, header.Param[1]);
  if (++ScoreBatch == 4) {
    ScoreBatch = 0;
    // Tested only at the fourth report; before that some totals would still be the last hand's.
    bool drawn = true;
    for (const PlayerHandRecord &hand : PlayerHand)
      drawn = drawn && hand.HandTotal == 0;
    if (drawn)
      DrawnHandSteps();
  }
  if (WealthRate != 0)
    CapReached[r] = packet[25];
}

void OnResultReport(PacketHeader &header, const Packet &packet) {
  const int r = RelativeSeatOf(header);
  HandResult[r][0] = header.Param[1];
  HandResult[r][1] = header.Param[3];
  ++ResultBatch;
  // Bytes 16-61 land in fields 2-61 less 14, that is 2-47, behind the two header words.
  for (int t = 0; t <= 45; ++t)
    HandResult[r][t + 2] = packet[16 + t];
  WinText = ResultWinText(packet);
  if (ResultBatch != 4)
    return;
  ResultBatch = 0;
  ResultPending = -1;
  if (PropState < 1) {
    ShowHandResult();
  } else {
    ResultPhase = 1;
    AskPropsForScores();
  }
}

} // namespace dorv
