// Writes starting inputs for the fuzz targets: streams of well-formed server packets in the
// targets' input format (harness.h: a mode byte, then arrivals, ticks and lobby messages), so
// the fuzzer starts from the protocol rather than from noise.
//   dorv_fuzz_seeds <folder>

#include "tests/support/protocol/server.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace dorv::protocol;

constexpr uint8_t kTicks128 = 0xF7;
constexpr uint8_t kSeatCheck = 0xF9;
constexpr uint8_t kQuery = 0xFB;
constexpr uint8_t kHoldNotices = 0xFC;
constexpr uint8_t kEndHold = 0xFD;
constexpr uint8_t kModeProxy = 2;

void AddArrivals(std::vector<uint8_t> &out, const std::vector<uint8_t> &stream, int piece) {
  for (size_t at = 0; at < stream.size();) {
    size_t n = piece == 0 ? kPacketSize : static_cast<size_t>(piece);
    n = std::min(n, stream.size() - at);
    out.push_back(n == kPacketSize ? 0 : static_cast<uint8_t>(n));
    out.insert(out.end(), stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + n));
    at += n;
  }
}

std::vector<uint8_t> Joined(const std::vector<Bytes> &packets) {
  std::vector<uint8_t> stream;
  for (const Bytes &p : packets)
    stream.insert(stream.end(), p.begin(), p.end());
  return stream;
}

// One input: the packets cut into arrivals of `piece` bytes (0 = whole packets), the lobby's query
// between them when `lobby` is set, and ticks enough to take everything at the end. In proxy mode
// the proxy's method, authentication and CONNECT replies come first, the CONNECT reply in one
// arrival with the first packets.
std::vector<uint8_t> Input(uint8_t mode, const std::vector<Bytes> &packets, int piece, bool lobby) {
  std::vector<uint8_t> out{mode};
  std::vector<uint8_t> stream = Joined(packets);
  if (mode & kModeProxy) {
    AddArrivals(out, {5, 2}, 0);
    AddArrivals(out, {1, 0}, 0);
    std::vector<uint8_t> connect{5, 0, 0, 1, 127, 0, 0, 1, 0x23, 0x28};
    stream.insert(stream.begin(), connect.begin(), connect.end());
  }
  const size_t half = stream.size() / 2;
  AddArrivals(out, {stream.begin(), stream.begin() + static_cast<long>(half)}, piece);
  if (lobby)
    out.insert(out.end(), {kQuery, kSeatCheck});
  AddArrivals(out, {stream.begin() + static_cast<long>(half), stream.end()}, piece);
  out.push_back(kTicks128);
  return out;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: dorv_fuzz_seeds <folder>\n");
    return 1;
  }
  std::string folder = argv[1];
  server::Profile own;
  own.seat = 15;
  own.nickname = "小明";
  own.account = "ming";
  own.avatarCode = "w3";
  own.coins = 5000;
  server::Profile other = own;
  other.seat = 0;
  other.account = "bot1";
  const std::vector<std::vector<Bytes>> streams = {
      {server::LoginReply(1, 3, 15, "http://127.0.0.1/ad"), server::HandComing(false, false, 0),
       server::DealerWind(kEast, 0x81FF0080)},
      {server::SeatPlayer(kEast, "ming"), server::SeatPlayer(kSouth, "bot1"),
       server::SeatPlayer(kWest, "bot2"), server::SeatPlayer(kNorth, "bot3"), server::PlayerProfile(own),
       server::PlayerProfile(other), server::PlayerProfile(other), server::PlayerProfile(other)},
      {server::HandStart(kEast, 1, 2, 1, 2), server::WildTileReveal(0x25, 0x24),
       server::DealTiles(kEast, 0x11, 0x12, 0x13, 0x14), server::DrawTile(kEast, 0x15),
       server::ActionPrompt(kEast, 129, 8), server::Discard(kEast, 0x15),
       server::Claim(kSouth, 8, 0x15, 0x15, 0x15)},
      {server::ChatMessage(kSouth, "你好", 1, 97, 3), server::PropRelayChat(kSouth, 272),
       server::PropRelayChat(kSouth, 260), server::EndNotice("系统提示"), server::ReadyMark("bot1")},
      {server::ScoreReport(kEast, -100), server::ScoreReport(kSouth, 100, true),
       server::ResultReport(kEast, 10, 1, {}), server::PlayersLeft(kEast), server::GoldShortage(kSouth),
       server::PlayerLeft("bot2", true, true)},
      {server::SeatSnapshot(kEast, 3, 20, 5, {{0x10, 0x11}, {0x20, 0x25}}),
       server::ResumeState(kEast, 1, 2, 0x25, 0x24), server::PropCommand(44), server::PropCommand(45),
       server::PropCommand(46), server::OwnGoldChange(true, 50), server::PlayerGoldChange(false, 70, "bot1"),
       server::ReconnectReply(1)},
  };
  int n = 0;
  auto write = [&](const std::vector<uint8_t> &bytes) {
    std::ofstream out(folder + "/seed-" + std::to_string(n++), std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  for (const auto &stream : streams)
    for (uint8_t mode : {uint8_t(0x80), uint8_t(0x81), uint8_t(0x82), uint8_t(0x4C)})
      for (int piece : {0, 100, 7})
        write(Input(mode, stream, piece, piece == 100));
  // A player-left notice held back at a hand's end while the packets behind it wait their turn.
  std::vector<uint8_t> held{0x84, kHoldNotices};
  AddArrivals(held, Joined({server::PlayerLeft("bot2"), server::HandStart(kEast, 1, 2, 1, 2)}), 0);
  held.insert(held.end(), {kTicks128, kEndHold, kTicks128});
  write(held);
  return 0;
}
