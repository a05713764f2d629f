#pragma once
// Discards on the table (server command 2): the discard recorded and voiced, another seat's tile
// turned face up in the table centre, and the ready-hand declaration that may come with it.

#include "link/packet.h"

#include <cstdint>

namespace dorv {

// Records the discard of `tile` by the seat of `seatMask` (already masked to its seat bits) and
// plays its voice. Another seat's last concealed picture shows the tile face up in the table
// centre and leaves its hand; the own discard lies there already, since the click or the time-out
// put it there. A run-time error past the voice takes the standard fatal exit.
void ShowDiscard(uint8_t seatMask, int tile);

// The concealed tiles of relative seat `seat` shown as an open ready hand: the other seats' from
// the packet's bytes 20 onwards, face up at the shown size and sorted; the own ones in the small
// faces. With `declaration` (a discard that declares it) the seat's ready mark and bubble show.
void ShowOpenHand(int seat, const Packet &packet, bool declaration);

// The claim bubble of kind `kind` over relative seat `seat`, which the bubble slot hides again;
// the other seats' bubbles go.
void ShowSpeechBubble(int seat, int kind);

// Server command 2.
void OnDiscard(PacketHeader &header, const Packet &packet);

} // namespace dorv
