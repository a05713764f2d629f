#include "mainwindow/countdowns.h"

#include "link/propcomponent.h"
#include "link/scheduler.h"
#include "mainwindow/hotkeys.h"
#include "mainwindow/nexthand.h"
#include "mainwindow/propcalls.h"
#include "mainwindow/tileclicks.h"
#include "platform/controls.h"
#include "platform/timing.h"
#include "play/moves.h"
#include "play/offer.h"
#include "play/owndiscard.h"
#include "play/tablestatus.h"
#include "play/timeout.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "table/sound.h"
#include "table/state.h"
#include "windows/frmTing.h"

#include <optional>
#include <string>

namespace dorv {

using namespace platform;

namespace {

constexpr int kWarningVolume = 3000;

std::function<uint32_t()> g_clock;
// When each countdown last fired, in the clock's milliseconds; empty before its first firing.
std::optional<uint32_t> g_lastFired[2];

uint32_t Now() { return g_clock ? g_clock() : GetTickCount(); }

// A countdown slot fires at most once a second, and only while logged in and switched on. A clock
// that went back (it wraps) lets it fire at once.
bool SecondElapsed(int slot) {
  if (LoggedIn == 0 || !SlotEnabled[slot])
    return false;
  std::optional<uint32_t>& last = g_lastFired[slot - kTurnSlot];
  const uint32_t now = Now();
  if (last && now >= *last && now - *last < 1000)
    return false;
  last = now;
  return true;
}

void HideClock() {
  MainForm& m = Main();
  m.Time_Img.SetVisible(false);
  m.Number.SetVisible(false);
}

void CountDownOneSecond(bool warn) {
  --ChoiceCountdown;
  ShowCountdownSeconds(ChoiceCountdown);
  if (warn && ChoiceCountdown <= kCountdownWarningSeconds && SoundOn == -1) {
    PlaySoundFile(SoundPaths[6], 0);
    SetSoundVolume(kWarningVolume);
  }
}

void StopTurnCountdown() {
  HideClock();
  ChoiceCountdown = OperateTimeLimit;
  SlotEnabled[kTurnSlot] = false;
}

// Too many turns in a row ran out: the table goes down as with the boss key. Turns that run out
// while the boss key is on are not counted.
void CountMissedTurn() {
  if (BossKeyActive != 0)
    return;
  ++MissedTurns;
  if (MaxMissedTurns > 0 && MissedTurns >= MaxMissedTurns && TingDeclared == 0) {
    if (PropState > 0)
      PropSetKeyDown(vbKeyF1);
    int key = vbKeyF1;
    Pic1_KeyDown(key, 0);
  }
}

// The own concealed entry holding `tile`, else the last one (the tile the time-out would take).
int OwnEntryHolding(int tile) {
  const PlayerHandRecord& hand = PlayerHand[0];
  const int last = hand.FirstConcealed + hand.ConcealedCount - 1;
  for (int e = hand.FirstConcealed; e <= last; ++e)
    if (hand.Entry[CheckIndex(e, 0, 17)].Tile == tile)
      return e;
  return last;
}

// The turn ran out while the player was choosing the ready-hand discard: the declaration is made
// with the first tile whose discard keeps the hand ready.
void CompleteReadyHand() {
  GreyActionButtons();
  HideClaimChoices();
  if (TingDeclaration == 0 && TingModeChoice != 0)
    CloseTingChoiceOnTimeout(); // declared concealed, kind 3

  PassOnce();
  if (OwnDiscardDue()) {
    DiscardAllowed = 0;
    const int entry = OwnEntryHolding(TingDiscardTiles[0]);
    if (DiscardOwnEntry(entry))
      CloseUpOwnHand(entry);
    LowerRaisedOwnTiles();
  }
  TingChoosing = false;
  TingDeclared = -1;
}

void TurnTimedOut() {
  ActionState = 3;
  CountMissedTurn();
  StopTurnCountdown();
  if (!TingChoosing)
    AutoDiscard();
  else
    CompleteReadyHand();
}

} // namespace

void TurnCountdownSlot() {
  if (!SecondElapsed(kTurnSlot))
    return;
  if (ChoiceCountdown > 0) {
    CountDownOneSecond(true);
    return;
  }
  if (OwnTurnCountdown == 0) {
    StopTurnCountdown();
    return;
  }
  if (ActionState >= 2)
    return;
  // A watcher only sees the clock; the watched player answers for himself.
  if (WatchMode != 0) {
    StopTurnCountdown();
    return;
  }
  TurnTimedOut();
}

void ReadyCountdownSlot() {
  if (!SecondElapsed(kReadySlot))
    return;
  if (ChoiceCountdown > 0) {
    CountDownOneSecond(false);
    return;
  }
  HideClock();
  // The player did not press the start button in time: the countdown presses it, so the boards go
  // and a later press finds the coming hand's ready already sent.
  PressStartButton();
  SlotEnabled[kReadySlot] = false;
}

void InstallCountdownSlots() {
  SetSlotWork(kTurnSlot, TurnCountdownSlot);
  SetSlotWork(kReadySlot, ReadyCountdownSlot);
}

void SetCountdownClock(std::function<uint32_t()> clock) { g_clock = std::move(clock); }

void ResetCountdownState() {
  g_lastFired[0].reset();
  g_lastFired[1].reset();
}

} // namespace dorv
