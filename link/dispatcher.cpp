#include "link/dispatcher.h"

#include "link/fatal.h"
#include "link/loginreply.h"
#include "play/claimcommand.h"
#include "play/deal.h"
#include "play/discard.h"
#include "play/offer.h"
#include "play/profiles.h"
#include "play/results.h"
#include "play/resume.h"
#include "play/reveal.h"
#include "link/propcomponent.h"
#include "link/rings.h"
#include "play/leaving.h"
#include "play/relays.h"
#include "play/seating.h"
#include "play/snapshot.h"
#include "play/tablestatus.h"
#include "platform/errors.h"

#include <array>

namespace dorv {

namespace {

constexpr int kTableSize = 92;

// Handlers by command - 1. Commands whose handlers are not part of the program yet stay empty and
// take the default route.
constexpr std::array<CommandHandler, kTableSize> BuildHandlerTable() {
  std::array<CommandHandler, kTableSize> table{};
  table[SrvDealTiles - 1] = [](PacketHeader& h) { OnDealTiles(h, CurPacket); };
  table[SrvDiscard - 1] = [](PacketHeader& h) { OnDiscard(h, CurPacket); };
  table[SrvDrawTile - 1] = [](PacketHeader& h) { OnDrawTile(h, CurPacket); };
  table[SrvActionPrompt - 1] = [](PacketHeader& h) { OnActionPrompt(h, CurPacket); };
  table[SrvClaim - 1] = [](PacketHeader& h) { OnClaim(h, CurPacket); };
  table[SrvHandReveal - 1] = [](PacketHeader& h) { OnHandReveal(h, CurPacket); };
  table[SrvSeatPlayer - 1] = [](PacketHeader& h) { OnSeatPlayer(h, CurPacket); };
  table[SrvHandStart - 1] = [](PacketHeader& h) { OnHandStart(h, CurPacket); };
  table[SrvScoreReport - 1] = [](PacketHeader& h) { OnScoreReport(h, CurPacket); };
  table[SrvResultReport - 1] = [](PacketHeader& h) { OnResultReport(h, CurPacket); };
  table[SrvWildTileReveal - 1] = [](PacketHeader& h) { OnWildTileReveal(h, CurPacket); };
  table[SrvTableStatus - 1] = [](PacketHeader& h) { OnTableStatus(h, CurPacket); };
  table[SrvPlayerProfile - 1] = [](PacketHeader& h) { OnPlayerProfile(h, CurPacket); };
  table[SrvChatMessage - 1] = OnChatMessage;
  table[SrvPlayerLeft - 1] = [](PacketHeader& h) { OnPlayerLeft(h, CurPacket); };
  table[SrvEndNotice - 1] = [](PacketHeader& h) { OnEndNotice(h, CurPacket); };
  table[SrvReadyMark - 1] = [](PacketHeader& h) { OnReadyMark(h, CurPacket); };
  table[SrvPropRelay - 1] = OnPropRelay;
  table[SrvPropPacket - 1] = OnPropRelay;
  table[SrvPropScoreNotice - 1] = OnPropScoreNotice;
  table[SrvOwnGoldChange - 1] = [](PacketHeader& h) { OnOwnGoldChange(h, CurPacket); };
  table[SrvPlayerGoldChange - 1] = [](PacketHeader& h) { OnPlayerGoldChange(h, CurPacket); };
  table[SrvSeatSnapshot - 1] = [](PacketHeader& h) { OnSeatSnapshot(h, CurPacket); };
  table[SrvResumeState - 1] = [](PacketHeader& h) { OnResumeState(h, CurPacket); };
  table[SrvLogin - 1] = LoginReplyHandler;
  table[SrvReconnectReply - 1] = ReconnectReplyHandler;
  return table;
}

constexpr std::array<CommandHandler, kTableSize> kHandlers = BuildHandlerTable();

} // namespace

CommandHandler (*HandlerLookup)(int command) = HandlerFor;

CommandHandler HandlerFor(int command) {
  if (command < 1 || command > kTableSize)
    return nullptr;
  return kHandlers[command - 1];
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
