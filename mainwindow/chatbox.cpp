#include "mainwindow/chatbox.h"

#include "link/packet.h"
#include "link/rings.h"
#include "mainwindow/mainform.h"
#include "mainwindow/windowevents.h"
#include "platform/errors.h"
#include "play/profiles.h"
#include "table/random.h"
#include "table/state.h"
#include "windows/Talk.h"
#include "windows/huifu.h"
#include "windows/secondary.h"

#include <QString>

namespace dorv {

using namespace platform;

std::string ChatPrefix;
int ChatTargetSeat = 0;
std::string SavedChatText;
int ChatHasFocus = 0;
std::string BackspaceChatText;
int PrefixBackspaced = 0;

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kMaxHistoryLines = 100;
const char *const kTooFast = "（发送消息太快！）";

std::string TrimBlanks(const std::string &s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos)
    return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Lengths and caret positions in the box's own units.
int BoxLength(const std::string &s) { return static_cast<int>(QString::fromStdString(s).size()); }
std::string DropFirst(const std::string &s, int n) { return QString::fromStdString(s).mid(n).toStdString(); }

// The text without the first occurrence of the prefix, wherever it stands.
std::string WithoutPrefix(const std::string &text, const std::string &prefix) {
  size_t at = text.find(prefix);
  if (prefix.empty() || at == std::string::npos)
    return text;
  return text.substr(0, at) + text.substr(at + prefix.size());
}

void CaretToEnd(TextBox &box) { box.SetSelStart(BoxLength(box.Text())); }

// Under the table picture, or on the reduced table a little higher and further left.
void PlaceUnderTable(Form &window, double extraTop) {
  MainForm &m = Main();
  if (ScaleY < 1) {
    window.SetTop(m.Top() + m.Pic1.Top() + m.Height() * 0.6 + extraTop);
    window.SetLeft(m.Left() + m.Pic1.Left() + m.Width() * 0.27);
  } else {
    window.SetTop(m.Top() + m.Pic1.Top() + m.Pic1.Height() * 0.66 + extraTop);
    window.SetLeft(m.Left() + m.Pic1.Left() + m.Pic1.Width() * 0.3);
  }
}

void SendTypedLine() {
  MainForm &m = Main();
  if (ChatAllowed != -1) {
    if (!m.Chat.Text().empty()) {
      AddChatHistoryNotice(kTooFast);
      m.Chat.SetText("");
    }
    return;
  }
  ChatAllowed = 0;
  m.TimerChat.SetEnabled(true);
  const std::string text = m.Chat.Text();
  m.Chat.SetText("");
  QueueChatLine(text);
}

} // namespace

std::string PublicChatText(const std::string &ownName, const std::string &text) {
  return ownName + "说道: " + text;
}

std::string PrivateChatText(const std::string &ownName, const std::string &prefix, const std::string &rest) {
  return ownName + DropFirst(prefix, 1) + rest;
}

std::optional<ComposedChat> ComposeChatLine(const std::string &boxText, const std::string &prefix,
                                            int targetSeat, const std::string &ownName) {
  const std::string trimmed = TrimBlanks(boxText);
  if (trimmed.empty() || trimmed == TrimBlanks(prefix))
    return std::nullopt;
  if (!prefix.empty() && boxText.find(prefix) != std::string::npos)
    return ComposedChat{PrivateChatText(ownName, prefix, WithoutPrefix(boxText, prefix)), targetSeat};
  return ComposedChat{PublicChatText(ownName, boxText), 0};
}

bool QueueChatLine(const std::string &boxText) {
  auto line = ComposeChatLine(boxText, ChatPrefix, ChatTargetSeat, PlayerInfo[0].Name);
  if (!line)
    return false;
  PacketHeader header;
  header.Command = CmdChatMessage;
  header.Seat = PlayerHand[0].SeatMask;
  header.Param[1] = line->target;
  OutgoingChatText = line->text;
  ChatPrefix.clear();
  QueueMessage(header);
  return true;
}

