#pragma once
// Joining a hand in progress (server command 41): the table cleared, the dealer shown, and the
// hand's wild tile, indicator tile, dealer and wall-break numbers kept for the seat snapshots and,
// in watch mode, for the seat restore.

#include "link/packet.h"

namespace dorv {

// -1 while the send, chat-window and start buttons stay disabled after a resume of the local
// player's own hand; the next hand's dealer-wind notice gives them back.
extern int ResumeButtonsDisabled;

// Server command 41.
void OnResumeState(PacketHeader &header, const Packet &packet);

// The dealer's seat record marked and the head and tail of the wall set where the hand broke it,
// from DealerSeat and Dice2; nothing when no seat holds the dealer's mask.
void MarkResumedDealer();

// The three buttons a resume disabled, enabled again with their usual pictures (outside watch
// mode, where a watcher has no use for them).
void RestoreResumedButtons();

void ResetResumeState();

} // namespace dorv
