// Every GIF resource that is not a tile face. Pictures are drawn four times larger than stored and
// shrunk, so strokes and text stay smooth at the small sizes.

#include "pictures.h"

#include "art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace resgen {

namespace {

// Draw opens a canvas kS times the stored size and gives the drawer that enlarged W and H, so a
// 48x30 button is painted on 192x120. Drawers therefore state sizes as fractions of W and H; a
// literal length would come out at a quarter of its value in the stored picture.
constexpr int kS = 4;

using Drawer = std::function<void(QPainter &, double w, double h)>;

// The drawer runs before this returns, which is why the callers' lambdas may capture their
// parameters and loop variables by reference. No caller here passes a fill, so whatever a drawer
// leaves unpainted stays transparent.
QImage Draw(int w, int h, const Drawer &draw, QColor fill = Qt::transparent) {
  QImage big = Canvas(w * kS, h * kS, fill);
  QPainter p(&big);
  Prepare(p);
  draw(p, w * kS, h * kS);
  // The painter has to let go of the canvas before Shrink works on it; painting must be finished
  // by this point.
  p.end();
  return Shrink(big, w, h);
}

// ---- Command buttons under the table ----

const char *const kCommandCaptions[10] = {"发送",   "聊天", "开始", "继续", "设置",
                                          "最小化", "结果", "历史", "规则", "退出"};

// The glyph size comes from the button and not from the caption. For 55x31 the canvas is 220x124,
// so px is the smaller of 69.4 and 94.6, which is 69.4. With the three sizes used here the height
// is what decides.
QImage CommandButton(int w, int h, const QString &caption, bool hover) {
  return Draw(w, h, [&](QPainter &p, double W, double H) {
    QRectF r(W * 0.03, H * 0.05, W * 0.94, H * 0.9);
    if (hover)
      ButtonBody(p, r, QColor(255, 214, 102), QColor(214, 120, 20), QColor(120, 50, 0), H * 0.3);
    else
      ButtonBody(p, r, QColor(196, 120, 52), QColor(110, 52, 18), QColor(60, 25, 5), H * 0.3);
    // Every caption has the glyph size of the two-character ones; a longer caption is narrowed to
    // fit, so no button's text looks heavier than its neighbours'.
    const double px = std::min(H * 0.56, W * 0.43);
    // The width is measured with the same size and weight that Text gets below. Three full-width
    // glyphs at 69.4 take about 208 of the 189 allowed on a 220 wide canvas, giving a squeeze of
    // about 0.91. Two glyphs take about 139 and stay at 1, since min never lets a caption be
    // stretched.
    const double wide = QFontMetricsF(Cjk(px, true)).horizontalAdvance(caption);
    const double squeeze = std::min(1.0, W * 0.86 / wide);
    p.save();
    // Moving the centre to the origin, scaling, and moving back narrows the text around the middle
    // of the button. Scaling alone would also pull it towards the left edge. Only x is scaled, so
    // the glyph height stays equal on all buttons.
    p.translate(r.center().x(), 0);
    p.scale(squeeze, 1);
    p.translate(-r.center().x(), 0);
    Text(p, r, caption, hover ? QColor(120, 20, 0) : QColor(255, 240, 190), px, true, Qt::AlignCenter,
         hover ? QColor(255, 250, 220) : QColor(60, 20, 0), px * 0.12);
    p.restore();
  });
}

// Each caption takes two ids in a row, the plain picture and then the hover one. For i = 7 the
// caption is entry 3 and hover is true, which gives 108 in the large set and 386 in the small one.
// The large set runs from 101 to 120 and the small one from 381 to 398, as the send pair skips it.
void CommandButtons(Store &s) {
  for (int i = 0; i < 20; ++i) {
    const QString caption = QString::fromUtf8(kCommandCaptions[i / 2]);
    const bool hover = i % 2 == 1;
    // The send pair is the narrow one; the reduced table has a smaller set of all the others.
    if (i < 2)
      s.Gif(101 + i, CommandButton(48, 30, caption, hover));
    else {
      s.Gif(101 + i, CommandButton(55, 31, caption, hover));
      s.Gif(379 + i, CommandButton(43, 24, caption, hover));
    }
  }
}

// ---- Action buttons (chi, peng, kong, ready, win, pass) in three states ----

void ActionButtons(Store &s) {
  const char *const glyphs[6] = {"吃", "碰", "杠", "潇", "胡", "过"};
  for (int b = 0; b < 6; ++b)
    for (int state = 0; state < 3; ++state) {
      // The grey (not offered) picture is the shorter one.
      const int h = state == 0 ? 69 : 71;
      // Three ids per button, in state order: button 3 in state 1 is 141 + 9 + 1 = 151. The whole
      // block is 141 to 158, so a seventh button would run into 161, where the dice begin.
      s.Gif(141 + 3 * b + state, Draw(50, h, [&](QPainter &p, double W, double H) {
              QRectF r(W * 0.06, H * 0.04, W * 0.88, H * 0.92);
              QColor top, bottom, rim, ink, outline;
              // State 0 is grey all over, 1 is gold with a red glyph, and the default branch
              // serves state 2, red with a gold glyph. All five colours must be set in each
              // branch, because the body and the glyph below use them whatever the state.
              switch (state) {
              case 0:
                top = QColor(170, 170, 165), bottom = QColor(95, 95, 92), rim = QColor(60, 60, 60);
                ink = QColor(205, 205, 200), outline = QColor(70, 70, 70);
                break;
              case 1:
                top = QColor(255, 226, 120), bottom = QColor(214, 140, 20), rim = QColor(120, 60, 0);
                ink = QColor(190, 20, 20), outline = QColor(255, 250, 225);
                break;
              default:
                top = QColor(250, 90, 70), bottom = QColor(150, 10, 10), rim = QColor(90, 0, 0);
                ink = QColor(255, 226, 90), outline = QColor(110, 20, 0);
                break;
              }
              ButtonBody(p, r, top, bottom, rim, W * 0.22);
              // A medallion ring behind the glyph.
              p.setPen(QPen(state == 0 ? QColor(130, 130, 128) : QColor(255, 245, 200, 200), W * 0.04));
              p.setBrush(Qt::NoBrush);
              p.drawEllipse(QPointF(W / 2, H * 0.46), W * 0.36, W * 0.36);
              // The text box has the height of the ring and shares its centre at 0.46 H, so
              // centring the glyph in the box also centres it in the ring. The sizes hang on W,
              // which keeps the glyph equal between the 69 and 71 pixel high pictures.
              Text(p, QRectF(0, H * 0.46 - W * 0.36, W, W * 0.72), QString::fromUtf8(glyphs[b]), ink,
                   W * 0.52, true, Qt::AlignCenter, outline, W * 0.06);
            }));
    }
}

// ---- Dice ----

const int kPips[6][9] = {
    {0, 0, 0, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1},
    {1, 0, 1, 0, 0, 0, 1, 0, 1}, {1, 0, 1, 0, 1, 0, 1, 0, 1}, {1, 0, 1, 1, 0, 1, 1, 0, 1},
};

// `value` must be 1 to 6, as value - 1 picks the row of kPips without a check. The painter's pen
// and brush are left changed, and the face follows any rotation the caller has set.
void DieFace(QPainter &p, const QRectF &r, int value, double radius) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(255, 255, 250));
  g.setColorAt(1, QColor(215, 210, 198));
  p.setPen(QPen(QColor(120, 110, 95), std::max(1.0, r.width() / 30)));
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
  // Chinese dice: the one and the four are red, the one a big pip.
  QColor pip = (value == 1 || value == 4) ? QColor(205, 20, 30) : QColor(25, 25, 60);
  // Neighbouring pips are 0.26 of the face apart and 0.19 across, so they stay separate. The big
  // radius of 0.17 works only because the one has no neighbours.
  double pr = r.width() * (value == 1 ? 0.17 : 0.095);
  p.setPen(Qt::NoPen);
  for (int k = 0; k < 9; ++k) {
    if (!kPips[value - 1][k])
      continue;
    // k walks the 3x3 grid row by row: k % 3 is the column and k / 3 the row, with centres at
    // 0.24, 0.50 and 0.76 of the face. A two has pips at k = 0 and k = 8, so they land at (0.24,
    // 0.24) and (0.76, 0.76).
    QPointF c(r.left() + r.width() * (0.24 + 0.26 * (k % 3)), r.top() + r.height() * (0.24 + 0.26 * (k / 3)));
    // The gradient centre sits up and to the left of the pip, so the light spot agrees with the
    // face, which is also brightest at its top left.
    QRadialGradient rg(c - QPointF(pr * 0.3, pr * 0.3), pr * 1.2);
    rg.setColorAt(0, pip.lighter(160));
    rg.setColorAt(1, pip);
    p.setBrush(rg);
    p.drawEllipse(c, pr, pr);
  }
}

