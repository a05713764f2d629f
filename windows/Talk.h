#pragma once
// Talk: the chat history of this stay at the table. Received lines, the chat box's own notices
// and prop messages are added to its list; its top strip, or Alt then C in the list, hides it.

#include "platform/controls.h"
#include "windows/windowslot.h"

#include <string>

namespace dorv {

// The Alt-then-C state shared with the table window's keys: entry 0 Alt, entry 1 C.
extern int AltKeyState[2];

class Talk : public platform::Form {
public:
  Talk();

  platform::ListBox Text1;
  platform::Label Label1;

private:
  void Text1_KeyDown(int &keyCode, int shift);
};

// Created hidden on first use; hidden, never unloaded, while the table window stays.
extern WindowSlot<Talk> TalkWindow;

// A received chat line: wrapped at 46 columns, the list scrolled to its last line.
void AddChatHistoryLine(const std::string &line);
// A text wrapped at another width (prop messages and rewards: 44), the list scrolled to it.
void AddChatHistoryText(const std::string &text, int columns);
// A line added as it is, with the list scrolled to it (the chat box's own notices).
void AddChatHistoryNotice(const std::string &line);

// One key of the Alt-then-C pair; true when the pair is complete (both flags are then cleared).
bool AltThenC(int keyCode);

} // namespace dorv
