#include "play/voices.h"

#include "platform/errors.h"
#include "play/profiles.h"
#include "table/sound.h"

namespace dorv {

std::string SeatVoiceFile(int seat, const std::string &suffix) {
  const PlayerInfoRecord &info = PlayerInfo[platform::CheckIndex(seat, 0, 3)];
  return VoiceFileName(info.VoiceSet, info.VoiceCode, info.Sex, info.VoiceDigit, suffix);
}

void PlaySeatVoice(int seat, const std::string &suffix) {
  if (SoundOn == 0)
    return;
  PlaySoundFile(SeatVoiceFile(seat, suffix), 0);
  SetSoundVolume(3000);
}

} // namespace dorv
