#pragma once
// Builders for every server command. Each returns a PacketBuilder, so a test can still change a
// byte (`.Echo(1, 2)`, `.Byte(100, 5)`) before it sends the packet.

#include "tests/support/protocol/wire.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dorv::protocol::server {

// 1: four tiles dealt to a seat.
PacketBuilder DealTiles(uint8_t seat, int t0, int t1, int t2, int t3);
// 2: a seat's discard; mark 2 in byte 16 is an open ready hand, whose concealed tiles follow from
// byte 20.
PacketBuilder Discard(uint8_t seat, int tile, uint8_t mark = 0, const std::vector<uint8_t> &concealed = {});
// 3: one seat's account name (bytes 16-31, single-byte).
PacketBuilder SeatPlayer(uint8_t seat, const std::string &account);
// 4: a hand starts: the dealer's mask, the two wall-side values, the two dice; byte 18 switches the
// dice-doubling rule on.
PacketBuilder HandStart(uint8_t dealer, int sideA, int sideB, int die1, int die2, uint8_t diceDoubling = 0);
// 5: one tile drawn (word 3).
PacketBuilder DrawTile(uint8_t seat, int tile);
// 6: the turn or claim offer: ClaimKind bits in word 0, the countdown in byte 100; a ready-hand
// offer sets byte 16 (1), the kind choice byte 17 (1) and the fourteen discards from byte 20.
struct ReadyOffer {
  bool offered = false;
  bool kindChoice = false;
  std::array<uint8_t, 14> discards{};
};
PacketBuilder ActionPrompt(uint8_t seat, int flags, uint8_t countdown, const ReadyOffer &ready = {});
// 7: a seat's claim: its kind and three tiles; byte 16 = 2 marks an open ready hand.
PacketBuilder Claim(uint8_t seat, int kind, int t1, int t2, int t3, uint8_t mark = 0);
// 9: one seat's amount of the hand (8 bytes from 16); word 1 = 0 asks the client to negate it;
// byte 25 is the cap mark.
PacketBuilder ScoreReport(uint8_t seat, int64_t amount, bool negate = false, uint8_t capMark = 0);
// 14: the wild tile (word 2) and the indicator tile (word 3).
PacketBuilder WildTileReveal(int wildTile, int indicatorTile);
// 15: a seat's hand at the end (four words) and the next five wall tiles (bytes 16-20).
PacketBuilder HandReveal(uint8_t seat, std::array<int, 4> tiles, std::array<uint8_t, 5> wall = {});

// 16, by sub-code in word 3.
PacketBuilder HandComing(bool seatChangeOffered, bool seatChangeNow, uint32_t wealthRate);
PacketBuilder PlayersLeft(uint8_t stayingSeats);
PacketBuilder DealerWind(uint8_t dealer, uint32_t reconnectToken);
PacketBuilder GoldShortage(uint8_t stayingSeats, uint8_t subCode = 3, uint8_t changeRoomSeats = 0);

// 17: one seat's result fields. Words 1 and 3 are signed (base stake, coin unit); bytes 16-61 hold
// the fields below (field f is byte f + 14); the winner's text is GBK in bytes 235-255.
struct ResultFields {
  uint8_t sevenPairs = 0;             // byte 17
  uint8_t flushKinds = 0;             // byte 18
  uint8_t pattern19 = 0;              // byte 19: 128 marks a pattern of its own
  uint8_t winKind = 0;                // byte 20: 1 on a discard, 2 self-drawn
  std::array<uint8_t, 3> situation{}; // bytes 23-25
  uint8_t exposedMelds = 0;           // byte 26
  uint8_t dealer = 0;                 // byte 27
  uint8_t dealerFollowing = 0;        // byte 28
  std::array<uint8_t, 4> waitFlags{}; // bytes 29-32
  uint8_t firstTurnReady = 0;         // byte 34 (2 marks it)
  uint8_t firstTurnWin = 0;           // byte 35 (2 marks it)
  uint64_t score = 0;                 // bytes 36-43, the magnitude
  bool negative = false;              // byte 44 = 2
  std::string levelTitle;             // bytes 45-60, GBK
  uint8_t fanExponent = 0;            // byte 61
};
PacketBuilder ResultReport(uint8_t seat, int baseStake, int coinUnit, const ResultFields &fields,
                           const std::string &winText = {});

