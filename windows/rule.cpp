/*
 * Shows the rules text in a borderless window that is hidden, not unloaded, when clicked. The
 * constructor lays out the controls and wires their events, and Form_Load then positions the page
 * and fills in the text.
 */
#include "windows/rule.h"

#include "platform/app.h"
#include "platform/gbk.h"
#include "table/gifresource.h"
#include "windows/secondary.h"

#include <QFile>

namespace dorv {

using namespace platform;

WindowSlot<rule> RulesWindow;

namespace {
constexpr int kCloseGif = 929;
constexpr int kCloseHoverGif = 930;
} // namespace

rule::rule() : Form("rule"), LblInfo(this, "LblInfo"), close(this, "close") {
  SetFormDesign(*this, "rule.png", 343, 535);
  LblInfo.SetBackStyle(0);
  LblInfo.SetFont(FontSpec{"宋体", 12});
  LblInfo.Move(16 * kTwipsPerPixel, 56 * kTwipsPerPixel, 315 * kTwipsPerPixel, 460 * kTwipsPerPixel);
  close.SetStretch(true);
  close.Move(312 * kTwipsPerPixel, 8 * kTwipsPerPixel, 21 * kTwipsPerPixel, 21 * kTwipsPerPixel);
  LoadGifResource(kCloseGif, "GIF", close);
  UseHandCursor(close);
  OnLoad = [this] { Form_Load(); };
  close.Click = [this] { close_Click(); };
  close.MouseMove = [this](int, int, double, double) { close_MouseMove(); };
  Click = [this] { Hide(); };
  // The label covers most of the form and takes the clicks that land on it, so it needs its own
  // handler.
  LblInfo.Click = [this] { Hide(); };
}

void rule::Form_Load() {
  CentreOverMain(*this);
  close.SetTag("0");
  LblInfo.SetCaption(ReadRulesText(AppPath() + "/rule.ini"));
}

void rule::close_Click() {
  Hide();
  // Hiding keeps the window loaded and Form_Load will not run again, so the normal picture and tag
  // are restored here for the next showing.
  LoadGifResource(kCloseGif, "GIF", close);
  close.SetTag("0");
}

void rule::close_MouseMove() {
  // The tag is "1" while the hover picture is shown, which spares reloading it on every mouse
  // move.
  if (close.Tag() == "1")
    return;
  LoadGifResource(kCloseHoverGif, "GIF", close);
  close.SetTag("1");
}

std::string ReadRulesText(const std::string &path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  QString text = QString::fromStdString(FromGbk(std::string_view(bytes.constData(), bytes.size())));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text.toStdString();
}

} // namespace dorv
