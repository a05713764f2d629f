/*
 * Checks the WAV header test, the rules of sound buffers and the errors of device creation by
 * their RuntimeError number. The fixture puts a recorder behind CreateSoundDevice before each of
 * its tests and clears the factory afterwards. The last test clears the factory itself and works
 * with the machine's real audio output.
 */
#include "platform/errors.h"
#include "platform/sound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace dorv::platform {
namespace {

TEST(LooksLikeWav, Header) {
  // The explicit length of 16 keeps the zero bytes of the size field; a plain literal would end
  // after five characters.
  EXPECT_TRUE(LooksLikeWav(std::string("RIFF\x24\0\0\0WAVEfmt ", 16)));
  EXPECT_FALSE(LooksLikeWav("RIFF"));
  EXPECT_FALSE(LooksLikeWav(std::string("RIFX\x24\0\0\0WAVE", 12)));
  EXPECT_FALSE(LooksLikeWav("GIF89a......"));
}

class RecordingDevice : public ::testing::Test {
protected:
  void SetUp() override { InstallSoundRecorder(); }
  void TearDown() override { SetSoundDeviceFactory(nullptr); }
};

TEST_F(RecordingDevice, VolumeInHundredthsOfADecibel) {
  auto device = CreateSoundDevice();
  auto buffer = device->CreateBufferFromFile("/a.wav");
  for (long volume : {0L, -3000L, -10000L}) {
    buffer->SetVolume(volume);
    EXPECT_EQ(buffer->Volume(), volume);
  }
  // One step outside each end of the range from -10000 to 0.
  for (long volume : {1L, -10001L}) {
    try {
      buffer->SetVolume(volume);
      ADD_FAILURE() << volume;
    } catch (const RuntimeError &e) {
      EXPECT_EQ(e.Number(), ErrInvalidProcedureCall);
    }
  }
  // Both refused values left the volume at -10000, the last one accepted above.
  EXPECT_EQ(buffer->Volume(), -10000);
  EXPECT_THROW(buffer->SetCurrentPosition(5), RuntimeError);
}

TEST_F(RecordingDevice, ANewBufferEndsTheOneBefore) {
  auto device = CreateSoundDevice();
  auto first = device->CreateBufferFromFile("/music.wav");
  first->Play(true);
  EXPECT_TRUE(first->Playing());
  // Creating the second buffer is enough to stop the first; it need not play.
  auto second = device->CreateBufferFromFile("/voice.wav");
  EXPECT_FALSE(first->Playing());
  second->Play(false);
  first->Play(true); // a detached buffer cannot take the device back
  EXPECT_TRUE(second->Playing());
  EXPECT_FALSE(RecordedSoundLooping());
}

TEST_F(RecordingDevice, NoOutputAndMissingFiles) {
  SoundRecorder().noOutput = true;
  try {
    CreateSoundDevice();
    FAIL();
  } catch (const RuntimeError &e) {
    EXPECT_EQ(e.Number(), ErrCannotCreateObject);
  }
  SoundRecorder().noOutput = false;
  auto device = CreateSoundDevice();
  try {
    device->CreateBufferFromFile("");
    FAIL();
  } catch (const RuntimeError &e) {
    EXPECT_EQ(e.Number(), ErrFileNotFound);
  }
}

TEST(QtSoundDevice, CreatesOnlyWithAnAudioOutput) {
  SetSoundDeviceFactory(nullptr);
  if (QMediaDevices::defaultAudioOutput().isNull()) {
    try {
      CreateSoundDevice();
      FAIL();
    } catch (const RuntimeError &e) {
      EXPECT_EQ(e.Number(), ErrCannotCreateObject);
    }
    // Without an audio output no device exists, so the file checks below cannot run.
    return;
  }
  auto device = CreateSoundDevice();
  QTemporaryDir dir;
  const std::string notWav = dir.filePath("x.wav").toStdString();
  std::ofstream(notWav) << "not a wav file";
  EXPECT_THROW(device->CreateBufferFromFile(notWav), RuntimeError);
  EXPECT_THROW(device->CreateBufferFromFile(dir.filePath("missing.wav").toStdString()), RuntimeError);
}

} // namespace
} // namespace dorv::platform
