/*
 * Runs the real client for the end-to-end tests: a lobby process starts it against the test's own
 * server, and the lines the lobby prints tell the test what happened. Displays, proxies and client
 * files have to be ready before StartLobby, which fixes the environment and arguments. Mouse and
 * key helpers work through xdotool on a virtual display, while PracticeTable puts a simulated
 * table behind the server. Lobby output, table ticks and server traffic are handled as Qt events,
 * so a test has to wait through WaitUntil or the like for anything to move.
 */
#include "tests/e2e/e2e_support.h"

#include "platform/gbk.h"
#include "platform/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <QFileInfo>
#include <QProcessEnvironment>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace dorv::e2e {

// GoogleTest finds this function through the parameter's type and prints a failing test's
// parameter with it, as in 1024x768.
void PrintTo(const ScreenSize &size, std::ostream *out) { *out << size.width << "x" << size.height; }

// Becomes the last part of the test's name. GoogleTest accepts only letters, digits and
// underscores there, which is why the sizes are joined by an x.
std::string ScreenName::operator()(const ::testing::TestParamInfo<ScreenSize> &info) const {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

void Run::SetUp() {
  // The folder serves as the client's XDG_RUNTIME_DIR, which has to be open to its owner alone,
  // hence the mode 0700.
  ASSERT_TRUE(runtime_.isValid());
  ::chmod(runtime_.path().toLocal8Bit().constData(), 0700);
  ASSERT_TRUE(server.Listen());
}

// Takes things down in the order of their dependence: the lobby and its client go first, while the
// display, the proxy and the server they use are still there. Ending the display earlier would
// break the client's connection to it and spoil the exit status checked here.
void Run::TearDown() {
  if (HasFailure()) {
    for (const auto &l : lines_)
      std::fprintf(stderr, "lobby: %s\n", l.c_str());
    for (const auto &b : Boxes())
      std::fprintf(stderr, "box: %s\n", b.c_str());
  }
  if (lobby_) {
    if (lobby_->state() != QProcess::NotRunning) {
      lobby_->write("quit\n");
      // The leave (under 4 s), then the client's end with its leak check (up to 5 s).
      if (!lobby_->waitForFinished(12000)) {
        lobby_->kill();
        lobby_->waitForFinished(2000);
      }
      // Picks up what the lobby printed while ending, since the client's exit line may be among it
      // and is judged below.
      ReadLobby();
    }
    // The client's end status: a sanitizer's finding at its end (a leak) makes it other than 0, and
    // its report is on the standard error above.
    for (const std::string &line : lines_)
      if (line.rfind("client-exit ", 0) == 0 && line != "client-exit 0")
        ADD_FAILURE() << "the client ended with " << line.substr(12)
                      << ": a sanitizer's report (a leak at its end?) is on the standard error";
    if (Saw("client-ended"))
      ADD_FAILURE() << "the client had to be killed, so its end (and its leak check) never ran";
  }
  if (xvfb_ && xvfb_->state() != QProcess::NotRunning) {
    xvfb_->terminate();
    if (!xvfb_->waitForFinished(3000)) {
      xvfb_->kill();
      xvfb_->waitForFinished(2000);
    }
  }
  if (proxy_ && proxy_->state() != QProcess::NotRunning) {
    proxy_->terminate();
    if (!proxy_->waitForFinished(2000)) {
      proxy_->kill();
      proxy_->waitForFinished(2000);
    }
  }
  server.Close();
}

// The port is read at the time of the call, so the server has to be listening already, as it is
// after SetUp.
QStringList Run::Direct() const {
  return {"--host", "127.0.0.1", "--port", QString::number(server.Port()), "--mode", "0"};
}

// Returns once the lobby has printed "started" or has ended; the second case saves waiting out the
// ten seconds when the lobby stops early.
void Run::StartLobby(const QStringList &options) {
  lobby_ = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", runtime_.path());
  // A display of the test's own, else the one the run names, else none.
  if (const std::string display = ShotDisplay(); !display.empty()) {
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", QString::fromStdString(display));
  } else {
    // Qt's offscreen platform needs no X server. Shot does nothing in this case, because it asks
    // ShotDisplay too.
    env.insert("QT_QPA_PLATFORM", "offscreen");
  }
  // A sanitizer build of the client looks for leaks as it ends; the libraries' own are suppressed
  // by name (lsan.supp says why thread-local storage is left out), and a leak of ours ends the
  // client with the sanitizer's status, which TearDown reports.
  env.insert("ASAN_OPTIONS", "detect_leaks=1:new_delete_type_mismatch=0");
  env.insert("LSAN_OPTIONS", "suppressions=" DORV_E2E_LSAN_SUPPRESSIONS ":print_suppressions=0:use_tls=0");
  // Boxes reads this file back. Like the registry folder, it lies in the run's own folder, so runs
  // do not see each other's boxes or settings.
  env.insert("DORV_MSGBOX_LOG", runtime_.filePath("boxes.txt"));
  env.insert("DORV_REGISTRY_DIR", runtime_.filePath("registry"));
  lobby_->setProcessEnvironment(env);
  // Error output goes straight to the test's own standard error, which leaves only the lobby's
  // report lines to be parsed.
  lobby_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QObject::connect(lobby_.get(), &QProcess::readyReadStandardOutput, [this] { ReadLobby(); });
  // A test that needs extra files beside the client calls InstallClient itself beforehand;
  // otherwise the client is installed here without any.
  if (client_.isEmpty())
    InstallClient({});
  QStringList args = {"--dorv", client_};
  args += options;
  lobby_->start(DORV_E2E_LOBBY, args);
  ASSERT_TRUE(lobby_->waitForStarted(5000));
  ASSERT_TRUE(WaitUntil([this] { return Saw("started") || lobby_->state() == QProcess::NotRunning; }, 10000));
}

// Output arrives in pieces that need not end at a line's end, so the unfinished rest waits in
// partial_. "star" followed by "ted\nclient" yields the line "started" and keeps "client" for the
// next read.
void Run::ReadLobby() {
  partial_ += lobby_->readAllStandardOutput();
  for (int nl = partial_.indexOf('\n'); nl >= 0; nl = partial_.indexOf('\n')) {
    lines_.push_back(partial_.left(nl).toStdString());
    partial_.remove(0, nl + 1);
  }
}

// The condition is tested before the time, so one that already holds returns true at once without
// handling events. Otherwise events are handled between tests, because the lobby's lines and the
// server's packets arrive through them; the short sleep keeps the loop from occupying a processor.
bool Run::WaitUntil(const std::function<bool()> &done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// A line matches when it equals the text or continues it after a blank: "client-exit" finds
// "client-exit 0" but not "client-exited". The result is the line's index, or -1 for none, so a
// search can go on from the index after it.
int Run::IndexOf(const std::string &line, int from) const {
  for (int i = from; i < static_cast<int>(lines_.size()); ++i)
    if (lines_[i] == line || lines_[i].rfind(line + " ", 0) == 0)
      return i;
  return -1;
}

bool Run::Saw(const std::string &line) const { return IndexOf(line) >= 0; }

int Run::Count(const std::string &line) const {
  int n = 0;
  for (int i = IndexOf(line); i >= 0; i = IndexOf(line, i + 1))
    ++n;
  return n;
}

bool Run::ClientExited() const { return Saw("client-exit"); }

// Needs a started lobby. QProcess buffers what is written, so the wait pushes the command out
// without relying on the event loop.
void Run::Command(const std::string &command) {
  lobby_->write((command + "\n").c_str());
  lobby_->waitForBytesWritten(1000);
}

// The file is read afresh on each call. One that cannot be opened counts as no boxes, which is the
// normal state before the first box is logged.
std::vector<std::string> Run::Boxes() const {
  std::vector<std::string> out;
  QFile f(runtime_.filePath("boxes.txt"));
  if (!f.open(QIODevice::ReadOnly))
    return out;
  for (const QByteArray &line : f.readAll().split('\n'))
    if (!line.isEmpty())
      out.push_back(line.toStdString());
  return out;
}

// A display started by StartDisplay takes precedence over the one named in the environment.
// StartLobby and Shot both ask here, so the pictures are taken from the screen the client is on.
std::string Run::ShotDisplay() const {
  if (!display_.isEmpty())
    return display_.toStdString();
  const char *display = std::getenv("DORV_E2E_DISPLAY");
  return display ? display : "";
}

// Has to be called from within a running test, whose name goes into the folder name. Without a
// display it does nothing, and a picture that cannot be taken does not fail the test.
void Run::Shot(const std::string &name) {
  const std::string display = ShotDisplay();
  if (display.empty())
    return;
  QProcess info;
  info.start("xdpyinfo", {"-display", QString::fromStdString(display)});
  info.waitForFinished(5000);
  // xdpyinfo prints a line such as "dimensions: 1024x768 pixels", from which 1024x768 is taken.
  const QRegularExpressionMatch size = QRegularExpression("dimensions:\\s+(\\d+x\\d+)")
                                           .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
  const char *output = std::getenv("DORV_E2E_OUTPUT");
  const QString test =
      QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name());
  const QString sub = test + "-" + (size.hasMatch() ? size.captured(1) : QString("screen"));
  QDir folder(QString::fromLocal8Bit(output ? output : DORV_E2E_OUTPUT_DIR));
  // The name of a parameterized test contains a slash, so this can be more than one level of
  // folders.
  folder.mkpath(sub);
  QProcess grab;
  grab.start("import", {"-display", QString::fromStdString(display), "-window", "root",
                        folder.filePath(sub + "/" + QString::fromStdString(name) + ".png")});
  grab.waitForFinished(10000);
}

uint16_t Run::FreePort() {
  QTcpServer probe;
  // Port 0 lets the system choose a free port. The probe gives it up when it goes out of scope, so
  // that the caller's program can bind it.
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

bool Run::StartProxy(uint16_t port, const std::string &user, const std::string &password) {
  proxy_ = std::make_unique<QProcess>();
  proxy_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  proxy_->start("microsocks", {"-i", "127.0.0.1", "-p", QString::number(port), "-u",
                               QString::fromStdString(user), "-P", QString::fromStdString(password)});
  if (!proxy_->waitForStarted(5000))
    return false;
  // A started process is not yet a listening one, so connections are tried until one succeeds or
  // five seconds have passed.
  return WaitUntil(
      [port] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        return probe.waitForConnected(200);
      },
      5000);
}

std::string Run::ProgramFolder() const { return runtime_.filePath("game").toStdString(); }

// Reads one value of a hand from the info.ks beside the client; hand 3 is the section "juNum:3".
// The key goes in as GBK and the value comes back as UTF-8. A missing entry gives the empty text,
// and the buffer holds at most 1023 bytes of value.
std::string Run::History(int hand, const std::string &key) const {
  char value[1024] = {};
  const std::string path = ProgramFolder() + "/info.ks";
  platform::GetPrivateProfileStringA(("juNum:" + std::to_string(hand)).c_str(), platform::ToGbk(key).c_str(), "",
                                     value, sizeof value, path.c_str());
  return platform::FromGbk(value);
}

void Run::InstallClient(const std::vector<std::pair<std::string, QByteArray>> &files) {
  const QString folder = runtime_.filePath("game");
  QDir().mkpath(folder);
  client_ = folder + "/dorv";
  // Neither link nor QFile::copy replaces an existing file, so a client from an earlier call has
  // to go first.
  QFile::remove(client_);
  // A link where the file system allows one: the client is large.
  if (::link(DORV_E2E_DORV, client_.toLocal8Bit().constData()) != 0) {
    ASSERT_TRUE(QFile::copy(DORV_E2E_DORV, client_));
  }
  for (const auto &[name, bytes] : files) {
    QFile f(folder + "/" + QString::fromStdString(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
}

// Tries up to 50 display numbers, from DORV_E2E_XVFB or else 200, passing over those with a lock
// or socket file. False comes back at once when Xvfb cannot be started, or after the last number.
// display_ is set only on success, so a failed attempt never redirects the client or the pictures.
bool Run::StartDisplay(const QString &size) {
  bool ok = false;
  const int base = qEnvironmentVariableIntValue("DORV_E2E_XVFB", &ok);
  const int first = ok ? base : 200;
  for (int n = first; n < first + 50; ++n) {
    if (QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n)) ||
        QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)))
      continue;
    xvfb_ = std::make_unique<QProcess>();
    xvfb_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xvfb_->start("Xvfb", {QString(":%1").arg(n), "-screen", "0", size + "x24", "-nolisten", "tcp"});
    if (!xvfb_->waitForStarted(5000))
      return false;
    // Two runs may try the same number at once: the display is ours when its lock names our server.
    const QString lock = QString("/tmp/.X%1-lock").arg(n);
    const QString pid = QString::number(xvfb_->processId());
    auto ours = [&] {
      // The X server writes its process id into the lock padded with blanks and a line end, hence
      // the trimming before the comparison.
      QFile f(lock);
      return f.open(QIODevice::ReadOnly) && QString::fromLatin1(f.readAll()).trimmed() == pid;
    };
    const QString socket = QString("/tmp/.X11-unix/X%1").arg(n);
    // Waits for both the lock and the socket, since clients connect through the latter. A server
    // that gives up because the number is taken ends the wait early, and the next number is tried.
    if (WaitUntil(
            [&] { return (ours() && QFileInfo::exists(socket)) || xvfb_->state() == QProcess::NotRunning; },
            10000) &&
        xvfb_->state() == QProcess::Running) {
      display_ = QString(":%1").arg(n);
      return true;
    }
    xvfb_->kill();
    xvfb_->waitForFinished(2000);
  }
  return false;
}

