/*
 * Writes and reads the fields of a 272-byte packet, with PacketBuilder for the one direction and
 * free functions for the other. Words and the command are big-endian, while the Le functions put
 * the low byte first, so a field must be read in the order it was written. Setters work directly
 * on the builder's own array, and a later one overwrites an earlier one where they overlap. Stream
 * joins finished packets, and FromVector cuts one out again.
 */
#include "tests/support/protocol/wire.h"

#include "platform/gbk.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace dorv::protocol {

namespace {
// The end may touch 272 but not pass it: four bytes fit at offset 268 and throw at 269. Setters
// call this before they write, so a refused field leaves the packet unchanged.
void Check(int offset, int length) {
  if (offset < 0 || length < 0 || offset + length > kPacketSize)
    throw std::out_of_range("packet field outside the 272 bytes");
}
} // namespace

PacketBuilder::PacketBuilder(int command) {
  bytes_[2] = static_cast<uint8_t>((command >> 8) & 0xFF);
  bytes_[3] = static_cast<uint8_t>(command & 0xFF);
}

PacketBuilder &PacketBuilder::Seat(uint8_t mask) { return Byte(6, mask); }
PacketBuilder &PacketBuilder::Flag5(uint8_t value) { return Byte(5, value); }
PacketBuilder &PacketBuilder::Flag7(uint8_t value) { return Byte(7, value); }

PacketBuilder &PacketBuilder::Word(int k, int value) {
  if (k < 0 || k > 3)
    throw std::out_of_range("word index");
  // Keeps the low 16 bits: -2 becomes 0xFFFE, sent as FF FE, and SignedWord reads it back as -2.
  // Larger values lose their upper bits silently.
  auto w = static_cast<uint16_t>(value & 0xFFFF);
  bytes_[8 + 2 * k] = static_cast<uint8_t>(w >> 8);
  bytes_[9 + 2 * k] = static_cast<uint8_t>(w & 0xFF);
  return *this;
}

PacketBuilder &PacketBuilder::Words(int w0, int w1, int w2, int w3) {
  return Word(0, w0).Word(1, w1).Word(2, w2).Word(3, w3);
}

PacketBuilder &PacketBuilder::Byte(int offset, uint8_t value) {
  Check(offset, 1);
  bytes_[offset] = value;
  return *this;
}

PacketBuilder &PacketBuilder::Bytes(int offset, const std::vector<uint8_t> &values) {
  Check(offset, static_cast<int>(values.size()));
  std::copy(values.begin(), values.end(), bytes_.begin() + offset);
  return *this;
}

PacketBuilder &PacketBuilder::Le16(int offset, uint16_t value) {
  Check(offset, 2);
  bytes_[offset] = value & 0xFF;
  bytes_[offset + 1] = value >> 8;
  return *this;
}

PacketBuilder &PacketBuilder::Le32(int offset, uint32_t value) {
  Check(offset, 4);
  for (int i = 0; i < 4; ++i)
    bytes_[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  return *this;
}

PacketBuilder &PacketBuilder::Le64(int offset, uint64_t value) {
  Check(offset, 8);
  for (int i = 0; i < 8; ++i)
    bytes_[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  return *this;
}

PacketBuilder &PacketBuilder::Be32(int offset, uint32_t value) {
  Check(offset, 4);
  for (int i = 0; i < 4; ++i)
    bytes_[offset + i] = static_cast<uint8_t>(value >> (8 * (3 - i)));
  return *this;
}

// The room counts GBK bytes, so the text is converted before it is cut. Five bytes of room take
// two double-byte characters and leave the fifth byte alone; RawText by itself would split the
// third.
PacketBuilder &PacketBuilder::Text(int offset, int room, std::string_view utf8) {
  std::string gbk = platform::ToGbk(utf8);
  std::string_view fit = platform::GbkPrefix(gbk, static_cast<size_t>(room));
  return RawText(offset, room, fit);
}

PacketBuilder &PacketBuilder::RawText(int offset, int room, std::string_view bytes) {
  // Checks the whole room, not the bytes in hand, so a misplaced field throws even for a short
  // text.
  Check(offset, room);
  size_t n = std::min(bytes.size(), static_cast<size_t>(room));
  // No NUL is added: a full field has none, and after a shorter text the bytes already there
  // remain.
  std::copy(bytes.begin(), bytes.begin() + static_cast<long>(n), bytes_.begin() + offset);
  return *this;
}

PacketBuilder &PacketBuilder::Echo(uint8_t b0, uint8_t b1) { return Byte(260, b0).Byte(261, b1); }

std::vector<uint8_t> Stream(std::initializer_list<protocol::Bytes> packets) {
  std::vector<uint8_t> out;
  for (const auto &p : packets)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

int Command(const protocol::Bytes &p) { return (p[2] << 8) | p[3]; }

int SignedWord(const protocol::Bytes &p, int k) {
  // The int16_t cast extends the sign bit, so 0xFFFE gives -2 rather than 65534. The index k must
  // be 0-3.
  return static_cast<int16_t>(static_cast<uint16_t>((p[8 + 2 * k] << 8) | p[9 + 2 * k]));
}

uint32_t Le32(const protocol::Bytes &p, int offset) {
  Check(offset, 4);
  uint32_t v = 0;
  // Starts at the highest byte, so each shift moves it up and the byte at offset ends lowest: 10
  // 01 00 00 gives 0x110.
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | p[offset + i];
  return v;
}

uint64_t Le64(const protocol::Bytes &p, int offset) {
  Check(offset, 8);
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i)
    v = (v << 8) | p[offset + i];
  return v;
}

std::string Text(const protocol::Bytes &p, int offset, int room) {
  Check(offset, room);
  const char *begin = reinterpret_cast<const char *>(p.data() + offset);
  // strnlen stops at the room, since a full field has no NUL to end it.
  return platform::FromGbk(std::string_view(begin, strnlen(begin, static_cast<size_t>(room))));
}

protocol::Bytes FromVector(const std::vector<uint8_t> &bytes, size_t at) {
  if (at + kPacketSize > bytes.size())
    throw std::out_of_range("less than a packet");
  protocol::Bytes p{};
  std::copy(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + kPacketSize,
            p.begin());
  return p;
}

} // namespace dorv::protocol
