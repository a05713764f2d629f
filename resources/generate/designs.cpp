// The pictures fixed in the windows' design. Names: a main-window control by its own name
// ("Kesh.gif"), a secondary window's background by the window's name ("Score.png"), a control of a
// secondary window as "<window>.<control>" ("frmExit.Image2.gif"). resources/README.md lists them.

#include "designs.h"

#include "art.h"
#include "tiles.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <functional>

namespace resgen {

namespace {

const QColor kBrown(158, 121, 81); // the lists' background on the boards
// Base colour of the wood on the table and behind the secondary windows; Wood derives its lighter
// and darker shades from it.
const QColor kWood(110, 62, 28);
const QColor kGold(240, 200, 100);
const QColor kLightYellow(255, 255, 192);

// Wood with a grain: streaks from a fixed seed, so regeneration gives the same picture.
void Wood(QPainter &p, const QRectF &r, QColor base, quint32 seed) {
  // The base gradient runs from light at the top to dark at the bottom; the streaks are then laid
  // over it, half-transparent so that it shows through.
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, base.lighter(118));
  g.setColorAt(0.5, base);
  g.setColorAt(1, base.darker(125));
  p.fillRect(r, g);
  // Each streak takes its random values from one sequence, so adding, removing or reordering a
  // call to rng changes every streak drawn after it.
  QRandomGenerator rng(seed);
  p.save();
  // The streaks wave up and down by as much as 4 pixels and would spill over the edge of r without
  // the clip. The save and restore around the loop keep the clip and the pens from reaching the
  // caller.
  p.setClipRect(r);
  // One streak for every three pixels of height: the 768-pixel table gets 256.
  for (int k = 0; k < int(r.height() / 3); ++k) {
    double y = r.top() + rng.bounded(r.height());
    QColor c = rng.bounded(2) ? base.darker(130) : base.lighter(115);
    c.setAlpha(40 + rng.bounded(40));
    p.setPen(QPen(c, 0.8 + rng.bounded(1.5)));
    QPainterPath path;
    path.moveTo(r.left(), y);
    // freq counts waves per pixel, from 0.004 to 0.014, so one wave is between about 71 and 250
    // pixels long. The factor 6.28 below turns it into radians.
    double amp = 1 + rng.bounded(3.0), phase = rng.bounded(6.28), freq = 0.004 + rng.bounded(0.01);
    for (double x = r.left(); x <= r.right(); x += 8)
      path.lineTo(x, y + amp * std::sin(x * freq * 6.28 + phase));
    p.drawPath(path);
  }
  p.restore();
}

// Green baize with a soft light in the middle.
void Felt(QPainter &p, const QRectF &r, double radius) {
  // The light reaches 0.62 of the longer side. On the 1016 x 562 cloth that is about 630 pixels
  // while a corner is about 580 from the centre, so the corners come close to the darkest colour
  // without reaching it.
  QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.62);
  g.setColorAt(0, QColor(38, 138, 86));
  g.setColorAt(0.7, QColor(22, 104, 62));
  g.setColorAt(1, QColor(12, 70, 40));
  p.setPen(QPen(QColor(230, 190, 100), 3));
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
  // A fine weave, barely visible, so the cloth does not look like plastic.
  QRandomGenerator rng(7);
  p.save();
  // The specks are scattered over the whole rectangle, so they are clipped to the rounded shape;
  // otherwise some would land on the wood outside the corners.
  QPainterPath clip;
  clip.addRoundedRect(r, radius, radius);
  p.setClipPath(clip);
  // One speck per 60 square pixels, about 9500 on the table's cloth. Each is almost transparent,
  // so only their number makes the weave show.
  for (int k = 0; k < int(r.width() * r.height() / 60); ++k) {
    QPointF at(r.left() + rng.bounded(r.width()), r.top() + rng.bounded(r.height()));
    p.setPen(QPen(rng.bounded(2) ? QColor(255, 255, 255, 14) : QColor(0, 0, 0, 18), 1));
    p.drawPoint(at);
  }
  p.restore();
  p.setPen(QPen(QColor(10, 50, 28), 1.5));
  p.setBrush(Qt::NoBrush);
  // The stitched line lies 5 pixels inside the edge. Its radius shrinks with it, from 26 to 20.8
  // on the table, which keeps the two curves nearly parallel.
  p.drawRoundedRect(r.adjusted(5, 5, -5, -5), radius * 0.8, radius * 0.8);
}

