/*
 * Turns typed text into queued chat messages and manages the private prefix at the front of the
 * box. Enter goes through the rate gate in SendTypedLine to QueueChatLine, which composes the line
 * and queues it. Removing a prefix takes two events: Chat_KeyPress saves the text and tests the
 * caret, then Chat_Change acts on both. An avatar click sets the prefix and its target seat
 * together.
 */
#include "mainwindow/chatbox.h"

#include "link/packet.h"
#include "link/rings.h"
#include "mainwindow/windowevents.h"
#include "platform/errors.h"
#include "play/profiles.h"
#include "table/fatal.h"
#include "table/mainform.h"
#include "table/random.h"
#include "table/state.h"
#include "windows/Talk.h"
#include "windows/huifu.h"
#include "windows/secondary.h"

#include <QString>

namespace dorv {

using namespace platform;

std::string SavedChatText;
std::string BackspaceChatText;
int PrefixBackspaced = 0;

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kMaxHistoryLines = 100;
const char *const kTooFast = "（发送消息太快！）";

void CaretToEnd(TextBox &box) { box.SetSelStart(BoxLength(box.Text())); }


void SendTypedLine() {
  MainForm &m = Main();
  // ChatAllowed is -1 while a line may go. A refused text is dropped from the box, and an empty
  // box draws no notice.
  if (ChatAllowed != -1) {
    if (!m.Chat.Text().empty()) {
      AddChatHistoryNotice(kTooFast);
      m.Chat.SetText("");
    }
    return;
  }
  // The gate closes before the text is judged, so a blank line also starts the wait.
  ChatAllowed = 0;
  m.TimerChat.SetEnabled(true);
  const std::string text = m.Chat.Text();
  m.Chat.SetText("");
  QueueChatLine(text);
}

} // namespace




bool QueueChatLine(const std::string &boxText) {
  // Composing needs the prefix, so it is cleared only afterwards; with no line to send, the prefix
  // and the outgoing text stay as they were.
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
    // A caret exactly at the prefix's end counts too, since Backspace there would eat its last
    // character.
    if (m.Chat.SelStart() <= BoxLength(ChatPrefix))
      PrefixBackspaced = -1;
  }
}

void Chat_Change() {
  if (!PrefixBackspaced)
    return;
  // Reset first, so that a Change raised by SetText below returns at once.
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
  // Assigned only now because WithoutPrefix needs the old value: with one player's prefix before
  // "hi", clicking another player leaves just the new prefix before "hi".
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
