/*
 * Takes client packets apart into the fields a server reads, and builds such packets for tests. A
 * byte stream goes through Split into whole packets, which then go to Decode or to the
 * single-field readers and predicates. The builders chain PacketBuilder setters and return the
 * builder, so a caller can still change a byte before sending. No state is kept between calls.
 */
#include "tests/support/protocol/client.h"

namespace dorv::protocol::client {

namespace {
// A field that fills its room has no NUL, so the room ends it: a 16-byte user name comes back
// whole. The caller must keep offset + room within the packet, as p[i] is not range-checked.
std::string RawField(const Bytes &p, int offset, int room) {
  std::string out;
  for (int i = offset; i < offset + room && p[i] != 0; ++i)
    out += static_cast<char>(p[i]);
  return out;
}
} // namespace

Decoded Decode(const Bytes &p) {
  Decoded d;
  d.command = protocol::Command(p);
  d.seat = p[6];
  for (int k = 0; k < 4; ++k)
    d.words[k] = SignedWord(p, k);
  d.byte16 = p[16];
  d.echo[0] = p[260];
  d.echo[1] = p[261];
  return d;
}

std::vector<Bytes> Split(const std::vector<uint8_t> &stream) {
  std::vector<Bytes> out;
  for (size_t at = 0; at + kPacketSize <= stream.size(); at += kPacketSize)
    out.push_back(FromVector(stream, at));
  return out;
}

std::string LoginUser(const Bytes &p) { return RawField(p, 16, 16); }
std::string LoginTicket(const Bytes &p) { return RawField(p, 32, 228); }
uint32_t ReconnectToken(const Bytes &p) { return Le32(p, 268); }

int TileOf(int word) { return word & 0xFFF; }
bool IsDiscardWord(int word) { return (word & 0x4000) != 0; }
bool IsClaimWord(int word) { return (word & 0x2000) != 0; }

std::string ChatText(const Bytes &p) { return Text(p, 16, 244); }

bool IsReady(const Bytes &p) { return protocol::Command(p) == TableStatus && SignedWord(p, 3) == 1; }

bool IsLeave(const Bytes &p) {
  if (protocol::Command(p) != TableStatus)
    return false;
  // Bytes 3 and 6 hold the command's low byte and the seat, so they may be set; a nonzero byte
  // elsewhere, even in the echo, rules a leave packet out.
  for (int i = 0; i < kPacketSize; ++i)
    if (i != 3 && i != 6 && p[i] != 0)
      return false;
  return true;
}

PacketBuilder LoginPacket(const std::string &user, const std::string &ticket) {
  return PacketBuilder(Login).Byte(14, 1).RawText(16, 16, user).RawText(32, 228, ticket);
}

PacketBuilder ReconnectPacket(const std::string &user, const std::string &ticket, uint8_t e0, uint8_t e1,
                              uint32_t token) {
  PacketBuilder b = LoginPacket(user, ticket).Echo(e0, e1).Le32(268, token);
  // Overwrites the command's low byte, 18 with 28; the high byte is zero for both.
  b.Byte(3, Reconnect);
  return b;
}

PacketBuilder DiscardPacket(uint8_t seat, int tile, uint8_t ting) {
  return PacketBuilder(Discard).Seat(seat).Word(3, (tile & 0xFFF) | 0x4000).Byte(16, ting);
}

PacketBuilder ClaimPacket(uint8_t seat, int kind, int t1, int t2, int t3, uint8_t ting) {
  // Tile 0 stays a zero word, so an empty slot carries no claim bit; 0x11 becomes 0x2011.
  auto w = [](int t) { return t ? ((t & 0xFFF) | 0x2000) : 0; };
  return PacketBuilder(Claim).Seat(seat).Words(kind, w(t1), w(t2), w(t3)).Byte(16, ting);
}

PacketBuilder ReadyPacket(uint8_t seat) { return PacketBuilder(TableStatus).Seat(seat).Word(3, 1); }

PacketBuilder ChatPacket(uint8_t seat, const std::string &text, int targetSeat) {
  return PacketBuilder(ChatMessage).Seat(seat).Word(1, targetSeat).Text(16, 200, text);
}

PacketBuilder KeepAlivePacket(uint8_t seat) { return PacketBuilder(KeepAlive).Seat(seat); }

PacketBuilder LeavePacket(uint8_t seat) { return PacketBuilder(TableStatus).Seat(seat); }

} // namespace dorv::protocol::client
