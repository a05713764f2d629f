/*
 * Plays one sound at a time through a single shared buffer. InitSound opens the device,
 * PlaySoundFile replaces the buffer with one for the new file, and StopSound and SetSoundVolume
 * act on whatever buffer is then loaded, doing nothing without one. Errors from opening the
 * device, stopping or changing the volume set SoundOn to 0, but no function here reads that flag,
 * so a caller that honours the switch tests it first.
 */
#include "table/sound.h"

#include "platform/app.h"
#include "platform/errors.h"

namespace dorv {

std::string SoundPaths[7];
std::string VoiceFolder;
int SoundOn;
int MusicOn;
int SettingsOption2;
std::unique_ptr<platform::SoundDevice> DirectSoundObject;
std::unique_ptr<platform::SoundBuffer> SoundBuffer;

namespace {

bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool OnlyLettersAndDigits(const std::string &text) {
  for (char c : text)
    if (!IsAsciiAlnum(c))
      return false;
  return true;
}

// A suffix is letters and digits with an optional ".wav" at its end.
bool SafeSuffix(const std::string &suffix) {
  const std::string extension = ".wav";
  if (suffix.size() >= extension.size() &&
      suffix.compare(suffix.size() - extension.size(), extension.size(), extension) == 0)
    return OnlyLettersAndDigits(suffix.substr(0, suffix.size() - extension.size()));
  return OnlyLettersAndDigits(suffix);
}

} // namespace

void BuildSoundPaths() {
  const std::string music = platform::AppPath() + "/../common/music/";
  // Zero-based list for one-based entries: SoundPaths[1] takes kFiles[0], the background sound.
  static const char *const kFiles[] = {"majiang.wav", "dapai.wav", "qupai.wav",
                                       "xipai.wav",   "zhise.wav", "tishi.wav"};
  for (int i = 1; i <= 6; ++i)
    SoundPaths[i] = music + kFiles[i - 1];
  VoiceFolder = platform::AppPath() + "/../common/dorv/";
}

void InitSound(platform::Form & /*window*/) {
  // The cooperative level of the original binds the device to the window; our device needs no
  // window, so only its creation can fail.
  try {
    if (!DirectSoundObject)
      DirectSoundObject = platform::CreateSoundDevice();
  } catch (const platform::RuntimeError &) {
    SoundOn = 0;
  }
}

void PlaySoundFile(const std::string &path, int loop) {
  try {
    if (SoundBuffer)
      SoundBuffer->Stop();
    // Dropping the old buffer first means that a failed load below leaves none, so later stop and
    // volume calls do nothing.
    SoundBuffer.reset();
  } catch (const platform::RuntimeError &) {
    SoundOn = 0;
    return;
  }

  // From here on a failure only means this sound is not heard.
  try {
    if (!DirectSoundObject)
      return;
    SoundBuffer = DirectSoundObject->CreateBufferFromFile(path);
  } catch (const platform::RuntimeError &) {
    return;
  }
  try {
    if (SoundBuffer)
      SoundBuffer->Play(loop != 0);
  } catch (const platform::RuntimeError &) {
  }
}

void StopSound() {
  if (!SoundBuffer)
    return;
  try {
    SoundBuffer->Stop();
    SoundBuffer->SetCurrentPosition(0);
  } catch (const platform::RuntimeError &) {
    SoundOn = 0;
  }
}

void SetSoundVolume(int32_t volume) {
  if (!SoundBuffer || volume < 0 || volume > 3000)
    return;
  try {
    // A volume of 3000 becomes 0, no attenuation; 0 becomes -3000, which is 30 decibels down
    // rather than silence.
    SoundBuffer->SetVolume(volume - 3000);
  } catch (const platform::RuntimeError &) {
    SoundOn = 0;
  }
}

void StopMusic() {}

std::string VoiceFileName(const std::string &voiceSet, const std::string &voiceCode, int sex, int voiceDigit,
                          const std::string &suffix) {
  // These texts become part of a path, so slashes, and dots outside the final extension, are
  // refused; empty text passes.
  if (!OnlyLettersAndDigits(voiceSet) || !OnlyLettersAndDigits(voiceCode) || !SafeSuffix(suffix))
    return "";
  return VoiceFolder + "v" + voiceSet + voiceCode + std::to_string(sex) + std::to_string(voiceDigit) + suffix;
}

std::string DiscardVoiceSuffix(int tile) {
  int digit;
  // The high four bits pick the suit and the low four the number: tile 69 is 4 x 16 + 5, so suit 4
  // gives digit 8 and the suffix is "85.wav".
  switch ((tile / 16) & 15) {
  case 1: digit = 1; break;
  case 2: digit = 2; break;
  case 4: digit = 8; break;
  case 8: digit = 4; break;
  default: return "";
  }
  return std::to_string(digit) + std::to_string(tile & 15) + ".wav";
}

std::string QuickPhraseSuffix(int phrase) { return "a" + std::to_string(phrase) + ".wav"; }

void PlayReceivedPhraseVoice(const std::string &path) {
  StopSound();
  PlaySoundFile(path, 0);
  // The volume comes last because it acts on the buffer PlaySoundFile has just created.
  SetSoundVolume(3000);
}

void ResetSoundState() {
  SoundBuffer.reset();
  DirectSoundObject.reset();
  for (std::string &path : SoundPaths)
    path.clear();
  VoiceFolder.clear();
  SoundOn = 0;
  MusicOn = 0;
  SettingsOption2 = 0;
}

} // namespace dorv
