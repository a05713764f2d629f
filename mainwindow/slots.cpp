#include "mainwindow/slots.h"

#include "mainwindow/mainform.h"
#include "mainwindow/scheduler.h"
#include "table/gifresource.h"
#include "table/state.h"

namespace dorv {

std::deque<std::array<uint8_t, 272>> HeldLeaveNotices;

void BlinkSlot() {
  MainForm& m = Main();
  if (TileBlinkCount > 0) {
    --TileBlinkCount;
    if (BlinkImage >= 0 && BlinkImage != LastDiscardImage)
      m.MJ_Image[BlinkImage].SetVisible(true);
    if (LastDiscardImage >= 0)
      m.MJ_Image[LastDiscardImage].SetVisible(!m.MJ_Image[LastDiscardImage].Visible());
    BlinkImage = LastDiscardImage;
  } else if (LastDiscardImage >= 0) {
    m.MJ_Image[LastDiscardImage].SetVisible(true);
  }
}

void BubbleSlot() {
  MainForm& m = Main();
  if (SpeechBubbleShown != 0)
    m.Speak[SpeechBubbleSeat].SetVisible(false);
}

void ResetSlotState() { HeldLeaveNotices.clear(); }

} // namespace dorv