// A die seen slightly from above: the face, and a darker band below it for its side.
QImage Die(int value) {
  return Draw(50, 56, [&](QPainter &p, double W, double H) {
    QRectF side(W * 0.06, H * 0.1, W * 0.88, H * 0.86);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(side.translated(W * 0.02, H * 0.02), W * 0.16, W * 0.16);
    p.setBrush(QColor(190, 182, 165));
    p.drawRoundedRect(side, W * 0.16, W * 0.16);
    // The face is drawn last and covers the upper part of the side. On the 200x224 canvas it ends
    // at about 185 while the side goes on to 215, which leaves a band of some 30, or 7 to 8 stored
    // pixels.
    DieFace(p, QRectF(W * 0.06, H * 0.04, W * 0.88, W * 0.88), value, W * 0.16);
  });
}

// A tumbling die for the roll: turned and bobbing (GIF transparency is all or nothing, so no blur).
QImage RollingDie(int frame) {
  return Draw(50, 56, [&](QPainter &p, double W, double H) {
    // Frame 2, for example, is turned by 91 degrees, shows a three, sits 5% of H below the middle
    // and has a side of 0.70 W. The value repeats after six frames, the bobbing and the size after
    // three.
    const double angle = 17.0 + frame * 37.0;
    const int value = frame % 6 + 1;
    // The move comes before the rotation, so the bobbing stays vertical and the die turns about
    // its own centre. With the order swapped the offset would turn along with the die.
    p.translate(W / 2, H / 2 + (frame % 3 - 1) * H * 0.05);
    p.rotate(angle);
    // The side can hardly grow: at 0.70 W it is 140, and half its diagonal is 99 of the 100
    // available on either side of the centre. A larger die would lose its corners at some angles.
    double side = W * (0.62 + 0.04 * (frame % 3));
    DieFace(p, QRectF(-side / 2, -side / 2, side, side), value, side * 0.18);
  });
}

// The picture is square, so W alone gives both directions and the height is ignored.
QImage SmallDie(int value) {
  return Draw(24, 24, [&](QPainter &p, double W, double) {
    DieFace(p, QRectF(W * 0.04, W * 0.04, W * 0.92, W * 0.92), value, W * 0.18);
  });
}

// Values start at 1, so the large dice are 161 to 166 and the small ones 600 to 605.
void Dice(Store &s) {
  for (int v = 1; v <= 6; ++v) {
    s.Gif(160 + v, Die(v));
    s.Gif(599 + v, SmallDie(v));
  }
  // Frames count from 0 and follow the large dice directly, taking 167 to 176.
  for (int f = 0; f < 10; ++f)
    s.Gif(167 + f, RollingDie(f));
}

// ---- Wind compass ----

// `bottom` is the own seat's wind index in east, south, west, north order; the seats that follow it
// sit left, top and right on the table.
QImage Compass(int bottom) {
  // This order has to match the meaning of `bottom`. With bottom = 3 north is below, and (3 + k) %
  // 4 then puts east on the left, south on top and west on the right.
  const char *const winds[4] = {"东", "南", "西", "北"};
  return Draw(77, 77, [&](QPainter &p, double W, double) {
    QPointF c(W / 2, W / 2);
    double R = W * 0.48;
    QRadialGradient ring(c, R);
    // The ring's colours start at 0.78 because the green disc, drawn later with radius 0.8 R,
    // hides all that lies further in. Changing one of these numbers means checking the other.
    ring.setColorAt(0.78, QColor(120, 70, 20));
    ring.setColorAt(0.9, QColor(230, 180, 80));
    ring.setColorAt(1.0, QColor(110, 60, 10));
    p.setPen(QPen(QColor(70, 35, 5), W * 0.01));
    p.setBrush(ring);
    p.drawEllipse(c, R, R);
    QRadialGradient disc(c - QPointF(R * 0.2, R * 0.2), R);
    disc.setColorAt(0, QColor(40, 120, 80));
    disc.setColorAt(1, QColor(10, 60, 35));
    p.setBrush(disc);
    p.drawEllipse(c, R * 0.8, R * 0.8);
    // The needle points at the own seat.
    QPainterPath needle;
    // y grows downwards, so + R * 0.42 is the lower tip. The full diamond is painted gold first,
    // and the `south` triangle then colours its lower half red. That red half points down in all
    // four pictures, whatever wind is there.
    needle.moveTo(c + QPointF(0, R * 0.42));
    needle.lineTo(c + QPointF(R * 0.13, 0));
    needle.lineTo(c + QPointF(0, -R * 0.42));
    needle.lineTo(c + QPointF(-R * 0.13, 0));
    needle.closeSubpath();
    p.setPen(QPen(QColor(60, 30, 0), W * 0.008));
    p.setBrush(QColor(240, 200, 90));
    p.drawPath(needle);
    QPainterPath south;
    south.moveTo(c + QPointF(0, R * 0.42));
    south.lineTo(c + QPointF(R * 0.13, 0));
    south.lineTo(c + QPointF(-R * 0.13, 0));
    south.closeSubpath();
    p.setBrush(QColor(210, 30, 30));
    p.drawPath(south);
    p.setBrush(QColor(250, 240, 200));
    p.drawEllipse(c, R * 0.06, R * 0.06);
    // The order is bottom, left, top, right and must stay in step with k, which counts the seats
    // that follow the own one. Each entry is in units of R.
    const QPointF places[4] = {{0, 0.6}, {-0.6, 0}, {0, -0.6}, {0.6, 0}};
    for (int k = 0; k < 4; ++k) {
      QPointF at = c + places[k] * R;
      double box = R * 0.42;
      bool own = k == 0;
      // The red spot marks the own seat, which is the bottom place, k = 0. It is painted before
      // the text so that the character lies on top of it.
      if (own) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 20, 20));
        p.drawEllipse(at, box * 0.62, box * 0.62);
      }
      Text(p, QRectF(at.x() - box, at.y() - box, 2 * box, 2 * box),
           QString::fromUtf8(winds[(bottom + k) % 4]), own ? QColor(255, 240, 150) : QColor(250, 245, 225),
           box * 0.9, true, Qt::AlignCenter, QColor(30, 15, 0), box * 0.08);
    }
  });
}

