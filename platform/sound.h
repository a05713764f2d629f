#pragma once
// A DirectSound-like sound device with one buffer: the buffer is created from a WAV file, played
// once or looping, stopped, rewound, and attenuated in hundredths of a decibel (0 to -10000).
// Failures raise RuntimeError, as the original's calls raise run-time errors.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dorv::platform {

inline constexpr long kSoundVolumeMax = 0;      // full volume
inline constexpr long kSoundVolumeMin = -10000; // -100 dB, silence

class SoundBuffer {
public:
  virtual ~SoundBuffer() = default;
  virtual void Play(bool loop) = 0;
  virtual void Stop() = 0;
  // Only position 0 (the start) is supported; the client never seeks elsewhere.
  virtual void SetCurrentPosition(long position) = 0;
  // Hundredths of a decibel, kSoundVolumeMin to kSoundVolumeMax; anything else raises error 5.
  virtual void SetVolume(long volume) = 0;
  virtual long Volume() const = 0;
  virtual bool Playing() const = 0;
};

class SoundDevice {
public:
  virtual ~SoundDevice() = default;
  // A buffer holding the WAV file. The device has one buffer: creating one stops and detaches
  // the one before it, which then plays no more. A missing file raises error 53, a file that is
  // no WAV error 5.
  virtual std::unique_ptr<SoundBuffer> CreateBufferFromFile(const std::string &path) = 0;
};

// The device on the default audio output. Raises error 429 when there is no audio output.
std::unique_ptr<SoundDevice> CreateSoundDevice();

// Tests (and machines without sound) replace the device the program creates. nullptr restores
// the Qt Multimedia device.
void SetSoundDeviceFactory(std::function<std::unique_ptr<SoundDevice>()> factory);

// True when the bytes begin like a RIFF WAVE file.
bool LooksLikeWav(const std::string &bytes);

// ---- The recording device for tests ----

// One call made on the recording device: "create", "create-failed", "play", "play-loop",
// "stop", "position", "volume", "release" (a buffer destroyed) and "detach" (a buffer ended by
// the next one); `path` names the buffer's file, `value` the position or volume.
struct SoundCall {
  std::string op;
  std::string path;
  long value = 0;
  bool operator==(const SoundCall &) const = default;
};

struct SoundRecorderOptions {
  bool noOutput = false;  // device creation fails as without audio output
  bool failCalls = false; // every buffer call raises a device error
  // Which files load; by default every non-empty path.
  std::function<bool(const std::string &)> loads = nullptr;
};

// Installs the recording device as the factory's product and starts a fresh log.
void InstallSoundRecorder(SoundRecorderOptions options = {});
SoundRecorderOptions &SoundRecorder();
const std::vector<SoundCall> &RecordedSoundCalls();
void ClearRecordedSoundCalls();
// Whether the recording device's current buffer is playing, and looping.
bool RecordedSoundPlaying();
bool RecordedSoundLooping();

} // namespace dorv::platform