// Works on the display StartDisplay made, not on one named in the environment. A tool still
// running after ten seconds is killed, and whatever it printed is returned, possibly nothing.
QString Run::Xdotool(const QStringList &args) {
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  tool.setProcessEnvironment(env);
  tool.start("xdotool", args);
  if (!tool.waitForFinished(10000))
    tool.kill();
  return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

void Run::MoveMouse(int x, int y) {
  Xdotool({"mousemove", QString::number(x), QString::number(y)});
  // Let the client's mouse-move handlers run before anything else happens.
  Pause(300);
}

void Run::Click(int x, int y, int count) {
  // Without a window manager nothing gives a clicked window the keys: do what one would.
  Xdotool({"mousemove", QString::number(x), QString::number(y)});
  // WindowIdAt reports the window under the pointer, so the pointer has to be moved before asking.
  const QString window = WindowIdAt();
  if (!window.isEmpty())
    Xdotool({"windowfocus", window});
  // With a count of 2 the clicks come 80 ms apart, close enough to be taken as a double click.
  Xdotool({"mousemove", QString::number(x), QString::number(y), "click", "--repeat", QString::number(count),
           "--delay", "80", "1"});
  Pause(500);
}

// Moves in four steps with pauses, so the client gets several moves while the button is down
// instead of one jump. From 400 to 560 the stops are 440, 480, 520 and 560; multiplying before
// dividing makes the last one exactly the target.
void Run::Drag(int fromX, int fromY, int toX, int toY) {
  Xdotool({"mousemove", QString::number(fromX), QString::number(fromY), "mousedown", "1"});
  Pause(300);
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    Xdotool({"mousemove", QString::number(fromX + (toX - fromX) * i / kSteps),
             QString::number(fromY + (toY - fromY) * i / kSteps)});
    Pause(150);
  }
  Xdotool({"mouseup", "1"});
  Pause(500);
}