// A sunken slot: where the table's controls (avatars, labels, chat) sit.
void Slot(QPainter &p, const QRectF &r, double radius, QColor fill = QColor(40, 22, 10, 200)) {
  // Saving the painter lets callers mix slots with their own drawing without setting pen and brush
  // again.
  p.save();
  p.setPen(QPen(QColor(250, 210, 130, 140), 1));
  p.setBrush(fill);
  p.drawRoundedRect(r, radius, radius);
  p.setPen(QPen(QColor(0, 0, 0, 120), 1));
  // The dark line under the bright top rim is what makes the slot look sunken. It is shortened by
  // the radius at both ends so that it does not cross the rounded corners.
  p.drawLine(r.topLeft() + QPointF(radius, 1), r.topRight() + QPointF(-radius, 1));
  p.restore();
}

// A golden frame with a dark field inside, 4 pixels in from each edge: an 80 x 72 frame leaves 72
// x 64 for the field. The painter's state is restored afterwards.
void AvatarFrame(QPainter &p, const QRectF &r) {
  p.save();
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(255, 230, 150));
  g.setColorAt(0.5, QColor(190, 130, 40));
  g.setColorAt(1, QColor(120, 70, 10));
  p.setPen(QPen(QColor(70, 35, 5), 1));
  p.setBrush(g);
  p.drawRoundedRect(r, 6, 6);
  p.setBrush(QColor(30, 20, 12));
  p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 4, 4);
  p.restore();
}

// The table on the 1024 x 768 design; the reduced table's backdrop is the same drawing scaled.
void Table(QPainter &p) {
  // Painted from back to front: wood, cloth, watermark, then frames and slots. All coordinates are
  // in the 1024 x 768 design, whatever the size of the real picture.
  Wood(p, QRectF(0, 0, 1024, 768), kWood, 11);
  // The cloth covers y from 88 to 650, which leaves bare wood above it for the other seats and
  // below it for the own seat, the messages and the buttons.
  Felt(p, QRectF(4, 88, 1016, 562), 26);
  // Watermark in the middle of the cloth, under the discards.
  Text(p, QRectF(312, 300, 400, 120), "Dorvan", QColor(255, 255, 255, 22), 88, true);
  Text(p, QRectF(312, 400, 400, 50), QString::fromUtf8("多 人 麻 将"), QColor(255, 255, 255, 20), 34, true);
  // The three other seats along the top edge: avatar frame and a label slot each.
  for (int seat = 0; seat < 3; ++seat) {
    // These arrays hold the left edges of the controls; the frame starts 5 pixels and the label
    // slot 6 pixels further left, so that a rim shows around them.
    const double avatarLeft[] = {7, 350, 693};
    const double labelLeft[] = {165, 509, 852};
    AvatarFrame(p, QRectF(avatarLeft[seat] - 5, 10, 80, 72));
    // The third slot is 6 pixels wider than the others and runs from 846 to 1018, ending just
    // short of the right edge at 1024.
    Slot(p, QRectF(labelLeft[seat] - 6, 11, seat == 2 ? 172 : 166, 72), 8);
  }
  // The own seat at the bottom.
  AvatarFrame(p, QRectF(4, 660, 97, 98));
  Slot(p, QRectF(175, 696, 128, 68), 8);
  // Message lines and the chat line.
  Slot(p, QRectF(308, 692, 318, 36), 6, QColor(20, 12, 6, 220));
  Slot(p, QRectF(308, 729, 258, 37), 6, QColor(20, 12, 6, 220));
  // The command buttons stand on a panel.
  Slot(p, QRectF(642, 695, 282, 70), 8, QColor(60, 30, 12, 170));
  // The wild-tile panel's place and the advert corner.
  Slot(p, QRectF(928, 88, 82, 138), 8, QColor(0, 0, 0, 60));
  Slot(p, QRectF(932, 676, 90, 88), 6, QColor(0, 0, 0, 90));
}

QImage TablePicture(int w, int h) {
  QImage img = Canvas(w, h, Qt::black);
  QPainter p(&img);
  Prepare(p);
  // Scaling the painter, not the finished picture, keeps lines and text sharp. The streak and
  // speck counts come from the unscaled rectangles, so both sizes show the same pattern. For 800 x
  // 600 the factor is 0.78125 on both axes, so nothing is distorted.
  p.scale(w / 1024.0, h / 768.0);
  Table(p);
  return img;
}

