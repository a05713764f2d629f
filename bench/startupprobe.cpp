// startupprobe: starts the client and the bare window in turn, times each from its start to the
// TCP connect it opens to us, logs the client in (a login reply without an advert address), lets
// both sit for a while and reads the private memory of each one's process tree. It shows the lobby
// window the client looks for, in a runtime folder of its own, so nothing else on the display or of
// this user is touched.
//
//   startupprobe --dorv PATH --bare PATH [--runs N] [--settle-ms MS] [--idle-ms MS]
//
// After the settle time it also counts the processor time each one's tree uses while it sits
// idle for --idle-ms (default 5000): the client at a table where nothing happens.
//
// Prints one line a run and then the medians and the ratios client / bare window.

#include "platform/controls.h"
#include "tests/support/protocol/server.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Options {
  QString dorv;
  QString bare;
  int runs = 7;
  int settleMs = 3000;
  int idleMs = 5000;
};

struct Figures {
  double connectMs = 0;
  double ussMb = 0;   // Private_Clean + Private_Dirty over the process tree
  double dirtyMb = 0; // Private_Dirty alone: what the processes wrote themselves
  int processes = 0;
  double idleCpuPercent = 0; // of one core, while sitting idle
};

// Every process whose parent chain reaches `root`, root first.
std::vector<int> ProcessTree(int root) {
  std::map<int, std::vector<int>> children;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool ok = false;
    int pid = entry.toInt(&ok);
    if (!ok)
      continue;
    QFile stat("/proc/" + entry + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
      continue;
    QByteArray text = stat.readAll();
    // The command name may hold blanks and brackets: the fields that follow stand after the last ')'.
    QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1)
      children[fields[1].toInt()].push_back(pid);
  }
  std::vector<int> tree{root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (int child : children[tree[i]])
      tree.push_back(child);
  return tree;
}

// Processor time the tree's threads have run so far, in seconds (the scheduler's own count, in
// nanoseconds, finer than the clock ticks of the usage counters).
double TreeCpuSeconds(int root) {
  double ns = 0;
  for (int pid : ProcessTree(root)) {
    QDir tasks(QString("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      QFile stat(tasks.filePath(task) + "/schedstat");
      if (stat.open(QIODevice::ReadOnly))
        ns += stat.readAll().split(' ').value(0).toDouble();
    }
  }
  return ns / 1e9;
}

void ReadPrivateMemory(int root, Figures& f) {
  double clean = 0, dirty = 0;
  std::vector<int> tree = ProcessTree(root);
  for (int pid : tree) {
    QFile rollup(QString("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
      continue;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
      QList<QByteArray> parts = line.simplified().split(' ');
      if (parts.size() < 2)
        continue;
      if (parts[0] == "Private_Clean:")
        clean += parts[1].toDouble();
      else if (parts[0] == "Private_Dirty:")
        dirty += parts[1].toDouble();
    }
  }
  f.ussMb = (clean + dirty) / 1024;
  f.dirtyMb = dirty / 1024;
  f.processes = static_cast<int>(tree.size());
}

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// One start of `program`: connect time, then (after the settle time) the memory of its tree.
std::optional<Figures> Measure(const QString& program, bool client, const Options& options) {
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost, 0))
    return std::nullopt;
  const QString port = QString::number(server.serverPort());
  QStringList args;
  if (client) // the lobby's launch line: user, ticket, server, port, location, direct mode ...
    args << "player$ticket$127.0.0.1$" + port + "$Bench$0$$0$$$0$$$0$0$";
  else
    args << "127.0.0.1" << port;

  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer clock;
  QTcpSocket* peer = nullptr;
  double connectMs = -1;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    if (connectMs < 0)
      connectMs = clock.nsecsElapsed() / 1e6;
    peer = server.nextPendingConnection();
  });
  clock.start();
  process.start(program, args);

  QElapsedTimer limit;
  limit.start();
  while (connectMs < 0 && process.state() != QProcess::NotRunning && limit.elapsed() < 20000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  Figures f;
  f.connectMs = connectMs;
  if (connectMs >= 0 && client && peer) {
    // Accept the login once it arrives; the reply carries no advert address.
    while (peer->bytesAvailable() < 272 && peer->state() == QAbstractSocket::ConnectedState &&
           limit.elapsed() < 20000)
      peer->waitForReadyRead(100);
    const dorv::protocol::Bytes reply = dorv::protocol::server::LoginReply(1, 3, 8);
    peer->write(reinterpret_cast<const char*>(reply.data()), static_cast<qint64>(reply.size()));
  }
  if (connectMs >= 0)
    Wait(options.settleMs);
  bool alive = process.state() == QProcess::Running;
  const int root = static_cast<int>(process.processId());
  if (alive) {
    ReadPrivateMemory(root, f);
    QElapsedTimer idle;
    double before = TreeCpuSeconds(root);
    idle.start();
    Wait(options.idleMs);
    double seconds = TreeCpuSeconds(root) - before;
    f.idleCpuPercent = 100.0 * seconds / (idle.nsecsElapsed() / 1e9);
    alive = process.state() == QProcess::Running;
  }
  for (int pid : ProcessTree(root))
    ::kill(pid, SIGKILL);
  process.waitForFinished(5000);
  if (connectMs < 0 || !alive) {
    std::fprintf(stderr, "startupprobe: %s %s\n", qPrintable(program),
                 connectMs < 0 ? "never connected" : "ended before it was measured");
    return std::nullopt;
  }
  return f;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool ParseOptions(const QStringList& args, Options& o) {
  for (int i = 1; i + 1 < args.size(); i += 2) {
    const QString& key = args[i];
    const QString& value = args[i + 1];
    if (key == "--dorv")
      o.dorv = value;
    else if (key == "--bare")
      o.bare = value;
    else if (key == "--runs")
      o.runs = std::max(1, value.toInt());
    else if (key == "--settle-ms")
      o.settleMs = std::max(0, value.toInt());
    else if (key == "--idle-ms")
      o.idleMs = std::max(100, value.toInt());
    else
      return false;
  }
  return args.size() % 2 == 1 && !o.dorv.isEmpty() && !o.bare.isEmpty();
}

} // namespace

