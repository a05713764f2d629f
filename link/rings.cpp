#include "link/rings.h"

#include "link/chatline.h"
#include "link/propcomponent.h"
#include "link/seams.h"
#include "platform/errors.h"
#include "table/fatal.h"
#include "table/slotstate.h"
#include "table/state.h"

#include <algorithm>
#include <cstring>

namespace dorv {

uint8_t ReceiveRing[kRingSize];
int32_t RecvRead = 0;
int32_t RecvWrite = 0;
uint8_t SendRing[kRingSize];
int32_t SendRead = 0;
int32_t SendWrite = 0;
int DirectData = -1;
Packet CurPacket{};
PacketHeader LastHeader;
uint8_t SessionEcho[2] = {0, 0};
Packet LoginPacket{};
std::string OutgoingChatText;

namespace {

void ArmSlot(int slot) {
  if (ArmSlotHook)
    ArmSlotHook(slot);
}

void KeepSlotOn(int slot) {
  if (KeepSlotOnHook)
    KeepSlotOnHook(slot);
}

// Command 19: a prop relay goes to the prop component, anything else is a chat line.
void TakeChatPacket() {
  if (IsPropRelayMark(ReadBe32(CurPacket, kRelayMarkOffset))) {
    PropReceive(CurPacket);
    return;
  }
  TakeChatLine(LastHeader, CurPacket);
}

bool AppendToSendRing(const Packet &packet) {
  // The ring is empty when both indices meet, so it holds one packet less than its size; a packet
  // that does not fit is dropped rather than written over queued ones.
  if (QueuedPackets() >= kRingSize / kPacketSize - 1)
    return false;
  std::copy(packet.begin(), packet.end(), SendRing + SendWrite);
  SendWrite = (SendWrite + kPacketSize) % kRingSize;
  ArmSlot(kSendSlot);
  return true;
}

} // namespace

void ResetRings() { RecvRead = RecvWrite = SendRead = SendWrite = 0; }

int UnreadBytes() { return ((RecvWrite - RecvRead) % kRingSize + kRingSize) % kRingSize; }

int QueuedPackets() { return (((SendWrite - SendRead) % kRingSize + kRingSize) % kRingSize) / kPacketSize; }

void ReceiveBytes(const uint8_t *data, size_t size) {
  if (DirectData == 0) {
    if (ProxyArrivalHook)
      ProxyArrivalHook(data, size);
    return;
  }
  // Re-arming on every arrival would put a pending take off again and again, starving a steady
  // stream; the slot's own pace takes it, one packet a tick while more wait.
  const bool takePending = UnreadBytes() >= kPacketSize;
  // The ring is full when the write index reaches the read index: at most kRingSize - 1 bytes
  // wait. An arrival that does not fit is written up to that byte, then ends the program.
  size_t room = static_cast<size_t>(kRingSize - 1 - UnreadBytes());
  bool overflows = size > room;
  size_t n = overflows ? room + 1 : size;
  size_t tail = std::min(n, static_cast<size_t>(kRingSize - RecvWrite));
  if (tail > 0)
    std::memcpy(ReceiveRing + RecvWrite, data, tail);
  if (n > tail)
    std::memcpy(ReceiveRing, data + tail, n - tail);
  RecvWrite = static_cast<int32_t>((RecvWrite + n) % kRingSize);
  if (overflows)
    FatalExit();
  if (takePending)
    KeepSlotOn(kReceiveSlot);
  else
    ArmSlot(kReceiveSlot);
}

bool TakePacket() {
  if (UnreadBytes() < kPacketSize)
    return false;
  int start = RecvRead;
  std::copy(ReceiveRing + start, ReceiveRing + start + kPacketSize, CurPacket.begin());
  LastHeader = DecodeHeader(CurPacket);
  // Moved on before anything can fail, so the ring keeps its packet alignment whatever happens.
  RecvRead = (start + kPacketSize) % kRingSize;
  try {
    // A seating packet's name is the seat handler's: it collects each seating's four names afresh.
    if (LastHeader.Command == SrvChatMessage)
      TakeChatPacket();
  } catch (const std::exception &) {
    // Any error skips the rest of this packet's handling; the dispatcher still gets its header.
  }
  return true;
}

bool QueueMessage(PacketHeader &header) {
  Packet packet = EncodeHeader(header);
  ClearWordSigns(header);
  if (header.Command == CmdChatMessage) {
    if (OutgoingChatText.empty())
      return false;
    std::string body = ChatBodyBytes(OutgoingChatText);
    std::copy(body.begin(), body.end(), packet.begin() + kBodyStart);
    OutgoingChatText.clear();
  } else if (header.Command == CmdDiscard) {
    if (TingDeclaration > 0) {
      packet[kBodyStart] = static_cast<uint8_t>(TingDeclaration);
      TingDeclaration = 0;
    }
  } else if (header.Command == CmdClaim) {
    packet[kBodyStart] = static_cast<uint8_t>(TingDeclaration);
  }
  packet[kSessionEchoOffset] = SessionEcho[0];
  packet[kSessionEchoOffset + 1] = SessionEcho[1];
  return AppendToSendRing(packet);
}

bool QueueRawPacket(Packet &packet) {
  packet[kSessionEchoOffset] = SessionEcho[0];
  packet[kSessionEchoOffset + 1] = SessionEcho[1];
  return AppendToSendRing(packet);
}

bool TakeQueuedPacket(Packet &packet) {
  if (SendRead == SendWrite)
    return false;
  std::copy(SendRing + SendRead, SendRing + SendRead + kPacketSize, packet.begin());
  SendRead = (SendRead + kPacketSize) % kRingSize;
  return true;
}

void ResetLinkState() {
  // No ring byte is read before it is written, so the indices alone empty the rings; clearing
  // their 68 KB as well would cost more than a whole fuzz input.
  ResetRings();
  DirectData = -1;
  CurPacket.fill(0);
  LastHeader = PacketHeader{};
  SessionEcho[0] = SessionEcho[1] = 0;
  LoginPacket.fill(0);
  OutgoingChatText.clear();
  ChatBlinkCount = 0;
}

} // namespace dorv
