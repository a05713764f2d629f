#include "mainwindow/tileclicks.h"

#include "link/scheduler.h"
#include "mainwindow/windowevents.h"
#include "platform/errors.h"
#include "play/moves.h"
#include "play/offer.h"
#include "play/owndiscard.h"
#include "table/fatal.h"
#include "table/handsort.h"
#include "table/mainform.h"
#include "table/state.h"
#include "table/tablecontrols.h"
#include "table/tiles.h"

#include <algorithm>

namespace dorv {

using namespace platform;

namespace {

constexpr int kRaise = 10;
constexpr int kPassButton = 5;

bool Raised(const Image& picture) { return picture.Top() == PlayerHand[0].HandY - kRaise; }

int LastOwnConcealedImage() {
  const PlayerHandRecord& hand = PlayerHand[0];
  return hand.Entry[CheckIndex(hand.FirstConcealed + hand.ConcealedCount - 1, 0, 17)].Image;
}

void StopTurnClock() {
  MainForm& m = Main();
  MissedTurns = 0;
  ActionState = 2;
  DiscardAllowed = 0;
  SlotEnabled[kTurnSlot] = false;
  ChoiceCountdown = OperateTimeLimit;
  m.Time_Img.SetVisible(false);
  m.Number.SetVisible(false);
}

// The own discard of the pressed picture, with the hand closed up behind it.
void DiscardPressedTile(int index) {
  StopTurnClock();
  PassOnce();
  GreyActionButtons();
  const int entry = FindOwnHandEntry(index);
  if (DiscardOwnEntry(entry))
    CloseUpOwnHand(entry);
}

// A discard of the own tile may be made now. A tile never leaves the hand unless its discard goes
// to the server, so no click discards while no discard is due or while the client only watches.
bool OwnDiscardPossible(int index) {
  return IsOwnConcealedImage(index) && DiscardAllowed != 0 && OwnDiscardDue() && WatchMode == 0;
}

bool DiscardClick(int index) {
  if (!OwnDiscardPossible(index))
    return false;
  const bool plainTurn = TingDeclared == 0 && !TingChoosing;
  // With a ready hand declared only the drawn tile may go.
  const bool drawnAfterReady = TingDeclared == -1 && index == LastOwnConcealedImage();
  if (!plainTurn && !drawnAfterReady)
    return false;
  DiscardPressedTile(index);
  return true;
}

void RightButtonPass(int index, int button) {
  MainForm& m = Main();
  if (button != 2 || !m.Operation[kPassButton].Visible() || IsOwnConcealedImage(index) || TingChoosing ||
      WatchMode != 0)
    return;
  for (int i = 0; i <= 5; ++i)
    m.Operation[i].SetVisible(false);
  // While the player still has to discard, the turn clock keeps running.
  if (!OwnDiscardDue()) {
    ChoiceCountdown = OperateTimeLimit;
    SlotEnabled[kTurnSlot] = false;
    SlotTicks[kTurnSlot] = 0;
    m.Number.SetVisible(false);
    m.Time_Img.SetVisible(false);
  }
  PassOnce();
  GreyActionButtons();
  // After the ready-hand declaration the turn time-out discards the drawn tile at once.
  if (TingDeclared != 0)
    ChoiceCountdown = 0;
}

void ReadyHandDiscard(int index) {
  if (!OwnDiscardPossible(index) || !TingChoosing || !Raised(Main().MJ_Image[index]))
    return;
  DiscardPressedTile(index);
  LowerRaisedOwnTiles();
  TingChoosing = false;
  TingDeclared = -1;
}

// True when the picture was a concealed kong of another seat, now turned up.
bool TurnUpHiddenKong(int index) {
  for (int i = 0; i < HiddenKongCount; ++i) {
    const int k = CheckIndex(i, 0, 15);
    if (HiddenKongImages[k] != index)
      continue;
    ShowTileFace(index, TileFaceIndex(HiddenKongViews[k], HiddenKongTiles[k]));
    HiddenKongImages[k] = -1;
    return true;
  }
  return false;
}

bool OnSide2(int position) { return WallSide(position) == 2; }
bool NotRevealed(int peek) { return WallPeekImages[CheckIndex(peek, 0, 4)] != -1; }

// Before a peeked tile leaves the wall, the pictures around it close the gap it leaves: the
// turned-up indicator lying on the tail stack, or the stack's other tile at the head.
void TidyWall(int index, int peek) {
  struct Spot {
    double left, top;
  };
  auto spot = [](int p) {
    const Image& picture = MJ_Image(p);
    return Spot{picture.Left(), picture.Top()};
  };
  auto moveTo = [](int p, Spot s) { IgnoringErrors([&] { MJ_Image(p).Move(s.left, s.top); }); };
  auto toBack = [](int p) { IgnoringErrors([&] { MJ_Image(p).ZOrder(1); }); };

  const int tail = TailWallPos;
  const bool tailOdd = tail % 2 != 0, indexOdd = index % 2 != 0;
  const bool tailPeek = peek <= 1;
  if (!indexOdd) {
    // An upper tile leaves nothing to close up, but the indicator lying on the tail stack of an
    // even tail moves to the tail's place.
    if (!tailOdd && tailPeek)
      moveTo(IndicatorWallPos, spot(tail));
    return;
  }
  if (!tailPeek) {
    if (index != HeadWallPos && NotRevealed(peek - 1)) {
      const int upper = WallPosition(index - 1);
      moveTo(upper, spot(index));
      if (OnSide2(index))
        toBack(upper);
    }
    return;
  }
  if (tailOdd) {
    moveTo(IndicatorWallPos, spot(tail));
    if (OnSide2(tail))
      toBack(IndicatorWallPos);
  } else if (NotRevealed(0)) {
    const Spot tailSpot = spot(tail), nextSpot = spot(WallPosition(tail + 1));
    moveTo(IndicatorWallPos, tailSpot);
    moveTo(tail, nextSpot);
    if (OnSide2(tail))
      toBack(tail);
  } else {
    moveTo(IndicatorWallPos, spot(index));
    if (OnSide2(index))
      toBack(IndicatorWallPos);
  }
}

void TurnUpWallTile(int index) {
  int peek = -1;
  for (int i = 0; i < std::min<int>(WallPeekCount, 5); ++i)
    if (WallPeekImages[i] == index) {
      peek = i;
      break;
    }
  if (peek < 0)
    return;
  IgnoringErrors([&] { TidyWall(index, peek); });
  IgnoringErrors([&] { ShowTileFace(index, TileFaceIndex(0, WallPeekTiles[peek])); });
  IgnoringErrors([&] {
    MJ_Image(index).Move((400 + 45 * peek) * ScaleX, 340 * ScaleY, 45 * ScaleX, 60 * ScaleY);
  });
  WallPeekImages[peek] = -1;
}

// After a won hand every concealed kong and peeked wall tile can be turned up once.
void RevealAfterHand(int index) {
  if (WinnerSeat < 0 || WinnerSeat > 3)
    return;
  bool kong = false;
  IgnoringErrors([&] { kong = HiddenKongCount > 0 && TurnUpHiddenKong(index); });
  if (!kong)
    TurnUpWallTile(index);
}

} // namespace

void MJ_Image_MouseDown(int index, int button, int, double, double) {
  if (ActionState == 3 || LoggedIn == 0)
    return;
  if (!DiscardClick(index)) {
    RightButtonPass(index, button);
    ReadyHandDiscard(index);
  }
  RevealAfterHand(index);
}

void LowerRaisedOwnTiles() {
  const PlayerHandRecord& hand = PlayerHand[0];
  for (int e = hand.FirstConcealed; e < hand.FirstConcealed + hand.ConcealedCount; ++e) {
    Image& picture = Main().MJ_Image[hand.Entry[CheckIndex(e, 0, 17)].Image];
    if (Raised(picture))
      picture.SetTop(hand.HandY);
  }
}

void WireTileClicks(MainForm& form) {
  form.MJ_Image.MouseDown = [](int index, int button, int shift, double x, double y) {
    EndOnUnhandledError([=] { MJ_Image_MouseDown(index, button, shift, x, y); });
  };
}

} // namespace dorv