// The keys go to the window that has the focus, so a Click on the wanted window usually comes
// first.
void Run::Type(const std::string &text) {
  Xdotool({"type", "--delay", "40", QString::fromStdString(text)});
  Pause(300);
}

void Run::Key(const std::string &key) {
  Xdotool({"key", QString::fromStdString(key)});
  Pause(300);
}

// With --shell the tool prints NAME=value lines, and the id is what follows the seven characters
// of "WINDOW=". The result is empty when there is no such line.
QString Run::WindowIdAt() {
  for (const QString &line : Xdotool({"getmouselocation", "--shell"}).split('\n'))
    if (line.startsWith("WINDOW="))
      return line.mid(7);
  return {};
}

// Really moves the pointer, so the client sees a mouse move and the pointer stays there
// afterwards.
Run::Rect Run::WindowAt(int x, int y) {
  Xdotool({"mousemove", QString::number(x), QString::number(y)});
  const QString window = WindowIdAt();
  Rect r;
  for (const QString &line : Xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
    const int eq = line.indexOf('=');
    const QString key = line.left(eq);
    const int value = line.mid(eq + 1).toInt();
    if (key == "X")
      r.left = value;
    else if (key == "Y")
      r.top = value;
    else if (key == "WIDTH")
      r.width = value;
    else if (key == "HEIGHT")
      r.height = value;
  }
  return r;
}

