/*
 * Runs a private Xvfb process and drives its pointer by launching xdotool once per action. Start
 * keeps the process and the display name it reported; the pointer calls pass that name to xdotool
 * as DISPLAY, so Start has to succeed before them. The destructor ends the server.
 */
#include "tests/e2e/screen.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace dorv::e2e {

namespace {

// Xvfb writes the number of the display it serves to the -displayfd stream once it accepts
// clients, and ends at once when the display is taken.
std::unique_ptr<QProcess> StartXvfb(const QString &display, int width, int height, std::string &served) {
  auto xvfb = std::make_unique<QProcess>();
  QStringList args;
  if (!display.isEmpty())
    args << display;
  args << "-displayfd" << "1" << "-screen" << "0" << QString("%1x%2x24").arg(width).arg(height) << "-nolisten"
       << "tcp";
  xvfb->setProcessChannelMode(QProcess::SeparateChannels);
  xvfb->setStandardErrorFile(QProcess::nullDevice());
  xvfb->start("Xvfb", args);
  if (!xvfb->waitForStarted(5000))
    return nullptr;
  QElapsedTimer timer;
  timer.start();
  QByteArray out;
  // The newline marks the number as complete, since a read may return only part of it. A server
  // that exits early ends the wait before the 10 seconds are up.
  while (timer.elapsed() < 10000 && xvfb->state() == QProcess::Running && !out.contains('\n')) {
    xvfb->waitForReadyRead(200);
    out += xvfb->readAllStandardOutput();
  }
  if (!out.contains('\n'))
    return nullptr;
  served = ":" + out.trimmed().toStdString();
  return xvfb;
}

} // namespace

Screen::~Screen() {
  if (xvfb_ && xvfb_->state() != QProcess::NotRunning) {
    xvfb_->terminate();
    if (!xvfb_->waitForFinished(3000))
      xvfb_->kill();
    xvfb_->waitForFinished(2000);
  }
}

bool Screen::Start(int width, int height) {
  const char *base = std::getenv("DORV_E2E_DISPLAY_BASE");
  if (!base) {
    xvfb_ = StartXvfb({}, width, height, display_);
    return xvfb_ != nullptr;
  }
  // With a base of 90 this tries :90 to :99 and keeps the first that comes up; a failed try leaves
  // display_ unchanged.
  for (int n = std::atoi(base); n < std::atoi(base) + 10; ++n)
    if ((xvfb_ = StartXvfb(QString(":%1").arg(n), width, height, display_)))
      return true;
  return false;
}

// Waits up to 5 seconds for the tool to exit, so a move is normally done before the click that
// follows. Its exit status is not reported.
void Screen::Xdotool(const QStringList &args) {
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", QString::fromStdString(display_));
  tool.setProcessEnvironment(env);
  tool.start("xdotool", args);
  tool.waitForFinished(5000);
}

void Screen::Point(double x, double y) {
  Xdotool({"mousemove", QString::number(std::lround(x)), QString::number(std::lround(y))});
}

void Screen::Click(double x, double y) {
  Point(x, y);
  Xdotool({"click", "1"});
}

} // namespace dorv::e2e