// 18: the login reply: result in word 3 (1 accepted, 2 not started, other refused), the missed-turn
// limit in word 0, the turn time in word 1 (low four bits used), the advert address in 16-115.
PacketBuilder LoginReply(uint8_t result, uint8_t missedTurnLimit = 0, uint8_t turnTime = 15,
                         const std::string &advertUrl = {});
// 19: a chat line (GBK, bytes 16-215) from a seat; a quick phrase sets words 0, 2 and 3.
PacketBuilder ChatMessage(uint8_t seat, const std::string &text, int w0 = 0, int w2 = 0, int w3 = 0);
// 19 carrying a prop relay: the big-endian mark 272 or 260 in bytes 236-239.
PacketBuilder PropRelayChat(uint8_t seat, uint32_t mark = 272);

// 20: one player's profile.
struct Profile {
  uint8_t seat = 0;       // 15 own profile, a mask, or 0 for a newly seated player
  std::string nickname;   // 16-47 GBK
  std::string avatarCode; // 48-63
  uint8_t sex = 1;        // 64
  std::string location;   // 72-79 GBK (double-byte characters)
  uint64_t points = 0, memberLevel = 0, coins = 0, extra1 = 0; // 80, 88, 96, 104
  std::string levelTitle;                                      // 112-127 GBK
  uint64_t extra2 = 0, extra3 = 0, extra4 = 0;                 // 128, 136, 144
  int32_t logins = 0, disconnects = 0, wins = 0, losses = 0;   // 152, 156, 160, 164
  std::string account;                                         // 168-183
  std::string title;                                           // 184-207 GBK
  uint8_t ready = 0;                                           // 208
  std::string voiceSet;                                        // 210-217
  std::string voiceCode;                                       // 218-225
  uint64_t userId = 0;                                         // 226-233
  uint32_t wealthRate = 0;                                     // 234-237
  uint8_t diceNotice = 0;                                      // 238
  uint8_t noProps = 0;                                         // 255
};
PacketBuilder PlayerProfile(const Profile &profile);

// 21: a player left: the name in 16-31; word 1 = 1 makes the ready countdown 10 s. With `shifted`
// byte 8 is 1 and the name's first byte is sent plus one, as the server does for some names.
PacketBuilder PlayerLeft(const std::string &name, bool shortCountdown = false, bool shifted = false);
// 22: the end notice, GBK in 16-215.
PacketBuilder EndNotice(const std::string &text);
// 23: a ready mark (word 3 = 1) for the named player (16-31).
PacketBuilder ReadyMark(const std::string &name, bool ready = true);
// 29: the reconnect reply (word 3 = 1 accepted).
PacketBuilder ReconnectReply(uint8_t result);

// 40: one seat of a hand in progress: river count in Flag7, head count in word 1, tail count in
// word 3, 24 (kind, tile) pairs from byte 16 (kind 0x2n exposed, 0x1n concealed).
struct SnapshotTile {
  uint8_t kind = 0;
  uint8_t tile = 0;
};
PacketBuilder SeatSnapshot(uint8_t seat, uint8_t riverCount, uint8_t headCount, uint8_t tailCount,
                           const std::vector<SnapshotTile> &tiles);
// 41: the resume state: dealer mask, two numbers, wild and indicator tiles.
PacketBuilder ResumeState(uint8_t dealer, int first, int second, int wildTile, int indicatorTile);

// 44, 45, 46: opaque to the client; the body is the prop component's.
PacketBuilder PropCommand(int command, const std::vector<uint8_t> &body = {});
// 91: the own coins change; 92: another player's, named by account (GBK, 25-41).
PacketBuilder OwnGoldChange(bool subtract, uint64_t amount);
PacketBuilder PlayerGoldChange(bool subtract, uint64_t amount, const std::string &account);

} // namespace dorv::protocol::server
