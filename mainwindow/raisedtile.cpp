/*
 * Shows the player which own tile the mouse is on by moving its picture up. No flag records the
 * raise: a tile counts as raised when its Top is exactly kRaise above HandY, so code that moves
 * these tiles must keep to those two heights. MJ_Image_MouseMove raises a tile, and Pic1_MouseMove
 * lowers it once the mouse is over the table outside it.
 */
#include "mainwindow/raisedtile.h"

#include "mainwindow/commandbuttons.h"
#include "mainwindow/tileclicks.h"
#include "mainwindow/windowevents.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/handsort.h"
#include "table/mainform.h"
#include "table/services.h"
#include "table/state.h"

#include <algorithm>
#include <string>

namespace dorv {

namespace {

constexpr int kRaise = 10;
constexpr int kLastEntry = 17;
constexpr int kBankPicture = 450;

// Here k is a position in the hand record; the entry's Image field gives the index into MJ_Image.
platform::Image &OwnPicture(int k) {
  return Main().MJ_Image[PlayerHand[0].Entry[platform::CheckIndex(k, 0, kLastEntry)].Image];
}

bool Raised(const platform::Image &p) { return p.Top() == PlayerHand[0].HandY - kRaise; }

// The concealed entries the mouse can reach; the check keeps the walk inside the record whatever
// the counters say, without changing them.
int LastConcealedEntry() {
  const PlayerHandRecord &hand = PlayerHand[0];
  // First entry 3 with 14 tiles ends at 16; with 16 tiles the sum is 18 and is cut to 17. With no
  // tiles the result lies before the first entry, so the caller's loop does not run.
  return std::min(hand.FirstConcealed + hand.ConcealedCount - 1, kLastEntry);
}

bool PlayerMovesTiles() { return WatchMode == 0 && ButtonPressed[2] != 0; }
bool PointingFreely() { return TingDeclared == 0 && !TingChoosing; }

void SetPointer(platform::Image &p, int pointer) {
  if (p.MousePointer() != pointer)
    p.SetMousePointer(pointer);
}

} // namespace

void MJ_Image_MouseMove(int index, int, int, double, double) {
  MainForm &m = Main();
  platform::Image &p = m.MJ_Image[index];
  const PlayerHandRecord &hand = PlayerHand[0];
  const bool inHandRow = p.Top() >= hand.HandY - kRaise;
  if (PlayerMovesTiles() && inHandRow && IsOwnConcealedImage(index) && PointingFreely()) {
    SetPointer(p, platform::vbCustom);
    // Only a resting tile is raised, after the others are lowered; one already up is left alone as
    // the mouse moves on it.
    if (p.Top() == hand.HandY) {
      LowerRaisedOwnTiles();
      p.SetTop(hand.HandY - kRaise);
    }
  } else {
    SetPointer(p, platform::vbDefault);
  }
  // During the ready-hand choice the hand cursor marks exactly the allowed discards.
  if (TingChoosing)
    SetPointer(p, Raised(p) ? platform::vbCustom : platform::vbDefault);
}

void Pic1_MouseMove(int, int, double x, double y) {
  MainForm &m = Main();
  for (int i = 0; i <= 8; ++i)
    if (ButtonHovered[i] != 0) {
      ButtonHovered[i] = 0;
      LoadGifResource(std::stoi(ButtonGifIds[CommandButtonFaceEntry(i, false)]), "GIF", m.AnNiu[i]);
    }

  // During the ready-hand choice this is skipped, since the raised tiles then mark the allowed
  // discards and must stay up.
  if (PlayerMovesTiles() && PointingFreely()) {
    const PlayerHandRecord &hand = PlayerHand[0];
    for (int k = hand.FirstConcealed; k <= LastConcealedEntry(); ++k) {
      platform::Image &p = OwnPicture(k);
      // The gap the raised tile left below it still counts as on the tile.
      const bool outside = x <= p.Left() || x >= p.Left() + p.Width() || y <= p.Top() ||
                           y >= p.Top() + p.Height() + kRaise;
      if (Raised(p) && outside)
        p.SetTop(hand.HandY);
    }
  }

  if (platform::Form *card = SecondaryForm(SecondaryWindow::Information); card && card->Visible())
    card->Hide();

  if (BankHovered != 0) {
    BankHovered = 0;
    LoadGifResource(kBankPicture, "GIF", m.Bank);
  }
}

void WireRaisedTile(MainForm &form) {
  form.MJ_Image.MouseMove = [](int index, int button, int shift, double x, double y) {
    EndOnUnhandledError([=] { MJ_Image_MouseMove(index, button, shift, x, y); });
  };
  form.Pic1.MouseMove = [](int button, int shift, double x, double y) {
    EndOnUnhandledError([=] { Pic1_MouseMove(button, shift, x, y); });
  };
}

} // namespace dorv
