#include "link/dispatcher.h"

#include "link/loginreply.h"
#include "link/propcomponent.h"
#include "link/rings.h"
#include "platform/errors.h"
#include "table/fatal.h"

#include <array>

namespace dorv {

namespace {

constexpr int kTableSize = 92;

// Handlers by command - 1. The link's own replies are here from the start; table play fills in
// the table's commands at start-up (SetCommandHandler). Commands without a handler take the
// default route.
constexpr std::array<CommandHandler, kTableSize> BuildHandlerTable() {
  std::array<CommandHandler, kTableSize> table{};
  table[SrvLogin - 1] = LoginReplyHandler;
  table[SrvReconnectReply - 1] = ReconnectReplyHandler;
  return table;
}

std::array<CommandHandler, kTableSize> g_handlers = BuildHandlerTable();

} // namespace

CommandHandler (*HandlerLookup)(int command) = HandlerFor;

CommandHandler HandlerFor(int command) {
  if (command < 1 || command > kTableSize)
    return nullptr;
  return g_handlers[command - 1];
}

void SetCommandHandler(int command, CommandHandler handler) {
  g_handlers[platform::CheckIndex(command, 1, kTableSize) - 1] = handler;
}

void UnhandledCommand(PacketHeader&) {
  if (PropState >= 1)
    PropReceive(CurPacket);
}

void DispatchPacket(PacketHeader& header) {
  if (CurPacket[3] != SrvReconnectReply) {
    SessionEcho[0] = CurPacket[kSessionEchoOffset];
    SessionEcho[1] = CurPacket[kSessionEchoOffset + 1];
  }
  try {
    if (CommandHandler handler = HandlerLookup(header.Command))
      handler(header);
    else
      UnhandledCommand(header);
  } catch (const std::exception &) {
    // Whatever failed, a run-time error of ours or one of the standard library's.
    FatalExit();
  }
}

} // namespace dorv