void Compasses(Store &s) {
  // Resource 126 + i is for the own seat of bit index i: 0 north, 1 west, 2 south, 3 east.
  const int windOfBitIndex[4] = {3, 2, 1, 0};
  for (int i = 0; i < 4; ++i)
    s.Gif(126 + i, Compass(windOfBitIndex[i]));
}

// ---- Claim bubbles ----

// `tail`: the side the bubble points to, towards its seat: 0 left, 1 right, 2 down, 3 up.
QImage Bubble(int w, int h, const QString &text, int tail) {
  // Width and height give room for the tail only on the side where it is. The 135x81 bubble has a
  // 540x324 canvas and t = 64.8: tail 0 moves the body 64.8 to the right and narrows it by as
  // much, tail 1 only narrows it, and 2 and 3 do the same with the height.
  return Draw(w, h, [&](QPainter &p, double W, double H) {
    const double t = std::min(W, H) * 0.2; // room for the tail
    QRectF body(t * (tail == 0), t * (tail == 3), W - t * (tail <= 1), H - t * (tail >= 2));
    const double pen = std::min(W, H) * 0.045;
    // Half of the outline falls outside the path. Drawing the body in by a full pen width on each
    // side keeps the stroke on the canvas, and the tips below stop at `pen` from the edge for the
    // same reason.
    body.adjust(pen, pen, -pen, -pen);
    QPainterPath path;
    path.addRoundedRect(body, body.height() * 0.45, body.height() * 0.45);
    QPainterPath tip;
    QPointF c = body.center();
    switch (tail) {
    case 0:
      // Both base points lie inside the body, 10% and 14% in from its edge. The tip must overlap
      // the body like this, or the union below would leave two separate shapes.
      tip.moveTo(body.left() + body.width() * 0.1, c.y() - body.height() * 0.12);
      tip.lineTo(pen, c.y() + body.height() * 0.25);
      tip.lineTo(body.left() + body.width() * 0.14, c.y() + body.height() * 0.16);
      break;
    case 1:
      tip.moveTo(body.right() - body.width() * 0.1, c.y() - body.height() * 0.12);
      tip.lineTo(W - pen, c.y() + body.height() * 0.25);
      tip.lineTo(body.right() - body.width() * 0.14, c.y() + body.height() * 0.16);
      break;
    case 2:
      tip.moveTo(c.x() - body.width() * 0.12, body.bottom() - body.height() * 0.1);
      tip.lineTo(c.x() - body.width() * 0.22, H - pen);
      tip.lineTo(c.x() + body.width() * 0.04, body.bottom() - body.height() * 0.1);
      break;
    default:
      tip.moveTo(c.x() - body.width() * 0.12, body.top() + body.height() * 0.1);
      tip.lineTo(c.x() - body.width() * 0.22, pen);
      tip.lineTo(c.x() + body.width() * 0.04, body.top() + body.height() * 0.1);
      break;
    }
    tip.closeSubpath();
    // The union gives body and tail a single outline. Drawn as two shapes, the red stroke would
    // also run across the place where they meet.
    path = path.united(tip);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(255, 252, 230));
    g.setColorAt(1, QColor(255, 215, 120));
    p.setPen(QPen(QColor(190, 30, 20), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(path);
    // The smaller of the height limit and the width share per character wins. In a side bubble the
    // body is about 446x295 after the inset, so one character gets 194.6 by height, two get 191.8
    // and three get 127.9 by width. The max keeps an empty text from dividing by zero.
    double px = std::min(body.height() * 0.66, body.width() * 0.86 / std::max<qsizetype>(1, text.size()));
    Text(p, body, text, QColor(215, 25, 20), px, true, Qt::AlignCenter, QColor(255, 230, 120), px * 0.1);
  });
}

// Each kind takes four ids from 800 + 4 * k, so the fifth text (k = 4) pointing down is 818, and
// the block ends at 835. The offset equals the `tail` argument, and new kinds can only go at the
// end without moving the ids of the others.
void Bubbles(Store &s) {
  const char *const kinds[9] = {"吃", "碰", "杠", "暗杠", "红中杠", "补杠", "胡", "听", "潇洒"};
  for (int k = 0; k < 9; ++k) {
    QString text = QString::fromUtf8(kinds[k]);
    // Offsets 0 and 1 are the side seats (left, right), 2 and 3 the bottom and the top seat.
    s.Gif(800 + 4 * k + 0, Bubble(135, 81, text, 0));
    s.Gif(800 + 4 * k + 1, Bubble(135, 81, text, 1));
    s.Gif(800 + 4 * k + 2, Bubble(115, 83, text, 2));
    s.Gif(800 + 4 * k + 3, Bubble(115, 83, text, 3));
  }
}

// ---- Avatars ----

struct Look {
  // These are finished colours; AvatarLook looks them up from its index tables. The shirt colour
  // also decides the hat, the headband and a woman's collar, and the hair colour also serves the
  // brows and the beard.
  QColor background, skin, hair, shirt;
  // Changes only the collar, eyes, brows, cheeks and mouth. The hair is chosen by hairStyle alone,
  // so any style can go with either value.
  bool female;
  // Selects a case in both hair switches of Avatar. Styles 5, 9, 11, 14, 16 and 18 have a part
  // behind the head as well as one in front; the others have only the front one.
  int hairStyle;
  bool glasses, hat, beard, bow, earrings;
};

// Parts are painted from back to front, each covering what came before, so the order of the blocks
// is what makes the picture. Filled parts rely on there being no pen: a block that sets one for a
// line puts NoPen back before the next filled shape.
void Avatar(QPainter &p, double W, double H, const Look &l) {
  QLinearGradient bg(0, 0, 0, H);
  bg.setColorAt(0, l.background.lighter(130));
  bg.setColorAt(1, l.background.darker(120));
  p.setPen(Qt::NoPen);
  p.setBrush(bg);
  p.drawRoundedRect(QRectF(0, 0, W, H), W * 0.08, W * 0.08);
  const bool female = l.female;
  const QPointF head(W * 0.5, H * 0.44);
  const double hw = W * 0.24, hh = H * 0.25;
  // Hair that falls behind the head and shoulders is drawn first.
  p.setBrush(l.hair);
  // Only styles with hair behind the head appear here, and each needs its front part in the second
  // switch too. The long sheet of 5, 9 and 18 is 1.25 hw to each side of the middle while the face
  // is 1 hw, so a quarter of hw shows beside each cheek.
  switch (l.hairStyle) {
  case 5:
  case 9:
  case 18:
    p.drawRoundedRect(QRectF(head.x() - hw * 1.25, head.y() - hh * 0.9, hw * 2.5, hh * 2.6), hw * 0.6,
                      hw * 0.6);
    break;
  case 11: // afro
    p.drawEllipse(QPointF(head.x(), head.y() - hh * 0.35), hw * 1.45, hh * 1.15);
    break;
  case 14: // pigtails
    for (int side : {-1, 1})
      p.drawEllipse(QPointF(head.x() + side * hw * 1.3, head.y() + hh * 0.2), hw * 0.42, hh * 0.62);
    break;
  case 16: // long curls
    for (int k = 0; k < 12; ++k) {
      // With y growing downwards, angles from pi to 2 pi lie above the centre. The curls run from
      // 0.85 pi to 2.15 pi, so they start a little below the middle on the left, pass over the
      // crown and end at the same height on the right.
      double a = M_PI * (0.85 + 1.3 * k / 11.0);
      p.drawEllipse(
          QPointF(head.x() + std::cos(a) * hw * 1.15, head.y() + hh * 0.25 + std::sin(a) * hh * 1.2),
          hw * 0.38, hw * 0.38);
    }
    p.drawEllipse(QPointF(head.x(), head.y() - hh * 0.2), hw * 1.2, hh * 1.0);
    break;
  default: break;
  }
  // Shoulders and shirt.
  QPainterPath body;
  body.moveTo(W * 0.08, H);
  body.cubicTo(W * 0.1, H * 0.76, W * 0.3, H * 0.7, W * 0.5, H * 0.7);
  body.cubicTo(W * 0.7, H * 0.7, W * 0.9, H * 0.76, W * 0.92, H);
  body.closeSubpath();
  QLinearGradient sg(0, H * 0.7, 0, H);
  sg.setColorAt(0, l.shirt.lighter(125));
  sg.setColorAt(1, l.shirt.darker(130));
  p.setBrush(sg);
  p.drawPath(body);
  p.setBrush(l.skin.darker(112));
  // The neck overlaps its neighbours so that no gap shows. On the 360 high canvas it spans about
  // 221 to 271, while the shirt starts at 252 and the chin, painted later, reaches 248.
  p.drawRect(QRectF(head.x() - hw * 0.35, head.y() + hh * 0.7, hw * 0.7, hh * 0.55));
  // Collar.
  p.setBrush(female ? l.shirt.lighter(160) : QColor(250, 250, 250));
  QPainterPath collar;
  // Two V lines, the lower one to 0.80 H and the upper one back through 0.75 H, make a thin
  // chevron across the lower end of the neck.
  collar.moveTo(head.x() - hw * 0.45, H * 0.72);
  collar.lineTo(head.x(), H * 0.8);
  collar.lineTo(head.x() + hw * 0.45, H * 0.72);
  collar.lineTo(head.x(), H * 0.75);
  collar.closeSubpath();
  p.drawPath(collar);
  // Ears and face.
  p.setBrush(l.skin.darker(106));
  // The ears are centred on the edge of the head and drawn before the face, which then hides their
  // inner halves. The earrings come after the face so that they stay whole.
  p.drawEllipse(QPointF(head.x() - hw, head.y() + hh * 0.05), hw * 0.18, hh * 0.2);
  p.drawEllipse(QPointF(head.x() + hw, head.y() + hh * 0.05), hw * 0.18, hh * 0.2);
  QRadialGradient face(head - QPointF(hw * 0.3, hh * 0.3), hw * 1.6);
  face.setColorAt(0, l.skin.lighter(110));
  face.setColorAt(1, l.skin.darker(108));
  p.setBrush(face);
  p.drawEllipse(head, hw, hh);
  if (l.earrings) {
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QPointF(head.x() - hw * 1.0, head.y() + hh * 0.3), hw * 0.09, hw * 0.09);
    p.drawEllipse(QPointF(head.x() + hw * 1.0, head.y() + hh * 0.3), hw * 0.09, hw * 0.09);
  }
  // Hair on top, by style.
  p.setBrush(l.hair);
  // Each case only adds shapes to this path; the single drawPath after the switch fills them with
  // the brush set above. It comes after the face so that the fringe lies over the forehead.
  QPainterPath hair;
  switch (l.hairStyle) {
  case 0: // short crop
    hair.addEllipse(QRectF(head.x() - hw * 1.02, head.y() - hh * 1.08, hw * 2.04, hh * 1.1));
    break;
  case 1: // spiky
    hair.moveTo(head.x() - hw * 1.02, head.y() - hh * 0.2);
    // Each step adds a tip and then the valley to its right. Even k reach 1.35 hh and odd k 1.05
    // hh above the head's centre, with valleys at 0.8 hh. x runs from -hw at k = 0 to +hw at k =
    // 6, so the spikes span the whole head.
    for (int k = 0; k <= 6; ++k) {
      double x = head.x() - hw + k * hw / 3;
      hair.lineTo(x - hw / 6, head.y() - hh * (k % 2 ? 1.05 : 1.35));
      hair.lineTo(x, head.y() - hh * 0.8);
    }
    hair.lineTo(head.x() + hw * 1.02, head.y() - hh * 0.2);
    hair.closeSubpath();
    break;
  case 2: // side part
    hair.moveTo(head.x() - hw * 1.03, head.y());
    hair.cubicTo(head.x() - hw * 1.1, head.y() - hh * 1.3, head.x() + hw * 1.2, head.y() - hh * 1.3,
                 head.x() + hw * 1.03, head.y() - hh * 0.1);
    hair.cubicTo(head.x() + hw * 0.4, head.y() - hh * 0.7, head.x() - hw * 0.3, head.y() - hh * 0.5,
                 head.x() - hw * 0.8, head.y() - hh * 0.3);
    hair.closeSubpath();
    break;
  case 3: // receding, with sideburns
    hair.addEllipse(QRectF(head.x() - hw * 1.02, head.y() - hh * 0.7, hw * 0.45, hh * 0.9));
    hair.addEllipse(QRectF(head.x() + hw * 0.57, head.y() - hh * 0.7, hw * 0.45, hh * 0.9));
    hair.addEllipse(QRectF(head.x() - hw * 0.7, head.y() - hh * 1.05, hw * 1.4, hh * 0.35));
    break;
  case 4: // curly
    for (int k = 0; k < 7; ++k) {
      double a = M_PI * (1.0 + k / 6.0);
      hair.addEllipse(
          QPointF(head.x() + std::cos(a) * hw * 0.85, head.y() - hh * 0.25 + std::sin(a) * hh * 0.85),
          hw * 0.32, hw * 0.32);
    }
    break;
  case 5: // long straight, fringe
  case 9:
    // The outline climbs from the left temple over the crown to the right one, then comes back
    // along a straight line at 0.45 hh above the centre. That line is the lower edge of the
    // fringe. The length of the hair comes from the sheet drawn behind the head.
    hair.moveTo(head.x() - hw * 1.08, head.y() + hh * 0.2);
    hair.cubicTo(head.x() - hw * 1.2, head.y() - hh * 1.4, head.x() + hw * 1.2, head.y() - hh * 1.4,
                 head.x() + hw * 1.08, head.y() + hh * 0.2);
    hair.lineTo(head.x() + hw * 0.8, head.y() - hh * 0.45);
    hair.lineTo(head.x() - hw * 0.8, head.y() - hh * 0.45);
    hair.closeSubpath();
    break;
  case 6: // ponytail
    hair.addEllipse(QRectF(head.x() - hw * 1.05, head.y() - hh * 1.1, hw * 2.1, hh * 1.1));
    hair.addEllipse(QRectF(head.x() + hw * 0.7, head.y() - hh * 0.7, hw * 0.7, hh * 1.4));
    break;
  case 7: // bun
    hair.addEllipse(QRectF(head.x() - hw * 1.05, head.y() - hh * 1.05, hw * 2.1, hh * 1.05));
    hair.addEllipse(QPointF(head.x(), head.y() - hh * 1.2), hw * 0.45, hw * 0.45);
    break;
  case 10: // buzz cut
    // This replaces the hair brush with a partly see-through one, so the scalp tints the short
    // hair. It needs no reset, since the later parts that fill a shape choose their own brush.
    p.setBrush(QColor(l.hair.red(), l.hair.green(), l.hair.blue(), 190));
    hair.addEllipse(QRectF(head.x() - hw * 1.0, head.y() - hh * 1.02, hw * 2.0, hh * 0.85));
    break;
  case 11: // afro, front part
    hair.addEllipse(QRectF(head.x() - hw * 1.0, head.y() - hh * 1.1, hw * 2.0, hh * 0.9));
    break;
  case 12: // mohawk
    hair.addRoundedRect(QRectF(head.x() - hw * 0.22, head.y() - hh * 1.45, hw * 0.44, hh * 0.9), hw * 0.2,
                        hw * 0.2);
    break;
  case 13: // parted in the middle
    // `side` flips the sign of the horizontal offsets only, so the right half is the exact mirror
    // of the left and both meet on the centre line.
    for (int side : {-1, 1}) {
      QPainterPath half;
      half.moveTo(head.x(), head.y() - hh * 1.02);
      half.cubicTo(head.x() + side * hw * 0.9, head.y() - hh * 1.05, head.x() + side * hw * 1.2,
                   head.y() - hh * 0.5, head.x() + side * hw * 1.05, head.y() + hh * 0.1);
      half.cubicTo(head.x() + side * hw * 0.8, head.y() - hh * 0.4, head.x() + side * hw * 0.3,
                   head.y() - hh * 0.6, head.x(), head.y() - hh * 0.75);
      half.closeSubpath();
      hair.addPath(half);
    }
    break;
  case 14: // pigtails, front part
  case 17: // side braid, front part
    hair.addEllipse(QRectF(head.x() - hw * 1.05, head.y() - hh * 1.08, hw * 2.1, hh * 1.05));
    // The braid runs down the right side from 0.2 hh to 1.64 hh below the head's centre. Being
    // part of the front hair it lies over the shoulder, which an entry in the first switch would
    // put behind the shirt.
    if (l.hairStyle == 17)
      for (int k = 0; k < 5; ++k)
        hair.addEllipse(QPointF(head.x() + hw * (0.95 + 0.04 * k), head.y() + hh * (0.2 + 0.36 * k)),
                        hw * 0.22, hh * 0.2);
    break;
  case 15: // pixie
    hair.moveTo(head.x() - hw * 1.03, head.y() - hh * 0.05);
    hair.cubicTo(head.x() - hw * 1.15, head.y() - hh * 1.3, head.x() + hw * 1.15, head.y() - hh * 1.3,
                 head.x() + hw * 1.03, head.y() - hh * 0.05);
    hair.cubicTo(head.x() + hw * 0.6, head.y() - hh * 0.55, head.x() - hw * 0.2, head.y() - hh * 0.2,
                 head.x() - hw * 0.6, head.y() - hh * 0.55);
    hair.closeSubpath();
    break;
  case 16: // long curls, fringe
    hair.addEllipse(QRectF(head.x() - hw * 1.0, head.y() - hh * 1.1, hw * 2.0, hh * 0.8));
    break;
  case 18: // long hair with a band
    hair.moveTo(head.x() - hw * 1.08, head.y() + hh * 0.2);
    hair.cubicTo(head.x() - hw * 1.2, head.y() - hh * 1.4, head.x() + hw * 1.2, head.y() - hh * 1.4,
                 head.x() + hw * 1.08, head.y() + hh * 0.2);
    hair.lineTo(head.x() + hw * 0.9, head.y() - hh * 0.6);
    hair.lineTo(head.x() - hw * 0.9, head.y() - hh * 0.6);
    hair.closeSubpath();
    break;
  // Style 8 arrives here, and so would any number without a case of its own; a mistyped style in
  // the table shows up as a bob, not as an error.
  default: // bob with a fringe
    hair.moveTo(head.x() - hw * 1.15, head.y() + hh * 0.55);
    hair.cubicTo(head.x() - hw * 1.3, head.y() - hh * 1.4, head.x() + hw * 1.3, head.y() - hh * 1.4,
                 head.x() + hw * 1.15, head.y() + hh * 0.55);
    hair.lineTo(head.x() + hw * 0.85, head.y() + hh * 0.5);
    hair.lineTo(head.x() + hw * 0.75, head.y() - hh * 0.35);
    hair.lineTo(head.x() - hw * 0.75, head.y() - hh * 0.35);
    hair.lineTo(head.x() - hw * 0.85, head.y() + hh * 0.5);
    hair.closeSubpath();
    break;
  }
  p.drawPath(hair);
  if (l.hairStyle == 18) {
    p.setPen(QPen(l.shirt.lighter(150), hh * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. The band
    // therefore starts at 20 degrees and sweeps 140, ending at 160, which is an even arch over the
    // top of the head.
    p.drawArc(QRectF(head.x() - hw * 1.0, head.y() - hh * 1.0, hw * 2.0, hh * 1.3), 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
  }
  // The hat is drawn after the hair to cover the crown, and takes a darker tone of the shirt.
  // Curls at the temples still show below its brim.
  if (l.hat) {
    p.setBrush(l.shirt.darker(140));
    p.drawRoundedRect(QRectF(head.x() - hw * 1.15, head.y() - hh * 0.75, hw * 2.3, hh * 0.22), hw * 0.1,
                      hw * 0.1);
    p.drawRoundedRect(QRectF(head.x() - hw * 0.8, head.y() - hh * 1.3, hw * 1.6, hh * 0.65), hw * 0.3,
                      hw * 0.3);
  }
  if (l.bow) {
    p.setBrush(QColor(235, 60, 110));
    QPointF b(head.x() - hw * 0.65, head.y() - hh * 0.85);
    p.drawEllipse(b + QPointF(-hw * 0.2, 0), hw * 0.2, hw * 0.14);
    p.drawEllipse(b + QPointF(hw * 0.2, 0), hw * 0.2, hw * 0.14);
    p.drawEllipse(b, hw * 0.08, hw * 0.08);
  }
  // Face details.
  const QColor ink(40, 25, 20);
  p.setBrush(ink);
  double ey = head.y() + hh * 0.02;
  // Both eyes use the same offsets, mirrored through `side` where they must be.
  for (int side : {-1, 1}) {
    QPointF e(head.x() + side * hw * 0.38, ey);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(e, hw * 0.16, hh * (female ? 0.13 : 0.1));
    p.setBrush(ink);
    p.drawEllipse(e, hw * 0.09, hh * 0.09);
    p.setBrush(Qt::white);
    // The glint is deliberately not multiplied by `side`: it sits to the upper right in both eyes,
    // as one light source would put it.
    p.drawEllipse(e + QPointF(hw * 0.03, -hh * 0.03), hw * 0.03, hh * 0.03);
    p.setPen(QPen(l.hair.darker(120), hw * (female ? 0.06 : 0.1), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(e + QPointF(-hw * 0.18, -hh * 0.2 - side * hh * 0.0), e + QPointF(hw * 0.18, -hh * 0.24));
    p.setPen(Qt::NoPen);
    if (female) {
      // The blush is see-through so that the shading of the face remains visible. It moves
      // outwards from the eye, so it does need `side`.
      p.setBrush(QColor(250, 120, 120, 90));
      p.drawEllipse(e + QPointF(side * hw * 0.12, hh * 0.32), hw * 0.16, hh * 0.09);
    }
  }
  if (l.glasses) {
    p.setPen(QPen(QColor(30, 30, 30), hw * 0.06));
    p.setBrush(QColor(255, 255, 255, 40));
    // The lenses are 0.27 hw wide from their centres at 0.38 hw, so their inner edges are at 0.11
    // hw, exactly where the bridge begins and ends. The fill is nearly clear, as the eyes are
    // already painted underneath.
    p.drawEllipse(QPointF(head.x() - hw * 0.38, ey), hw * 0.27, hh * 0.2);
    p.drawEllipse(QPointF(head.x() + hw * 0.38, ey), hw * 0.27, hh * 0.2);
    p.drawLine(QPointF(head.x() - hw * 0.11, ey), QPointF(head.x() + hw * 0.11, ey));
    p.setPen(Qt::NoPen);
  }
  p.setPen(QPen(l.skin.darker(150), hw * 0.05, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(head.x(), head.y() + hh * 0.15), QPointF(head.x() - hw * 0.06, head.y() + hh * 0.35));
  if (l.beard) {
    p.setPen(Qt::NoPen);
    p.setBrush(l.hair);
    QPainterPath beard;
    beard.moveTo(head.x() - hw * 0.95, head.y() + hh * 0.1);
    // The outer curve dips to about 0.96 hh, just inside the chin, and the inner one to about 0.59
    // hh, which leaves a crescent along the jaw. The mouth is drawn afterwards because its curve,
    // down to 0.62 hh, would otherwise be partly covered.
    beard.cubicTo(head.x() - hw * 0.8, head.y() + hh * 1.25, head.x() + hw * 0.8, head.y() + hh * 1.25,
                  head.x() + hw * 0.95, head.y() + hh * 0.1);
    beard.cubicTo(head.x() + hw * 0.5, head.y() + hh * 0.75, head.x() - hw * 0.5, head.y() + hh * 0.75,
                  head.x() - hw * 0.95, head.y() + hh * 0.1);
    p.drawPath(beard);
  }
  QPainterPath mouth;
  mouth.moveTo(head.x() - hw * 0.25, head.y() + hh * 0.52);
  mouth.quadTo(head.x(), head.y() + hh * 0.72, head.x() + hw * 0.25, head.y() + hh * 0.52);
  p.setPen(QPen(female ? QColor(200, 40, 70) : QColor(120, 40, 30), hw * 0.07, Qt::SolidLine, Qt::RoundCap));
  // Without this the brush left by the face or the beard would fill the area between the curve and
  // its chord.
  p.setBrush(Qt::NoBrush);
  p.drawPath(mouth);
  p.setPen(QPen(QColor(255, 255, 255, 120), W * 0.012));
  p.drawRoundedRect(QRectF(W * 0.01, H * 0.01, W * 0.98, H * 0.98), W * 0.08, W * 0.08);
}

// One row per portrait: men 0-9, women 10-19 (the avatar numbers), then the 14 spare pictures.
// Each differs from every other in hair style or in what the person wears.
Look AvatarLook(int n) {
  // The four numbers after `style` are indices into the colour tables below, not colours. All the
  // rows use positional values, so a new field in the middle would shift the meaning of those
  // behind it.
  struct Row {
    bool female;
    int style, background, skin, hair, shirt;
    bool glasses, hat, beard, bow, earrings;
  };
  // `n` must be 0 to 33, one of the 34 rows, and is not checked. Row 4, for instance, is a man
  // with hair style 4, background 4, skin 4, hair colour 3 and shirt 4, with the hat flag set.
  static const Row rows[] = {
      {false, 0, 0, 0, 0, 0, false, false, false, false, false},  // 0 short crop
      {false, 1, 1, 1, 1, 1, false, false, false, false, false},  // 1 spiky
      {false, 2, 2, 2, 2, 2, true, false, false, false, false},   // 2 side part, glasses
      {false, 3, 3, 3, 4, 3, false, false, true, false, false},   // 3 receding, beard
      {false, 4, 4, 4, 3, 4, false, true, false, false, false},   // 4 curls under a cap
      {false, 10, 5, 1, 0, 5, false, false, false, false, false}, // 5 buzz cut
      {false, 11, 6, 3, 0, 6, false, false, false, false, false}, // 6 afro
      {false, 12, 7, 0, 5, 7, false, false, false, false, false}, // 7 mohawk
      {false, 13, 8, 2, 1, 8, true, false, false, false, false},  // 8 middle part, glasses
      {false, 2, 9, 4, 6, 9, false, false, true, false, false},   // 9 side part, beard
      {true, 5, 10, 0, 0, 8, false, false, false, false, false},  // 10 long straight
      {true, 6, 11, 4, 1, 0, false, false, false, true, false},   // 11 ponytail with a bow
      {true, 7, 12, 2, 6, 2, false, false, false, false, true},   // 12 bun, earrings
      {true, 8, 13, 1, 3, 4, true, false, false, false, false},   // 13 bob, glasses
      {true, 14, 14, 0, 2, 3, false, false, false, true, false},  // 14 pigtails with a bow
      {true, 15, 15, 3, 7, 1, false, false, false, false, true},  // 15 pixie, earrings
      {true, 16, 16, 1, 6, 5, false, false, false, false, false}, // 16 long curls
      {true, 17, 17, 4, 1, 6, false, false, false, false, true},  // 17 side braid
      {true, 18, 18, 2, 0, 7, false, false, false, false, false}, // 18 long hair, headband
      {true, 9, 19, 3, 3, 9, true, false, false, false, true},    // 19 long straight, glasses
      // Spares.
      {false, 0, 19, 3, 3, 2, true, false, false, false, false},
      {false, 1, 18, 4, 6, 3, false, false, true, false, false},
      {false, 11, 17, 4, 7, 4, true, false, false, false, false},
      {false, 12, 16, 2, 0, 5, false, false, true, false, false},
      {false, 10, 15, 3, 4, 6, false, true, false, false, false},
      {false, 13, 14, 0, 7, 7, false, false, false, false, false},
      {false, 3, 13, 1, 5, 8, true, false, false, false, false},
      {false, 4, 12, 2, 1, 9, false, false, false, false, false},
      {true, 6, 11, 2, 7, 3, true, false, false, false, false},
      {true, 7, 10, 3, 0, 5, false, false, false, true, false},
      {true, 8, 9, 4, 6, 6, false, false, false, false, true},
      {true, 14, 8, 1, 0, 9, true, false, false, false, false},
      {true, 16, 7, 0, 7, 8, false, false, false, false, true},
      {true, 17, 6, 3, 2, 2, false, false, false, true, false},
  };
  // The tables hold 20 backgrounds, 5 skins, 8 hair colours and 10 shirts, and the rows use each
  // up to its last index. Removing or reordering an entry recolours portraits or leaves an index
  // out of range.
  static const QColor backgrounds[] = {{70, 130, 180},  {60, 150, 110},  {170, 110, 60},  {120, 90, 160},
                                       {80, 80, 90},    {190, 140, 60},  {50, 120, 140},  {150, 70, 70},
                                       {90, 140, 70},   {60, 90, 150},   {220, 150, 170}, {170, 120, 200},
                                       {240, 190, 120}, {120, 190, 200}, {200, 110, 110}, {150, 200, 150},
                                       {230, 170, 80},  {140, 160, 220}, {210, 130, 190}, {110, 170, 160}};
  static const QColor skins[] = {
      {250, 220, 190}, {240, 200, 160}, {225, 180, 140}, {200, 150, 110}, {255, 228, 205}};
  static const QColor hairs[] = {{30, 25, 20}, {70, 45, 25}, {20, 20, 30},  {120, 80, 40},
                                 {90, 90, 95}, {40, 30, 25}, {150, 90, 40}, {170, 60, 30}};
  static const QColor shirts[] = {{40, 70, 150},  {180, 40, 40},  {40, 130, 70}, {230, 180, 40},
                                  {90, 50, 130},  {30, 30, 40},   {220, 90, 30}, {60, 160, 170},
                                  {200, 60, 120}, {120, 120, 120}};
  const Row &r = rows[n];
  // Look has no default values, so each field has to be assigned here. One that is added to the
  // struct and forgotten here would hold an indeterminate bool or int.
  Look l;
  l.female = r.female;
  l.hairStyle = r.style;
  l.background = backgrounds[r.background];
  l.skin = skins[r.skin];
  l.hair = hairs[r.hair];
  l.shirt = shirts[r.shirt];
  l.glasses = r.glasses;
  l.hat = r.hat;
  l.beard = r.beard;
  l.bow = r.bow;
  l.earrings = r.earrings;
  return l;
}

void Avatars(Store &s) {
  for (int n = 0; n < 20; ++n) {
    Look l = AvatarLook(n);
    // Portraits 0 to 9 go to 191 to 200. From 10 on the base jumps to 391, so n = 10 becomes 401
    // and n = 19 becomes 410.
    s.Gif(n < 10 ? 191 + n : 391 + n,
          Draw(85, 90, [&](QPainter &p, double W, double H) { Avatar(p, W, H, l); }));
  }
  // Resources 183-190 and 411-416 sit in no table; they are spare portraits of the same kind.
  for (int k = 0; k < 14; ++k) {
    Look l = AvatarLook(20 + k);
    // The first eight spares fill 183 to 190, just before the men, and the other six fill 411 to
    // 416, just after the women.
    int id = k < 8 ? 183 + k : 411 + (k - 8);
    s.Gif(id, Draw(85, 90, [&](QPainter &p, double W, double H) { Avatar(p, W, H, l); }));
  }
}

// ---- Advert pictures ----

void BigIcons(Store &s) {
  s.Gif(123, Draw(82, 80, [](QPainter &p, double W, double H) {
          FramePanel(p, QRectF(0, 0, W, H), QColor(20, 90, 60), QColor(150, 90, 30), W * 0.06);
          // Three tiles fanned out, the game's mark.
          for (int k = 0; k < 3; ++k) {
            p.save();
            // Each tile has its own origin and angle: centres at 0.3, 0.5 and 0.7 W, turned by
            // -15, 0 and 15 degrees. The save and restore around it keep these from adding up. A
            // tile is 0.26 W wide, so each one overlaps the one before.
            p.translate(W * (0.3 + 0.2 * k), H * 0.5);
            p.rotate(-15 + 15 * k);
            QRectF t(-W * 0.13, -H * 0.2, W * 0.26, H * 0.36);
            p.setPen(QPen(QColor(120, 110, 90), W * 0.01));
            p.setBrush(QColor(250, 246, 232));
            p.drawRoundedRect(t, W * 0.03, W * 0.03);
            Text(p, t,
                 QString::fromUtf8(k == 0   ? "東"
                                   : k == 1 ? "中"
                                            : "發"),
                 k == 1   ? QColor(200, 20, 30)
                 : k == 2 ? QColor(20, 120, 60)
                          : QColor(20, 30, 80),
                 H * 0.22);
            p.restore();
          }
          Text(p, QRectF(0, H * 0.72, W, H * 0.2), "Dorvan", QColor(255, 220, 120), H * 0.16, true,
               Qt::AlignCenter, QColor(60, 20, 0), H * 0.02);
        }));
  s.Gif(124, Draw(82, 80, [](QPainter &p, double W, double H) {
          FramePanel(p, QRectF(0, 0, W, H), QColor(120, 30, 30), QColor(150, 90, 30), W * 0.06);
          for (int k = 0; k < 5; ++k) {
            // The first three coins climb to the right from (0.32, 0.60) to (0.50, 0.44). For k >
            // 2 the added shift starts a second row in front of them, at (0.52, 0.66) and (0.61,
            // 0.58).
            QPointF c(W * (0.32 + 0.09 * (k % 3)) + (k > 2 ? W * 0.2 : 0),
                      H * (0.6 - 0.08 * k) + (k > 2 ? H * 0.3 : 0));
            QRadialGradient g(c - QPointF(W * 0.04, W * 0.04), W * 0.16);
            g.setColorAt(0, QColor(255, 240, 150));
            g.setColorAt(1, QColor(200, 140, 20));
            p.setPen(QPen(QColor(130, 80, 0), W * 0.01));
            p.setBrush(g);
            p.drawEllipse(c, W * 0.13, W * 0.1);
          }
          Text(p, QRectF(0, H * 0.06, W, H * 0.26), QString::fromUtf8("金币"), QColor(255, 225, 110), H * 0.2,
               true, Qt::AlignCenter, QColor(80, 20, 0), H * 0.025);
        }));
  s.Gif(125, Draw(82, 80, [](QPainter &p, double W, double H) {
          FramePanel(p, QRectF(0, 0, W, H), QColor(40, 60, 120), QColor(150, 90, 30), W * 0.06);
          QRectF box(W * 0.28, H * 0.36, W * 0.44, H * 0.34);
          p.setPen(QPen(QColor(120, 20, 20), W * 0.01));
          p.setBrush(QColor(220, 40, 50));
          p.drawRect(box);
          // The lid sticks out by 0.04 W on both sides and reaches 0.01 H into the box, so no
          // background shows between them. The ribbon follows it, as it has to cross lid and box
          // alike.
          p.drawRect(QRectF(box.left() - W * 0.04, box.top() - H * 0.1, box.width() + W * 0.08, H * 0.11));
          p.setBrush(QColor(250, 210, 60));
          p.drawRect(QRectF(W * 0.46, box.top() - H * 0.1, W * 0.08, box.height() + H * 0.1));
          p.drawEllipse(QPointF(W * 0.42, box.top() - H * 0.14), W * 0.07, H * 0.05);
          p.drawEllipse(QPointF(W * 0.58, box.top() - H * 0.14), W * 0.07, H * 0.05);
          Text(p, QRectF(0, H * 0.72, W, H * 0.2), QString::fromUtf8("道具"), QColor(255, 225, 110), H * 0.17,
               true, Qt::AlignCenter, QColor(20, 20, 60), H * 0.025);
        }));
}

// ---- Dialog buttons and the small picture buttons of the windows ----

QImage DialogButton(int w, int h, const QString &caption, bool hover, QColor lamp = Qt::transparent) {
  // A lamp with alpha 0, the default, means a plain button whose caption may use the full width.
  return Draw(w, h, [&](QPainter &p, double W, double H) {
    QRectF r(W * 0.02, H * 0.05, W * 0.96, H * 0.9);
    if (hover)
      ButtonBody(p, r, QColor(255, 230, 140), QColor(225, 150, 40), QColor(120, 60, 0), H * 0.28);
    else
      ButtonBody(p, r, QColor(175, 110, 55), QColor(105, 55, 20), QColor(55, 25, 5), H * 0.28);
    QRectF textBox = r;
    if (lamp.alpha() > 0) {
      // A round lamp on the left says which state the click sets.
      QPointF c(r.left() + H * 0.55, r.center().y());
      QRadialGradient g(c - QPointF(H * 0.08, H * 0.08), H * 0.3);
      g.setColorAt(0, lamp.lighter(170));
      g.setColorAt(1, lamp);
      p.setPen(QPen(QColor(40, 20, 0), H * 0.04));
      p.setBrush(g);
      p.drawEllipse(c, H * 0.24, H * 0.24);
      // The lamp ends 0.79 H from the left edge of the button, and the caption's box starts at
      // 0.85 H. The caption is therefore centred in what remains, not on the whole button.
      textBox.setLeft(r.left() + H * 0.85);
    }
    // Counting at least two characters gives a single one the size it would have in a pair, and
    // avoids a division by zero for an empty caption. At 67x27 the limit is 60.5 from the height,
    // even for three characters or beside a lamp.
    double px = std::min(H * 0.56, textBox.width() * 0.86 / std::max<qsizetype>(2, caption.size()));
    Text(p, textBox, caption, hover ? QColor(110, 20, 0) : QColor(255, 240, 190), px, true, Qt::AlignCenter,
         hover ? QColor(255, 250, 225) : QColor(50, 20, 0), px * 0.1);
  });
}

QImage CloseButton(int size, bool hover) {
  return Draw(size, size, [&](QPainter &p, double W, double) {
    QPointF c(W / 2, W / 2);
    QRadialGradient g(c - QPointF(W * 0.15, W * 0.15), W * 0.6);
    g.setColorAt(0, hover ? QColor(255, 150, 120) : QColor(230, 90, 70));
    g.setColorAt(1, hover ? QColor(220, 30, 20) : QColor(140, 20, 15));
    p.setPen(QPen(QColor(70, 10, 0), W * 0.06));
    p.setBrush(g);
    // With half the outline's width the circle reaches 0.48 W from the centre, just short of the
    // edge.
    p.drawEllipse(c, W * 0.45, W * 0.45);
    p.setPen(QPen(QColor(255, 250, 235), W * 0.12, Qt::SolidLine, Qt::RoundCap));
    double d = W * 0.17;
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
  });
}

QImage RedButton(int w, int h, const QString &caption, bool hover, bool red) {
  return Draw(w, h, [&](QPainter &p, double W, double H) {
    QRectF r(W * 0.03, H * 0.06, W * 0.94, H * 0.88);
    if (red)
      ButtonBody(p, r, hover ? QColor(255, 120, 90) : QColor(225, 70, 50),
                 hover ? QColor(200, 20, 10) : QColor(140, 15, 10), QColor(80, 0, 0), H * 0.3);
    else
      ButtonBody(p, r, hover ? QColor(255, 225, 140) : QColor(190, 140, 70),
                 hover ? QColor(220, 140, 30) : QColor(110, 70, 25), QColor(60, 30, 0), H * 0.3);
    // The size follows the height alone and nothing narrows the caption. At 70x37 a glyph is about
    // 71 wide, so two or three fit in the 263 wide body, but four would need about 284.
    Text(p, r, caption, QColor(255, 245, 200), H * 0.48, true, Qt::AlignCenter, QColor(70, 10, 0), H * 0.06);
  });
}

// The flag after the caption selects the hover picture. Mostly it has the id right after the plain
// one.
void WindowButtons(Store &s) {
  s.Gif(130, DialogButton(67, 27, QString::fromUtf8("确定"), false));
  s.Gif(131, DialogButton(67, 27, QString::fromUtf8("确定"), true));
  s.Gif(132, DialogButton(67, 27, QString::fromUtf8("取消"), false));
  s.Gif(133, DialogButton(67, 27, QString::fromUtf8("取消"), true));
  // The sound options show what a click does: 134 turns an option off, 135 turns it on.
  const QColor off(210, 30, 30), on(40, 200, 60);
  // These two pairs break that pattern: the hover picture of 134 is 122 and that of 135 is 121.
  // Adding one to 134 would give the opposite option instead.
  s.Gif(134, DialogButton(67, 27, QString::fromUtf8("关闭"), false, off));
  s.Gif(122, DialogButton(67, 27, QString::fromUtf8("关闭"), true, off));
  s.Gif(135, DialogButton(67, 27, QString::fromUtf8("开启"), false, on));
  s.Gif(121, DialogButton(67, 27, QString::fromUtf8("开启"), true, on));
  s.Gif(136, DialogButton(67, 27, QString::fromUtf8("普通话"), false));
  s.Gif(137, DialogButton(67, 27, QString::fromUtf8("普通话"), true));
  s.Gif(138, DialogButton(67, 27, QString::fromUtf8("方言"), false));
  s.Gif(139, DialogButton(67, 27, QString::fromUtf8("方言"), true));

  // The same cross in two sizes, 21 and 18 pixels, each as a plain and hover pair.
  s.Gif(929, CloseButton(21, false));
  s.Gif(930, CloseButton(21, true));
  s.Gif(935, CloseButton(18, false));
  s.Gif(936, CloseButton(18, true));

  // The last flag picks the colours, red for the first pair and brown for the second; the one
  // before it is hover.
  s.Gif(1023, RedButton(70, 37, QString::fromUtf8("确定"), false, true));
  s.Gif(1024, RedButton(70, 37, QString::fromUtf8("确定"), true, true));
  s.Gif(1025, RedButton(70, 37, QString::fromUtf8("取消"), false, false));
  s.Gif(1026, RedButton(70, 37, QString::fromUtf8("取消"), true, false));

  // The prop store button.
  s.Gif(450, CommandButton(55, 31, QString::fromUtf8("道具"), false));
  // Drawn by CommandButton at the size of the large command set, so it matches those buttons in
  // look and glyph size.
  s.Gif(451, CommandButton(55, 31, QString::fromUtf8("道具"), true));
}

} // namespace

// The groups use separate ids and share nothing but the store, so their order is free; a new
// picture must take an id that none of them uses. Captions are measured and drawn with fonts, so a
// QGuiApplication has to exist first, as main sees to.
void MakePictures(Store &store) {
  CommandButtons(store);
  ActionButtons(store);
  Dice(store);
  Compasses(store);
  Bubbles(store);
  Avatars(store);
  BigIcons(store);
  WindowButtons(store);
}

} // namespace resgen
