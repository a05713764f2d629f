/*
 * Fills a text list and a voice list from chat.ini when the form loads, and turns a double-click
 * on a line into a queued chat packet. Loading limits each list by the section's stated count and
 * by its highest numbered key. Sending takes ChatPrefix and the chat box text to decide whether
 * the line is private, builds the header and OutgoingChatText from that, and queues the header
 * before hiding the window.
 */
#include "windows/huifu.h"

#include "link/rings.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/profile.h"
#include "table/chattext.h"
#include "table/inifile.h"
#include "table/mainform.h"
#include "table/playerinfo.h"
#include "table/rounding.h"
#include "table/sound.h"
#include "table/state.h"
#include "windows/secondary.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dorv {

using namespace platform;

WindowSlot<huifu> QuickPhraseWindow;

namespace {

constexpr int kVoiceLetter = 97; // "a", the letter of every quick-phrase voice file

// Drops a RuntimeError from one step so that the caller goes on with the next; exceptions of other
// types still pass through.
template <class F> void Tried(F step) {
  try {
    step();
  } catch (const RuntimeError &) {
  }
}

// Both lists get the same rectangle, so just one of them should be visible at a time.
void DesignList(ListBox &list) {
  list.Move(13 * kTwipsPerPixel, 22 * kTwipsPerPixel, 290 * kTwipsPerPixel, 130 * kTwipsPerPixel);
  list.SetBackColor(RGB(158, 121, 81));
  list.SetFont(FontSpec{"宋体", 12});
}

std::string ChatIniPath() { return AppPath() + "/chat.ini"; }

void PlayOwnPhraseVoice(int phrase) {
  const PlayerInfoRecord &own = PlayerInfo[0];
  std::string path =
      VoiceFileName(own.VoiceSet, own.VoiceCode, own.Sex, own.VoiceDigit, QuickPhraseSuffix(phrase));
  if (!path.empty())
    PlayReceivedPhraseVoice(path);
}

} // namespace

huifu::huifu() : Form("huifu"), List1(this, "List1"), List2(this, "List2") {
  SetFormDesign(*this, "huifu.png", 317, 170);
  DesignList(List1);
  DesignList(List2);
  List2.SetToolTipText("双击后发送你想说的话");
  OnLoad = [this] { Form_Load(); };
  List1.DblClick = [this] { SendQuickPhrase(false, List1.ListIndex()); };
  List2.DblClick = [this] { SendQuickPhrase(true, List2.ListIndex()); };
}

void huifu::Form_Load() {
  // The return for a missing file leaves just this lambda, so the visibility lines below still run
  // and the form opens with two empty lists.
  Tried([this] {
    if (!QFileInfo::exists(QString::fromStdString(ChatIniPath())))
      return;
    // Each list is read by itself: a count beyond the 16-bit range leaves only its own list empty.
    Tried([this] {
      for (const std::string &line : ReadPhrases(ChatIniPath(), "Phrase1"))
        List1.AddItem(line);
    });
    Tried([this] {
      for (const std::string &line : ReadPhrases(ChatIniPath(), "Phrase2"))
        List2.AddItem(line);
    });
  });
  List1.SetVisible(true);
  List2.SetVisible(false);
}

int PhraseCount(const std::string &text) {
  // Blanks are skipped here because from_chars does not skip them. Text after the number is
  // ignored: " 12 lines" gives 12, while "abc", "-3" and "inf" give 0.
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos)
    return 0;
  double value = 0;
  auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (error != std::errc() || !std::isfinite(value) || value < 0.5)
    return 0;
  return RoundToInteger(value);
}

int HighestPhraseKey(const std::string &iniPath, const std::string &section) {
  // The key names, each ended by a NUL; a list cut short to fit comes back two bytes short of the
  // buffer, so the buffer grows until the whole list fits.
  std::vector<char> names(4096);
  uint32_t length = 0;
  for (;;) {
    length = GetPrivateProfileStringA(section.c_str(), nullptr, "", names.data(),
                                      static_cast<uint32_t>(names.size()), iniPath.c_str());
    // A full 4096-byte buffer returns 4094, and 4094 + 2 is not below 4096, so the buffer doubles
    // and the read is repeated. Growth ends at 16 MB.
    if (length + 2 < names.size() || names.size() >= (1u << 24))
      break;
    names.resize(names.size() * 2);
  }
  int highest = 0;
  for (size_t at = 0; at < length;) {
    const std::string name(names.data() + at);
    at += name.size() + 1;
    // Only the keys the phrases are read by: "1", "2" ..., no sign, blank or leading zero.
    if (name.empty() || name.size() > 5 || name[0] == '0' ||
        name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    // At most five digits get here, so stoi cannot overflow.
    highest = std::max(highest, std::stoi(name));
  }
  return highest;
}

std::vector<std::string> ReadPhrases(const std::string &iniPath, const std::string &section) {
  classIniFile ini;
  ini.INIFileName(iniPath);
  std::vector<std::string> lines;
  // With num=50 and keys up to 12 this gives 12 lines; with num=3 it gives 3.
  const int count = std::min(PhraseCount(ini.GetIniKey(section, "num")), HighestPhraseKey(iniPath, section));
  for (int i = 1; i <= count; ++i)
    lines.push_back(ini.GetIniKey(section, std::to_string(i)));
  return lines;
}

PacketHeader QuickPhraseHeader(bool voice, int index, int targetSeat, uint8_t ownSeat) {
  PacketHeader h;
  h.Command = CmdChatMessage;
  h.Seat = ownSeat;
  h.Param[0] = voice ? 2 : 1;
  h.Param[1] = targetSeat;
  h.Param[2] = voice ? kVoiceLetter : 0;
  // The packet numbers lines from 1, like the keys in chat.ini.
  h.Param[3] = index + 1;
  return h;
}

void SendQuickPhrase(bool voice, int index) {
  huifu &w = QuickPhraseWindow.Get();
  ListBox &list = voice ? w.List2 : w.List1;
  if (!LoggedIn || list.ListCount() < 1)
    return;
  // A double-click that chose no line sends nothing.
  if (index < 0 || index >= list.ListCount())
    return;
  const std::string phrase = list.List(index);
  MainForm &m = Main();
  const std::string boxText = m.Chat.Text();
  // The empty test is needed because finding an empty string succeeds at 0, which would make every
  // line private. A prefix deleted from the box also makes the line public.
  const bool isPrivate = !ChatPrefix.empty() && boxText.find(ChatPrefix) != std::string::npos;
  PacketHeader header =
      QuickPhraseHeader(voice, index, isPrivate ? ChatTargetSeat : 0, PlayerHand[0].SeatMask);
  OutgoingChatText = isPrivate ? PrivateChatText(PlayerInfo[0].Name, ChatPrefix, phrase)
                               : PublicChatText(PlayerInfo[0].Name, phrase);
  Tried([&] { m.Chat.SetText(""); });
  ChatPrefix.clear();
  QueueMessage(header);
  if (voice)
    Tried([&] { PlayOwnPhraseVoice(index + 1); });
  w.Hide();
  Tried([&] { m.Chat.SetFocus(); });
}

} // namespace dorv
