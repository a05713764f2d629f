#pragma once
// The receive and send rings and the packet state around them. Both rings hold 128 packets; the
// read index only ever moves by whole packets, so a packet never wraps round the end of a ring.
// Everything here lives on the one user-interface thread.

#include "link/packet.h"

#include <cstdint>
#include <string>

namespace dorv {

inline constexpr int kRingSize = 128 * kPacketSize; // 34 816

extern uint8_t ReceiveRing[kRingSize];
extern int32_t RecvRead;
extern int32_t RecvWrite;
extern uint8_t SendRing[kRingSize];
extern int32_t SendRead;
extern int32_t SendWrite;

// -1 while received bytes belong to the game protocol, 0 while the SOCKS5 handshake runs.
extern int DirectData;
// The packet being dispatched and its decoded header.
extern Packet CurPacket;
extern PacketHeader LastHeader;
// The two bytes of the last server packet that every client packet echoes in bytes 260-261.
extern uint8_t SessionEcho[2];
// Built once at start-up and written straight to the socket; rewritten in place to reconnect.
extern Packet LoginPacket;
// The chat line the next command-19 packet carries; emptied when it is queued.
extern std::string OutgoingChatText;

void ResetRings();

// Unread bytes of the receive ring; packets queued in the send ring.
int UnreadBytes();
int QueuedPackets();

// One arrival of bytes from the socket: appended to the receive ring, or handed to the proxy
// handshake while DirectData is 0. The receive slot is armed afresh unless a whole packet was
// already waiting, in which case it is only kept on, so its pending take keeps its time. A full receive ring takes the
// standard fatal exit.
void ReceiveBytes(const uint8_t *data, size_t size);

// Takes the packet at RecvRead into CurPacket and LastHeader and takes a chat line or prop relay.
// The read index always moves a whole packet on, also when handling the packet fails. Returns
// false, taking nothing, while less than a packet is unread.
bool TakePacket();

// Builds a packet from the header (the header's words are left And &H7FFF) and queues it. An empty
// chat line queues nothing. A full ring drops the new packet and keeps the queued ones. Returns
// whether a packet was queued.
bool QueueMessage(PacketHeader &header);
// Queues a ready packet (the prop component's) with the session echo written into it.
bool QueueRawPacket(Packet &packet);
// The send slot's step: the oldest queued packet, taken off the ring. False when none is queued.
bool TakeQueuedPacket(Packet &packet);

// Rings, packet state and chat state back to their start values (tests).
void ResetLinkState();

} // namespace dorv