// The title bar and borders of the skinned frame: 46 x 220, cut into nine pieces by the window
// (8-pixel borders, a 20-pixel title bar; the middle column and row are stretched).
QImage Skin() {
  QImage img = Canvas(46, 220, Qt::black);
  QPainter p(&img);
  Prepare(p);
  // The wood fills the whole picture first; the title bar and the edge lines are painted over it
  // and must follow it.
  Wood(p, QRectF(0, 0, 46, 220), QColor(90, 45, 20), 5);
  QLinearGradient title(0, 0, 0, 20);
  title.setColorAt(0, QColor(170, 40, 30));
  title.setColorAt(0.5, QColor(120, 20, 15));
  title.setColorAt(1, QColor(70, 10, 5));
  p.fillRect(QRectF(0, 0, 46, 20), title);
  p.fillRect(QRectF(0, 0, 46, 1), QColor(255, 200, 150));
  p.fillRect(QRectF(0, 19, 46, 1), QColor(240, 190, 90));
  // Bevels: light on the outer top-left, dark on the outer bottom-right.
  p.fillRect(QRectF(0, 0, 1, 220), QColor(220, 160, 110));
  p.fillRect(QRectF(45, 0, 1, 220), QColor(30, 10, 0));
  p.fillRect(QRectF(0, 219, 46, 1), QColor(30, 10, 0));
  // These three lines mark the inner edge of the borders: x = 7 is the last column of the left
  // border, x = 38 the first of the right one and y = 212 the first row of the bottom one. Light
  // and dark are swapped against the outer edge, so the border looks raised. They have to move if
  // the window cuts the picture elsewhere.
  p.fillRect(QRectF(7, 20, 1, 192), QColor(30, 10, 0));
  p.fillRect(QRectF(38, 20, 1, 192), QColor(210, 160, 100));
  p.fillRect(QRectF(7, 212, 32, 1), QColor(210, 160, 100));
  return img;
}

// The frame's close and minimise buttons: normal, hover and pressed.
QImage FrameButton(bool close, int state) {
  QImage big = Canvas(64, 64);
  QPainter p(&big);
  Prepare(p);
  // State 0 is normal and 1 is hover; every other value gets the pressed colours.
  QColor top = state == 0 ? QColor(200, 90, 60) : state == 1 ? QColor(255, 170, 110) : QColor(130, 30, 20);
  QColor bottom = state == 0 ? QColor(120, 25, 15) : state == 1 ? QColor(220, 70, 30) : QColor(80, 10, 5);
  // The minimise button replaces both colours with yellowish ones, so the two buttons differ in
  // more than their sign.
  if (!close) {
    top = state == 0 ? QColor(200, 150, 80) : state == 1 ? QColor(255, 220, 130) : QColor(130, 90, 30);
    bottom = state == 0 ? QColor(120, 70, 20) : state == 1 ? QColor(220, 150, 40) : QColor(80, 50, 10);
  }
  ButtonBody(p, QRectF(2, 2, 60, 60), top, bottom, QColor(40, 10, 0), 12);
  p.setPen(QPen(QColor(255, 250, 235), 8, Qt::SolidLine, Qt::RoundCap));
  // The button is drawn at four times its size, so the sign of a pressed button moves by half a
  // pixel in the final picture, and its 8-pixel stroke ends up 2 pixels wide.
  QPointF shift = state == 2 ? QPointF(2, 2) : QPointF(0, 0);
  if (close) {
    p.drawLine(QPointF(20, 20) + shift, QPointF(44, 44) + shift);
    p.drawLine(QPointF(20, 44) + shift, QPointF(44, 20) + shift);
  } else {
    p.drawLine(QPointF(18, 42) + shift, QPointF(46, 42) + shift);
  }
  p.end();
  return Shrink(big, 16, 16);
}

// A tile on a green ground, drawn at 128 x 128 and shrunk to a quarter. Lines are therefore given
// four times as thick as they should appear.
QImage WindowIcon() {
  QImage big = Canvas(128, 128);
  QPainter p(&big);
  Prepare(p);
  p.setPen(QPen(QColor(80, 40, 0), 3));
  QRadialGradient g(QPointF(50, 40), 90);
  g.setColorAt(0, QColor(60, 160, 100));
  g.setColorAt(1, QColor(10, 70, 40));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(4, 4, 120, 120), 24, 24);
  p.setBrush(QColor(250, 246, 232));
  p.setPen(QPen(QColor(120, 110, 90), 2));
  p.drawRoundedRect(QRectF(30, 18, 68, 92), 10, 10);
  Text(p, QRectF(30, 18, 68, 92), QString::fromUtf8("中"), QColor(200, 20, 30), 70);
  p.end();
  return Shrink(big, 32, 32);
}

