/*
 * Builds tables of resource ids and puts the pictures they name into controls. InitGifTables must
 * run before an entry is used, since until then each is an empty string, which std::stoi rejects
 * with an exception. The ids come from index arithmetic, so a changed formula has to match the
 * numbering of the resources.
 */
#include "table/gifresource.h"

#include "platform/errors.h"
#include "table/launchvalues.h"
#include "table/state.h"

namespace dorv {

std::string ButtonGifIds[20];
std::string BigIconGifIds[3];
std::string TileFaceIds[180];
std::string OpButtonGifIds[18];
std::string DiceGifIds[16];
std::string SpeakGifIds[4][9];
std::string AvatarGifIds[20];
std::string DialogButtonGifIds[10];
std::string CompassGifIds[4];
std::string SmallIconGifIds[6];

namespace {

long g_loads = 0;

template <typename Target>
bool Load(int id, const std::string& type, Target& target) {
  // Counts attempts, so a wrong type or a failed load is included.
  ++g_loads;
  if (type != "GIF")
    return false;
  try {
    // Resources are read from memory: no temporary file is written, and the target's picture is
    // only replaced once the new one has decoded.
    platform::Picture picture = platform::LoadResourcePicture(id);
    target.SetPicture(picture);
    return true;
  } catch (const platform::RuntimeError&) {
    return false;
  }
}

} // namespace

void InitGifTables() {
  const bool fullSize = ScaleX == 1.0f;
  // At any other scale entries 2-19 take ids 381-398 in place of 103-120; entries 0 and 1 stay 101
  // and 102.
  for (int i = 0; i < 20; ++i)
    ButtonGifIds[i] = std::to_string(fullSize || i < 2 ? 101 + i : 379 + i);
  for (int i = 0; i < 3; ++i)
    BigIconGifIds[i] = std::to_string(123 + i);
  for (int view = 0; view < 5; ++view)
    for (int suit = 0; suit < 4; ++suit)
      for (int number = 1; number <= 9; ++number) {
        // View 4, suit 3, number 9 gives entry 144 + 27 + 8 = 179, id 380.
        int entry = 36 * view + 9 * suit + number - 1;
        TileFaceIds[entry] = std::to_string(201 + entry);
      }
  for (int i = 0; i < 18; ++i)
    OpButtonGifIds[i] = std::to_string(141 + i);
  for (int i = 0; i < 16; ++i)
    DiceGifIds[i] = std::to_string(161 + i);
  static const int kSeatOffset[4] = {2, 0, 3, 1};
  // Ids run in fours per kind: kind 1, seat 0 gives 800 + 4 + 2 = 806.
  for (int kind = 0; kind < 9; ++kind)
    for (int seat = 0; seat < 4; ++seat)
      SpeakGifIds[seat][kind] = std::to_string(800 + 4 * kind + kSeatOffset[seat]);
  for (int i = 0; i < 20; ++i)
    AvatarGifIds[i] = std::to_string(i < 10 ? 191 + i : 391 + i);
  for (int i = 0; i < 10; ++i)
    DialogButtonGifIds[i] = std::to_string(130 + i);
  for (int i = 0; i < 4; ++i)
    CompassGifIds[i] = std::to_string(126 + i);
  for (int i = 0; i < 6; ++i)
    SmallIconGifIds[i] = std::to_string(600 + i);
}

bool LoadGifResource(int id, const std::string& type, platform::Image& target) { return Load(id, type, target); }
bool LoadGifResource(int id, const std::string& type, platform::PictureBox& target) {
  return Load(id, type, target);
}

long GifLoadCount() { return g_loads; }

// Faces lie in pairs, hovered right after normal. Start alone has two pairs, at 4 and 6, so later
// buttons shift by one pair: index 3 gives 8, and index 8 hovered gives 19, the last entry.
int CommandButtonFaceEntry(int index, bool hovered) {
  // The command buttons' indexes as the button code numbers them.
  constexpr int ChatHistory = 1, Start = 2;
  int normal;
  if (index == Start)
    normal = HandNumber < 1 && FirstGame != 0 ? 4 : 6;
  else
    normal = index <= ChatHistory ? 2 * index : 2 * index + 2;
  return normal + (hovered ? 1 : 0);
}

} // namespace dorv
