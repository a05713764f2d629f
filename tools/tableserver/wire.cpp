/*
 * Turns the table's seats, tiles and texts into packets for the client, and the client's packets
 * into ClientPacket, LoginRequest or chat text. Most functions make one builder call and keep no
 * state, so the order of packets is the caller's concern. What they add is the fitting: accounts
 * are cut to their field, numbers narrowed to the width sent, and hands limited to fourteen tiles.
 * Text that is already GBK is written raw over a builder's empty field.
 */
#include "wire.h"

#include "platform/gbk.h"
#include "tests/support/protocol/client.h"
#include "tests/support/protocol/server.h"

#include <algorithm>
#include <cstring>

// The packets come from the protocol builders that the tests use too, so the practice server and
// the tests agree on every byte; this file only maps the table's terms onto them.

namespace tableserver {

namespace srv = dorv::protocol::server;
namespace cli = dorv::protocol::client;
using dorv::protocol::PacketBuilder;

std::string ToGbk(std::string_view utf8) { return dorv::platform::ToGbk(utf8); }
std::string FromGbk(std::string_view gbk) { return dorv::platform::FromGbk(gbk); }

Packet Frame(int command, uint8_t seat, int p0, int p1, int p2, int p3, uint8_t flag7) {
  return PacketBuilder(command).Seat(seat).Flag7(flag7).Words(p0, p1, p2, p3);
}

// Copies what fits in both room and the packet, and writes no terminator: 20 bytes with room 16
// lose the last four. A negative room copies nothing. The offset must not exceed the packet's
// size, because the subtraction below is unsigned.
void PutBytes(Packet &p, int offset, std::string_view bytes, int room) {
  size_t n = std::min(bytes.size(), size_t(std::max(0, room)));
  n = std::min(n, p.size() - size_t(offset));
  if (n > 0)
    std::memcpy(p.data() + offset, bytes.data(), n);
}

// Low byte first whatever the host's byte order: 0x12345678 is stored as 78 56 34 12. The packet
// must reach offset + 3.
void PutLe32(Packet &p, int offset, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    p[offset + i] = uint8_t(value >> (8 * i));
}

void PutLe64(Packet &p, int offset, uint64_t value) {
  for (int i = 0; i < 8; ++i)
    p[offset + i] = uint8_t(value >> (8 * i));
}

// No packet function here takes the echo pair, so it is set on a finished packet, which must hold
// at least 262 bytes.
void SetSessionEcho(Packet &p, uint8_t a, uint8_t b) {
  p[260] = a;
  p[261] = b;
}

// The builder takes the result first, unlike this function. Only four bits of the turn time are
// sent, so 15 is the largest value and 16 would arrive as 0.
Packet LoginReply(int missedTurnLimit, int turnSeconds, int result, std::string_view adUrl) {
  return srv::LoginReply(uint8_t(result), uint8_t(missedTurnLimit), uint8_t(turnSeconds & 15),
                         std::string(adUrl));
}

Packet ReconnectReply(bool accepted) { return srv::ReconnectReply(accepted ? 1 : 2); }

// The account is cut to 15 bytes, as in PlayerProfile, ReadyMark and PlayerLeft. Change the length
// in all of them together, or a long account will differ from one packet to the next.
Packet SeatPlayer(uint8_t mask, std::string_view account) {
  return srv::SeatPlayer(mask, std::string(account.substr(0, 15)));
}

Packet PlayerProfile(uint8_t seat, const Profile &pr, bool ready, bool props) {
  srv::Profile p;
  p.seat = seat;
  p.nickname = pr.nickname;
  p.avatarCode = pr.avatar;
  p.sex = pr.sex;
  p.location = pr.location;
  p.points = uint64_t(pr.points);
  p.memberLevel = uint64_t(pr.memberLevel);
  p.coins = uint64_t(pr.coins);
  p.levelTitle = pr.levelTitle;
  p.logins = pr.logins;
  p.disconnects = pr.disconnects;
  p.wins = pr.wins;
  p.losses = pr.losses;
  p.account = pr.account.substr(0, 15);
  p.title = pr.title;
  p.ready = ready ? 1 : 0;
  p.voiceSet = pr.voiceSet;
  p.voiceCode = pr.voiceCode;
  p.userId = pr.userId;
  // The field has the opposite sense to the argument: a table with props sends 0.
  p.noProps = props ? 0 : 1;
  return srv::PlayerProfile(p);
}

Packet DealerWind(uint8_t dealerMask, uint32_t token) { return srv::DealerWind(dealerMask, token); }

// The mask clears the top bit, so a rate above 0x7FFFFFFF loses it instead of being capped.
Packet HandComing(uint32_t wealthRate) { return srv::HandComing(false, false, wealthRate & 0x7FFFFFFF); }

// The four numbers must be the ones given to BreakPosition in the same order, or the client breaks
// its wall at a different place from the server's head.
Packet HandStart(uint8_t dealerMask, int p0, int p1, int p2, int p3, bool diceDoubling) {
  return srv::HandStart(dealerMask, p0, p1, p2, p3, diceDoubling ? 1 : 0);
}

Packet WildTileReveal(Tile wild, Tile indicator) { return srv::WildTileReveal(wild, indicator); }

Packet DealTiles(uint8_t mask, const std::array<Tile, 4> &t) {
  return srv::DealTiles(mask, t[0], t[1], t[2], t[3]);
}

Packet DrawTile(uint8_t mask, Tile tile) { return srv::DrawTile(mask, tile); }

namespace {
// Fourteen body bytes hold a hand: a longer one cannot be a seat's concealed tiles.
std::vector<uint8_t> Fourteen(const Hand &tiles) {
  // Tiles past the fourteenth are dropped silently, and a shorter hand is not padded here.
  return {tiles.begin(), tiles.begin() + std::min<size_t>(tiles.size(), 14)};
}
} // namespace

Packet Discard(uint8_t mask, Tile tile, int mark, const Hand &shown) {
  return srv::Discard(mask, tile, uint8_t(mark), Fourteen(shown));
}

Packet ActionPrompt(uint8_t mask, int offered, int seconds, const ReadyOffer &ready) {
  srv::ReadyOffer offer;
  offer.offered = ready.offered;
  offer.kindChoice = ready.kindChoice;
  // Going through Fourteen bounds the copy that follows; places after the last discard keep the
  // initial value of the offer.
  const std::vector<uint8_t> discards = Fourteen(ready.discards);
  std::copy(discards.begin(), discards.end(), offer.discards.begin());
  return srv::ActionPrompt(mask, offered & 0xFF, uint8_t(seconds), offer);
}

// The shown tiles are not an argument of the builder's claim, so they are written afterwards from
// byte 20. With an empty hand no tile is written there.
Packet Claim(uint8_t mask, int kind, Tile t1, Tile t2, Tile t3, int mark, const Hand &shown) {
  return srv::Claim(mask, kind, t1, t2, t3, uint8_t(mark)).Bytes(20, Fourteen(shown));
}

// Callers pass tiles in the order the client is to take them: 0x21, 0x22, 0x23, 0x24 fill words 0
// to 3 as 0x24, 0x23, 0x22, 0x21. The wall tiles are not reversed.
Packet HandReveal(uint8_t mask, const std::array<Tile, 4> &tiles, const std::array<Tile, 5> &wallPeek) {
  // The client takes a packet's tiles from word 3 down to word 0.
  return srv::HandReveal(mask, {tiles[3], tiles[2], tiles[1], tiles[0]},
                         {wallPeek[0], wallPeek[1], wallPeek[2], wallPeek[3], wallPeek[4]});
}

Packet ScoreReport(uint8_t mask, int64_t amount) { return srv::ScoreReport(mask, amount); }

Packet ResultReport(uint8_t mask, int baseStake, int coinUnit, const std::array<uint8_t, 46> &fields,
                    std::string_view winText) {
  // The builder starts from default fields only to lay out the packet; the 46 bytes then replace
  // them, so the order of these steps matters.
  PacketBuilder b = srv::ResultReport(mask, baseStake, coinUnit, srv::ResultFields{});
  // The table works out every field itself (bytes 16-61), and the text comes as GBK already.
  b.Bytes(16, {fields.begin(), fields.end()});
  return b.RawText(235, 20, winText);
}

Packet ReadyMark(std::string_view account) { return srv::ReadyMark(std::string(account.substr(0, 15))); }

Packet PlayersLeft(uint8_t stayingMask) { return srv::PlayersLeft(stayingMask); }

Packet GoldShortage(uint8_t stayingMask, uint8_t changeRoomMask) {
  return srv::GoldShortage(stayingMask, 3, changeRoomMask);
}

Packet EndNotice(std::string_view gbkText) { return PacketBuilder(22).RawText(16, 200, gbkText); }

Packet PropScoreNotice() { return srv::PropCommand(46); }

Packet PlayerLeft(std::string_view account) { return srv::PlayerLeft(std::string(account.substr(0, 15))); }

Packet OwnGoldChange(bool subtract, uint64_t amount) { return srv::OwnGoldChange(subtract, amount); }

// The account goes byte for byte, as the profile carried it.
Packet PlayerGoldChange(bool subtract, uint64_t amount, std::string_view account) {
  return srv::PlayerGoldChange(subtract, amount, "").RawText(25, 17, account.substr(0, 16));
}

// A voicePhrase of 0 or less sends a plain line. Either way the builder gets no text, and the raw
// bytes go in at 16 with room for 200, the same span that ReadChatText reads.
Packet ChatLine(uint8_t senderMask, std::string_view gbkText, int targetMask, int voicePhrase) {
  PacketBuilder b = voicePhrase > 0 ? srv::ChatMessage(senderMask, {}, 1, 97, voicePhrase)
                                    : srv::ChatMessage(senderMask, {});
  // The line goes on byte for byte as its sender wrote it.
  return b.Word(1, targetMask).RawText(16, 200, gbkText);
}

Packet ResumeState(uint8_t dealerMask, int n0, int n1, Tile wild, Tile indicator) {
  return srv::ResumeState(dealerMask, n0, n1, wild, indicator);
}

// Exposed tiles come first, tagged 0x20, then concealed ones tagged 0x10. The river is sent as a
// count alone, without its tiles.
Packet SeatSnapshot(uint8_t mask, const Hand &exposed, const Hand &concealed, int riverCount, int headCount,
                    int tailCount) {
  std::vector<srv::SnapshotTile> tiles;
  for (Tile t : exposed)
    tiles.push_back({0x20, t});
  for (Tile t : concealed)
    tiles.push_back({0x10, t});
  return srv::SeatSnapshot(mask, uint8_t(riverCount), uint8_t(headCount), uint8_t(tailCount), tiles);
}

// Masking each word to 16 bits turns a sign-extended -32751 back into 0x8011. Nothing is judged by
// command here, so the caller decides what the words mean.
ClientPacket Decode(const Packet &p) {
  cli::Decoded d = cli::Decode(p);
  ClientPacket c;
  c.command = d.command;
  c.seat = d.seat;
  // Words as unsigned 16-bit values: a tile word with a flag must compare as such.
  for (int k = 0; k < 4; ++k)
    c.param[k] = d.words[k] & 0xFFFF;
  c.byte16 = d.byte16;
  c.echo[0] = d.echo[0];
  c.echo[1] = d.echo[1];
  return c;
}

// On failure the result is empty and the reason goes to why, which may be null. The command is
// checked before any login field is read.
std::optional<LoginRequest> ReadLogin(const Packet &p, std::string *why) {
  auto fail = [&](const char *reason) {
    if (why)
      *why = reason;
    return std::nullopt;
  };
  int command = dorv::protocol::Command(p);
  if (command != CmdLogin && command != CmdReconnect)
    return fail("not a login packet");
  LoginRequest r;
  r.reconnect = command == CmdReconnect;
  r.userName = cli::LoginUser(p);
  // The range leaves out the space (0x20) as well as control and multi-byte characters, so "ab c"
  // is refused.
  for (unsigned char ch : r.userName)
    if (ch < 0x21 || ch > 0x7E)
      return fail("user name is not printable single-byte text");
  // An empty name passes the loop above untouched, so it needs its own test.
  if (r.userName.empty())
    return fail("empty user name");
  r.ticket = cli::LoginTicket(p);
  r.token = cli::ReconnectToken(p);
  return r;
}

// Stops at the first zero byte or after 200 bytes, so a full field without a terminator still
// ends. The packet must hold at least 216 bytes, and the text is returned unconverted.
std::string ReadChatText(const Packet &p) {
  std::string text;
  for (int i = 16; i < 216 && p[i] != 0; ++i)
    text += char(p[i]);
  return text;
}

} // namespace tableserver
