#include "windows/handresult.h"

#include "link/loginreply.h"
#include "link/propcomponent.h"
#include "link/scheduler.h"
#include "platform/errors.h"
#include "table/countdownclock.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "table/playerinfo.h"
#include "table/propstate.h"
#include "table/services.h"
#include "table/state.h"
#include "table/text.h"
#include "windows/Hero.h"
#include "windows/Score.h"
#include "windows/boardframe.h"
#include "windows/handrecord.h"
#include "windows/resultrows.h"
#include "windows/secondary.h"

#include <array>
#include <climits>

namespace dorv {

using namespace platform;

namespace {

void AddLines(Score &board, const SeatLines &lines) {
  for (int s = 0; s < 4; ++s)
    for (const std::string &line : lines[s])
      board.State[s].AddItem(line);
}

void CountOne(int32_t &counter) {
  if (counter == INT32_MAX)
    throw RuntimeError(ErrOverflow);
  ++counter;
}

// Coins, wins or losses, and points of seat n after the hand.
void SettleSeat(int n) {
  PlayerInfoRecord &info = PlayerInfo[n];
  info.Coins += HandScore[n];
  if (info.Coins < 0)
    info.Coins = 0;
  if (HandScore[n] > 0 || (HandScore[n] == 0 && PlayerHand[n].HandTotal > 0))
    CountOne(info.Wins);
  else
    CountOne(info.Losses);
  info.Points += HandScore[n];
  if (info.Points < 0)
    info.Points = 1;
}

// The subtotal, doubling and total lines of seat n.
void AddTotalLines(Score &board, int n) {
  MainForm &m = Main();
  ListBox &list = board.State[n];
  const int64_t total = PlayerHand[n].HandTotal;
  const DoublingRules rules{m.lblDifen.Caption(), m.lbwealth.Caption(), WealthRate, DiceDoubling,
                            WealthFactor};
  if (const std::optional<double> subtotal = Subtotal(total, rules))
    list.AddItem("小计:" + AmountText(*subtotal) + "金币");
  if (DiceDoubling != 0)
    list.AddItem("骰子加倍 ×" + m.lblDifen.Caption());
  if (WealthRate != 0)
    list.AddItem("财富加倍 ×" + std::to_string(WealthFactor));
  const std::string currency = CurrencyWord(HandResult[n][1]);
  list.AddItem("总分：" + std::to_string(total) + currency);
  list.AddItem("");
  if (currency == "金币")
    list.AddItem(HandResult[n][6] == 1 ? "包胡" : " ");
  else
    list.AddItem(CapReached[n] != 0 && WealthRate != 0 ? "封顶" : " ");
}

// The pieces of the prop component's text for seat n, without their colour digits, which colour
// the list instead.
void AddPropBonusLines(ListBox &list, int n) {
  const BonusLines bonus = SplitBonusText(PropBonusText[n]);
  if (bonus.colour)
    list.SetForeColor(*bonus.colour);
  for (const std::string &line : bonus.lines)
    list.AddItem(line);
}

// Seat n's prop bonus coins go to its hand score, coins and session total; the bonus is used up.
// The coins count even when the component gave no text for the seat.
void TakePropBonus(int n) {
  HandScore[n] += PropBonusCoins[n];
  PlayerInfo[n].Coins += PropBonusCoins[n];
  SessionTotal[n] += PropBonusCoins[n];
  PropBonusCoins[n] = 0;
  PropBonusText[n].clear();
}

// The prop component's lines and coins for seat n on a won hand's board.
void AddPropBonus(Score &board, int n) {
  ListBox &list = board.State[n];
  if (!PropBonusText[n].empty()) {
    list.AddItem("");
    AddPropBonusLines(list, n);
    list.AddItem("");
  }
  TakePropBonus(n);
  for (auto &row : PropBoxData)
    for (auto &box : row)
      box.clear();
}

void ShowSeatsOnBoard(Score &board) {
  for (int n = 0; n < 4; ++n) {
    // A damaged avatar number leaves the picture, as a failed load does.
    const int gif = AvatarGifIdOf(SeatProfile[n].AvatarNumber);
    if (gif >= 0)
      LoadGifResource(gif, "GIF", board.Tou[n]);
    board.ID[n].SetCaption(SeatProfile[n].Nickname);
  }
}

void EndPropPhase() {
  if (PropExitDeferred == -1) {
    if (PropState > 0 && Services().StopProps)
      Services().StopProps(0);
    ResultPhase = 0;
  } else {
    ResultPhase = 2;
  }
}

} // namespace

void AddScoreItemRows() { AddLines(ScoreWindow(), ScoreItemRows(HandResult, WinnerSeat)); }

void ShowHandResult() {
  MainForm &m = Main();
  // Shown, the result no longer waits: a prop component created later must not show it again.
  ResultPending = 0;
  Score &board = ScoreWindow();
  Hero &hero = HeroWindow();
  // The lists hold this hand alone, even when a history load filled them again after the score
  // reports had emptied them.
  for (int j = 0; j < 8; ++j)
    board.State[j].Clear();

  for (int n = 0; n < 4; ++n) {
    HandScore[n] = SeatAmount(HandResult[n]);
    SessionTotal[n] += HandScore[n];
    PlayerInfo[n].LevelTitle = SeatLevelTitle(HandResult[n]);
    m.Level[n].SetCaption(PlayerInfo[n].LevelTitle);
  }
  if (WinnerSeat < 0) {
    const int64_t totals[4] = {PlayerHand[0].HandTotal, PlayerHand[1].HandTotal, PlayerHand[2].HandTotal,
                               PlayerHand[3].HandTotal};
    WinnerSeat = WinnerFromTotals(totals);
  }

  for (int n = 0; n < 4; ++n) {
    ListBox &list = board.State[n];
    list.AddItem("房间底金:  " + std::to_string(HandResult[n][0] & 255));
    list.AddItem(" ");
    list.AddItem("初始金币:" + AmountText(StartCoins[n]));
    list.AddItem(" ");
  }
  AddScoreItemRows();
  for (int n = 0; n < 4; ++n)
    board.State[n].AddItem("====================");
  AddLines(board, KongLines(HandResult, KongCount, KongKinds, KongTiles));
  AddLines(board, DealerFollowingLines(HandResult));
  for (int n = 0; n < 4; ++n) {
    SettleSeat(n);
    AddTotalLines(board, n);
  }
  for (int n = 0; n < 4; ++n)
    board.State[n].AddItem(HandScore[n] > 0 ? WinText : " ");

  std::array<std::string, 4> grades;
  for (int n = 0; n < 4; ++n) {
    const std::string currency = CurrencyWord(HandResult[n][1]);
    board.State[n].AddItem("最终分:" + AmountText(HandScore[n]) + currency);
    board.State[n].SetForeColor(RGB(0, 0, 0));
    AddPropBonus(board, n);
    m.Cash[n].SetCaption(AmountText(PlayerInfo[n].Coins) + currency);
    board.State[n + 4].AddItem("最终分：" + AmountText(HandScore[n]) + currency);
    grades[n] = PadRight(AmountText(HandScore[n]), 9) + currency;
    hero.sumScore[n].SetCaption(AmountText(SessionTotal[n]) + currency);
  }
  hero.AddHand(HandNumber, grades);

  CentreOverTable(board);
  ShowSeatsOnBoard(board);
  PlaceHandBoard(m.WindowState() == 1);

  ShowBetweenHandsStatus();
  InGame = 0;
  ReadyPressed = 0;
  HoldLeaveNotices = 0;
  if (WatchMode == 0)
    StartNextHandCountdown();
  SaveHandRecord(HandNumber);
  EndPropPhase();
}

void ShowDrawnHandResult() {
  MainForm &m = Main();
  Score &board = ScoreWindow();
  ResultPending = 0;
  InGame = 0;
  // The board holds this hand alone: a bonus colour of an earlier hand does not stay on it.
  board.ClearLists();
  std::array<std::string, 4> grades;
  for (int n = 0; n < 4; ++n) {
    ListBox &list = board.State[n];
    list.AddItem("      黄  庄");
    HandScore[n] = 0;
    if (!PropBonusText[n].empty())
      AddPropBonusLines(list, n);
    list.AddItem("");
    TakePropBonus(n);
    m.Cash[n].SetCaption(AmountText(PlayerInfo[n].Coins) + "金币");
    board.State[n + 4].AddItem("最终分：" + AmountText(HandScore[n]) + "金币");
    grades[n] = PadRight(AmountText(HandScore[n]), 9) + "金币";
    HeroWindow().sumScore[n].SetCaption(AmountText(SessionTotal[n]) + "金币");
  }
  HeroWindow().AddHand(HandNumber, grades);
  PlaceHandBoard(BossKeyActive != 0);
  SaveHandRecord(HandNumber);
  EndPropPhase();
  ShowBetweenHandsStatus();
  if (WatchMode == 0 && SessionOver == 0)
    StartNextHandCountdown();
}

void ShowBetweenHandsStatus() {
  MainForm &m = Main();
  m.Sysmsg[0].Clear();
  m.Sysmsg[0].AddItem("请点击【继续】按钮继续游戏！");
  ButtonPressed[2] = 0;
  TableCleared = 0;
  m.Sysmsg[1].Clear();
  m.Sysmsg[1].AddItem("游戏将在15秒内开始");
}

void StartNextHandCountdown() { StartReadyCountdown(15); }

void PlaceHandBoard(bool hidden) {
  Score &board = ScoreWindow();
  CentreOverTable(board);
  if (!hidden)
    board.Show();
}

} // namespace dorv