void ShowTalk() {
  Talk &talk = TalkWindow.Get();
  talk.Show();
  MakeTopmost(talk);
  PlaceUnderTable(talk, 120);
}

void ToggleTalk() {
  if (TalkWindow.Visible())
    TalkWindow.Get().Hide();
  else
    ShowTalk();
}

void ToggleQuickPhrases(bool voiceList) {
  if (TalkWindow.Visible())
    TalkWindow.Get().Hide();
  huifu &w = QuickPhraseWindow.Get();
  ListBox &mine = voiceList ? w.List2 : w.List1;
  ListBox &other = voiceList ? w.List1 : w.List2;
  if (w.Visible() && mine.Visible()) {
    w.Hide();
    return;
  }
  if (!w.Visible()) {
    w.Show();
    MakeTopmost(w);
    PlaceUnderTable(w, w.Height() * 0.07);
  }
  mine.SetVisible(true);
  other.SetVisible(false);
}

void Chat_KeyPress(int &keyAscii) {
  MainForm &m = Main();
  RandomizeFromClock();
  ListBox &history = TalkWindow.Get().Text1;
  if (history.ListCount() > kMaxHistoryLines)
    history.Clear();
  if (keyAscii == kEnter && !WatchMode)
    SendTypedLine();
  if (keyAscii == kBackspace && !ChatPrefix.empty()) {
    BackspaceChatText = m.Chat.Text();
    if (m.Chat.SelStart() <= BoxLength(ChatPrefix))
      PrefixBackspaced = -1;
  }
}

void Chat_Change() {
  if (!PrefixBackspaced)
    return;
  PrefixBackspaced = 0;
  MainForm &m = Main();
  // A text saved shorter than the prefix leaves nothing behind it: the box is emptied.
  m.Chat.SetText(DropFirst(BackspaceChatText, BoxLength(ChatPrefix)));
  ChatPrefix.clear();
  SavedChatText.clear();
  ChatTargetSeat = 0;
  CaretToEnd(m.Chat);
}

void Tou_Click(int index) {
  CheckIndex(index, 0, 3);
  if (!LoggedIn || index == 0 || PlayerInfo[index].Name.empty())
    return;
  MainForm &m = Main();
  const std::string prefix = "你对" + PlayerInfo[index].Name + "说: ";
  SavedChatText = m.Chat.Text();
  ChatTargetSeat = PlayerHand[index].SeatMask;
  // An earlier prefix is replaced, not repeated.
  if (!SavedChatText.empty())
    SavedChatText = WithoutPrefix(SavedChatText, ChatPrefix);
  ChatPrefix = prefix;
  m.Chat.SetText(ChatPrefix + SavedChatText);
  CaretToEnd(m.Chat);
  m.Chat.SetFocus();
}

void WireChatBox(MainForm &form) {
  form.Chat.KeyPress = [](int &keyAscii) { EndOnUnhandledError([&] { Chat_KeyPress(keyAscii); }); };
  form.Chat.Change = [] { EndOnUnhandledError(Chat_Change); };
  form.Chat.GotFocus = [] { ChatHasFocus = -1; };
  form.Chat.LostFocus = [] { ChatHasFocus = 0; };
  form.Tou.Click = [](int index) { EndOnUnhandledError([index] { Tou_Click(index); }); };
  form.Lbchat.Click = [] { EndOnUnhandledError(ToggleTalk); };
  form.imgword1.Click = [] { EndOnUnhandledError([] { ToggleQuickPhrases(false); }); };
  form.imgword2.Click = [] { EndOnUnhandledError([] { ToggleQuickPhrases(true); }); };
}

void ResetChatBoxState() {
  ChatPrefix.clear();
  ChatTargetSeat = 0;
  SavedChatText.clear();
  ChatHasFocus = 0;
  BackspaceChatText.clear();
  PrefixBackspaced = 0;
}

} // namespace dorv
