/*
 * Runs the sound functions against a recorder that stands in for the sound device and logs each
 * call with its file and a value. The fixture empties that log after start-up, so a test sees the
 * calls it causes itself. One current buffer is kept in global state, and starting another sound
 * stops and releases it first. SoundOn is the shared switch: a failing device call turns it from
 * -1 to 0, while a file that does not load leaves it on.
 */
#include "platform/app.h"
#include "platform/sound.h"
#include "table/sound.h"

#include <gtest/gtest.h>

namespace dorv {
namespace {

using platform::RecordedSoundCalls;
using platform::SoundCall;

class Sound : public ::testing::Test {
protected:
  // The order matters: the recorder has to be in place before InitSound asks for a device, and the
  // program folder has to be set before the paths are built from it. Clearing the log comes last
  // to drop whatever start-up recorded.
  void SetUp() override {
    ResetSoundState();
    platform::InstallSoundRecorder();
    platform::SetAppPath("/games/dorv");
    BuildSoundPaths();
    SoundOn = -1;
    InitSound(form_);
    platform::ClearRecordedSoundCalls();
  }
  void TearDown() override {
    ResetSoundState();
    platform::SetSoundDeviceFactory(nullptr);
    platform::SetAppPath("");
  }
  // Keeps only the operation names, for tests that care about the order of calls and not about
  // files or values.
  static std::vector<std::string> Ops() {
    std::vector<std::string> ops;
    for (const SoundCall &call : RecordedSoundCalls())
      ops.push_back(call.op);
    return ops;
  }
  // As a member, the form handed to InitSound is built before SetUp and lives until after
  // TearDown.
  platform::Form form_{"MainForm"};
};

TEST_F(Sound, PathsFromTheProgramFolder) {
  // The common folder lies beside the program folder, and the two dots stay in the path as text.
  EXPECT_EQ(SoundPaths[1], "/games/dorv/../common/music/majiang.wav");
  EXPECT_EQ(SoundPaths[6], "/games/dorv/../common/music/tishi.wav");
  EXPECT_EQ(VoiceFolder, "/games/dorv/../common/dorv/");
}

TEST_F(Sound, StartUpSequenceLoopsTheBackgroundAtFullVolume) {
  // There is no buffer yet, so this records nothing and the log starts with the create.
  StopSound();
  PlaySoundFile(SoundPaths[1], -1);
  SetSoundVolume(3000);
  EXPECT_EQ(RecordedSoundCalls(), (std::vector<SoundCall>{{"create", SoundPaths[1], 0},
                                                          {"play-loop", SoundPaths[1], 0},
                                                          {"volume", SoundPaths[1], 0}}));
  EXPECT_TRUE(platform::RecordedSoundLooping());
}

TEST_F(Sound, AVoiceEndsTheLoopingBackground) {
  PlaySoundFile(SoundPaths[1], -1);
  const std::string voice = VoiceFolder + "v2730"
                                          "12"
                                          "85.wav";
  // The background buffer is stopped and released before the voice gets its own, which makes the
  // second create the fifth call, index 4. The 0 plays the voice once, where -1 would loop it.
  PlaySoundFile(voice, 0);
  EXPECT_EQ(Ops(), (std::vector<std::string>{"create", "play-loop", "stop", "release", "create", "play"}));
  EXPECT_EQ(RecordedSoundCalls()[4].path, voice);
  EXPECT_TRUE(platform::RecordedSoundPlaying());
  EXPECT_FALSE(platform::RecordedSoundLooping());
}

TEST_F(Sound, AMissingFileIsSkippedAndSoundStaysOn) {
  platform::SoundRecorder().loads = [](const std::string &path) { return path == "/ok.wav"; };
  PlaySoundFile(SoundPaths[1], -1);
  // The failed load before this left no buffer behind, so the log goes straight to create with no
  // stop or release.
  PlaySoundFile("/ok.wav", 0);
  EXPECT_EQ(Ops(), (std::vector<std::string>{"create-failed", "create", "play"}));
  EXPECT_EQ(SoundOn, -1);
  PlaySoundFile(SoundPaths[2], 0); // the playing sound ends, the missing one is not heard
  EXPECT_FALSE(platform::RecordedSoundPlaying());
  EXPECT_EQ(SoundBuffer, nullptr);
  EXPECT_EQ(SoundOn, -1);
}

TEST_F(Sound, VolumeBounds) {
  StopSound(); // no buffer yet: nothing happens
  SetSoundVolume(3000);
  EXPECT_TRUE(RecordedSoundCalls().empty());

  PlaySoundFile(SoundPaths[2], 0);
  platform::ClearRecordedSoundCalls();
  struct Case {
    int32_t volume;
    bool applied;
    long attenuation;
  };
  // The attenuation is the volume less 3000, so 1500 gives -1500 and full volume gives 0. A value
  // outside 0 to 3000 is ignored and not clamped: no device call is made and sound stays on.
  const Case cases[] = {
      {3000, true, 0}, {0, true, -3000}, {1500, true, -1500}, {3001, false, 0}, {-1, false, 0}};
  for (const Case &c : cases) {
    platform::ClearRecordedSoundCalls();
    SetSoundVolume(c.volume);
    if (c.applied)
      EXPECT_EQ(RecordedSoundCalls(), (std::vector<SoundCall>{{"volume", SoundPaths[2], c.attenuation}}));
    else
      EXPECT_TRUE(RecordedSoundCalls().empty()) << c.volume;
  }
  EXPECT_EQ(SoundOn, -1);
}

TEST_F(Sound, StopRewinds) {
  PlaySoundFile(SoundPaths[1], -1);
  platform::ClearRecordedSoundCalls();
  StopSound();
  EXPECT_EQ(RecordedSoundCalls(),
            (std::vector<SoundCall>{{"stop", SoundPaths[1], 0}, {"position", SoundPaths[1], 0}}));
  EXPECT_FALSE(platform::RecordedSoundPlaying());
  // The sound has already been stopped, and StopMusic adds no call to the two in the log.
  StopMusic();
  EXPECT_EQ(RecordedSoundCalls().size(), 2u);
}

TEST_F(Sound, DeviceErrorsSwitchSoundOff) {
  using Step = void (*)();
  const std::pair<const char *, Step> cases[] = {
      {"stop", [] { StopSound(); }},
      {"volume", [] { SetSoundVolume(3000); }},
      {"stopping the old buffer", [] { PlaySoundFile(SoundPaths[3], 0); }},
  };
  // Each round lets calls succeed while the background starts, so that the step has a buffer to
  // fail on, and sets SoundOn again because the round before switched it off. The third step fails
  // while ending the old buffer, before its own file plays.
  for (auto [name, step] : cases) {
    SCOPED_TRACE(name);
    platform::SoundRecorder().failCalls = false;
    SoundOn = -1;
    PlaySoundFile(SoundPaths[1], -1);
    platform::SoundRecorder().failCalls = true;
    step();
    EXPECT_EQ(SoundOn, 0);
  }
  platform::SoundRecorder().failCalls = false;
}

// This stays outside the fixture because the recorder has to report no output before InitSound
// runs for the first time.
TEST(SoundDevice, NoAudioOutputSwitchesSoundOff) {
  ResetSoundState();
  platform::InstallSoundRecorder({.noOutput = true});
  platform::Form form("MainForm");
  SoundOn = -1;
  InitSound(form);
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(DirectSoundObject, nullptr);
  PlaySoundFile("/x.wav", 0); // no device: nothing is played, nothing fails
  EXPECT_TRUE(RecordedSoundCalls().empty());
  platform::SetSoundDeviceFactory(nullptr);
  ResetSoundState();
}

TEST_F(Sound, APhraseVoicePlaysWhateverTheSoundSetting) {
  const std::string voice = VoiceFileName("27", "30", 1, 3, QuickPhraseSuffix(3));
  EXPECT_EQ(voice, VoiceFolder + "v273013a3.wav");
  for (int soundOn : {0, -1}) {
    SCOPED_TRACE(soundOn);
    PlaySoundFile(SoundPaths[1], -1);
    SoundOn = soundOn;
    platform::ClearRecordedSoundCalls();
    PlayReceivedPhraseVoice(voice);
    // The first stop and position are the rewind of StopSound; the second stop and the release
    // come from replacing the buffer. The voice is then created, played and given its volume, even
    // in the round with sound off.
    EXPECT_EQ(Ops(),
              (std::vector<std::string>{"stop", "position", "stop", "release", "create", "play", "volume"}));
    EXPECT_EQ(RecordedSoundCalls()[4].path, voice);
    EXPECT_FALSE(platform::RecordedSoundLooping()) << "the background sound ends";
    EXPECT_EQ(SoundOn, soundOn) << "the setting is left as it was";
  }
}

TEST(VoiceFileName, Names) {
  VoiceFolder = "/p/../common/dorv/";
  struct Case {
    std::string set, code;
    int sex, digit;
    std::string suffix, name;
  };
  // A name is the folder, a v, the set, the code, the sex, the digit and the suffix in a row: 27,
  // 30, 1, 2 and 02.wav give v27301202.wav. A piece that does not pass the check makes the whole
  // name empty.
  const Case cases[] = {
      {"27", "30", 1, 2, "02.wav",
       "/p/../common/dorv/v2730"
       "12"
       "02.wav"}, // peng
      {"00", "10", 0, 2, "09.wav",
       "/p/../common/dorv/v0010"
       "02"
       "09.wav"},
      {"27", "20", 0, 2, DiscardVoiceSuffix(0x45),
       "/p/../common/dorv/v2720"
       "02"
       "85.wav"},
      {"27", "20", 0, 2, QuickPhraseSuffix(12),
       "/p/../common/dorv/v2720"
       "02"
       "a12.wav"},
      {"", "", 0, 0, "01.wav", "/p/../common/dorv/v0001.wav"},
      // pieces from the server that could name another path: not found
      {"../..", "30", 1, 2, "02.wav", ""},
      {"27", "/etc", 1, 2, "02.wav", ""},
      {"2 7", "30", 1, 2, "02.wav", ""},
      {"27", "3\\0", 1, 2, "02.wav", ""},
      {"中", "30", 1, 2, "02.wav", ""},
      {"27", "30", 1, 2, "../x.wav", ""},
      {"27", "30", 1, 2, "a1.wav/..", ""},
      {std::string("2\0", 2), "30", 1, 2, "02.wav", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(VoiceFileName(c.set, c.code, c.sex, c.digit, c.suffix), c.name) << c.set << "|" << c.code;
  VoiceFolder.clear();
}

TEST(VoiceFileName, DiscardSuffixes) {
  // The high hex digit of the tile comes first with 4 and 8 exchanged, and the low digit follows
  // unchanged: 0x45 gives 85 and 0x89 gives 49. A high digit of 0 or 3 gives no suffix.
  const std::pair<int, std::string> cases[] = {{0x45, "85.wav"}, {0x89, "49.wav"}, {0x22, "22.wav"},
                                               {0x11, "11.wav"}, {0x35, ""},       {0x05, ""}};
  for (const auto &[tile, suffix] : cases)
    EXPECT_EQ(DiscardVoiceSuffix(tile), suffix) << tile;
}

} // namespace
} // namespace dorv
