/*
 * Builds packets in a zeroed buffer and writes each field at its fixed byte offset, numbers low
 * byte first. ServerPacket makes the frame, the Put functions fill in the body, and Deliver passes
 * the finished packet to the dispatcher. Callers keep every offset and length inside the packet.
 */
#pragma once
// Server packets of the table-setup commands, built byte by byte as the server sends them.

#include "link/packet.h"
#include "platform/gbk.h"

#include <cstring>
#include <string>

namespace dorv::test {

// The parameters go to bytes 9, 11, 13 and 15, each cut to its low byte, so 300 arrives as 44.
inline Packet ServerPacket(int command, int seat, int p0 = 0, int p1 = 0, int p2 = 0, int p3 = 0) {
  Packet p{};
  p[3] = static_cast<uint8_t>(command);
  p[6] = static_cast<uint8_t>(seat);
  const int params[4] = {p0, p1, p2, p3};
  for (int k = 0; k < 4; ++k)
    p[9 + 2 * k] = static_cast<uint8_t>(params[k]);
  return p;
}

// Writes no terminator: a shorter text ends at the zeros ServerPacket left, a longer one runs into
// the next field.
inline void PutText(Packet &p, int at, const std::string &bytes) {
  std::memcpy(p.data() + at, bytes.data(), bytes.size());
}
inline void PutGbk(Packet &p, int at, const std::string &utf8) { PutText(p, at, platform::ToGbk(utf8)); }
inline void PutU32(Packet &p, int at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutU64(Packet &p, int at, uint64_t v) {
  for (int i = 0; i < 8; ++i)
    p[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

struct Profile {
  std::string nickname = "玩家";
  std::string avatar = "m2";
  int sex = 1;
  uint64_t coins = 1000;
  std::string account = "acc";
  std::string title = "新手";
  std::string levelTitle = "长工";
  uint64_t userId = 7;
  uint32_t wealthRate = 0;
  bool ready = false;
  bool noProps = false;
  bool diceNotice = false;
};

// The nickname has the 32 bytes from 16 up to the avatar at 48.
inline Packet ProfilePacket(int seat, const Profile &f) {
  Packet p = ServerPacket(20, seat);
  PutGbk(p, 16, f.nickname);
  PutText(p, 48, f.avatar);
  p[64] = static_cast<uint8_t>(f.sex);
  PutU64(p, 96, f.coins);
  PutGbk(p, 112, f.levelTitle);
  PutText(p, 168, f.account);
  PutGbk(p, 184, f.title);
  p[208] = f.ready ? 1 : 0;
  PutText(p, 210, "11");
  PutText(p, 218, "99");
  PutU64(p, 226, f.userId);
  PutU32(p, 234, f.wealthRate);
  p[238] = f.diceNotice ? 1 : 0;
  p[255] = f.noProps ? 1 : 0;
  return p;
}

inline Packet SeatPacket(int mask, const std::string &name) {
  Packet p = ServerPacket(3, mask);
  PutText(p, 16, name);
  return p;
}

// Takes one packet as the receive slot does and dispatches it.
void Deliver(const Packet &p);

} // namespace dorv::test