int main(int argc, char** argv) {
  // A runtime folder of our own: the client's instance lock and the lobby window live there.
  QTemporaryDir runtime;
  if (!runtime.isValid())
    return 1;
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());

  QApplication app(argc, argv);
  Options options;
  if (!ParseOptions(app.arguments(), options)) {
    std::fprintf(stderr, "usage: startupprobe --dorv PATH --bare PATH [--runs N] [--settle-ms MS] [--idle-ms MS]\n");
    return 2;
  }
  // The lobby window the client restores at start-up and reports to; without it the client ends.
  dorv::platform::Form lobby("Lobby");
  lobby.SetCaption("Keshvale");
  lobby.Move(0, 0, 200 * dorv::platform::kTwipsPerPixel, 100 * dorv::platform::kTwipsPerPixel);
  lobby.Show();

  std::vector<Figures> client, bare;
  // One pair first, not counted: it brings both programs' files into the page cache.
  for (int run = -1; run < options.runs; ++run) {
    auto c = Measure(options.dorv, true, options);
    auto b = Measure(options.bare, false, options);
    if (!c || !b)
      return 1;
    if (run < 0)
      continue;
    client.push_back(*c);
    bare.push_back(*b);
    std::printf("run %d: client %.1f ms %.1f MB (dirty %.1f MB, %d processes, idle %.2f%%); bare window %.1f ms "
                "%.1f MB (dirty %.1f MB, idle %.2f%%)\n",
                run + 1, c->connectMs, c->ussMb, c->dirtyMb, c->processes, c->idleCpuPercent, b->connectMs, b->ussMb,
                b->dirtyMb, b->idleCpuPercent);
    std::fflush(stdout);
  }

  auto column = [](const std::vector<Figures>& runs, double Figures::*field) {
    std::vector<double> v;
    for (const Figures& f : runs)
      v.push_back(f.*field);
    return Median(v);
  };
  // Ratios pair by pair, so a drift of the machine's speed between pairs cancels out.
  auto ratio = [&](double Figures::*field) {
    std::vector<double> v;
    for (size_t i = 0; i < client.size(); ++i)
      v.push_back(bare[i].*field > 0 ? client[i].*field / (bare[i].*field) : 0);
    return Median(v);
  };
  int processes = 0;
  for (const Figures& f : client)
    processes = std::max(processes, f.processes);
  std::printf("exec to the TCP connect (median of %d): client %.1f ms, bare window %.1f ms, ratio %.2f "
              "(goal: at most 2)\n",
              options.runs, column(client, &Figures::connectMs), column(bare, &Figures::connectMs),
              ratio(&Figures::connectMs));
  std::printf("private memory of the process tree (USS): client %.1f MB, bare window %.1f MB, ratio %.2f "
              "(goal: at most 4)\n",
              column(client, &Figures::ussMb), column(bare, &Figures::ussMb), ratio(&Figures::ussMb));
  std::printf("of it written by the processes (private dirty): client %.1f MB, bare window %.1f MB, "
              "ratio %.2f\n",
              column(client, &Figures::dirtyMb), column(bare, &Figures::dirtyMb), ratio(&Figures::dirtyMb));
  std::printf("processor time while idle at the table: client %.2f%% of a core, bare window %.2f%%\n",
              column(client, &Figures::idleCpuPercent), column(bare, &Figures::idleCpuPercent));
  std::printf("processes in the client's tree: at most %d\n", processes);
  return 0;
}
