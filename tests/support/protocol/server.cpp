/*
 * Turns the arguments of each server command into a packet by setting words and bytes at fixed
 * offsets. A builder starts from a zeroed packet with the command number, so a field it does not
 * set goes out as zero. Text and RawText cut what is too long for its room, while a byte list that
 * runs past the packet's end throws. The builders share no state and do not check that the values
 * make sense together, which leaves a test free to send odd combinations.
 */
#include "tests/support/protocol/server.h"

namespace dorv::protocol::server {

PacketBuilder DealTiles(uint8_t seat, int t0, int t1, int t2, int t3) {
  return PacketBuilder(1).Seat(seat).Words(t0, t1, t2, t3);
}

PacketBuilder Discard(uint8_t seat, int tile, uint8_t mark, const std::vector<uint8_t> &concealed) {
  return PacketBuilder(2).Seat(seat).Word(3, tile).Byte(16, mark).Bytes(20, concealed);
}

PacketBuilder SeatPlayer(uint8_t seat, const std::string &account) {
  return PacketBuilder(3).Seat(seat).RawText(16, 16, account);
}

PacketBuilder HandStart(uint8_t dealer, int sideA, int sideB, int die1, int die2, uint8_t diceDoubling) {
  return PacketBuilder(4).Seat(dealer).Words(sideA, sideB, die1, die2).Byte(18, diceDoubling);
}

PacketBuilder DrawTile(uint8_t seat, int tile) { return PacketBuilder(5).Seat(seat).Word(3, tile); }

// Without an offer bytes 16, 17 and 20-33 stay zero, even if kindChoice or discards were filled
// in. With one, all fourteen discard slots are written, unused ones as zero.
PacketBuilder ActionPrompt(uint8_t seat, int flags, uint8_t countdown, const ReadyOffer &ready) {
  PacketBuilder b = PacketBuilder(6).Seat(seat).Word(0, flags).Byte(100, countdown);
  if (ready.offered) {
    b.Byte(16, 1).Byte(17, ready.kindChoice ? 1 : 0);
    b.Bytes(20, {ready.discards.begin(), ready.discards.end()});
  }
  return b;
}

PacketBuilder Claim(uint8_t seat, int kind, int t1, int t2, int t3, uint8_t mark) {
  return PacketBuilder(7).Seat(seat).Words(kind, t1, t2, t3).Byte(16, mark);
}

// The sign travels in the amount itself as two's complement: -500 goes out as 0C FE and six FF
// bytes. The negate argument only clears word 1 and leaves the amount as it is.
PacketBuilder ScoreReport(uint8_t seat, int64_t amount, bool negate, uint8_t capMark) {
  return PacketBuilder(9)
      .Seat(seat)
      .Word(1, negate ? 0 : 1)
      .Le64(16, static_cast<uint64_t>(amount))
      .Byte(25, capMark);
}

PacketBuilder WildTileReveal(int wildTile, int indicatorTile) {
  return PacketBuilder(14).Word(2, wildTile).Word(3, indicatorTile);
}

PacketBuilder HandReveal(uint8_t seat, std::array<int, 4> tiles, std::array<uint8_t, 5> wall) {
  return PacketBuilder(15)
      .Seat(seat)
      .Words(tiles[0], tiles[1], tiles[2], tiles[3])
      .Bytes(16, {wall.begin(), wall.end()});
}

// Four builders share command 16 and differ by word 3: 0 here, 1 in PlayersLeft, 2 in DealerWind,
// and 3 in GoldShortage unless the caller passes another sub-code.
PacketBuilder HandComing(bool seatChangeOffered, bool seatChangeNow, uint32_t wealthRate) {
  return PacketBuilder(16).Words(0, seatChangeOffered ? 1 : 0, seatChangeNow ? 1 : 0, 0).Le32(16, wealthRate);
}

PacketBuilder PlayersLeft(uint8_t stayingSeats) { return PacketBuilder(16).Seat(stayingSeats).Word(3, 1); }

PacketBuilder DealerWind(uint8_t dealer, uint32_t reconnectToken) {
  return PacketBuilder(16).Seat(dealer).Word(3, 2).Le32(268, reconnectToken);
}

PacketBuilder GoldShortage(uint8_t stayingSeats, uint8_t subCode, uint8_t changeRoomSeats) {
  return PacketBuilder(16).Seat(stayingSeats).Word(1, changeRoomSeats).Word(3, subCode);
}

// The score is sent as a magnitude with its sign apart in byte 44, unlike ScoreReport, so a loss
// of 300 is score 300 with negative set. Bytes 16, 21, 22 and 33 are not written and stay zero.
// The winner's text has 21 bytes of room, which ends it at byte 255, clear of the echo at 260.
PacketBuilder ResultReport(uint8_t seat, int baseStake, int coinUnit, const ResultFields &f,
                           const std::string &winText) {
  PacketBuilder b = PacketBuilder(17).Seat(seat).Word(1, baseStake).Word(3, coinUnit);
  b.Byte(17, f.sevenPairs).Byte(18, f.flushKinds).Byte(19, f.pattern19).Byte(20, f.winKind);
  b.Bytes(23, {f.situation.begin(), f.situation.end()});
  b.Byte(26, f.exposedMelds).Byte(27, f.dealer).Byte(28, f.dealerFollowing);
  b.Bytes(29, {f.waitFlags.begin(), f.waitFlags.end()});
  b.Byte(34, f.firstTurnReady).Byte(35, f.firstTurnWin).Le64(36, f.score).Byte(44, f.negative ? 2 : 0);
  b.Text(45, 16, f.levelTitle).Byte(61, f.fanExponent);
  return b.Text(235, 21, winText);
}

// The result comes first among the arguments but goes last, into word 3; word 2 is zero.
PacketBuilder LoginReply(uint8_t result, uint8_t missedTurnLimit, uint8_t turnTime,
                         const std::string &advertUrl) {
  return PacketBuilder(18).Words(missedTurnLimit, turnTime, 0, result).RawText(16, 100, advertUrl);
}

PacketBuilder ChatMessage(uint8_t seat, const std::string &text, int w0, int w2, int w3) {
  return PacketBuilder(19).Seat(seat).Words(w0, 0, w2, w3).Text(16, 200, text);
}

// The mark is big-endian, unlike the other body integers: 272 puts 0, 0, 1, 16 in bytes 236-239.
// The text area stays empty.
PacketBuilder PropRelayChat(uint8_t seat, uint32_t mark) {
  return PacketBuilder(19).Seat(seat).Be32(236, mark);
}

PacketBuilder PlayerProfile(const Profile &p) {
  PacketBuilder b = PacketBuilder(20).Seat(p.seat);
  b.Text(16, 32, p.nickname).RawText(48, 16, p.avatarCode).Byte(64, p.sex).Text(72, 8, p.location);
  b.Le64(80, p.points).Le64(88, p.memberLevel).Le64(96, p.coins).Le64(104, p.extra1);
  b.Text(112, 16, p.levelTitle).Le64(128, p.extra2).Le64(136, p.extra3).Le64(144, p.extra4);
  // The signed counts keep their bit pattern in the cast, so -1 is sent as four FF bytes.
  b.Le32(152, static_cast<uint32_t>(p.logins)).Le32(156, static_cast<uint32_t>(p.disconnects));
  b.Le32(160, static_cast<uint32_t>(p.wins)).Le32(164, static_cast<uint32_t>(p.losses));
  b.RawText(168, 16, p.account).Text(184, 24, p.title).Byte(208, p.ready);
  b.RawText(210, 8, p.voiceSet).RawText(218, 8, p.voiceCode).Le64(226, p.userId);
  return b.Le32(234, p.wealthRate).Byte(238, p.diceNotice).Byte(255, p.noProps);
}

PacketBuilder PlayerLeft(const std::string &name, bool shortCountdown, bool shifted) {
  // 0x100 in word 0 sets byte 8 to 1 and leaves byte 9 zero, because words are big-endian.
  PacketBuilder b = PacketBuilder(21).Word(0, shifted ? 0x100 : 0).Word(1, shortCountdown ? 1 : 0);
  b.RawText(16, 16, name);
  // Must follow RawText, which would otherwise overwrite the raised byte. "Tom" goes out as "Uom",
  // and a first byte of 0xFF wraps to 0. An empty name has no byte to raise, though byte 8 still
  // marks it as shifted.
  if (shifted && !name.empty())
    b.Byte(16, static_cast<uint8_t>(static_cast<uint8_t>(name[0]) + 1));
  return b;
}

PacketBuilder EndNotice(const std::string &text) { return PacketBuilder(22).Text(16, 200, text); }

PacketBuilder ReadyMark(const std::string &name, bool ready) {
  return PacketBuilder(23).Word(3, ready ? 1 : 0).RawText(16, 16, name);
}

PacketBuilder ReconnectReply(uint8_t result) { return PacketBuilder(29).Word(3, result); }

// The three counts are sent as given and are not derived from the tiles, so the caller keeps them
// in step.
PacketBuilder SeatSnapshot(uint8_t seat, uint8_t riverCount, uint8_t headCount, uint8_t tailCount,
                           const std::vector<SnapshotTile> &tiles) {
  PacketBuilder b = PacketBuilder(40).Seat(seat).Flag7(riverCount).Word(1, headCount).Word(3, tailCount);
  // Pair k takes bytes 16 + 2k and 17 + 2k, so the last one, k = 23, ends at byte 63. Tiles beyond
  // the 24th are dropped without an error.
  for (size_t k = 0; k < tiles.size() && k < 24; ++k)
    b.Byte(16 + 2 * static_cast<int>(k), tiles[k].kind).Byte(17 + 2 * static_cast<int>(k), tiles[k].tile);
  return b;
}

PacketBuilder ResumeState(uint8_t dealer, int first, int second, int wildTile, int indicatorTile) {
  return PacketBuilder(41).Seat(dealer).Words(first, second, wildTile, indicatorTile);
}

// The body may hold at most 256 bytes, 272 less the 16 before it; a longer one throws.
PacketBuilder PropCommand(int command, const std::vector<uint8_t> &body) {
  return PacketBuilder(command).Bytes(16, body);
}

PacketBuilder OwnGoldChange(bool subtract, uint64_t amount) {
  return PacketBuilder(91).Byte(16, subtract ? 1 : 0).Le64(17, amount);
}

// The amount fills bytes 17-24, so the account starts right behind it at 25.
PacketBuilder PlayerGoldChange(bool subtract, uint64_t amount, const std::string &account) {
  return PacketBuilder(92).Byte(16, subtract ? 1 : 0).Le64(17, amount).Text(25, 17, account);
}

} // namespace dorv::protocol::server