// The hand cursor. The platform puts a custom cursor's hot spot at its top-left pixel, so the
// pointing finger's tip is drawn there.
QImage HandCursor() {
  QImage big = Canvas(128, 128);
  QPainter p(&big);
  Prepare(p);
  // Drawn upright with the fingertip at the origin, then leaned so the hand stays inside the picture
  // while the tip stays near the top-left corner.
  p.translate(14, 5);
  // The origin stays at (14, 5) whatever the angle, since the painter turns about it. After
  // shrinking by four the fingertip is at about (3.5, 1.25), close to the hot spot.
  p.rotate(-22);
  p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  auto part = [&](const QRectF &r, double radius) { p.drawRoundedRect(r, radius, radius); };
  p.save();
  // The thumb turns about its own root, on top of the hand's lean: -22 and -48 add up to -70
  // degrees. The restore brings back the hand's coordinates for the other parts.
  p.translate(-6, 80);
  p.rotate(-48);
  part(QRectF(-9, -40, 18, 46), 9); // thumb
  p.restore();
  part(QRectF(8, 44, 22, 40), 10); // the curled fingers' knuckles
  part(QRectF(28, 48, 20, 38), 10);
  part(QRectF(46, 54, 18, 32), 9);
  part(QRectF(-10, 64, 74, 44), 16); // palm
  // The parts overlap and each has its own outline, so the order counts: the palm hides the lower
  // ends of the knuckles, and the finger, drawn last, covers the palm's edge where they join.
  part(QRectF(-10, 0, 20, 76), 10);  // the pointing finger
  p.end();
  return Shrink(big, 32, 32);
}

// ---- Main-window control pictures ----

QImage Panel(int w, int h, const std::function<void(QPainter &, double, double)> &draw) {
  // Draws at four times the size and shrinks the result, which smooths small shapes and text.
  // Because the painter is scaled too, `draw` works in final pixels and gets the final size: a 50
  // x 77 panel is drawn on 200 x 308. `draw` is called before this returns, so it may capture the
  // caller's locals by reference.
  QImage big = Canvas(w * 4, h * 4);
  QPainter p(&big);
  Prepare(p);
  p.scale(4, 4);
  draw(p, w, h);
  // Painting has to be finished before the picture is read for shrinking.
  p.end();
  return Shrink(big, w, h);
}

void Lacquer(QPainter &p, const QRectF &r, double radius, QColor base = QColor(150, 25, 20)) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, base.lighter(140));
  g.setColorAt(1, base.darker(150));
  p.setPen(QPen(QColor(60, 10, 0), 1));
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
  p.setPen(QPen(kGold, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r.adjusted(2, 2, -2, -2), radius * 0.7, radius * 0.7);
}

