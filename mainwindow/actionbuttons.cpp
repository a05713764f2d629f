#include "mainwindow/actionbuttons.h"

#include "link/packet.h"
#include "link/scheduler.h"
#include "mainwindow/windowevents.h"
#include "platform/errors.h"
#include "play/chichoice.h"
#include "play/claimsenders.h"
#include "play/kongchoice.h"
#include "play/moves.h"
#include "play/owndiscard.h"
#include "play/voices.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/handsort.h"
#include "table/mainform.h"
#include "table/rounding.h"
#include "table/services.h"
#include "table/state.h"

#include <string>

namespace dorv {

namespace {

enum Button : int { ChiButton = 0, PengButton, KongButton, TingButton, WinButton, PassButton };
constexpr int kRedDragon = 0x15;
constexpr int kRaise = 10;

HandEntry &OwnEntry(int k) { return PlayerHand[0].Entry[platform::CheckIndex(k, 0, 17)]; }

void Grey(int i) {
  platform::Image &b = Main().Operation[i];
  LoadGifResource(std::stoi(OpButtonGifIds[3 * i]), "GIF", b);
  b.SetEnabled(false);
}

// Every action button grey and disabled; whether one stays in sight is the caller's choice.
void GreyAllButtons() {
  for (int i = ChiButton; i <= PassButton; ++i)
    Grey(i);
}

void HideButtonsBut(int kept) {
  for (int i = ChiButton; i <= PassButton; ++i)
    if (i != kept)
      Main().Operation[i].SetVisible(false);
}
void HideAllButtons() { HideButtonsBut(-1); }

void StopTurnClock() {
  MainForm &m = Main();
  ChoiceCountdown = OperateTimeLimit;
  SlotEnabled[kTurnSlot] = false;
  m.Time_Img.SetVisible(false);
  m.Number.SetVisible(false);
}

// A pass ends the clock unless the player still has a tile to discard.
void StopTurnClockUnlessDiscardDue() {
  if (OwnDiscardDue())
    return;
  StopTurnClock();
  SlotTicks[kTurnSlot] = 0;
}

void SortOwnHand() {
  if (OpenedFlag != 0)
    SortSeatHand(0, PlayerHand[0].ConcealedCount);
  else
    SortSeatHandWildFirst(0, PlayerHand[0].ConcealedCount);
}

// The concealed tiles whose discard keeps the hand ready stand raised for the ting discard.
void RaiseTingDiscards() {
  const PlayerHandRecord &hand = PlayerHand[0];
  for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k) {
    const HandEntry &e = OwnEntry(k);
    for (int tile : TingDiscardTiles)
      if (tile != 0 && tile == e.Tile) {
        Main().MJ_Image[e.Image].SetTop(hand.HandY - kRaise);
        break;
      }
  }
}

void TingButton_Click() {
  ActionState = 1;
  HideAllButtons();
  if (TingModeChoice != 0) {
    if (Services().OpenTingChoice)
      Services().OpenTingChoice();
  } else {
    TingDeclaration = 2;
  }
  TingChoosing = true;
  ChoiceCountdown = OperateTimeLimit;
  RaiseTingDiscards();
}

void PassButton_Click() {
  ActionState = 1;
  HideAllButtons();
  StopTurnClockUnlessDiscardDue();
  PassOnce();
  // After a ready-hand declaration the turn ends at once and the time-out discards the drawn tile.
  if (TingDeclared != 0)
    ChoiceCountdown = 0;
}

bool ChoiceClickAllowed() { return ActionState != 3 && LoggedIn != 0 && WatchMode == 0; }

// Whether own entry e is a lone tile in the concealed part: the fourth tile of an own peng.
bool LoneTile(int e, int end) {
  const int t = OwnEntry(e).Tile;
  return e + 1 < end ? t != OwnEntry(e + 1).Tile : t != OwnEntry(e - 1).Tile;
}

} // namespace