// The table, clock, packet handler and timer are all in place before the lobby starts, because the
// client's first packet already needs them.
void PracticeTable::Start(tableserver::TableConfig config, const QStringList &lobbyOptions) {
  table_ = std::make_unique<tableserver::Table>(config);
  server.loginReply.reset();
  server.reconnectReply.reset();
  clock_.start();
  server.onPacket = [this](const tools::ReceivedPacket &r) {
    received_.emplace_back(clock_.elapsed(), r.Command());
    table_->OnClientPacket(r.bytes, clock_.elapsed());
    // Sends replies that are already due without waiting for the next tick.
    Pump();
  };
  QObject::connect(&timer_, &QTimer::timeout, [this] { Pump(); });
  // Packets due later, such as a bot's move after its thinking time, leave on this tick even when
  // the client is silent.
  timer_.start(20);
  StartLobby(Direct() + lobbyOptions);
}

// Carries the table's work to the server, using one time for the whole pass. A lost connection is
// noticed by comparing with the previous pass, so it is reported once and before the table's clock
// moves on.
void PracticeTable::Pump() {
  const int64_t now = clock_.elapsed();
  if (wasConnected_ && !server.Connected())
    table_->OnDisconnect(now);
  wasConnected_ = server.Connected();
  table_->OnTime(now);
  for (const tableserver::Packet &p : table_->TakeDue(now)) {
    // Recorded with the time of this pass, on the same clock as the received packets, so tests can
    // compare the two.
    sent_.emplace_back(now, p);
    server.Send(p);
  }
  for (auto &line : table_->TakeLog())
    log_.push_back(line);
}

