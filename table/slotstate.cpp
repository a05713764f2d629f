/*
 * Storage for the slot flags and counters, all starting at zero.
 */
#include "table/slotstate.h"

namespace dorv {

bool SlotEnabled[9] = {};
int SlotTicks[kSlotCount] = {};
int SpeechBubbleShown = 0;
int SpeechBubbleSeat = 0;
int32_t SilenceTicks = 0;

} // namespace dorv
