/*
 * Applies the sound options at once and remembers in Pending which of them Cancel has to switch
 * back. A click on an option goes to Command2_Click, which flips the Pending entry, changes the
 * shared setting and redraws the button through ShowMark. Each option button's tag holds its
 * state: "0" off, "1" off under the mouse, "2" on, "3" on under the mouse. The mouse-move handlers
 * only go between the plain and the hovered tag of one state, while a click changes the state.
 */
#include "windows/VosSet.h"

#include "link/propcomponent.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/playerinfo.h"
#include "table/sound.h"
#include "windows/secondary.h"

#include <cstdlib>

namespace dorv {

using namespace platform;

WindowSlot<VosSet> SoundSettingsWindow;

namespace {

constexpr int kRowTops[4] = {40, 96, 152, 208};
constexpr int kSoundOption = 1;
constexpr int kFullVolume = 3000;
// Hover pictures of "关闭" (an option that is on) and "开启" (one that is off).
constexpr int kOnHoverGif = 122;
constexpr int kOffHoverGif = 121;
// The voice code the Cancel of a voice-set change gives the male seats of the other set.
constexpr const char *kCancelledMaleCode = "30";

int DialogGif(int entry) { return std::atoi(DialogButtonGifIds[entry].c_str()); }

// Pictures of an option button by its state: each shows what a click would do.
int OptionGif(int option, bool on, bool hovered) {
  // The voice option has four pictures of its own, entries 6-9 of the dialog table; the others
  // share entries 4 and 5 and two fixed hover pictures. OptionGif(3, true, true) takes entry 7,
  // OptionGif(0, false, false) entry 5.
  if (option == 3)
    return DialogGif(on ? (hovered ? 7 : 6) : (hovered ? 9 : 8));
  if (hovered)
    return on ? kOnHoverGif : kOffHoverGif;
  return DialogGif(on ? 4 : 5);
}

void Flip(int &flag) { flag = flag == -1 ? 0 : -1; }

void SetMusic(bool on) {
  MusicOn = on ? -1 : 0;
  if (on) {
    PlaySoundFile(SoundPaths[1], 1);
    SetSoundVolume(kFullVolume);
  } else {
    StopSound();
  }
}

// The prop component keeps its own sound switch, told on every change of SoundOn.
void TellPropsSound() {
  if (PropState <= 0 || !PropComponent)
    return;
  Variant flag = Variant(int16_t(SoundOn));
  // An error from the component stops here, so the click that switched the sound still goes on to
  // redraw its button.
  try {
    PropComponent->Call("rec_state", {Variant(int16_t(kSoundOption)), ByRef(flag)});
  } catch (const RuntimeError &) {
  }
}

bool OwnSetIsDialect() { return PlayerInfo[0].VoiceSet != kMandarinVoiceSet; }

} // namespace

// Only seats with Sex 1 get a new voice code; the others keep theirs when the set changes. Any set
// other than kMandarinVoiceSet leads to the dorv folder.
void SwitchVoiceSet(const std::string &set, const char *maleCode) {
  for (int i = 0; i < 4; ++i) {
    PlayerInfo[i].VoiceSet = set;
    if (PlayerInfo[i].Sex == 1)
      PlayerInfo[i].VoiceCode = maleCode ? maleCode : SeatVoiceCodes[i];
  }
  VoiceFolder = AppPath() + (set == kMandarinVoiceSet ? "/../common/mj/" : "/../common/dorv/");
}

VosSet::VosSet()
    : Form("VosSet"), Image1(this, "Image1"), Command2(this, "Command2"), Command1(this, "Command1") {
  SetCaption("音效设置");
  SetFormDesign(*this, "VosSet.png", 221, 331);
  for (int i = 0; i < 4; ++i) {
    Image &marker = i == 0 ? Image1[0] : Image1.Load(i);
    marker.SetStretch(true);
    marker.Move(16 * kTwipsPerPixel, kRowTops[i] * kTwipsPerPixel, 91 * kTwipsPerPixel, 35 * kTwipsPerPixel);
    // The markers start hidden; Form_Load takes the places of the option buttons from them.
    marker.SetVisible(false);
  }
  Command2[0].SetStretch(true);
  Command2[0].Move(128 * kTwipsPerPixel, 48 * kTwipsPerPixel, 65 * kTwipsPerPixel, 25 * kTwipsPerPixel);
  UseHandCursor(Command2[0]);
  Command1[0].SetStretch(true);
  UseHandCursor(Command1[0]);
  Command1.Load(1);
  OnLoad = [this] { Form_Load(); };
  Command2.Click = [this](int i) { EndOnUnhandledError([this, i] { Command2_Click(i); }); };
  Command1.Click = [this](int i) { EndOnUnhandledError([this, i] { Command1_Click(i); }); };
  Command2.MouseMove = [this](int i, int, int, double, double) { Command2_MouseMove(i); };
  Command1.MouseMove = [this](int i, int, int, double, double) { Command1_MouseMove(i); };
  MouseMove = [this](int, int, double, double) { Form_MouseMove(); };
}

void VosSet::Form_Load() {
  LayeredOnOlderSystems(*this);
  Image &ok = Command1[0];
  Image &cancel = Command1[1];
  ok.Move(28 * kTwipsPerPixel, 264 * kTwipsPerPixel, 65 * kTwipsPerPixel, 30 * kTwipsPerPixel);
  cancel.Move(ok.Width() * 1.4 + ok.Left(), ok.Top(), 65 * kTwipsPerPixel, 30 * kTwipsPerPixel);
  LoadGifResource(DialogGif(0), "GIF", ok);
  LoadGifResource(DialogGif(2), "GIF", cancel);
  ok.SetTag("0");
  cancel.SetTag("0");
  cancel.SetVisible(true);
  for (int i = 1; i <= 4; ++i)
    Command2.Load(i);
  // The fifth button has no picture and no place of its own; it lies under the music button so
  // that it never takes that button's clicks.
  Command2[4].ZOrder(1);
  Command2[4].SetToolTipText("设置将在下次入座生效");
  for (int i = 0; i <= 4; ++i) {
    Command2[i].SetVisible(true);
    Command2[i].SetTag("2");
    Pending[i] = 0;
  }
  for (int i = 0; i < 4; ++i) {
    const Image &marker = Image1[i];
    // The first button lands at 16 + 91 + 20 = 127 pixels from the left and 40 + 3 = 43 from the
    // top, in place of the constructor's position.
    Command2[i].Move(marker.Left() + marker.Width() + 20 * kTwipsPerPixel, marker.Top() + 3 * kTwipsPerPixel,
                     65 * kTwipsPerPixel, 30 * kTwipsPerPixel);
  }
  for (int i = 0; i < 3; ++i)
    LoadGifResource(OptionGif(i, true, false), "GIF", Command2[i]);
  // The voice button's mark follows the picture it shows, so its hover picture matches.
  const bool dialect = OwnSetIsDialect();
  LoadGifResource(OptionGif(3, dialect, false), "GIF", Command2[3]);
  Command2[3].SetTag(dialect ? "2" : "0");
}

bool VosSet::MarkedOn(int index) const {
  const std::string &tag = Command2[index].Tag();
  return tag == "2" || tag == "3";
}

void VosSet::ShowMark(int index, bool on, bool hovered) {
  Command2[index].SetTag(on ? (hovered ? "3" : "2") : (hovered ? "1" : "0"));
  if (index < 4)
    LoadGifResource(OptionGif(index, on, hovered), "GIF", Command2[index]);
}

void VosSet::Command2_Click(int index) {
  CheckIndex(index, 0, 4);
  // A second click clears the entry again, since the option is then back where it started.
  Pending[index] = Pending[index] ? 0 : -1;
  // Comes from the tag, not from the setting: "3" before the click gives false, and ShowMark then
  // writes "1", as the mouse is still on the button.
  const bool nowOn = !MarkedOn(index);
  switch (index) {
  case 0: SetMusic(MusicOn != -1); break;
  case 1: Flip(SettingsOption2); break;
  case 2:
    Flip(SoundOn);
    TellPropsSound();
    break;
  case 3: SwitchVoiceSet(OwnSetIsDialect() ? kMandarinVoiceSet : kDialectVoiceSet); break;
  default: break;
  }
  ShowMark(index, nowOn, true);
}

void VosSet::Command1_Click(int index) {
  CheckIndex(index, 0, 1);
  Hide();
  if (index == 1) {
    for (int k = 0; k < 4; ++k) {
      // One more switch undoes an odd number of clicks; an even number has left the entry at 0 and
      // the option as it was.
      if (!Pending[k])
        continue;
      switch (k) {
      case 0: SetMusic(MusicOn == 0); break;
      case 1: Flip(SettingsOption2); break;
      case 2:
        Flip(SoundOn);
        TellPropsSound();
        break;
      case 3:
        if (OwnSetIsDialect())
          SwitchVoiceSet(kMandarinVoiceSet, kCancelledMaleCode);
        else
          SwitchVoiceSet(kDialectVoiceSet);
        break;
      }
      ShowMark(k, !MarkedOn(k), false);
    }
  }
  for (int k = 0; k < 4; ++k)
    Pending[k] = 0;
}

void VosSet::Command2_MouseMove(int index) {
  if (index > 3)
    return;
  // Tags "1" and "3" already stand for the hover picture, so further moves over the button load
  // nothing.
  const std::string &tag = Command2[index].Tag();
  if (tag == "0")
    ShowMark(index, false, true);
  else if (tag == "2")
    ShowMark(index, true, true);
}

void VosSet::Command1_MouseMove(int index) {
  Image &button = Command1[index];
  if (button.Tag() == "1")
    return;
  button.SetTag("1");
  // Entry 1 for OK and 3 for Cancel; their plain pictures are entries 0 and 2.
  LoadGifResource(DialogGif(1 + 2 * index), "GIF", button);
}

// Runs when the mouse is on the background and so off the buttons: whatever still carries a hover
// tag gets its plain picture back.
void VosSet::Form_MouseMove() {
  for (int i = 0; i < 2; ++i) {
    Image &button = Command1[i];
    if (button.Tag() != "0") {
      button.SetTag("0");
      LoadGifResource(DialogGif(2 * i), "GIF", button);
    }
  }
  for (int i = 0; i < 4; ++i) {
    const std::string &tag = Command2[i].Tag();
    if (tag == "1")
      ShowMark(i, false, false);
    else if (tag == "3")
      ShowMark(i, true, false);
  }
}

} // namespace dorv
