#pragma once
// The packets the table server sends and the client packets it reads: 272 bytes, command in bytes
// 2-3, seat mask in byte 6, four big-endian words in bytes 8-15, then the body (little-endian
// integers, NUL-ended GBK text); bytes 260-261 carry the session echo.

#include "tiles.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tableserver {

using Packet = std::array<uint8_t, 272>;

enum ClaimKind : int {
  ClaimPass = 1,
  ClaimChi = 4,
  ClaimPeng = 8,
  ClaimExposedKong = 16,
  ClaimConcealedKong = 32,
  ClaimAddedKong = 64,
  ClaimWin = 128,
};

// Client command numbers.
enum : int {
  CmdDiscard = 2,
  CmdClaim = 7,
  CmdTableStatus = 16, // Ready (word 3 = 1) or Leave
  CmdLogin = 18,
  CmdChatMessage = 19,
  CmdKeepAlive = 24,
  CmdReconnect = 28,
  CmdPropPacket = 45,
};

// UTF-8 to GBK; characters GBK lacks become '?'.
std::string ToGbk(std::string_view utf8);
std::string FromGbk(std::string_view gbk);

// --- Building ---------------------------------------------------------------------------------

// A packet of zeros with the frame filled in. Words are written as their low 16 bits.
Packet Frame(int command, uint8_t seat, int p0 = 0, int p1 = 0, int p2 = 0, int p3 = 0, uint8_t flag7 = 0);
void PutBytes(Packet &p, int offset, std::string_view bytes, int room);
void PutLe32(Packet &p, int offset, uint32_t value);
void PutLe64(Packet &p, int offset, uint64_t value);
void SetSessionEcho(Packet &p, uint8_t a, uint8_t b);

// One player as the profile command describes them.
struct Profile {
  std::string nickname; // UTF-8
  std::string avatar;   // "m1".."m10", "w1".."w10"
  uint8_t sex = 1;      // 1 male, 0 female
  std::string location; // UTF-8, double-byte characters
  int64_t points = 0;
  int64_t memberLevel = 0;
  int64_t coins = 0;
  std::string levelTitle; // UTF-8, double-byte characters
  int32_t logins = 0, disconnects = 0, wins = 0, losses = 0;
  std::string account; // single-byte
  std::string title;   // UTF-8, double-byte characters
  std::string voiceSet = "27";
  std::string voiceCode = "10";
  uint64_t userId = 0;
};

Packet LoginReply(int missedTurnLimit, int turnSeconds, int result, std::string_view adUrl = {});
Packet ReconnectReply(bool accepted);
Packet SeatPlayer(uint8_t mask, std::string_view account);
// `seat` is 15 for the receiver's own profile, else the player's mask. Without `props` the profile
// tells the client to leave props off.
Packet PlayerProfile(uint8_t seat, const Profile &profile, bool ready, bool props = false);
Packet DealerWind(uint8_t dealerMask, uint32_t reconnectToken);
Packet HandComing(uint32_t wealthRate = 0);
// `diceDoubling` sets byte 18: the hand's amounts are doubled by the sum of p2 and p3.
Packet HandStart(uint8_t dealerMask, int p0, int p1, int p2, int p3, bool diceDoubling = false);
Packet WildTileReveal(Tile wild, Tile indicator);
Packet DealTiles(uint8_t mask, const std::array<Tile, 4> &tiles);
Packet DrawTile(uint8_t mask, Tile tile);
// `mark` 2 declares an open ready hand, whose concealed tiles (`shown`, at most 14) the table then
// sees; 3 declares a concealed one.
Packet Discard(uint8_t mask, Tile tile, int mark = 0, const Hand &shown = {});
// The ready hand the receiver may declare with its discard: the discards that keep it ready (at
// most 14) and whether it may choose the open or the concealed kind.
struct ReadyOffer {
  bool offered = false;
  bool kindChoice = false;
  Hand discards;
};
// `offered` is a set of ClaimKind bits (only meaningful for the receiver's own seat).
Packet ActionPrompt(uint8_t mask, int offered, int seconds, const ReadyOffer &ready = {});
// `mark` 2: the claimer has declared an open ready hand, and `shown` are its concealed tiles.
Packet Claim(uint8_t mask, int kind, Tile t1, Tile t2, Tile t3, int mark = 0, const Hand &shown = {});
// Up to four tiles of a seat's hand: the first in word 3, then 2, 1, 0; `wallPeek` holds up to
// five further wall tiles (the next two replacement draws, then the next three draws).
Packet HandReveal(uint8_t mask, const std::array<Tile, 4> &tiles, const std::array<Tile, 5> &wallPeek = {});
Packet ScoreReport(uint8_t mask, int64_t amount);
// The 46 result bytes (body 16-61) and the winner's text (GBK from byte 235).
Packet ResultReport(uint8_t mask, int baseStake, int coinUnit, const std::array<uint8_t, 46> &fields,
                    std::string_view winText);
Packet ReadyMark(std::string_view account);
// Play at the table ends: players left (only `stayingMask` stays), a gold shortage of the seats
// outside `stayingMask` (`changeRoomMask`: those who could go on in a cheaper room), an end notice.
Packet PlayersLeft(uint8_t stayingMask);
Packet GoldShortage(uint8_t stayingMask, uint8_t changeRoomMask);
Packet EndNotice(std::string_view gbkText);
// One player left the table (account, single-byte).
Packet PlayerLeft(std::string_view account);
// Coins given or taken between hands: the player's own, or another player's by account.
Packet OwnGoldChange(bool subtract, uint64_t amount);
Packet PlayerGoldChange(bool subtract, uint64_t amount, std::string_view account);
// A relayed chat line; `voicePhrase` > 0 marks a quick phrase whose voice the receivers play.
Packet ChatLine(uint8_t senderMask, std::string_view gbkText, int targetMask, int voicePhrase);
// The prop scores of the ending hand are coming: the client holds its result for its prop component.
// The body is the component's; this table has none to give.
Packet PropScoreNotice();
Packet ResumeState(uint8_t dealerMask, int n0, int n1, Tile wild, Tile indicator);
// exposed and concealed tiles of one seat, and how many tiles lie in its river.
Packet SeatSnapshot(uint8_t mask, const Hand &exposed, const Hand &concealed, int riverCount, int headCount,
                    int tailCount);

// --- Reading ----------------------------------------------------------------------------------

struct ClientPacket {
  int command = 0;
  uint8_t seat = 0;
  int param[4] = {0, 0, 0, 0}; // whole 16-bit words
  uint8_t byte16 = 0;
  uint8_t echo[2] = {0, 0};
};
ClientPacket Decode(const Packet &p);

struct LoginRequest {
  bool reconnect = false;
  std::string userName; // bytes 16-31
  std::string ticket;   // bytes 32-271
  uint32_t token = 0;   // reconnect only
};
// Nothing when the packet is no login or reconnect packet, or the name is empty or not printable
// single-byte text.
std::optional<LoginRequest> ReadLogin(const Packet &p, std::string *why);

// The chat text of a client chat packet as GBK bytes (body up to the first NUL, at most 200 bytes).
std::string ReadChatText(const Packet &p);

} // namespace tableserver
