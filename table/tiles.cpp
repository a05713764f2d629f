/*
 * Reduces tile codes, seat masks and wall positions to small indexes, and uses them to reach the
 * tile pictures and their faces. Suits and seats both go through BitIndex, which turns a single
 * set bit into its place. A face index, such as TileFaceIndex returns, selects the entry of
 * TileFaceIds whose text ResourceIdOf turns into the picture to load or compare.
 */
#include "table/tiles.h"

#include "platform/errors.h"
#include "table/gifresource.h"
#include "table/state.h"
#include "table/tablecontrols.h"

#include <stdexcept>

namespace dorv {

namespace {

// The picture tables hold ids as text; a text that is no number is a type mismatch.
int ResourceIdOf(const std::string &text) {
  try {
    return std::stoi(text);
  } catch (const std::logic_error &) {
    // std::stoi throws a logic_error both for text without a number and for one too large for int,
    // so both end here.
    throw platform::RuntimeError(platform::ErrTypeMismatch);
  }
}

} // namespace

uint8_t BitIndex(uint8_t value) {
  uint8_t halvings = 0;
  while (value > 1) {
    value /= 2;
    ++halvings;
  }
  return halvings;
}

uint8_t SeatBitIndex(uint8_t mask) { return BitIndex(mask & 0x0F); }

int RelativeSeat(uint8_t ownMask, uint8_t seatMask) {
  // Own 1 (index 0) and seat 8 (index 3) give 0 - 3 + 4 = 1, the left seat; the + 4 keeps the sum
  // from going negative.
  return (SeatBitIndex(ownMask) - SeatBitIndex(seatMask) + 4) & 3;
}

int PowerOfTwo(int n) {
  if (n >= 15)
    throw platform::RuntimeError(platform::ErrOverflow);
  int result = 1;
  for (int i = 0; i < n; ++i)
    result *= 2;
  return result;
}

int WallPosition(long long position) {
  long long reduced = position % 136;
  // The remainder keeps the sign of the position: -1 stays -1 and becomes 135.
  return static_cast<int>(reduced < 0 ? reduced + 136 : reduced);
}

int TileFaceIndex(int view, int tile) {
  // View 1 and tile 0x25 give 36 + 9 x 1 + 5 - 1 = 49.
  long long face = 36LL * view + 9LL * BitIndex(static_cast<uint8_t>(TileSuit(tile))) + TileNumber(tile) - 1;
  return platform::CheckIndex(face, 0, 179);
}

void ShowTileFace(int picture, int face) {
  if (picture >= 136 || face >= 180)
    return;
  // Values that are too high have already returned, so only negative ones can fail here.
  platform::CheckIndex(picture, 0, 135);
  platform::CheckIndex(face, 0, 179);
  platform::Image &image = MJ_Image(picture);
  image.SetVisible(false);
  LoadGifResource(ResourceIdOf(TileFaceIds[face]), "GIF", image);
  image.SetVisible(true);
}

bool ShowsTileFace(int picture, int face) {
  if (picture < 0 || picture >= 136 || face < 0 || face >= 180)
    return false;
  return MJ_Image(picture).GetPicture().ResourceId() == ResourceIdOf(TileFaceIds[face]);
}

std::string TileName(int number, int suitBit) {
  static const char *const kHonours[] = {"东风", "南风", "西风", "北风", "红中", "发财", "白板"};
  switch (suitBit) {
  case 1: return number >= 1 && number <= 7 ? kHonours[number - 1] : "";
  case 2: return std::to_string(number) + "条";
  case 4: return std::to_string(number) + "万";
  case 8: return std::to_string(number) + "筒";
  default: return "";
  }
}

int32_t SmallestPositive() {
  int32_t smallest = 0;
  // Zero in smallest means that no positive rate has been found yet.
  for (int32_t rate : SeatWealthRates)
    if (rate > 0 && (smallest == 0 || rate < smallest))
      smallest = rate;
  return smallest;
}

} // namespace dorv
