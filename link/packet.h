#pragma once
// The 272-byte packet of the game protocol, the same frame in both directions:
//   bytes 2-3 command (big-endian; only byte 3 is read), 5 Flag5, 6 seat mask, 7 Flag7,
//   8-15 four big-endian parameter words, 16-271 the body (little-endian integers, NUL-ended GBK
//   text), 260-261 the session echo, 268-271 the reconnect token (little-endian).
// Encoding and decoding are pure functions; QueueMessage (rings.h) puts the state around them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorv {

inline constexpr int kPacketSize = 272;
inline constexpr int kBodyStart = 16;
inline constexpr int kRelayMarkOffset = 236;
inline constexpr int kSessionEchoOffset = 260;
inline constexpr int kReconnectTokenOffset = 268;
// Chat text from byte 16 must stop before the session echo.
inline constexpr int kChatBodyRoom = kSessionEchoOffset - kBodyStart;
inline constexpr int kChatMaxCharacters = 100;

using Packet = std::array<uint8_t, kPacketSize>;

struct PacketHeader {
  int Command = 0; // 16-bit
  uint8_t Flag5 = 0;
  uint8_t Seat = 0;
  uint8_t Flag7 = 0;
  int Param[4] = {0, 0, 0, 0}; // 16-bit words
};

enum ClientCommand : int {
  CmdDiscard = 2,
  CmdClaim = 7,
  CmdReady = 16,
  CmdLeave = 16,
  CmdLogin = 18,
  CmdChatMessage = 19,
  CmdKeepAlive = 24,
  CmdReconnect = 28,
  CmdPropPacket = 45,
};

enum ServerCommand : int {
  SrvDealTiles = 1,
  SrvDiscard = 2,
  SrvSeatPlayer = 3,
  SrvHandStart = 4,
  SrvDrawTile = 5,
  SrvActionPrompt = 6,
  SrvClaim = 7,
  SrvScoreReport = 9,
  SrvWildTileReveal = 14,
  SrvHandReveal = 15,
  SrvTableStatus = 16,
  SrvResultReport = 17,
  SrvLogin = 18,
  SrvChatMessage = 19,
  SrvPlayerProfile = 20,
  SrvPlayerLeft = 21,
  SrvEndNotice = 22,
  SrvReadyMark = 23,
  SrvReconnectReply = 29,
  SrvSeatSnapshot = 40,
  SrvResumeState = 41,
  SrvPropRelay = 44,
  SrvPropPacket = 45,
  SrvPropScoreNotice = 46,
  SrvOwnGoldChange = 91,
  SrvPlayerGoldChange = 92,
};

// Claim kinds of the server's offers and the client's claims.
enum ClaimKind : int {
  ClaimPass = 1,
  ClaimChi = 4,
  ClaimPeng = 8,
  ClaimExposedKong = 16,
  ClaimConcealedKong = 32,
  ClaimAddedKong = 64,
  ClaimWin = 128,
};

// Writes the header into bytes 2-15 of a packet of zeros. Words are written as their low 16 bits,
// so a negative one goes out in two's complement.
Packet EncodeHeader(const PacketHeader &header);
// What the sender's header holds after encoding: each word And &H7FFF.
void ClearWordSigns(PacketHeader &header);
// Reads a received header: byte 3, byte 5, byte 6 And 15, byte 7 and the low byte of each word;
// command 17 (the result report) keeps its words as signed 16-bit values.
PacketHeader DecodeHeader(const Packet &packet);

// The GBK bytes of an outgoing chat line: its first 100 characters, then cut on a character
// boundary so they end before `room` bytes.
std::string ChatBodyBytes(std::string_view utf8, size_t maxCharacters = kChatMaxCharacters,
                          size_t room = kChatBodyRoom);

// The login packet: command 18, byte 14 = 1, the user name from byte 16 and the ticket from byte 32,
// one byte per character. Names longer than their slots are cut (16 and 240 bytes) rather than
// running into the next field.
Packet BuildLoginPacket(std::string_view userName, std::string_view loginTicket);
// The user name as the server names the player back in the seating, player-left and ready
// commands: the login packet's name bytes (GBK, cut to their slot) read one character a byte, as
// ReadByteText reads those commands' names.
std::string LoginNameText(std::string_view userName);
// The leave packet: zeros but command 16 and the own seat mask; no session echo.
Packet BuildLeavePacket(uint8_t ownSeatMask);
// Turns the login packet into the reconnect packet in place: command 28, the session echo and the
// token bytes exactly as received (low byte first).
void MakeReconnectPacket(Packet &login, const uint8_t echo[2], const uint8_t token[4]);

// Body readers; offsets are whole-packet offsets and must leave the field inside the packet.
uint16_t ReadLe16(const Packet &p, int offset);
uint32_t ReadLe32(const Packet &p, int offset);
int64_t ReadLe64(const Packet &p, int offset);
uint32_t ReadBe32(const Packet &p, int offset);
// Text of a field: ends at the first NUL or the end of the field; GBK bytes turned into UTF-8.
std::string ReadGbkText(const Packet &p, int offset, int length);
// Text of a single-byte field (account names): one character per byte, bytes from 0x80 taken as
// Latin-1, so no byte of the wire can form a sequence the program would misread.
std::string ReadByteText(const Packet &p, int offset, int length);
// The same for bytes already taken out of a packet.
std::string SingleByteText(std::string_view bytes);
// GBK text from byte `first`: a zero byte where a character starts ends it, a byte of 0x80 or more
// takes the next byte with it (also past `last`), and no character starts after `last`.
std::string ReadGbkCharacters(const Packet &p, int first, int last);

// The relay mark of a chat packet: 272 or 260 means the packet carries a prop relay.
inline bool IsPropRelayMark(uint32_t mark) { return mark == 272 || mark == 260; }

} // namespace dorv
