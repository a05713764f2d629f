// What one packet costs: building and reading the frame, queueing it, and taking one received
// packet off the ring and dispatching it. Waits and animations are off (clock factor 0).
//
// Beside the real path runs its floor: the least any receive path must do for a packet (copy it
// into a ring and out again, read its header, call a handler through a table). Every run ends
// with the ratio of an unhandled packet's take and dispatch to that floor.

#include "link/dispatcher.h"
#include "link/rings.h"
#include "link/seams.h"
#include "mainwindow/windowevents.h"
#include "platform/timing.h"
#include "platform/webbrowser.h"
#include "play/commands.h"
#include "table/mainform.h"
#include "table/state.h"
#include "tests/support/protocol/server.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>

namespace {

using namespace dorv;
namespace server = protocol::server;

Packet ToPacket(const protocol::Bytes &b) {
  Packet p;
  std::copy(b.begin(), b.end(), p.begin());
  return p;
}

void BM_EncodeHeader(benchmark::State &state) {
  PacketHeader h{7, 0, 4, 0, {8, 0x2011, 0x2011, -1}};
  for (auto _ : state)
    benchmark::DoNotOptimize(EncodeHeader(h));
}
BENCHMARK(BM_EncodeHeader);

void BM_DecodeHeader(benchmark::State &state) {
  Packet p = ToPacket(server::ResultReport(2, -100, 1, {}).Get());
  for (auto _ : state)
    benchmark::DoNotOptimize(DecodeHeader(p));
}
BENCHMARK(BM_DecodeHeader);

void BM_ChatBody(benchmark::State &state) {
  std::string line;
  for (int i = 0; i < 100; ++i)
    line += "中";
  for (auto _ : state)
    benchmark::DoNotOptimize(ChatBodyBytes(line));
}
BENCHMARK(BM_ChatBody);

void BM_QueueMessage(benchmark::State &state) {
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
void TakeAndDispatch(benchmark::State &state, const protocol::Bytes &packet) {
  ResetLinkState();
  ResetTableState();
  PlayerHand[0].SeatMask = 4;
  for (auto _ : state) {
    ReceiveBytes(packet.data(), packet.size());
    TakePacket();
    DispatchPacket(LastHeader);
  }
}

// The floor: a 272-byte block into a ring (split where it wraps) and out, the header decoded and
// a do-nothing handler called through a table, as a dispatcher would.
void FloorHandler(PacketHeader &header) { benchmark::DoNotOptimize(header); }

void BM_FloorUnhandled(benchmark::State &state) {
  static uint8_t ring[kRingSize];
  static CommandHandler table[256];
  std::fill(std::begin(table), std::end(table), FloorHandler);
  const protocol::Bytes packet = protocol::PacketBuilder(8).Echo(1, 2);
  Packet out;
  int read = 0, write = 0;
  for (auto _ : state) {
    size_t tail = std::min<size_t>(kPacketSize, kRingSize - write);
    std::memcpy(ring + write, packet.data(), tail);
    std::memcpy(ring, packet.data() + tail, kPacketSize - tail);
    write = (write + kPacketSize) % kRingSize;
    std::memcpy(out.data(), ring + read, kPacketSize);
    read = (read + kPacketSize) % kRingSize;
    PacketHeader header = DecodeHeader(out);
    benchmark::DoNotOptimize(out.data());
    table[header.Command & 0xFF](header);
  }
}
BENCHMARK(BM_FloorUnhandled);

void BM_TakeAndDispatchUnhandled(benchmark::State &state) {
  TakeAndDispatch(state, protocol::PacketBuilder(8).Echo(1, 2));
}
BENCHMARK(BM_TakeAndDispatchUnhandled);

void BM_TakeAndDispatchDraw(benchmark::State &state) { TakeAndDispatch(state, server::DrawTile(8, 0x25)); }
BENCHMARK(BM_TakeAndDispatchDraw);

void BM_TakeAndDispatchChatLine(benchmark::State &state) {
  TakeAndDispatch(state, server::ChatMessage(8, "大家好，快点出牌吧"));
}
BENCHMARK(BM_TakeAndDispatchChatLine);

// Prints the table as usual and keeps each benchmark's time (the median when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      if (run.error_occurred)
        continue;
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || median)
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

void PrintRatio(const RatioReporter &reporter, const char *path, const char *floor, double goal) {
  auto a = reporter.times.find(path), b = reporter.times.find(floor);
  if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
    return;
  std::printf("%s / %s = %.2f (goal: at most %.0f)\n", path, floor, a->second / b->second, goal);
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  dorv::platform::PrepareWebEngine(argc, argv);
  QApplication app(argc, argv);
  dorv::platform::SetClockFactor(0);
  // The table window exists before any packet is timed, as it does in the running client.
  dorv::InstallTableWindowEvents();
  dorv::InstallPlayCommands();
  dorv::Main();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_TakeAndDispatchUnhandled", "BM_FloorUnhandled", 3);
  benchmark::Shutdown();
  dorv::ResetMainForm();
  return 0;
}
