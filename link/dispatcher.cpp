#include "link/dispatcher.h"

#include "link/fatal.h"
#include "link/inpacket.h"
#include "link/loginreply.h"
#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/seating.h"
#include "platform/errors.h"

#include <array>

namespace dorv {

namespace {

constexpr int kTableSize = 92;

// The seating, hand-start, wild-tile, table-status and profile handlers take their own header
// record; a table status they do not handle (players left, gold shortage) takes the default route.
void TableSetupCommand(PacketHeader &header) {
  ReceivedHeader received{
      header.Command, header.Seat, {header.Param[0], header.Param[1], header.Param[2], header.Param[3]}};
  bool handled = HandleTableSetupCommand(received, CurPacket);
  header.Seat = static_cast<uint8_t>(received.Seat);
  if (!handled)
    UnhandledCommand(header);
}

// Handlers by command - 1. Commands whose handlers are not part of the program yet stay empty and
// take the default route.
// Chat lines and prop relays were taken with the packet; nothing is left to do, and a chat packet
// must not reach the prop component a second time.
void ChatCommand(PacketHeader &) {}

constexpr std::array<CommandHandler, kTableSize> BuildHandlerTable() {
  std::array<CommandHandler, kTableSize> table{};
  table[SrvSeatPlayer - 1] = TableSetupCommand;
  table[SrvHandStart - 1] = TableSetupCommand;
  table[SrvWildTileReveal - 1] = TableSetupCommand;
  table[SrvTableStatus - 1] = TableSetupCommand;
  table[SrvPlayerProfile - 1] = TableSetupCommand;
  table[SrvChatMessage - 1] = ChatCommand;
  table[SrvLogin - 1] = LoginReplyHandler;
  table[SrvReconnectReply - 1] = ReconnectReplyHandler;
  return table;
}

constexpr std::array<CommandHandler, kTableSize> kHandlers = BuildHandlerTable();

} // namespace

CommandHandler HandlerFor(int command) {
  if (command < 1 || command > kTableSize)
    return nullptr;
  return kHandlers[command - 1];
}

void UnhandledCommand(PacketHeader &) {
  if (PropState >= 1)
    PropReceive(CurPacket);
}

void DispatchPacket(PacketHeader &header) {
  if (CurPacket[3] != SrvReconnectReply) {
    SessionEcho[0] = CurPacket[kSessionEchoOffset];
    SessionEcho[1] = CurPacket[kSessionEchoOffset + 1];
  }
  try {
    if (CommandHandler handler = HandlerFor(header.Command))
      handler(header);
    else
      UnhandledCommand(header);
  } catch (const platform::RuntimeError &) {
    FatalExit();
  }
}

} // namespace dorv