// Looks for the text anywhere in a log line, unlike IndexOf, which matches from the line's start.
// Returns the line's index or -1.
int PracticeTable::Logged(const std::string &part, int from) const {
  for (int i = from; i < int(log_.size()); ++i)
    if (log_[i].find(part) != std::string::npos)
      return i;
  return -1;
}

// Counts lines, so a line containing the text twice counts once.
int PracticeTable::LoggedCount(const std::string &part) const {
  int n = 0;
  for (int i = Logged(part); i >= 0; i = Logged(part, i + 1))
    ++n;
  return n;
}

std::vector<int64_t> PracticeTable::Times(const std::vector<std::pair<int64_t, int>> &packets, int command) {
  std::vector<int64_t> at;
  for (const auto &[ms, c] : packets)
    if (c == command)
      at.push_back(ms);
  return at;
}

std::vector<int64_t> PracticeTable::SentAt(int command) const {
  std::vector<int64_t> at;
  // Byte 3 of a packet is its command.
  for (const auto &[ms, p] : sent_)
    if (p[3] == command)
      at.push_back(ms);
  return at;
}

std::vector<tableserver::Packet> PracticeTable::Sent() const {
  std::vector<tableserver::Packet> packets;
  for (const auto &sent : sent_)
    packets.push_back(sent.second);
  return packets;
}
std::vector<int64_t> PracticeTable::ReceivedAt(int command) const { return Times(received_, command); }

// Joins the log with one entry per line, ready for a failure message.
std::string PracticeTable::Log() const {
  std::string all;
  for (const auto &l : log_)
    all += l + "\n";
  return all;
}

} // namespace dorv::e2e