// Draws most of its pictures itself but takes four from the store's GIFs, so those must already be
// there when it runs.
void MainWindowPictures(Store &s) {
  s.Design("Pic1.jpg", TablePicture(1024, 768));
  s.Design("Pic2.jpg", TablePicture(800, 600));
  s.Design("Skin.bmp", Skin());
  for (int state = 0; state < 3; ++state) {
    // File names count from 1 while states count from 0: the hover picture, state 1, is
    // ImgClose2.gif.
    s.Design("ImgClose" + std::to_string(state + 1) + ".gif", FrameButton(true, state));
    s.Design("ImgMin" + std::to_string(state + 1) + ".gif", FrameButton(false, state));
  }
  s.Design("dorv.ico", WindowIcon());
  s.Design("hand.png", HandCursor());

  // The wild-tile panel: shown stretched into 74 x 130, the wild tile's face at (+20, +59) 36 x 56.
  s.Design("Kesh.gif", Panel(125, 137, [](QPainter &p, double w, double h) {
             Lacquer(p, QRectF(1, 1, w - 2, h - 2), 10);
             Text(p, QRectF(0, 6, w, 44), QString::fromUtf8("财神"), QColor(255, 225, 110), 34, true,
                  Qt::AlignCenter, QColor(70, 10, 0), 2.5);
             // The picture is not drawn in the proportions it is shown in, so the slot is given in
             // shown pixels and converted: sx is 125 / 74, about 1.69, and sy is 137 / 130, about
             // 1.05. Shown, the slot covers (18, 57) to (58, 117) and leaves a 2-pixel rim around
             // the tile's face.
             const double sx = w / 74.0, sy = h / 130.0;
             QRectF slot(18 * sx, 57 * sy, 40 * sx, 60 * sy);
             p.setPen(QPen(kGold, 1.5));
             p.setBrush(QColor(40, 8, 4));
             p.drawRoundedRect(slot, 5, 5);
           }));
  s.Design("KS_Image.gif", Panel(50, 77, [](QPainter &p, double w, double h) {
             p.setPen(QPen(QColor(150, 140, 115), 1));
             p.setBrush(QColor(250, 246, 232));
             p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 5, 5);
           }));
  s.Design("MJ_Image.gif", Shrink(TileFacePicture(8), 52, 59));
  // The ready mark beside each seat.
  s.Design("OK.gif", Panel(51, 55, [](QPainter &p, double w, double h) {
             // The disc sits above the middle, at 42% of the height, to make room for the caption.
             // Its lower edge still reaches about 4 pixels into the caption's box, so the caption
             // is drawn last and outlined.
             QPointF c(w / 2, h * 0.42);
             QRadialGradient g(c - QPointF(5, 5), 26);
             g.setColorAt(0, QColor(120, 230, 120));
             g.setColorAt(1, QColor(20, 120, 40));
             p.setPen(QPen(QColor(10, 60, 20), 1.5));
             p.setBrush(g);
             p.drawEllipse(c, 21, 21);
             p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             QPainterPath tick;
             tick.moveTo(c + QPointF(-10, 0));
             tick.lineTo(c + QPointF(-3, 8));
             tick.lineTo(c + QPointF(11, -9));
             p.setBrush(Qt::NoBrush);
             p.drawPath(tick);
             Text(p, QRectF(0, h - 15, w, 15), QString::fromUtf8("准备"), QColor(255, 240, 150), 12, true,
                  Qt::AlignCenter, QColor(40, 20, 0), 1.5);
           }));
  // at() throws std::out_of_range if the id has not been stored, so a missing GIF stops the run
  // here instead of producing an empty picture. The same holds for the next three.
  s.Design("Bank.gif", s.gifs.at(450));
  s.Design("ZhiNan.gif", s.gifs.at(129));
  s.Design("Bird.gif", s.gifs.at(123));
  s.Design("imgsezi.gif", s.gifs.at(600));
  // The turn clock: an alarm clock, and a dark window on the right where the seconds stand.
  s.Design("Time_Img.gif", Panel(80, 37, [](QPainter &p, double w, double h) {
             p.setPen(QPen(QColor(60, 30, 0), 1));
             p.setBrush(QColor(240, 190, 80));
             p.drawRoundedRect(QRectF(1, 2, w - 2, h - 4), 10, 10);
             p.setBrush(QColor(20, 20, 20));
             // The window spans x from 44 to 76; the clock, centred at x = 22 with a radius of 13,
             // ends at about 36 with its rim and stays clear of it.
             p.drawRoundedRect(QRectF(44, 5, 32, 27), 5, 5);
             QPointF c(22, 19);
             // The two bells come before the face, which covers their inner parts so that they
             // seem to stand behind it.
             p.setBrush(QColor(200, 30, 20));
             p.drawEllipse(c + QPointF(-10, -11), 5, 5);
             p.drawEllipse(c + QPointF(10, -11), 5, 5);
             p.setBrush(Qt::white);
             p.setPen(QPen(QColor(120, 20, 10), 2.5));
             p.drawEllipse(c, 13, 13);
             p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(c, c + QPointF(0, -8));
             p.drawLine(c, c + QPointF(6, 3));
           }));
  // Builds a plate with its caption on the left. The text box ends at x = 50, so the right-hand 30
  // pixels stay free of lettering.
  auto indicator = [&](const char *text) {
    return Panel(80, 29, [text](QPainter &p, double w, double h) {
      Lacquer(p, QRectF(0.5, 0.5, w - 1, h - 1), 8, QColor(110, 50, 20));
      Text(p, QRectF(4, 0, 46, h), QString::fromUtf8(text), QColor(255, 230, 120), 14, true, Qt::AlignCenter,
           QColor(50, 10, 0), 1.5);
    });
  };
  s.Design("imgBeishu.gif", indicator("骰子×"));
  s.Design("Imgwealth.gif", indicator("财富×"));
  // The location bar with its two quick-phrase buttons on the left (imgword1 and imgword2 are
  // click areas on it) and the location text from 128 pixels on.
  s.Design("imgLocation.gif", Panel(394, 39, [](QPainter &p, double w, double h) {
             Lacquer(p, QRectF(0.5, 0.5, w - 1, h - 1), 8, QColor(100, 50, 20));
             for (int k = 0; k < 2; ++k) {
               // The buttons cover y from 5 to 18 and from 21 to 34, with 3 pixels between them.
               // Moving them here would part them from the click areas.
               QRectF b(8, 5 + 16 * k, 57, 13);
               ButtonBody(p, b, QColor(255, 220, 120), QColor(200, 120, 30), QColor(90, 40, 0), 5);
               Text(p, b, QString::fromUtf8(k == 0 ? "常用短语" : "语音短语"), QColor(90, 20, 0), 10.5, true);
             }
             // A map pin before the location text.
             QPointF pin(112, 18);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(220, 40, 30));
             QPainterPath drop;
             // The outline starts at the tip, goes up the left side and comes down the right as
             // its mirror image, ending at the tip again, so the shape is closed.
             drop.moveTo(pin + QPointF(0, 12));
             drop.cubicTo(pin + QPointF(-10, 0), pin + QPointF(-7, -9), pin + QPointF(0, -9));
             drop.cubicTo(pin + QPointF(7, -9), pin + QPointF(10, 0), pin + QPointF(0, 12));
             p.drawPath(drop);
             p.setBrush(Qt::white);
             p.drawEllipse(pin + QPointF(0, -2), 3, 3);
             // The slot starts 4 pixels before the location text, which leaves the text a small
             // margin.
             Slot(p, QRectF(124, 8, 172, 25), 6, QColor(20, 12, 6, 230));
           }));
  // The dealer mark and the ready-hand mark.
  s.Design("Host.gif", Panel(36, 36, [](QPainter &p, double w, double h) {
             Lacquer(p, QRectF(1, 1, w - 2, h - 2), 8);
             Text(p, QRectF(0, 0, w, h), QString::fromUtf8("庄"), QColor(255, 230, 120), 24, true,
                  Qt::AlignCenter, QColor(60, 0, 0), 1.5);
           }));
  s.Design("imgTing.gif", Panel(40, 40, [](QPainter &p, double w, double h) {
             QPointF c(w / 2, h / 2);
             QRadialGradient g(c - QPointF(4, 4), 22);
             g.setColorAt(0, QColor(255, 240, 150));
             g.setColorAt(1, QColor(220, 140, 20));
             p.setPen(QPen(QColor(120, 20, 10), 2));
             p.setBrush(g);
             // With half of the 2-pixel rim the disc reaches 19.5 pixels from the centre, just
             // inside the 40 x 40 picture, so the rim is not cut off.
             p.drawEllipse(c, 18.5, 18.5);
             Text(p, QRectF(0, 0, w, h), QString::fromUtf8("听"), QColor(200, 20, 20), 25, true);
           }));
  // The seat-change display: its label shows the moving text on top.
  s.Design("ImgShuffle.gif", Panel(240, 32, [](QPainter &p, double w, double h) {
             Lacquer(p, QRectF(0.5, 0.5, w - 1, h - 1), 10, QColor(40, 60, 120));
           }));
}

