#pragma once
// The tables that map a picture's role to its GIF resource id, and the loader that puts a resource
// into an image or picture box.

#include "platform/controls.h"

#include <string>

namespace dorv {

// Every table holds ids as decimal text; callers turn an entry into a number for the loader.
extern std::string ButtonGifIds[20];
extern std::string BigIconGifIds[3];
extern std::string TileFaceIds[180];
extern std::string OpButtonGifIds[18];
extern std::string DiceGifIds[16];
extern std::string SpeakGifIds[4][9];
extern std::string AvatarGifIds[20];
extern std::string DialogButtonGifIds[10];
extern std::string CompassGifIds[4];
extern std::string SmallIconGifIds[6];

// Fills the tables; ButtonGifIds depends on ScaleX, so this runs once the scale is known.
void InitGifTables();

// Sets the target's picture to GIF resource `id`. False on any failure; the target then keeps the
// picture it had. `type` is the resource type, always "GIF".
bool LoadGifResource(int id, const std::string& type, platform::Image& target);
bool LoadGifResource(int id, const std::string& type, platform::PictureBox& target);

// The entry of ButtonGifIds that command button `index` (AnNiu 0-8) shows, normally or hovered.
// The start button shows its "start" pair before the first hand and its "continue" pair
// afterwards.
int CommandButtonFaceEntry(int index, bool hovered);

// Tests count loads through this.
long GifLoadCount();

} // namespace dorv
