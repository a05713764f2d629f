/*
 * Binds the server commands of table play to the functions that handle them. Most entries wrap the
 * handler in a lambda that receives the packet header and adds CurPacket, so the handler sees the
 * header and the packet's bytes together; the others need only the header and are passed as they
 * are. No command is handled here: the work starts when the dispatcher calls an entry.
 */
#include "play/commands.h"

#include "link/dispatcher.h"
#include "link/rings.h"
#include "play/claimcommand.h"
#include "play/deal.h"
#include "play/discard.h"
#include "play/leaving.h"
#include "play/offer.h"
#include "play/profiles.h"
#include "play/relays.h"
#include "play/results.h"
#include "play/resume.h"
#include "play/reveal.h"
#include "play/seating.h"
#include "play/snapshot.h"
#include "play/tablestatus.h"

namespace dorv {

void InstallPlayCommands() {
  // The lambda captures nothing and names CurPacket in its body, so the packet is looked up when a
  // command runs and not when the table is filled.
  SetCommandHandler(SrvDealTiles, [](PacketHeader& h) { OnDealTiles(h, CurPacket); });
  // The header goes by reference: OnDiscard masks header.Seat in place, and a later reader of the
  // same header sees the masked value.
  SetCommandHandler(SrvDiscard, [](PacketHeader& h) { OnDiscard(h, CurPacket); });
  SetCommandHandler(SrvDrawTile, [](PacketHeader& h) { OnDrawTile(h, CurPacket); });
  SetCommandHandler(SrvActionPrompt, [](PacketHeader& h) { OnActionPrompt(h, CurPacket); });
  SetCommandHandler(SrvClaim, [](PacketHeader& h) { OnClaim(h, CurPacket); });
  SetCommandHandler(SrvHandReveal, [](PacketHeader& h) { OnHandReveal(h, CurPacket); });
  SetCommandHandler(SrvSeatPlayer, [](PacketHeader& h) { OnSeatPlayer(h, CurPacket); });
  SetCommandHandler(SrvHandStart, [](PacketHeader& h) { OnHandStart(h, CurPacket); });
  SetCommandHandler(SrvScoreReport, [](PacketHeader& h) { OnScoreReport(h, CurPacket); });
  SetCommandHandler(SrvResultReport, [](PacketHeader& h) { OnResultReport(h, CurPacket); });
  SetCommandHandler(SrvWildTileReveal, [](PacketHeader& h) { OnWildTileReveal(h, CurPacket); });
  SetCommandHandler(SrvTableStatus, [](PacketHeader& h) { OnTableStatus(h, CurPacket); });
  SetCommandHandler(SrvPlayerProfile, [](PacketHeader& h) { OnPlayerProfile(h, CurPacket); });
  SetCommandHandler(SrvChatMessage, OnChatMessage);
  SetCommandHandler(SrvPlayerLeft, [](PacketHeader& h) { OnPlayerLeft(h, CurPacket); });
  SetCommandHandler(SrvEndNotice, [](PacketHeader& h) { OnEndNotice(h, CurPacket); });
  SetCommandHandler(SrvReadyMark, [](PacketHeader& h) { OnReadyMark(h, CurPacket); });
  SetCommandHandler(SrvPropRelay, OnPropRelay);
  // Both commands end in the same function, so a change to OnPropRelay affects both.
  SetCommandHandler(SrvPropPacket, OnPropRelay);
  SetCommandHandler(SrvPropScoreNotice, OnPropScoreNotice);
  SetCommandHandler(SrvOwnGoldChange, [](PacketHeader& h) { OnOwnGoldChange(h, CurPacket); });
  SetCommandHandler(SrvPlayerGoldChange, [](PacketHeader& h) { OnPlayerGoldChange(h, CurPacket); });
  SetCommandHandler(SrvSeatSnapshot, [](PacketHeader& h) { OnSeatSnapshot(h, CurPacket); });
  SetCommandHandler(SrvResumeState, [](PacketHeader& h) { OnResumeState(h, CurPacket); });
}

} // namespace dorv
