// What saving a hand costs as the hand history grows: one hand's record written key by key, as the
// client saves it, into a history that already holds N hands. Beside the time, `held_kB` is the
// most heap the writes held at once beyond what was held before (counted through operator new),
// which a client that has sat for many hands keeps as its own.

#include "platform/profile.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

namespace {

size_t g_held = 0, g_most = 0;

void *Take(size_t n) {
  void *p = std::malloc(n ? n : 1);
  if (!p)
    throw std::bad_alloc();
  g_held += malloc_usable_size(p);
  g_most = std::max(g_most, g_held);
  return p;
}

void Give(void *p) {
  if (!p)
    return;
  g_held -= malloc_usable_size(p);
  std::free(p);
}

} // namespace

void *operator new(size_t n) { return Take(n); }
void *operator new[](size_t n) { return Take(n); }
void operator delete(void *p) noexcept { Give(p); }
void operator delete[](void *p) noexcept { Give(p); }
void operator delete(void *p, size_t) noexcept { Give(p); }
void operator delete[](void *p, size_t) noexcept { Give(p); }

namespace {

// The keys and values of one hand's record, as many and as long as the client writes.
struct Entry {
  std::string key, value;
};
std::vector<Entry> HandRecord() {
  std::vector<Entry> record;
  for (int i = 0; i < 4; ++i) {
    record.push_back({"name( " + std::to_string(i) + " )", "\xd0\xa1\xc3\xb7"});
    record.push_back({"PicIndex( " + std::to_string(i) + " )", "11"});
  }
  for (int j = 0; j < 4; ++j) {
    record.push_back({"count( " + std::to_string(j) + " )", "18"});
    for (int k = 0; k < 18; ++k)
      record.push_back({"count( " + std::to_string(j) + " )( " + std::to_string(k) + " )",
                        "   --------------- " + std::to_string(k)});
  }
  return record;
}

void BM_SaveHandRecord(benchmark::State &state) {
  const int hands = int(state.range(0));
  const std::vector<Entry> record = HandRecord();
  QTemporaryDir dir;
  const std::string path = dir.filePath("info.ks").toStdString();
  std::string history;
  for (int hand = 1; hand <= hands; ++hand) {
    history += "[juNum:" + std::to_string(hand) + "]\r\n";
    for (const Entry &e : record)
      history += e.key + "=" + e.value + "\r\n";
  }
  const std::string section = "juNum:" + std::to_string(hands + 1);
  size_t most = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      QFile f(QString::fromStdString(path));
      f.open(QIODevice::WriteOnly);
      f.write(history.data(), qint64(history.size()));
    }
    const size_t before = g_held;
    g_most = g_held;
    state.ResumeTiming();
    for (const Entry &e : record)
      dorv::platform::WritePrivateProfileStringA(section.c_str(), e.key.c_str(), e.value.c_str(),
                                                 path.c_str());
    most = std::max(most, g_most - before);
  }
  state.counters["held_kB"] = double(most) / 1024;
  state.counters["file_kB"] = double(history.size()) / 1024;
}
BENCHMARK(BM_SaveHandRecord)->Arg(10)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
