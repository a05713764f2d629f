#pragma once
// DispatchPacket: one switch over the command of every server packet, right after TakePacket. The
// link knows the handlers of its own replies (login and reconnect); table play fills in the rest.

#include "link/packet.h"

namespace dorv {

using CommandHandler = void (*)(PacketHeader &header);

// Where DispatchPacket finds a command's handler: HandlerFor, unless a harness stands a lookup of
// its own in (the receive-path fuzz target leaves table play to the table's target).
extern CommandHandler (*HandlerLookup)(int command);

// Keeps the session echo of the packet in CurPacket (not of a reconnect reply), then runs the
// command's handler, or the default route. Any error in a handler (a run-time error, or an exception
// of the standard library) takes the standard fatal exit.
void DispatchPacket(PacketHeader &header);

// Commands 1-92 that have a handler of their own; every other number takes the default route.
CommandHandler HandlerFor(int command);
// Gives command `command` (1-92) its handler; the owners of the handlers do it once at start-up.
void SetCommandHandler(int command, CommandHandler handler);

// The default route: the whole packet to the prop component while it is active, else nothing.
void UnhandledCommand(PacketHeader &header);

} // namespace dorv
