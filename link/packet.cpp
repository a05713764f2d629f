/*
 * Builds outgoing packets and takes fields out of received ones, without shared state. Builders
 * start from a zeroed packet, so bytes they do not write go out as 0 and text shorter than its
 * slot ends in a NUL. Text changes here between the program's UTF-8 and the wire's GBK or single
 * bytes. The body readers check their range with CheckField first and raise a run-time error
 * instead of reading past the packet.
 */
#include "link/packet.h"

#include "platform/errors.h"
#include "platform/gbk.h"

#include <algorithm>
#include <cstring>

namespace dorv {

namespace {

void PutBe16(Packet &p, int offset, int value) {
  auto word = static_cast<uint16_t>(value & 0xFFFF);
  p[offset] = static_cast<uint8_t>(word >> 8);
  p[offset + 1] = static_cast<uint8_t>(word & 0xFF);
}

// A field may touch the packet's end: offset 268 with length 4 gives 272 and passes, 269 raises.
void CheckField(int offset, int length) {
  if (offset < 0 || length < 0 || offset + length > kPacketSize)
    throw platform::RuntimeError(platform::ErrSubscriptOutOfRange);
}

// Copies bytes into a slot, cut on a character boundary to the slot's size.
void PutText(Packet &p, int offset, size_t room, std::string_view gbk) {
  // No NUL is added, so text that fills its slot ends only at the slot's end.
  std::string_view fit = platform::GbkPrefix(gbk, room);
  std::copy(fit.begin(), fit.end(), p.begin() + offset);
}

// The first `count` characters of a UTF-8 text (a character being one code point).
std::string_view LeadingCharacters(std::string_view utf8, size_t count) {
  // Between rounds i rests at the start of a character: with count 2, "a中b" gives 1 + 3 = 4 bytes.
  size_t i = 0;
  for (size_t chars = 0; i < utf8.size() && chars < count; ++chars) {
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
      ++i;
  }
  return utf8.substr(0, i);
}

} // namespace

Packet EncodeHeader(const PacketHeader &h) {
  Packet p{};
  PutBe16(p, 2, h.Command);
  p[5] = h.Flag5;
  p[6] = h.Seat;
  p[7] = h.Flag7;
  for (int k = 0; k < 4; ++k)
    PutBe16(p, 8 + 2 * k, h.Param[k]);
  return p;
}

void ClearWordSigns(PacketHeader &h) {
  for (int &word : h.Param)
    word &= 0x7FFF;
}

// The bytes FF FE in a word read as -2 under command 17 and as 254 under the others.
PacketHeader DecodeHeader(const Packet &p) {
  PacketHeader h;
  h.Command = p[3];
  h.Flag5 = p[5];
  h.Seat = p[6] & 15;
  h.Flag7 = p[7];
  for (int k = 0; k < 4; ++k) {
    if (h.Command == 17)
      h.Param[k] = static_cast<int16_t>(static_cast<uint16_t>((p[8 + 2 * k] << 8) | p[9 + 2 * k]));
    else
      h.Param[k] = p[9 + 2 * k];
  }
  return h;
}

std::string ChatBodyBytes(std::string_view utf8, size_t maxCharacters, size_t room) {
  // With the defaults, 100 characters make at most 200 GBK bytes, inside the 244 of room; the byte
  // cut matters for other limits.
  std::string gbk = platform::ToGbk(LeadingCharacters(utf8, maxCharacters));
  return std::string(platform::GbkPrefix(gbk, room));
}

Packet BuildLoginPacket(std::string_view userName, std::string_view loginTicket) {
  Packet p{};
  p[3] = CmdLogin;
  p[14] = 1;
  PutText(p, 16, 16, platform::ToGbk(userName));
  PutText(p, 32, 240, platform::ToGbk(loginTicket));
  return p;
}

std::string LoginNameText(std::string_view userName) {
  // Going through the packet builder applies the same cut as the login; the GBK bytes D6 D0 come
  // back as two characters.
  return ReadByteText(BuildLoginPacket(userName, {}), 16, 16);
}

Packet BuildLeavePacket(uint8_t ownSeatMask) {
  Packet p{};
  p[3] = CmdLeave;
  p[6] = ownSeatMask;
  return p;
}

void MakeReconnectPacket(Packet &login, const uint8_t echo[2], const uint8_t token[4]) {
  // Seven bytes change in all; the rest of the login packet stays as built.
  login[3] = CmdReconnect;
  login[kSessionEchoOffset] = echo[0];
  login[kSessionEchoOffset + 1] = echo[1];
  for (int i = 0; i < 4; ++i)
    login[kReconnectTokenOffset + i] = token[i];
}

uint16_t ReadLe16(const Packet &p, int offset) {
  CheckField(offset, 2);
  return static_cast<uint16_t>(p[offset] | (p[offset + 1] << 8));
}

uint32_t ReadLe32(const Packet &p, int offset) {
  CheckField(offset, 4);
  // Taken from the high byte down: 78 56 34 12 gives 0x12345678.
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | p[offset + i];
  return v;
}

int64_t ReadLe64(const Packet &p, int offset) {
  CheckField(offset, 8);
  // Gathered unsigned and converted at the end, so eight FF bytes give -1.
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i)
    v = (v << 8) | p[offset + i];
  return static_cast<int64_t>(v);
}

uint32_t ReadBe32(const Packet &p, int offset) {
  CheckField(offset, 4);
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v = (v << 8) | p[offset + i];
  return v;
}

std::string ReadGbkText(const Packet &p, int offset, int length) {
  CheckField(offset, length);
  const auto *begin = reinterpret_cast<const char *>(p.data() + offset);
  size_t n = strnlen(begin, static_cast<size_t>(length));
  return platform::FromGbk(std::string_view(begin, n));
}

std::string ReadByteText(const Packet &p, int offset, int length) {
  CheckField(offset, length);
  const auto *begin = reinterpret_cast<const char *>(p.data() + offset);
  return SingleByteText(std::string_view(begin, strnlen(begin, static_cast<size_t>(length))));
}

std::string SingleByteText(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    uint8_t b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else {
      // For example, E9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::string ReadGbkCharacters(const Packet &p, int first, int last) {
  CheckField(first, last - first + 1);
  std::string gbk;
  // A zero taken as a second byte does not end the text; a lead byte at offset 271 has no partner
  // and goes alone.
  for (int i = first; i <= last && p[i] != 0; ++i) {
    gbk += static_cast<char>(p[i]);
    if (p[i] >= 0x80 && i + 1 < kPacketSize)
      gbk += static_cast<char>(p[++i]);
  }
  return platform::FromGbk(gbk);
}

} // namespace dorv
