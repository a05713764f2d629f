#pragma once
// The voices of the seats: a claim, a discard or a quick phrase in the seat's own voice.

#include <string>

namespace dorv {

// The voice file of relative seat `seat` (0-3) with the suffix ("01.wav" ...), from the seat's
// profile; "" when the profile's voice fields cannot name a file.
std::string SeatVoiceFile(int seat, const std::string &suffix);

// Plays that voice once at full volume, replacing the sound that plays; nothing while sound is off.
void PlaySeatVoice(int seat, const std::string &suffix);

} // namespace dorv
