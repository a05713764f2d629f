#include "tests/e2e/e2e_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace dorv::e2e {

void Run::SetUp() {
  ASSERT_TRUE(runtime_.isValid());
  ::chmod(runtime_.path().toLocal8Bit().constData(), 0700);
  ASSERT_TRUE(server.Listen());
}

void Run::TearDown() {
  if (HasFailure()) {
    for (const auto& l : lines_)
      std::fprintf(stderr, "lobby: %s\n", l.c_str());
    for (const auto& b : Boxes())
      std::fprintf(stderr, "box: %s\n", b.c_str());
  }
  if (lobby_) {
    if (lobby_->state() != QProcess::NotRunning) {
      lobby_->write("quit\n");
      if (!lobby_->waitForFinished(5000)) {
        lobby_->kill();
        lobby_->waitForFinished(2000);
      }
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

QStringList Run::Direct() const {
  return {"--host", "127.0.0.1", "--port", QString::number(server.Port()), "--mode", "0"};
}

void Run::StartLobby(const QStringList& options) {
  lobby_ = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", runtime_.path());
  if (const std::string display = ShotDisplay(); !display.empty()) {
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", QString::fromStdString(display));
  } else {
    env.insert("QT_QPA_PLATFORM", "offscreen");
  }
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  env.insert("DORV_MSGBOX_LOG", runtime_.filePath("boxes.txt"));
  env.insert("DORV_REGISTRY_DIR", runtime_.filePath("registry"));
  lobby_->setProcessEnvironment(env);
  lobby_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QObject::connect(lobby_.get(), &QProcess::readyReadStandardOutput, [this] { ReadLobby(); });
  QStringList args = {"--dorv", QString::fromStdString(Program())};
  args += options;
  lobby_->start(DORV_E2E_LOBBY, args);
  ASSERT_TRUE(lobby_->waitForStarted(5000));
  ASSERT_TRUE(WaitUntil([this] { return Saw("started") || lobby_->state() == QProcess::NotRunning; }, 10000));
}

void Run::ReadLobby() {
  partial_ += lobby_->readAllStandardOutput();
  for (int nl = partial_.indexOf('\n'); nl >= 0; nl = partial_.indexOf('\n')) {
    lines_.push_back(partial_.left(nl).toStdString());
    partial_.remove(0, nl + 1);
  }
}

bool Run::WaitUntil(const std::function<bool()>& done, int ms) {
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

int Run::IndexOf(const std::string& line, int from) const {
  for (int i = from; i < static_cast<int>(lines_.size()); ++i)
    if (lines_[i] == line || lines_[i].rfind(line + " ", 0) == 0)
      return i;
  return -1;
}

bool Run::Saw(const std::string& line) const { return IndexOf(line) >= 0; }

int Run::Count(const std::string& line) const {
  int n = 0;
  for (int i = IndexOf(line); i >= 0; i = IndexOf(line, i + 1))
    ++n;
  return n;
}

bool Run::ClientExited() const { return Saw("client-exit"); }

void Run::Command(const std::string& command) {
  lobby_->write((command + "\n").c_str());
  lobby_->waitForBytesWritten(1000);
}

std::vector<std::string> Run::Boxes() const {
  std::vector<std::string> out;
  QFile f(runtime_.filePath("boxes.txt"));
  if (!f.open(QIODevice::ReadOnly))
    return out;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (!line.isEmpty())
      out.push_back(line.toStdString());
  return out;
}

std::string Run::ProgramFolder() const { return runtime_.filePath("program").toStdString(); }

std::string Run::Program() {
  const std::string folder = ProgramFolder();
  QDir().mkpath(QString::fromStdString(folder));
  const std::string program = folder + "/dorv";
  if (::link(DORV_E2E_DORV, program.c_str()) != 0)
    QFile::copy(DORV_E2E_DORV, QString::fromStdString(program));
  return program;
}

std::string Run::ShotDisplay() {
  const char* display = std::getenv("DORV_E2E_DISPLAY");
  return display ? display : "";
}

void Run::Shot(const std::string& name) {
  const std::string display = ShotDisplay();
  if (display.empty())
    return;
  QProcess info;
  info.start("xdpyinfo", {"-display", QString::fromStdString(display)});
  info.waitForFinished(5000);
  const QRegularExpressionMatch size = QRegularExpression("dimensions:\\s+(\\d+x\\d+)")
                                           .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
  const char* output = std::getenv("DORV_E2E_OUTPUT");
  const QString test = QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name());
  const QString sub = test + "-" + (size.hasMatch() ? size.captured(1) : QString("screen"));
  QDir folder(QString::fromLocal8Bit(output ? output : DORV_E2E_OUTPUT_DIR));
  folder.mkpath(sub);
  QProcess grab;
  grab.start("import", {"-display", QString::fromStdString(display), "-window", "root",
                        folder.filePath(sub + "/" + QString::fromStdString(name) + ".png")});
  grab.waitForFinished(10000);
}

uint16_t Run::FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

bool Run::StartProxy(uint16_t port, const std::string& user, const std::string& password) {
  proxy_ = std::make_unique<QProcess>();
  proxy_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  proxy_->start("microsocks", {"-i", "127.0.0.1", "-p", QString::number(port), "-u",
                               QString::fromStdString(user), "-P", QString::fromStdString(password)});
  if (!proxy_->waitForStarted(5000))
    return false;
  return WaitUntil(
      [port] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        return probe.waitForConnected(200);
      },
      5000);
}

void PracticeTable::Start(tableserver::TableConfig config) {
  table_ = std::make_unique<tableserver::Table>(config);
  server.loginReply.reset();
  server.reconnectReply.reset();
  clock_.start();
  server.onPacket = [this](const tools::ReceivedPacket& r) {
    table_->OnClientPacket(r.bytes, clock_.elapsed());
    Pump();
  };
  QObject::connect(&timer_, &QTimer::timeout, [this] { Pump(); });
  timer_.start(20);
  StartLobby(Direct());
}

void PracticeTable::Pump() {
  table_->OnTime(clock_.elapsed());
  for (const tableserver::Packet& p : table_->TakeDue(clock_.elapsed()))
    server.Send(p);
  for (auto& line : table_->TakeLog())
    log_.push_back(line);
}

int PracticeTable::Logged(const std::string& part, int from) const {
  for (int i = from; i < int(log_.size()); ++i)
    if (log_[i].find(part) != std::string::npos)
      return i;
  return -1;
}

} // namespace dorv::e2e