// ---- Secondary windows ----

QImage Window(int w, int h, const std::function<void(QPainter &)> &draw, QColor inner = kBrown) {
  // Unlike Panel, this paints directly at the final size, so `draw` works in real pixels without
  // supersampling. The wood and the frame come first and `draw` paints over them.
  QImage img = Canvas(w, h, Qt::black);
  QPainter p(&img);
  Prepare(p);
  // The seed comes from the size, so windows of different sizes usually get different grain while
  // regeneration repeats it. Windows of equal size share it: all the 320 x 180 ones use 10100.
  Wood(p, QRectF(0, 0, w, h), kWood, static_cast<quint32>(w * 31 + h));
  FramePanel(p, QRectF(0, 0, w, h), inner, QColor(120, 66, 28), 7);
  draw(p);
  return img;
}

// The outline grows with the letters at 12% of their size, 2.16 pixels for the default of 18.
void Title(QPainter &p, const QRectF &box, const QString &text, double px = 18) {
  Text(p, box, text, kGold, px, true, Qt::AlignCenter, QColor(60, 20, 0), px * 0.12);
}

// A frame bar separating the columns of a board.
void Bar(QPainter &p, const QRectF &r) {
  // The shading runs across the bar's short side so that it looks rounded: a 648 x 3 bar is shaded
  // from top to bottom, a 3 x 460 one from left to right.
  QLinearGradient g(r.topLeft(), r.width() > r.height() ? r.bottomLeft() : r.topRight());
  g.setColorAt(0, QColor(200, 140, 70));
  g.setColorAt(0.5, QColor(120, 66, 28));
  g.setColorAt(1, QColor(70, 35, 10));
  p.fillRect(r, g);
}

QImage PictureText(int w, int h, const QString &text, double px, QColor ink, QColor back) {
  return Panel(w, h, [&](QPainter &p, double W, double H) {
    // A fully transparent `back` skips the plate and leaves only the lettering on a transparent
    // picture.
    if (back.alpha() > 0) {
      p.setPen(Qt::NoPen);
      p.setBrush(back);
      p.drawRoundedRect(QRectF(0, 0, W, H), 6, 6);
    }
    Text(p, QRectF(0, 0, W, H), text, ink, px, true, Qt::AlignCenter, QColor(40, 15, 0), px * 0.1);
  });
}

