#include "windows/VosSet.h"

#include "link/propcomponent.h"
#include "platform/app.h"
#include "platform/sound.h"
#include "play/profiles.h"
#include "table/sound.h"
#include "tests/windows/windowsfixture.h"

namespace dorv {
namespace {

class SoundSettings : public test::WindowsTest {
protected:
  void SetUp() override {
    WindowsTest::SetUp();
    platform::SetAppPath("/games/dorv");
    platform::InstallSoundRecorder();
    BuildSoundPaths();
    InitSound(form_);
    MusicOn = SettingsOption2 = SoundOn = -1;
    for (int i = 0; i < 4; ++i) {
      PlayerInfo[i].VoiceSet = "27";
      PlayerInfo[i].Sex = i % 2 == 0 ? 1 : 0; // seats 0 and 2 male
      PlayerInfo[i].VoiceCode = "1" + std::to_string(i);
      SeatVoiceCodes[i] = "2" + std::to_string(i);
    }
    platform::ClearRecordedSoundCalls();
  }
  void TearDown() override {
    ResetSoundState();
    platform::SetSoundDeviceFactory(nullptr);
    platform::SetAppPath("");
    WindowsTest::TearDown();
  }
  static VosSet &W() { return SoundSettingsWindow.Get(); }
  static std::vector<std::string> SoundOps() {
    std::vector<std::string> out;
    for (const auto &call : platform::RecordedSoundCalls())
      out.push_back(call.op);
    return out;
  }
  platform::Form form_{"MainForm"};
};

TEST_F(SoundSettings, TheWindowOpensWithEveryOptionOn) {
  SoundOn = 0; // switched off by a device error: still shown "on"
  VosSet &w = W();
  for (int i = 0; i <= 4; ++i) {
    EXPECT_TRUE(w.Command2[i].Visible()) << i;
    EXPECT_EQ(w.Command2[i].Tag(), "2") << i;
    EXPECT_EQ(w.Pending[i], 0);
  }
  EXPECT_EQ(w.Command2[4].ToolTipText(), "设置将在下次入座生效");
  EXPECT_LT(w.Command2[4].ZIndex(), w.Command2[0].ZIndex())
      << "the fifth button never takes the music's clicks";
  EXPECT_DOUBLE_EQ(w.Command2[2].Left(), 127 * 15);
  EXPECT_DOUBLE_EQ(w.Command2[2].Top(), 155 * 15);
  EXPECT_DOUBLE_EQ(w.Command1[1].Left(), 119 * 15);
}

int Gif(const platform::Image &image) { return image.GetPicture().ResourceId(); }

// The design: the window's size, its buttons' places and pictures, and the custom cursor on each.
TEST_F(SoundSettings, TheButtonsStandAtTheirPlacesWithTheirPictures) {
  VosSet &w = W();
  EXPECT_DOUBLE_EQ(w.ScaleWidth(), 221 * 15);
  EXPECT_DOUBLE_EQ(w.ScaleHeight(), 331 * 15);
  const struct {
    const platform::Image &button;
    double left, top;
    int gif;
  } buttons[] = {
      {w.Command2[0], 127, 43, 134},  {w.Command2[1], 127, 99, 134}, {w.Command2[2], 127, 155, 134},
      {w.Command2[3], 127, 211, 136}, {w.Command1[0], 28, 264, 130}, {w.Command1[1], 119, 264, 132},
  };
  for (const auto &b : buttons) {
    SCOPED_TRACE(b.button.Name() + " " + std::to_string(b.gif));
    EXPECT_DOUBLE_EQ(b.button.Left(), b.left * 15);
    EXPECT_DOUBLE_EQ(b.button.Top(), b.top * 15);
    EXPECT_DOUBLE_EQ(b.button.Width(), 65 * 15);
    EXPECT_DOUBLE_EQ(b.button.Height(), 30 * 15);
    EXPECT_EQ(Gif(b.button), b.gif);
    EXPECT_TRUE(b.button.Visible());
    EXPECT_EQ(b.button.MousePointer(), platform::vbCustom);
  }
}

// Each button shows what a click would do, hovered or not; OK and Cancel take their hover pictures.
TEST_F(SoundSettings, ThePicturesFollowTheStateAndTheMouse) {
  VosSet &w = W();
  w.Command2_Click(0);
  EXPECT_EQ(Gif(w.Command2[0]), 121) << "off, hovered: 开启";
  w.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(Gif(w.Command2[0]), 135);
  w.Command2[0].MouseMove(0, 0, 1, 1);
  EXPECT_EQ(Gif(w.Command2[0]), 121);
  w.Command2_Click(0);
  EXPECT_EQ(Gif(w.Command2[0]), 122) << "on, hovered: 关闭";
  w.Command2_Click(3);
  EXPECT_EQ(Gif(w.Command2[3]), 139) << "the dialect set now";
  w.Command2_Click(3);
  EXPECT_EQ(Gif(w.Command2[3]), 137);
  w.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(Gif(w.Command2[3]), 136);
  for (int i = 0; i < 2; ++i) {
    w.Command1[i].MouseMove(0, 0, 1, 1);
    EXPECT_EQ(Gif(w.Command1[i]), 131 + 2 * i) << i;
    w.MouseMove(0, 0, 1, 1);
    EXPECT_EQ(Gif(w.Command1[i]), 130 + 2 * i) << i;
  }
}

// Cancel switches the music back on when it was switched off once.
TEST_F(SoundSettings, CancelPutsTheMusicBack) {
  VosSet &w = W();
  w.Command2_Click(0);
  ASSERT_EQ(MusicOn, 0);
  platform::ClearRecordedSoundCalls();
  w.Command1_Click(1);
  EXPECT_EQ(MusicOn, -1);
  EXPECT_TRUE(platform::RecordedSoundPlaying());
  EXPECT_TRUE(platform::RecordedSoundLooping());
}

TEST_F(SoundSettings, EachOptionActsAtOnce) {
  VosSet &w = W();
  w.Command2_Click(0);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(w.Command2[0].Tag(), "1") << "hovered, off";
  w.Command2_Click(0);
  EXPECT_EQ(MusicOn, -1);
  EXPECT_EQ(platform::RecordedSoundCalls().back().op, "volume");
  EXPECT_TRUE(platform::RecordedSoundLooping());
  EXPECT_EQ(w.Command2[0].Tag(), "3");
  w.Command2_Click(1);
  EXPECT_EQ(SettingsOption2, 0);
  w.Command2_Click(2);
  EXPECT_EQ(SoundOn, 0);
  w.Command2_Click(3);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(PlayerInfo[i].VoiceSet, "00");
  EXPECT_EQ(VoiceFolder, "/games/dorv/../common/mj/");
  EXPECT_EQ(PlayerInfo[0].VoiceCode, "20") << "male seats take their own codes";
  EXPECT_EQ(PlayerInfo[1].VoiceCode, "11") << "female seats keep theirs";
}

TEST_F(SoundSettings, CancelSwitchesBackWhatWasClickedAnOddNumberOfTimes) {
  VosSet &w = W();
  w.Show();
  w.Command2_Click(0);
  w.Command2_Click(0); // even: nothing to restore
  w.Command2_Click(1);
  w.Command2_Click(3);
  platform::ClearRecordedSoundCalls();
  w.Command1_Click(1);
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(MusicOn, -1);
  EXPECT_TRUE(SoundOps().empty()) << "the music was not touched";
  EXPECT_EQ(SettingsOption2, -1);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(PlayerInfo[i].VoiceSet, "27");
  EXPECT_EQ(VoiceFolder, "/games/dorv/../common/dorv/");
  EXPECT_EQ(PlayerInfo[2].VoiceCode, "22");
  EXPECT_EQ(PlayerInfo[3].VoiceCode, "13");
  EXPECT_EQ(w.Command2[3].Tag(), "2");
  EXPECT_EQ(w.Command2[1].Tag(), "2");
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(w.Pending[k], 0);
}

TEST_F(SoundSettings, CancellingAChangeToTheOtherSetGivesMaleSeatsCode30) {
  for (auto &info : PlayerInfo)
    info.VoiceSet = "00";
  VosSet &w = W();
  EXPECT_EQ(w.Command2[3].Tag(), "0") << "the mark follows the dialect picture";
  w.Command2_Click(3);
  EXPECT_EQ(PlayerInfo[0].VoiceSet, "27");
  w.Command1_Click(1);
  EXPECT_EQ(PlayerInfo[0].VoiceSet, "00");
  EXPECT_EQ(PlayerInfo[0].VoiceCode, "30");
  EXPECT_EQ(PlayerInfo[2].VoiceCode, "30");
  EXPECT_EQ(PlayerInfo[1].VoiceCode, "11");
  EXPECT_EQ(VoiceFolder, "/games/dorv/../common/mj/");
}

TEST_F(SoundSettings, OkKeepsEveryChange) {
  VosSet &w = W();
  w.Command2_Click(0);
  w.Command2_Click(2);
  w.Command1_Click(0);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(w.Pending[0], 0);
  // A Cancel after the OK restores nothing.
  w.Command1_Click(1);
  EXPECT_EQ(SoundOn, 0);
}

TEST_F(SoundSettings, HoverPicturesComeAndGoWithTheMarks) {
  VosSet &w = W();
  w.Command2[1].MouseMove(0, 0, 1, 1);
  EXPECT_EQ(w.Command2[1].Tag(), "3");
  w.Command1[0].MouseMove(0, 0, 1, 1);
  EXPECT_EQ(w.Command1[0].Tag(), "1");
  w.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(w.Command2[1].Tag(), "2");
  EXPECT_EQ(w.Command1[0].Tag(), "0");
}

TEST_F(SoundSettings, ThePropComponentHearsEverySoundSwitchCancelIncluded) {
  UseProps();
  VosSet &w = W();
  w.Command2_Click(2);
  w.Command1_Click(1);
  EXPECT_EQ(SoundOn, -1);
  ASSERT_EQ(PropCalls(), (std::vector<std::string>{"rec_state", "rec_state"}));
  EXPECT_EQ(PropArgs(0)[0].ToInteger(), 1);
  EXPECT_EQ(PropArgs(0)[1].ToInteger(), 0) << "off";
  EXPECT_EQ(PropArgs(1)[1].ToInteger(), -1) << "and on again with the Cancel";
  PropState = 0;
  PropComponent.reset();
}

} // namespace
} // namespace dorv
