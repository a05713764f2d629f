#include "wire.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace tableserver {
namespace {

std::string Convert(std::string_view in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) return std::string(in);
  std::string out;
  char buffer[256];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  while (left > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    size_t rc = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, dst - buffer);
    if (rc == size_t(-1) && errno != E2BIG) {
      // Skip one byte the converter cannot take and mark it.
      out += '?';
      ++src;
      --left;
    }
  }
  iconv_close(cd);
  return out;
}

void PutWord(Packet& p, int offset, int value) {
  p[offset] = uint8_t((value >> 8) & 0xFF);
  p[offset + 1] = uint8_t(value & 0xFF);
}

} // namespace

std::string ToGbk(std::string_view utf8) { return Convert(utf8, "GBK", "UTF-8"); }
std::string FromGbk(std::string_view gbk) { return Convert(gbk, "UTF-8", "GBK"); }

Packet Frame(int command, uint8_t seat, int p0, int p1, int p2, int p3, uint8_t flag7) {
  Packet p{};
  PutWord(p, 2, command);
  p[6] = seat;
  p[7] = flag7;
  PutWord(p, 8, p0);
  PutWord(p, 10, p1);
  PutWord(p, 12, p2);
  PutWord(p, 14, p3);
  return p;
}

void PutBytes(Packet& p, int offset, std::string_view bytes, int room) {
  size_t n = std::min(bytes.size(), size_t(room));
  if (n > 0) std::memcpy(p.data() + offset, bytes.data(), n);
}

void PutLe32(Packet& p, int offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[offset + i] = uint8_t(value >> (8 * i));
}

void PutLe64(Packet& p, int offset, uint64_t value) {
  for (int i = 0; i < 8; ++i) p[offset + i] = uint8_t(value >> (8 * i));
}

void SetSessionEcho(Packet& p, uint8_t a, uint8_t b) {
  p[260] = a;
  p[261] = b;
}

Packet LoginReply(int missedTurnLimit, int turnSeconds, int result, std::string_view adUrl) {
  Packet p = Frame(18, 0, missedTurnLimit & 0xFF, turnSeconds & 15, 0, result);
  PutBytes(p, 16, adUrl, 100);
  return p;
}

Packet ReconnectReply(bool accepted) { return Frame(29, 0, 0, 0, 0, accepted ? 1 : 2); }

Packet SeatPlayer(uint8_t mask, std::string_view account) {
  Packet p = Frame(3, mask);
  PutBytes(p, 16, account, 15);
  return p;
}

Packet PlayerProfile(uint8_t seat, const Profile& pr, bool ready) {
  Packet p = Frame(20, seat);
  // Double-byte fields must hold only whole GBK pairs, so their text is cut on an even length.
  auto putDouble = [&](int offset, const std::string& utf8, int room) {
    std::string gbk = ToGbk(utf8);
    size_t n = std::min(gbk.size(), size_t(room)) & ~size_t(1);
    PutBytes(p, offset, gbk.substr(0, n), room);
  };
  PutBytes(p, 16, ToGbk(pr.nickname), 31);
  PutBytes(p, 48, pr.avatar, 15);
  p[64] = pr.sex;
  putDouble(72, pr.location, 8);
  PutLe64(p, 80, uint64_t(pr.points));
  PutLe64(p, 88, uint64_t(pr.memberLevel));
  PutLe64(p, 96, uint64_t(pr.coins));
  putDouble(112, pr.levelTitle, 16);
  PutLe32(p, 152, uint32_t(pr.logins));
  PutLe32(p, 156, uint32_t(pr.disconnects));
  PutLe32(p, 160, uint32_t(pr.wins));
  PutLe32(p, 164, uint32_t(pr.losses));
  PutBytes(p, 168, pr.account, 15);
  putDouble(184, pr.title, 24);
  p[208] = ready ? 1 : 0;
  PutBytes(p, 210, pr.voiceSet, 8);
  PutBytes(p, 218, pr.voiceCode, 8);
  PutLe64(p, 226, pr.userId);
  // No prop service stands behind this server: every profile tells the client to leave props off.
  p[255] = 1;
  return p;
}

Packet DealerWind(uint8_t dealerMask, uint32_t token) {
  Packet p = Frame(16, dealerMask, 0, 0, 0, 2);
  PutLe32(p, 268, token);
  return p;
}

Packet HandComing(uint32_t wealthRate) {
  Packet p = Frame(16, 0, 0, 0, 0, 0);
  PutLe32(p, 16, wealthRate & 0x7FFFFFFF);
  return p;
}

Packet HandStart(uint8_t dealerMask, int p0, int p1, int p2, int p3) {
  return Frame(4, dealerMask, p0, p1, p2, p3);
}

