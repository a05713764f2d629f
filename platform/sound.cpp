/*
 * Plays one WAV file at a time through Qt Multimedia, or stands in for it with a device that only
 * logs calls. CreateSoundDevice asks g_factory first, and InstallSoundRecorder sets that factory
 * to the logging device. In both devices a new buffer takes over from the previous one: shared
 * state holds the address of the current buffer, and a buffer that no longer matches it cannot
 * change what is playing.
 */
#include "platform/sound.h"

#include "platform/errors.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cmath>
#include <memory>

namespace dorv::platform {

namespace {

std::function<std::unique_ptr<SoundDevice>()> g_factory;

void CheckVolume(long volume) {
  if (volume < kSoundVolumeMin || volume > kSoundVolumeMax)
    throw RuntimeError(ErrInvalidProcedureCall, "sound volume out of range");
}

void CheckPosition(long position) {
  if (position != 0)
    throw RuntimeError(ErrInvalidProcedureCall, "sound position");
}

// Twelve bytes are all LooksLikeWav needs. A shorter file gives a shorter string, which that check
// then rejects; an empty path counts as a missing file.
std::string ReadHead(const std::string &path) {
  QFile file(QString::fromStdString(path));
  if (path.empty() || !file.open(QIODevice::ReadOnly))
    throw RuntimeError(ErrFileNotFound, path);
  return file.read(12).toStdString();
}

// ---- Qt Multimedia ----

// The one playing effect of a device; buffers share it so that a newer buffer can take it over.
struct QtChannel {
  std::unique_ptr<QSoundEffect> effect;
  // Compared by address and never dereferenced, so it may outlive the buffer it names.
  const void *owner = nullptr; // the buffer now holding the channel
};

class QtSoundBuffer : public SoundBuffer {
public:
  QtSoundBuffer(std::shared_ptr<QtChannel> channel) : channel_(std::move(channel)) { channel_->owner = this; }
  ~QtSoundBuffer() override {
    // When a caller assigns a new buffer over the old one, the new one exists before the old is
    // destroyed. Without this check the old destructor would stop its successor.
    if (Owns())
      channel_->effect->stop();
  }
  void Play(bool loop) override {
    if (!Owns())
      return;
    channel_->effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    channel_->effect->play();
  }
  void Stop() override {
    if (Owns())
      channel_->effect->stop();
  }
  void SetCurrentPosition(long position) override {
    CheckPosition(position);
    // QSoundEffect starts every play from the beginning; stopping it is the rewind.
  }
  void SetVolume(long volume) override {
    CheckVolume(volume);
    // Kept even after the channel is lost, so Volume still answers with the last accepted value.
    volume_ = volume;
    // Hundredths of a decibel become a linear amplitude: 0 gives 1.0, -2000 gives 0.1 and -10000
    // gives 0.00001.
    if (Owns())
      channel_->effect->setVolume(static_cast<float>(std::pow(10.0, volume / 2000.0)));
  }
  long Volume() const override { return volume_; }
  bool Playing() const override { return Owns() && channel_->effect->isPlaying(); }

private:
  bool Owns() const { return channel_->owner == this; }
  std::shared_ptr<QtChannel> channel_;
  long volume_ = 0;
};

class QtSoundDevice : public SoundDevice {
public:
  explicit QtSoundDevice(const QAudioDevice &output) : channel_(std::make_shared<QtChannel>()) {
    channel_->effect = std::make_unique<QSoundEffect>(output);
  }
  std::unique_ptr<SoundBuffer> CreateBufferFromFile(const std::string &path) override {
    // Checked before the channel is touched, so a missing or unsuitable file leaves the current
    // buffer playing.
    if (!LooksLikeWav(ReadHead(path)))
      throw RuntimeError(ErrInvalidProcedureCall, "not a WAV file: " + path);
    channel_->effect->stop();
    channel_->effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    // The effect is reused and would keep the previous buffer's attenuation; full volume matches
    // the new buffer's volume_ of 0.
    channel_->effect->setVolume(1.0f);
    return std::make_unique<QtSoundBuffer>(channel_);
  }

private:
  // Shared with the buffers, so one that outlives the device still has a valid channel.
  std::shared_ptr<QtChannel> channel_;
};

// ---- The recording device ----

struct RecorderState {
  SoundRecorderOptions options;
  std::vector<SoundCall> calls;
  const void *current = nullptr;
  bool playing = false;
  bool looping = false;
};

RecorderState &Recorder() {
  static RecorderState state;
  return state;
}

class RecordingSoundBuffer : public SoundBuffer {
public:
  explicit RecordingSoundBuffer(std::string path) : path_(std::move(path)) {}
  // Does not call Fail: an exception leaving a destructor would end the program.
  ~RecordingSoundBuffer() override {
    Record("release");
    if (Current()) {
      Recorder().current = nullptr;
      Recorder().playing = false;
    }
  }
  void Play(bool loop) override {
    Fail();
    // Logged even for a buffer that is no longer current; only the playing state below is reserved
    // for the current one. A call that Fail rejects leaves no entry.
    Record(loop ? "play-loop" : "play");
    if (Current()) {
      Recorder().playing = true;
      Recorder().looping = loop;
    }
  }
  void Stop() override {
    Fail();
    Record("stop");
    if (Current())
      Recorder().playing = false;
  }
  void SetCurrentPosition(long position) override {
    Fail();
    CheckPosition(position);
    Record("position", position);
  }
  void SetVolume(long volume) override {
    Fail();
    CheckVolume(volume);
    volume_ = volume;
    Record("volume", volume);
  }
  long Volume() const override { return volume_; }
  bool Playing() const override { return Current() && Recorder().playing; }

private:
  bool Current() const { return Recorder().current == this; }
  // Reads the options at each call, so a test can switch failCalls on or off while buffers exist.
  void Fail() const {
    if (Recorder().options.failCalls)
      throw RuntimeError(ErrInvalidProcedureCall, "sound device error");
  }
  void Record(const char *op, long value = 0) const { Recorder().calls.push_back({op, path_, value}); }

