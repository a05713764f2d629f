#pragma once
// The chat box under the table: Enter sends its line (at most one every 800 ms), an avatar click
// makes the next line private to that player by putting a prefix in front of the box text, and
// Backspace into the prefix takes it away whole. Also the chat label and the two phrase pictures,
// which open the chat history and the quick phrases.

#include <optional>
#include <string>

namespace dorv {

class MainForm;

// The private-chat prefix at the front of the box ("你对" & name & "说: "); empty when none.
extern std::string ChatPrefix;
// The absolute seat mask of the player the prefix names; 0 once the prefix was taken away.
extern int ChatTargetSeat;
// The box text an avatar click kept behind the new prefix.
extern std::string SavedChatText;
// -1 while the chat box has the focus.
extern int ChatHasFocus;
// The box text at the last Backspace while a prefix stood, and whether that Backspace reached
// into the prefix (-1 until the next change of the box consumes it).
extern std::string BackspaceChatText;
extern int PrefixBackspaced;

// The line a player's text becomes: a public line names the sender and "说道: "; a private one
// the sender, the prefix without its "你" and the text.
std::string PublicChatText(const std::string &ownName, const std::string &text);
std::string PrivateChatText(const std::string &ownName, const std::string &prefix, const std::string &rest);

struct ComposedChat {
  std::string text; // what the packet carries
  int target = 0;   // the private line's seat mask, else 0
};
// The line the chat box text makes, or nothing when the text is blank or only the prefix. With the
// prefix anywhere in the text the line is private, and the prefix is taken out where it stands.
std::optional<ComposedChat> ComposeChatLine(const std::string &boxText, const std::string &prefix,
                                            int targetSeat, const std::string &ownName);

// Queues the chat message a text makes (without the rate limit); the prefix is used up by it.
// False when there was nothing to send.
bool QueueChatLine(const std::string &boxText);

// The chat history under the table, topmost, or hidden when it is shown.
void ShowTalk();
void ToggleTalk();
// The quick phrases on the text list (false) or the voice list (true): opened under the table,
// switched to that list, or closed when that list is already shown.
void ToggleQuickPhrases(bool voiceList);

// The box's and the avatars' events.
void Chat_KeyPress(int &keyAscii);
void Chat_Change();
void Tou_Click(int index);

// Connects the chat box, the avatars' clicks and the three click areas to their handlers.
void WireChatBox(MainForm &form);

void ResetChatBoxState();

} // namespace dorv
