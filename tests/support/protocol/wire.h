#pragma once
// The game protocol as a peer sees it, written apart from the client's own code so tests check the
// client against the protocol rather than against itself. Shared by the tests and the practice
// server: builders for every server command and decoders for every client command.
//
// Every packet is 272 bytes: command in bytes 2-3 (big-endian), Flag5 in 5, the seat mask in 6,
// Flag7 in 7, four big-endian words in 8-15, the body from 16 (little-endian integers, NUL-ended
// GBK text), the session echo in 260-261 and the reconnect token in 268-271.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dorv::protocol {

inline constexpr int kPacketSize = 272;
using Bytes = std::array<uint8_t, kPacketSize>;

// Seat masks.
inline constexpr uint8_t kEast = 8, kSouth = 4, kWest = 2, kNorth = 1;

// A packet under construction; every setter returns the builder so a packet reads as one line.
class PacketBuilder {
public:
  explicit PacketBuilder(int command);

  PacketBuilder &Seat(uint8_t mask);
  PacketBuilder &Flag5(uint8_t value);
  PacketBuilder &Flag7(uint8_t value);
  // Word k (0-3) in bytes 8 + 2k (high) and 9 + 2k (low); negative words in two's complement.
  PacketBuilder &Word(int k, int value);
  PacketBuilder &Words(int w0, int w1, int w2, int w3);
  PacketBuilder &Byte(int offset, uint8_t value);
  PacketBuilder &Bytes(int offset, const std::vector<uint8_t> &values);
  PacketBuilder &Le16(int offset, uint16_t value);
  PacketBuilder &Le32(int offset, uint32_t value);
  PacketBuilder &Le64(int offset, uint64_t value);
  PacketBuilder &Be32(int offset, uint32_t value);
  // UTF-8 text written as GBK from `offset`, at most `room` bytes, cut on a character boundary.
  PacketBuilder &Text(int offset, int room, std::string_view utf8);
  // Raw bytes of a single-byte field, at most `room`.
  PacketBuilder &RawText(int offset, int room, std::string_view bytes);
  PacketBuilder &Echo(uint8_t b0, uint8_t b1);

  const protocol::Bytes &Get() const { return bytes_; }
  operator const protocol::Bytes &() const { return bytes_; }
  std::vector<uint8_t> Vector() const { return {bytes_.begin(), bytes_.end()}; }

private:
  protocol::Bytes bytes_{};
};

// Joins packets into one byte stream, as the socket delivers them.
std::vector<uint8_t> Stream(std::initializer_list<Bytes> packets);

// Reading fields of any packet.
int Command(const Bytes &p);
int SignedWord(const Bytes &p, int k);
uint32_t Le32(const Bytes &p, int offset);
uint64_t Le64(const Bytes &p, int offset);
// GBK text from `offset` up to the first NUL or `room` bytes, as UTF-8.
std::string Text(const Bytes &p, int offset, int room);
Bytes FromVector(const std::vector<uint8_t> &bytes, size_t at = 0);

} // namespace dorv::protocol