  std::string path_;
  long volume_ = 0;
};

class RecordingSoundDevice : public SoundDevice {
public:
  std::unique_ptr<SoundBuffer> CreateBufferFromFile(const std::string &path) override {
    RecorderState &state = Recorder();
    const auto &loads = state.options.loads;
    // Without a loads function no file is looked at: any non-empty path succeeds. A failure is
    // logged and leaves the current buffer as it was.
    if (!(loads ? loads(path) : !path.empty())) {
      state.calls.push_back({"create-failed", path, 0});
      throw RuntimeError(ErrFileNotFound, path);
    }
    // Logged only if the previous buffer was still playing. Replacing a playing buffer by
    // assignment gives detach, create, then release from the old one, which by then is not current
    // and so leaves the new state alone.
    if (state.current && state.playing)
      state.calls.push_back({"detach", "", 0});
    auto buffer = std::make_unique<RecordingSoundBuffer>(path);
    state.current = buffer.get();
    state.playing = false;
    state.looping = false;
    state.calls.push_back({"create", path, 0});
    return buffer;
  }
};

} // namespace

// Bytes 4 to 7 hold the RIFF chunk size and are not compared.
bool LooksLikeWav(const std::string &bytes) {
  return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

std::unique_ptr<SoundDevice> CreateSoundDevice() {
  if (g_factory)
    return g_factory();
  QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull())
    throw RuntimeError(ErrCannotCreateObject, "no audio output");
  return std::make_unique<QtSoundDevice>(output);
}

void SetSoundDeviceFactory(std::function<std::unique_ptr<SoundDevice>()> factory) {
  g_factory = std::move(factory);
}

void InstallSoundRecorder(SoundRecorderOptions options) {
  RecorderState &state = Recorder();
  // Drops the old log and the current buffer too, so buffers made earlier can no longer affect the
  // playing state.
  state = RecorderState{};
  state.options = std::move(options);
  SetSoundDeviceFactory([]() -> std::unique_ptr<SoundDevice> {
    // Read when a device is created, so noOutput may also be changed later through SoundRecorder.
    if (Recorder().options.noOutput)
      throw RuntimeError(ErrCannotCreateObject, "no audio output");
    return std::make_unique<RecordingSoundDevice>();
  });
}

SoundRecorderOptions &SoundRecorder() { return Recorder().options; }
const std::vector<SoundCall> &RecordedSoundCalls() { return Recorder().calls; }
// Clears the log alone; options and playing state stay.
void ClearRecordedSoundCalls() { Recorder().calls.clear(); }
bool RecordedSoundPlaying() { return Recorder().current && Recorder().playing; }
bool RecordedSoundLooping() { return RecordedSoundPlaying() && Recorder().looping; }

} // namespace dorv::platform
