/*
 * Starts a seat's voice and then sets the volume, unless SoundOn is 0.
 */
#include "play/voices.h"

#include "play/profiles.h"
#include "table/sound.h"

namespace dorv {

void PlaySeatVoice(int seat, const std::string &suffix) {
  if (SoundOn == 0)
    return;
  PlaySoundFile(SeatVoiceFile(seat, suffix), 0);
  SetSoundVolume(3000);
}

} // namespace dorv
