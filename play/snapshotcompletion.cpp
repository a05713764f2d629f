#include "play/snapshotcompletion.h"

#include "platform/errors.h"
#include "play/indicator.h"
#include "play/layaside.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "table/state.h"
#include "table/tiles.h"

#include <string>

namespace dorv {

namespace {

platform::Image &Picture(int picture) { return Main().MJ_Image[platform::CheckIndex(picture, 0, 135)]; }

void ShowWildTilePanel() {
  MainForm &m = Main();
  m.KS_Image.SetVisible(true);
  // Without a resume state first the hand has no wild tile, and no face to show for it.
  if (WildTile < 0)
    throw platform::RuntimeError(platform::ErrSubscriptOutOfRange);
  LoadGifResource(std::stoi(TileFaceIds[TileFaceIndex(4, WildTile)]), "GIF", m.KS_Image);
}

// The tail counter names the tail's place: odd, the tail stack is whole; even, its upper tile is
// gone.
void MoveTail() {
  if (SetAsideMin % 2 != 0)
    TailWallPos = WallPosition(TailWallPos + static_cast<long long>(SetAsideMin) + 1);
  else
    TailWallPos = WallPosition(TailWallPos + static_cast<long long>(SetAsideMin) - 3);
}

void ShowLyingBack(int k) {
  Picture(k).SetVisible(true);
  ShowTileFace(k, LyingBackFace(WallSide(k)));
}

// From the head past what was drawn round to the tail; the pictures stand where the wall was laid.
void ShowStandingWall(int start) {
  for (int k = start;; k = WallPosition(k + 1LL)) {
    ShowLyingBack(k);
    if (k == TailWallPos)
      break;
  }
}

void ShowTailStack() {
  if (SetAsideMin % 2 != 0)
    ShowLyingBack(WallPosition(TailWallPos + 1LL));
  else
    Picture(WallPosition(TailWallPos - 1LL)).SetVisible(false);
}

} // namespace

void CompleteSnapshot() {
  BatchCount = 0;
  ShowWildTilePanel();
  MoveTail();
  const int start = WallPosition(HeadWallPos + static_cast<long long>(SetAsideMax));
  ShowStandingWall(start);
  ShowTailStack();
  const int indicator = WallPosition(HeadWallPos + static_cast<long long>(SetAsideTaken));
  ShowIndicatorAt(indicator);
  IndicatorWallPos = indicator;
  ++SetAsideTaken;
  LayAsideWallTiles();
  HeadWallPos = start;
  // Every hand start leaves the dice at 1 and 2; so does a hand joined this way, so the indicator
  // just laid on the tail stack keeps following the tail.
  Dice[0] = 1;
  Dice[1] = 2;
  WatchLive = -1;
}

} // namespace dorv
