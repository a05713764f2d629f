#pragma once
// Sound and voice playback. Every sound goes through the one buffer of the sound device: starting
// a sound ends the one that plays, the looping background sound included. A file that cannot be
// loaded is skipped and sound stays on; only errors of the device itself switch sound off.

#include "platform/controls.h"
#include "platform/sound.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dorv {

// Entries 1-6: background (looped), discard and claim, deal and draw, wall building, dice, and the
// countdown warning. Entry 0 is unused.
extern std::string SoundPaths[7];
// Folder of the voice files, ending in "/".
extern std::string VoiceFolder;
// -1 while sounds are played; 0 after a device error or when the player switches sound off.
extern int SoundOn;
// -1 while the background sound is wanted.
extern int MusicOn;
// -1 while the sound settings' second switch (the system sounds) is on.
extern int SettingsOption2;
extern std::unique_ptr<platform::SoundDevice> DirectSoundObject;
// The one sound buffer; empty when none was loaded.
extern std::unique_ptr<platform::SoundBuffer> SoundBuffer;

// Fills SoundPaths and VoiceFolder from the program folder.
void BuildSoundPaths();
// Opens the sound device; without one (no audio output) sound is switched off.
void InitSound(platform::Form &window);
// Ends the current sound and plays the file once, or looping when `loop` is non-zero.
void PlaySoundFile(const std::string &path, int loop);
// Stops the buffer and rewinds it.
void StopSound();
// Attenuation volume - 3000 hundredths of a decibel for 0 <= volume <= 3000; other values do nothing.
void SetSoundVolume(int32_t volume);
// The background sound is the looping sound of the one buffer and ends with StopSound.
void StopMusic();

// The voice file of a seat: VoiceFolder, "v", the voice set, the voice code, the sex and the voice
// digit in decimal, then the suffix. The set and code come from the server: when they or the
// suffix hold anything but ASCII letters and digits (a suffix may also hold its ".wav") the
// result is "", a voice that is simply not found.
std::string VoiceFileName(const std::string &voiceSet, const std::string &voiceCode, int sex, int voiceDigit,
                          const std::string &suffix);

// Suffix of a discard's voice: the suit digit (1 honours, 2 bamboo, 8 characters, 4 dots), the
// number, ".wav"; "" for a code of no suit.
std::string DiscardVoiceSuffix(int tile);
// Suffix of quick chat phrase `phrase` (numbered from 1).
std::string QuickPhraseSuffix(int phrase);

// A quick-phrase voice, another seat's or the player's own: stop, play once, full volume. Unlike
// every other sound it plays whatever SoundOn says, so switching the effects off never silences
// what the other players say.
void PlayReceivedPhraseVoice(const std::string &path);

// Back to the start values, with the device and buffer released (tests).
void ResetSoundState();

} // namespace dorv