// The body is inset by 1 pixel to leave room for its rim, while the caption is centred in the
// whole picture.
QImage SmallButton(int w, int h, const QString &caption) {
  return Panel(w, h, [&](QPainter &p, double W, double H) {
    ButtonBody(p, QRectF(1, 1, W - 2, H - 2), QColor(255, 220, 120), QColor(200, 120, 30), QColor(90, 40, 0),
               8);
    Text(p, QRectF(0, 0, W, H), caption, QColor(100, 20, 0), 14, true, Qt::AlignCenter, QColor(255, 245, 215),
         1.5);
  });
}

// Each board's coordinates are fixed numbers in that window's own pixels. Nothing is read back
// from the store here.
void SecondaryWindows(Store &s) {
  // The hand board: four seat columns of name, avatar, result lines and the final line.
  s.Design("Score.png", Window(662, 506, [](QPainter &p) {
             Title(p, QRectF(0, 6, 662, 26), QString::fromUtf8("本 局 战 绩"), 19);
             // The columns are not evenly spaced, so both the slots and the avatars have their own
             // list of left edges; the two lists must be changed together.
             const double lefts[] = {11, 171, 335, 495};
             const double avatar[] = {68, 230, 395, 552};
             for (int k = 0; k < 4; ++k) {
               Slot(p, QRectF(lefts[k] - 3, 34, 160, 58), 6, QColor(60, 30, 12, 120));
               AvatarFrame(p, QRectF(avatar[k] - 4, 34, 43, 43));
               Slot(p, QRectF(lefts[k] - 2, 100, 158, 334), 4, kBrown.darker(120));
               Slot(p, QRectF(lefts[k] - 2, 437, 158, 56), 4, kBrown.darker(120));
             }
             // The bars come after the slots because they cover the seams: the first two slots
             // meet at x = 168, and the bar from 166 to 169 hides that joint.
             for (double x : {166.0, 330.0, 490.0})
               Bar(p, QRectF(x, 34, 3, 460));
           }));
  // The all-hands board.
  s.Design("Hero.png", Window(666, 482, [](QPainter &p) {
             Title(p, QRectF(200, 4, 266, 30), QString::fromUtf8("历 史"), 22);
             // Each right edge equals the next column's left edge. With 2 pixels taken off at both
             // sides, the first slot runs from 11 to 135 and the second starts at 139, and the
             // 4-pixel bar drawn at 137 - 2 fills exactly that gap.
             const double lefts[] = {9, 137, 265, 395, 529};
             const double rights[] = {137, 265, 395, 529, 657};
             for (int k = 0; k < 5; ++k) {
               Slot(p, QRectF(lefts[k] + 2, 34, rights[k] - lefts[k] - 4, 56), 5, QColor(60, 30, 12, 110));
               Slot(p, QRectF(lefts[k] + 2, 92, rights[k] - lefts[k] - 4, 320), 4, kBrown.darker(115));
               Slot(p, QRectF(lefts[k] + 2, 416, rights[k] - lefts[k] - 4, 60), 5, QColor(60, 30, 12, 110));
             }
             for (double x : {137.0, 265.0, 395.0, 529.0})
               Bar(p, QRectF(x - 2, 34, 4, 442));
             Bar(p, QRectF(9, 90, 648, 3));
             Bar(p, QRectF(9, 413, 648, 3));
             Title(p, QRectF(9, 40, 128, 48), QString::fromUtf8("局数"), 17);
             Title(p, QRectF(9, 420, 128, 52), QString::fromUtf8("总分"), 17);
             // Only the last four columns have an avatar; the first holds the row captions. The
             // frame at 179 to 222 is centred in the column from 137 to 265.
             for (double x : {183.0, 313.0, 440.0, 576.0})
               AvatarFrame(p, QRectF(x - 4, 34, 43, 43));
           }));
  // The empty function leaves just the wood and the frame; the messages are separate pictures,
  // made next.
  s.Design("frmExit.png", Window(320, 182, [](QPainter &) {}));
  s.Design("frmExit.Image1.gif",
           PictureText(195, 36, QString::fromUtf8("确定离开本桌吗？"), 18, kGold, QColor(90, 45, 15)));
  s.Design("frmExit.Image2.gif",
           PictureText(195, 36, QString::fromUtf8("您真的要退出吗？"), 18, kGold, QColor(90, 45, 15)));
  s.Design("frmExit.Image3.gif", PictureText(286, 44, QString::fromUtf8("游戏正在进行，逃跑会扣分！"), 19,
                                             QColor(255, 210, 90), QColor(120, 20, 10)));
  s.Design("frmOtherExit.png", Window(320, 180, [](QPainter &p) { Slot(p, QRectF(26, 34, 269, 56), 8); }));
  s.Design("frmOtherExit.imgOK.gif", SmallButton(70, 29, QString::fromUtf8("返回大厅")));
  s.Design("frmOtherExit.imgCancel.gif", SmallButton(70, 29, QString::fromUtf8("查看牌局")));
  s.Design("frmReconnect.png", Window(320, 180, [](QPainter &p) {
             Title(p, QRectF(0, 8, 320, 26), QString::fromUtf8("断线重连"), 17);
             Slot(p, QRectF(26, 40, 269, 66), 8);
           }));
  s.Design("VosSet.png", Window(222, 330, [](QPainter &p) {
             Title(p, QRectF(0, 8, 222, 24), QString::fromUtf8("音效设置"), 16);
             const char *const names[] = {"背景音乐", "系统声音", "功能声音", "方言选择"};
             const double tops[] = {40, 96, 152, 208};
             // The rows are 56 pixels apart and 39 high, and each caption ends at x = 107, so the
             // rest of the slot up to 206 stays empty.
             for (int k = 0; k < 4; ++k) {
               Slot(p, QRectF(14, tops[k] - 2, 192, 39), 6, QColor(60, 30, 12, 120));
               Text(p, QRectF(16, tops[k], 91, 35), QString::fromUtf8(names[k]), kLightYellow, 15, true,
                    Qt::AlignCenter, QColor(50, 20, 0), 1.5);
             }
             Bar(p, QRectF(14, 254, 194, 3));
           }));
  auto chatWindow = [&](const char *title) {
    // The lambda copies only the pointer, which is enough because the titles are string literals
    // and live as long as the program.
    return Window(317, 170, [title](QPainter &p) {
      Text(p, QRectF(12, 0, 200, 19), QString::fromUtf8(title), kGold, 12, true,
           Qt::AlignVCenter | Qt::AlignLeft, QColor(60, 20, 0), 1.2);
      Text(p, QRectF(290, 1, 18, 17), QString::fromUtf8("×"), kGold, 14, true);
      Slot(p, QRectF(10, 19, 297, 140), 4, kBrown.darker(120));
    });
  };
  s.Design("Talk.png", chatWindow("聊天记录（点这里关闭）"));
  s.Design("huifu.png", chatWindow("快捷短语（双击发送）"));
  s.Design("Information.png", Window(238, 341, [](QPainter &p) {
             Title(p, QRectF(0, 4, 238, 24), QString::fromUtf8("玩家信息"), 15);
             const char *const names[] = {"玩家昵称", "性别",     "所在地",   "积分",    "会员等级",
                                          "登录次数", "掉线次数", "胜场次数", "败场次数"};
             // The steps between rows vary from 32 to 35 pixels, so they are listed, not computed.
             // Both arrays need the nine entries that the loop reads.
             const double tops[] = {32, 65, 98, 131, 164, 196, 231, 264, 296};
             for (int k = 0; k < 9; ++k) {
               // Captions are right-aligned and end at x = 122, 2 pixels before the slot. Their
               // box and the slot share the same vertical centre, 8 pixels below `tops[k]`.
               Text(p, QRectF(10, tops[k] - 3, 112, 22),
                    QString::fromUtf8(names[k]) + QString::fromUtf8("："), kLightYellow, 14, true,
                    Qt::AlignVCenter | Qt::AlignRight, QColor(50, 20, 0), 1.2);
               Slot(p, QRectF(124, tops[k] - 4, 104, 24), 5, QColor(60, 30, 12, 110));
             }
           }));
  s.Design("frmTing.png", Window(320, 180, [](QPainter &p) { Slot(p, QRectF(10, 32, 300, 34), 8); }));
  s.Design("frmTing.imgTing0.gif", SmallButton(61, 31, QString::fromUtf8("潇洒")));
  s.Design("frmTing.imgTing1.gif", SmallButton(61, 31, QString::fromUtf8("暗听")));
  s.Design("rule.png", Window(343, 535, [](QPainter &p) {
             Title(p, QRectF(0, 12, 343, 34), QString::fromUtf8("游 戏 规 则"), 20);
             Slot(p, QRectF(10, 50, 323, 474), 6, QColor(60, 30, 12, 90));
           }));
}

} // namespace

// The store must already hold GIFs 123, 129, 450 and 600 when this is called, since some designs
// reuse them. A design stored earlier under the same name is replaced.
void MakeDesigns(Store &store) {
  MainWindowPictures(store);
  SecondaryWindows(store);
}

} // namespace resgen
