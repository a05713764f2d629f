/*
 * Holds the chat box's shared values, which start and reset to empty or zero.
 */
#include "mainwindow/chatstate.h"

namespace dorv {

std::string ChatPrefix;
int ChatTargetSeat = 0;
std::string SavedChatText;
int ChatHasFocus = 0;

void ResetChatState() {
  ChatPrefix.clear();
  ChatTargetSeat = 0;
  SavedChatText.clear();
  ChatHasFocus = 0;
}

} // namespace dorv
