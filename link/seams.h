#pragma once
// Where the link reaches modules that are not part of it: each hook is installed by the module that
// owns the step (the lobby link, the scheduler, the proxy handshake, the chat windows).
// Until a module installs its hook the default given here runs, so the link works on its own in
// tests. ResetSeams() puts every default back.

#include "table/fatal.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace dorv {

// RestoreLobbyHook, the first half of the standard fatal exit, is in table/fatal.h; ResetSeams()
// puts its default back too.

// Switches a scheduler slot on with its tick count at 0 (slot 0 sends, slot 1 takes a packet).
// Default: nothing.
extern std::function<void(int slot)> ArmSlotHook;

// Switches a slot on without touching its tick count when it is on already: an arrival while a
// take is pending must not put that take off. A slot that was off starts with its count at 0.
// Default: nothing.
extern std::function<void(int slot)> KeepSlotOnHook;

// Receives the bytes of one arrival while the SOCKS5 handshake runs (DirectData = 0): the proxy code
// keeps them in its own ring and takes its next step. Default: the bytes are dropped.
extern std::function<void(const uint8_t *data, size_t size)> ProxyArrivalHook;

// The received-chat word filter. Default: the text unchanged.
extern std::function<std::string(const std::string &text)> FilterChatTextHook;

// Adds a received chat line to the chat history window, wrapped at 46 columns, and scrolls it to
// the end. Default: nothing.
extern std::function<void(const std::string &line)> ChatHistoryHook;

void ResetSeams();

} // namespace dorv