Packet WildTileReveal(Tile wild, Tile indicator) { return Frame(14, 0, 0, 0, wild, indicator); }

Packet DealTiles(uint8_t mask, const std::array<Tile, 4>& t) {
  return Frame(1, mask, t[0], t[1], t[2], t[3]);
}

Packet DrawTile(uint8_t mask, Tile tile) { return Frame(5, mask, 0, 0, 0, tile); }

Packet Discard(uint8_t mask, Tile tile) { return Frame(2, mask, 0, 0, 0, tile); }

Packet ActionPrompt(uint8_t mask, int offered, int seconds) {
  Packet p = Frame(6, mask, offered & 0xFF);
  p[100] = uint8_t(seconds);
  return p;
}

Packet Claim(uint8_t mask, int kind, Tile t1, Tile t2, Tile t3) {
  return Frame(7, mask, kind, t1, t2, t3);
}

Packet HandReveal(uint8_t mask, const std::array<Tile, 4>& tiles, const std::array<Tile, 5>& wallPeek) {
  Packet p = Frame(15, mask, tiles[3], tiles[2], tiles[1], tiles[0]);
  for (int k = 0; k < 5; ++k) p[16 + k] = wallPeek[k];
  return p;
}

Packet ScoreReport(uint8_t mask, int64_t amount) {
  Packet p = Frame(9, mask, 0, 1, 0, 0);
  PutLe64(p, 16, uint64_t(amount));
  return p;
}

Packet ResultReport(uint8_t mask, int baseStake, int coinUnit, const std::array<uint8_t, 46>& fields,
                    std::string_view winText) {
  Packet p = Frame(17, mask, 0, baseStake, 0, coinUnit);
  for (int k = 0; k < 46; ++k) p[16 + k] = fields[k];
  PutBytes(p, 235, winText, 20);
  return p;
}

Packet ReadyMark(std::string_view account) {
  Packet p = Frame(23, 0, 0, 0, 0, 1);
  PutBytes(p, 16, account, 15);
  return p;
}

Packet ChatLine(uint8_t senderMask, std::string_view gbkText, int targetMask, int voicePhrase) {
  Packet p = voicePhrase > 0 ? Frame(19, senderMask, 1, targetMask, 97, voicePhrase)
                             : Frame(19, senderMask, 0, targetMask, 0, 0);
  PutBytes(p, 16, gbkText, 200);
  return p;
}

Packet ResumeState(uint8_t dealerMask, int n0, int n1, Tile wild, Tile indicator) {
  return Frame(41, dealerMask, n0, n1, wild, indicator);
}

Packet SeatSnapshot(uint8_t mask, const Hand& exposed, const Hand& concealed, int riverCount,
                    int headCount, int tailCount) {
  Packet p = Frame(40, mask, 0, headCount, 0, tailCount, uint8_t(riverCount));
  int k = 0;
  for (Tile t : exposed)
    if (k < 24) p[16 + 2 * k] = 0x20, p[17 + 2 * k] = t, ++k;
  for (Tile t : concealed)
    if (k < 24) p[16 + 2 * k] = 0x10, p[17 + 2 * k] = t, ++k;
  return p;
}

ClientPacket Decode(const Packet& p) {
  ClientPacket c;
  c.command = (p[2] << 8) | p[3];
  c.seat = p[6];
  for (int k = 0; k < 4; ++k) c.param[k] = (p[8 + 2 * k] << 8) | p[9 + 2 * k];
  c.byte16 = p[16];
  c.echo[0] = p[260];
  c.echo[1] = p[261];
  return c;
}

std::optional<LoginRequest> ReadLogin(const Packet& p, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
  };
  int command = (p[2] << 8) | p[3];
  if (command != CmdLogin && command != CmdReconnect) return fail("not a login packet");
  LoginRequest r;
  r.reconnect = command == CmdReconnect;
  for (int i = 16; i < 32 && p[i] != 0; ++i) {
    if (p[i] < 0x21 || p[i] > 0x7E) return fail("user name is not printable single-byte text");
    r.userName += char(p[i]);
  }
  if (r.userName.empty()) return fail("empty user name");
  for (int i = 32; i < 260 && p[i] != 0; ++i) r.ticket += char(p[i]);
  r.token = uint32_t(p[268]) | uint32_t(p[269]) << 8 | uint32_t(p[270]) << 16 | uint32_t(p[271]) << 24;
  return r;
}

std::string ReadChatText(const Packet& p) {
  std::string text;
  for (int i = 16; i < 216 && p[i] != 0; ++i) text += char(p[i]);
  return text;
}

} // namespace tableserver
