#pragma once
// The chat box under the table: Enter sends its line (at most one every 800 ms), an avatar click
// makes the next line private to that player by putting a prefix in front of the box text, and
// Backspace into the prefix takes it away whole. Also the chat label and the two phrase pictures,
// which open the chat history and the quick phrases.

#include "table/chattext.h"
#include "table/state.h"

#include <string>

namespace dorv {

class MainForm;

// The box text an avatar click kept behind the new prefix.
extern std::string SavedChatText;
// The box text at the last Backspace while a prefix stood, and whether that Backspace reached
// into the prefix (-1 until the next change of the box consumes it).
extern std::string BackspaceChatText;
extern int PrefixBackspaced;

// Queues the chat message a text makes (without the rate limit); the prefix is used up by it.
// False when there was nothing to send.
bool QueueChatLine(const std::string &boxText);

// The box's and the avatars' events.
void Chat_KeyPress(int &keyAscii);
void Chat_Change();
void Tou_Click(int index);

// Connects the chat box, the avatars' clicks and the three click areas to their handlers.
void WireChatBox(MainForm &form);

void ResetChatBoxState();

} // namespace dorv
