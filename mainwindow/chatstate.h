#pragma once
// The chat box's private-line state and focus flag, shared by the chat box, the send button, the
// quick phrases and the hot keys. It lives as long as the program: leaving a table keeps it.

#include <string>

namespace dorv {

// The private-chat prefix ("你对" + name + "说: ") standing at the front of the chat box; empty when
// there is none.
extern std::string ChatPrefix;
// The absolute seat mask of the player the prefix names; 0 once the prefix is removed.
extern int ChatTargetSeat;
// The box text an avatar click keeps behind a new prefix.
extern std::string SavedChatText;
// -1 while the chat box has the input focus.
extern int ChatHasFocus;

void ResetChatState();

} // namespace dorv
