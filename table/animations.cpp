/*
 * Runs four table sequences from start to finish inside the caller, drawing on the main form's own
 * images: the seat draw borrows wall pictures 0-3, the shuffle fills all 136. Where a wait lets
 * window events run, globals such as WallLayoutCount and InGame can change under the sequence, so
 * ShowShuffle takes copies before its first wait and compares them after each one. Its true result
 * means the wall stands and the per-hand state is cleared.
 */
#include "table/animations.h"

#include "platform/errors.h"
#include "platform/timing.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/random.h"
#include "table/services.h"
#include "table/sound.h"
#include "table/state.h"
#include "table/tiles.h"

#include <cmath>
#include <string>

namespace dorv {

using platform::Image;

namespace {

void PlayOnce(int sound) {
  if (SoundOn == -1)
    PlaySoundFile(SoundPaths[sound], 0);
}

// The wall is for the hand under way; a wait may let the table be left (the hand ends) or laid out
// anew, and the rest of the wall is then not built.
bool HandGone(uint32_t layout, int inGame) {
  // A build started with inGame 0 has no hand that could end, so then only a new layout stops it.
  return WallLayoutCount != layout || (inGame != 0 && InGame == 0);
}

void BuildWall(MainForm &m, uint32_t layout, int inGame, bool &interrupted) {
  static const int kFirstStack[8][2] = {{1, 8},   {0, 8},   {35, 44},   {34, 44},
                                        {69, 80}, {68, 80}, {102, 116}, {103, 116}};
  for (const auto &tile : kFirstStack) {
    ShowTileFace(tile[0], tile[1]);
    m.MJ_Image[tile[0]].SetVisible(true);
  }
  // Every other stack copies the pictures already loaded into stack 0 of its side.
  static const int kFrom[8] = {1, 0, 35, 34, 69, 68, 102, 103};
  static const int kOffset[8] = {1, 0, 35, 34, 69, 68, 102, 103};
  for (int k = 1; k <= 16; ++k) {
    for (int i = 0; i < 8; ++i) {
      // Each side has 34 pictures, two to a stack: k = 1 with offset 35 gives picture 37, and k =
      // 16 with offset 103 gives 135, the last.
      Image &tile = m.MJ_Image[2 * k + kOffset[i]];
      tile.SetPicture(m.MJ_Image[kFrom[i]].GetPicture());
      tile.SetVisible(true);
    }
    platform::WaitSeconds(0.01);
    if (HandGone(layout, inGame)) {
      interrupted = true;
      return;
    }
  }
}

void ClearPerHandLeftovers() {
  for (int i = 0; i < 16; ++i) {
    HiddenKongImages[i] = 0;
    HiddenKongTiles[i] = 0;
    HiddenKongViews[i] = 0;
  }
  HiddenKongCount = 0;
  OpenedFlag = 0;
  for (auto &shown : OpenHandShown)
    shown = 0;
  KongCount = 0;
  ResultBatch = 0;
  for (int i = 0; i < 5; ++i) {
    WallPeekTiles[i] = 0;
    WallPeekImages[i] = 0;
  }
  WallPeekCount = 0;
}

} // namespace

void ShowSeatDraw(int ownWind) {
  MainForm &m = Main();
  PlayOnce(3);
  const double x0 = m.Pic1.ScaleWidth() / 2 - 2 * TileW[0];
  const double y0 = std::nearbyint(m.Pic1.ScaleHeight() / 2 - TileH[0]);
  for (int i = 0; i < 4; ++i) {
    Image &tile = m.MJ_Image[i];
    tile.SetHeight(TileH[0]);
    tile.SetWidth(TileW[0]);
    tile.Move(x0 + i * TileW[0], y0);
    ShowTileFace(i, StandingBackFace(0));
    tile.SetVisible(true);
  }
  platform::SleepSeconds(0.5);
  RandomizeFromClock();
  // The wind is already settled by ownWind; chance only picks which of the four tiles turns. East
  // (3) gives face 144, north (0) face 147.
  ShowTileFace(RandomBelow(4), 147 - ownWind);
  platform::SleepSeconds(0.5);
  for (int i = 0; i < 4; ++i)
    m.MJ_Image[i].SetVisible(false);
}

void ShowCompass() {
  MainForm &m = Main();
  // A seat mask of 0 has no bit to index by; the 1 put in its place stays in the record.
  if (PlayerHand[0].SeatMask == 0)
    PlayerHand[0].SeatMask = 1;
  try {
    LoadGifResource(std::stoi(CompassGifIds[SeatBitIndex(PlayerHand[0].SeatMask)]), "GIF", m.ZhiNan);
  } catch (const std::exception &) {
    // The compass keeps its old picture.
  }
  m.ZhiNan.SetVisible(true);
}

bool ShowShuffle() {
  bool interrupted = false;
  try {
    MainForm &m = Main();
    const uint32_t layout = WallLayoutCount;
    PlayOnce(4);
    BuildWall(m, layout, InGame, interrupted);
    if (interrupted) {
      // No hand follows, but the last hand's leftovers must not reach the next one either.
      ClearPerHandLeftovers();
      return false;
    }
    if (Services().PostLobbyHandStart)
      Services().PostLobbyHandStart();
    ClearPerHandLeftovers();
  } catch (const platform::RuntimeError &) {
    FatalExit();
  }
  return true;
}

// The final pictures are taken from SZ_Image at value - 1, so a 4 shows picture 3; a 0 would index
// -1, which is why zeros are raised first.
void ShowDice(int (&dice)[2]) {
  MainForm &m = Main();
  PlayOnce(5);
  for (int &die : dice)
    if (die == 0)
      die = 1;
  m.Sai_Image[0].Move(400 * ScaleX, 344 * ScaleY);
  m.Sai_Image[1].Move(560 * ScaleX, 344 * ScaleY);
  m.Sai_Image[0].SetVisible(true);
  m.Sai_Image[1].SetVisible(true);
  RandomizeFromClock();
  const int frames = RandomBelow(5) + 20;
  // The bound is inclusive, so frames = 20 makes 21 passes; the last replaces its random picture
  // with the rolled value before the wait.
  for (int j = 0; j <= frames; ++j) {
    for (int d = 0; d < 2; ++d) {
      m.Sai_Image[d].SetPicture(m.SZ_Image[RandomBelow(10) + 6].GetPicture());
      if (j == frames)
        m.Sai_Image[d].SetPicture(m.SZ_Image[dice[d] - 1].GetPicture());
    }
    platform::WaitSeconds(0.002);
  }
  platform::SleepSeconds(0.6);
  m.Sai_Image[0].SetVisible(false);
  m.Sai_Image[1].SetVisible(false);
}

} // namespace dorv