void Operation_Click(int index) {
  const int i = platform::CheckIndex(index, ChiButton, PassButton);
  if (OperationState[i] < 2 || LoggedIn == 0 || ActionState > 0 || WatchMode != 0)
    return;
  ActionState = 2;
  for (int &state : OperationState)
    state = 0;
  Grey(i);
  if (i == ChiButton || i == PengButton || i == KongButton || i == WinButton)
    StopTurnClock();
  TileW[0] = Scaled(48, ScaleX);
  TileH[0] = Scaled(78, ScaleY);
  MissedTurns = 0;

  switch (i) {
  case ChiButton:
    ActionState = 1;
    DiscardAllowed = 0;
    HideButtonsBut(ChiButton);
    PlaySeatVoice(0, "01.wav");
    ChooseChi(LastDiscardTile);
    break;
  case PengButton:
    ActionState = 1;
    DiscardAllowed = 0;
    HideAllButtons();
    PlaySeatVoice(0, "02.wav");
    SendPeng(LastDiscardTile);
    break;
  case KongButton:
    ActionState = 1;
    DiscardAllowed = 0;
    HideButtonsBut(KongButton);
    if (ActionFlags & ClaimConcealedKong)
      SortOwnHand();
    ChooseKong();
    break;
  case TingButton: TingButton_Click(); break;
  case WinButton:
    DiscardAllowed = 0;
    SendWin();
    PlaySeatVoice(0, "09.wav");
    HideAllButtons();
    break;
  default: PassButton_Click(); break;
  }
  GreyAllButtons();
}

void Chi_Click(int index) {
  const int i = platform::CheckIndex(index, 0, 5);
  if (!ChoiceClickAllowed())
    return;
  SlotEnabled[kTurnSlot] = false;
  SlotTicks[kTurnSlot] = 0;
  // The two pictures of an option send the same pair.
  const int j = i - i % 2;
  ChiChoices[0] = ChiChoices[j];
  ChiChoices[1] = ChiChoices[j + 1];
  SendChi(ChiChoices[0], ChiChoices[1]);
  MainForm &m = Main();
  for (int k = 0; k <= 5; ++k) {
    m.Chi[k].SetEnabled(false);
    m.Chi[k].SetVisible(false);
  }
  m.Operation[ChiButton].SetVisible(false);
}

void Gang_Click(int index) {
  const int i = platform::CheckIndex(index, 0, kKongChoiceImages - 1);
  if (!ChoiceClickAllowed())
    return;
  MainForm &m = Main();
  SlotEnabled[kTurnSlot] = false;
  SlotTicks[kTurnSlot] = 0;
  for (int k = 0; k < kKongChoiceImages; ++k) {
    m.Gang[k].SetEnabled(false);
    m.Gang[k].SetVisible(false);
  }
  HideAllButtons();

  const int e = KongChoices[i];
  const PlayerHandRecord &hand = PlayerHand[0];
  const int end = hand.FirstConcealed + hand.ConcealedCount;
  const int tile = OwnEntry(e).Tile;
  // The kind of the chosen candidate comes from what was offered and what the sorted hand holds
  // from it: a lone tile is added to a peng, four equal tiles are a concealed kong, three an
  // exposed one.
  auto send = [&](const char *voice, void (*sender)(int)) {
    KongChoices[0] = e;
    if (voice)
      PlaySeatVoice(0, voice);
    sender(e);
  };
  if (ActionFlags & ClaimAddedKong) {
    if (tile == kRedDragon)
      return send("04.wav", SendAddedKong);
    if (tile == WildTile)
      return send("05.wav", SendAddedKong);
    PlaySeatVoice(0, "03.wav");
    if (LoneTile(e, end))
      return send(nullptr, SendAddedKong);
  }
  if (e + 3 < end && (ActionFlags & ClaimConcealedKong) && tile == OwnEntry(e + 3).Tile)
    return send("06.wav", SendConcealedKong);
  if (e + 2 < end && (ActionFlags & ClaimExposedKong) && tile == OwnEntry(e + 2).Tile)
    return send("03.wav", SendExposedKong);
}

void Table_MouseUp(int button) {
  MainForm &m = Main();
  if (LoggedIn == 0 || button != 2 || !m.Operation[PassButton].Visible() || ActionState > 0 || WatchMode != 0)
    return;
  ActionState = 2;
  HideAllButtons();
  StopTurnClockUnlessDiscardDue();
  PassOnce();
  GreyAllButtons();
  ActionState = 1;
}

void WireActionButtons(MainForm &form) {
  form.Operation.Click = [](int index) { EndOnUnhandledError([=] { Operation_Click(index); }); };
  form.Chi.Click = [](int index) { EndOnUnhandledError([=] { Chi_Click(index); }); };
  form.Gang.Click = [](int index) { EndOnUnhandledError([=] { Gang_Click(index); }); };
  auto release = [](int button, int, double, double) { EndOnUnhandledError([=] { Table_MouseUp(button); }); };
  form.Pic1.MouseUp = release;
  form.Pic2.MouseUp = release;
}

} // namespace dorv
