// What one packet costs: building and reading the frame, queueing it, and taking one received
// packet off the ring and dispatching it. Waits and animations are off (clock factor 0).

#include "link/dispatcher.h"
#include "link/rings.h"
#include "link/seams.h"
#include "mainwindow/mainform.h"
#include "platform/timing.h"
#include "platform/webbrowser.h"
#include "table/state.h"
#include "tests/support/protocol/server.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace dorv;
namespace server = protocol::server;

Packet ToPacket(const protocol::Bytes& b) {
  Packet p;
  std::copy(b.begin(), b.end(), p.begin());
  return p;
}

void BM_EncodeHeader(benchmark::State& state) {
  PacketHeader h{7, 0, 4, 0, {8, 0x2011, 0x2011, -1}};
  for (auto _ : state)
    benchmark::DoNotOptimize(EncodeHeader(h));
}
BENCHMARK(BM_EncodeHeader);

void BM_DecodeHeader(benchmark::State& state) {
  Packet p = ToPacket(server::ResultReport(2, -100, 1, {}).Get());
  for (auto _ : state)
    benchmark::DoNotOptimize(DecodeHeader(p));
}
BENCHMARK(BM_DecodeHeader);

void BM_ChatBody(benchmark::State& state) {
  std::string line;
  for (int i = 0; i < 100; ++i)
    line += "中";
  for (auto _ : state)
    benchmark::DoNotOptimize(ChatBodyBytes(line));
}
BENCHMARK(BM_ChatBody);

void BM_QueueMessage(benchmark::State& state) {
  ResetLinkState();
  Packet sent;
  for (auto _ : state) {
    PacketHeader h{2, 0, 4, 0, {0, 0, 0, 0x4011}};
    QueueMessage(h);
    TakeQueuedPacket(sent);
  }
}
BENCHMARK(BM_QueueMessage);

// One arrival of a packet, taken and dispatched, as the receive slot does it.
void TakeAndDispatch(benchmark::State& state, const protocol::Bytes& packet) {
  ResetLinkState();
  ResetTableState();
  PlayerHand[0].SeatMask = 4;
  for (auto _ : state) {
    ReceiveBytes(packet.data(), packet.size());
    TakePacket();
    DispatchPacket(LastHeader);
  }
}

void BM_TakeAndDispatchUnhandled(benchmark::State& state) {
  TakeAndDispatch(state, protocol::PacketBuilder(8).Echo(1, 2));
}
BENCHMARK(BM_TakeAndDispatchUnhandled);

void BM_TakeAndDispatchDraw(benchmark::State& state) { TakeAndDispatch(state, server::DrawTile(8, 0x25)); }
BENCHMARK(BM_TakeAndDispatchDraw);

void BM_TakeAndDispatchChatLine(benchmark::State& state) {
  TakeAndDispatch(state, server::ChatMessage(8, "大家好，快点出牌吧"));
}
BENCHMARK(BM_TakeAndDispatchChatLine);

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  dorv::platform::PrepareWebEngine(argc, argv);
  QApplication app(argc, argv);
  dorv::platform::SetClockFactor(0);
  // The table window exists before any packet is timed, as it does in the running client.
  dorv::Main();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  dorv::ResetMainForm();
  return 0;
}
