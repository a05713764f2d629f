/*
 * Lays out the player card: nine value labels in one column at designed heights, placed by the
 * constructor and given their text style when the form loads.
 */
#include "windows/Information.h"

#include "windows/secondary.h"

namespace dorv {

using namespace platform;

WindowSlot<Information> PlayerCardWindow;

namespace {
constexpr int kValueTops[9] = {32, 65, 98, 131, 164, 196, 231, 264, 296};
} // namespace

Information::Information() : Form("Information"), Inf(this, "Inf") {
  SetFormDesign(*this, "Information.png", 238, 341);
  for (int i = 0; i < 9; ++i) {
    Label &value = i == 0 ? Inf[0] : Inf.Load(i);
    value.Move(128 * kTwipsPerPixel, kValueTops[i] * kTwipsPerPixel, 68 * kTwipsPerPixel,
               15 * kTwipsPerPixel);
    value.SetVisible(true);
  }
  OnLoad = [this] { Form_Load(); };
}

void Information::Form_Load() {
  for (int i = 0; i < 9; ++i) {
    Label &value = Inf[i];
    value.SetAutoSize(true);
    // The label's own font is read and written back, so that only the size changes.
    FontSpec font = value.Font();
    font.size = 12;
    value.SetFont(font);
    value.SetBackStyle(0);
  }
}

} // namespace dorv
