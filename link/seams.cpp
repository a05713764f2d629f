/*
 * Holds the link's hooks, which start empty; ReceiveBytes and ArmSlot in link/rings.cpp test
 * theirs before calling, so there an empty hook does nothing.
 */
#include "link/seams.h"

namespace dorv {

std::function<void(int)> ArmSlotHook;
std::function<void(int)> KeepSlotOnHook;
std::function<void(const uint8_t *, size_t)> ProxyArrivalHook;
std::function<std::string(const std::string &)> FilterChatTextHook;
std::function<void(const std::string &)> ChatHistoryHook;

void ResetSeams() {
  RestoreLobbyHook = nullptr;
  ArmSlotHook = nullptr;
  KeepSlotOnHook = nullptr;
  ProxyArrivalHook = nullptr;
  FilterChatTextHook = nullptr;
  ChatHistoryHook = nullptr;
}

} // namespace dorv
