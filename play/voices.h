#pragma once
// A seat's own voice for one of its moves (SeatVoiceFile in play/profiles.h names the file).

#include <string>

namespace dorv {

// Plays relative seat `seat`'s voice with the suffix ("01.wav" ...) once at full volume,
// replacing the sound that plays; nothing while sound is off.
void PlaySeatVoice(int seat, const std::string &suffix);

} // namespace dorv
