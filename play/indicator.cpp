#include "play/indicator.h"

#include "platform/errors.h"
#include "table/fatal.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

namespace {
constexpr int kFaceUpSize[4][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
} // namespace

void ShowWildIndicator() {
  MainForm &m = Main();
  const int indicator = platform::CheckIndex(IndicatorWallPos, 0, 135);
  const int tail = platform::CheckIndex(TailWallPos, 0, 135);
  const bool odd = (Dice[0] + Dice[1]) % 2 != 0;
  const int side = (odd ? tail : indicator) / 34;
  if (odd) {
    platform::Image &picture = m.MJ_Image[indicator];
    platform::Image &tailPicture = m.MJ_Image[tail];
    picture.SetWidth(kFaceUpSize[side][0] * ScaleX);
    picture.SetHeight(kFaceUpSize[side][1] * ScaleY);
    picture.Move(tailPicture.Left(), tailPicture.Top() - LowerTileOffset(side) * ScaleY);
    picture.ZOrder(0);
  }
  // ShowTileFace leaves the picture alone for a face beyond the table and refuses a negative one.
  ShowTileFace(indicator, 36 * side + 9 * BitIndex(static_cast<uint8_t>(TileSuit(IndicatorTile))) +
                              TileNumber(IndicatorTile) - 1);
}

void ShowIndicatorAt(const int &position) {
  try {
    MainForm &m = Main();
    const int tail = platform::CheckIndex(TailWallPos, 0, 135);
    const int side = tail / 34;
    platform::Image &picture = m.MJ_Image[platform::CheckIndex(position, 0, 135)];
    const platform::Image &tailPicture = m.MJ_Image[tail];
    // Lifted by the designed layer height at every scale.
    picture.Move(tailPicture.Left(), tailPicture.Top() - LowerTileOffset(side), kFaceUpSize[side][0] * ScaleX,
                 kFaceUpSize[side][1] * ScaleY);
    // Before any indicator was named (a snapshot first) there is no face to show.
    if (TileSuit(IndicatorTile) != 0)
      ShowTileFace(position, 36 * side + 9 * BitIndex(static_cast<uint8_t>(TileSuit(IndicatorTile))) +
                                 TileNumber(IndicatorTile) - 1);
    // Over a full tail stack; where only its lower tile is left it takes the upper one's place.
    if (tail % 2 == 0)
      picture.ZOrder(0);
    picture.SetVisible(true);
  } catch (const platform::RuntimeError &) {
    FatalExit();
  }
}

} // namespace dorv
