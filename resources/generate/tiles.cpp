// The tile faces: 180 pictures, five views of 36 each (honours, bamboo, characters, dots; nine a
// suit), where the honours block's numbers 8 and 9 are the standing and the lying back.
//
// Each picture is drawn four times larger at the size it is mostly shown at on the table (river,
// wall, hand), then shrunk to its stored size; the table stretches it back, so it looks right there.

#include "tiles.h"

#include "art.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace resgen {

namespace {

const QColor kIvory(250, 246, 232);
const QColor kIvoryShade(222, 214, 190);
const QColor kBack(26, 122, 80);
const QColor kBackDark(14, 80, 50);
const QColor kRed(196, 22, 28);
const QColor kGreen(18, 120, 56);
const QColor kBlue(24, 62, 150);
const QColor kInk(22, 30, 70);

// ---- Face content, drawn upright into a portrait box ----

void Stick(QPainter &p, QPointF c, double len, double w, QColor color) {
  QRectF r(c.x() - w / 2, c.y() - len / 2, w, len);
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, color.darker(140));
  g.setColorAt(0.45, color.lighter(135));
  g.setColorAt(1, color.darker(150));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(r, w * 0.45, w * 0.45);
  // The bamboo's nodes: a dark band in the middle and near both ends.
  p.setBrush(color.darker(210));
  for (double t : {0.18, 0.5, 0.82})
    p.drawRoundedRect(QRectF(r.left() - w * 0.08, r.top() + len * t - w * 0.13, w * 1.16, w * 0.26), w * 0.1,
                      w * 0.1);
}

void Dot(QPainter &p, QPointF c, double r, QColor color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(c, r, r);
  p.setBrush(kIvory);
  p.drawEllipse(c, r * 0.68, r * 0.68);
  p.setBrush(color);
  p.drawEllipse(c, r * 0.5, r * 0.5);
  p.setBrush(kIvory);
  p.drawEllipse(c, r * 0.17, r * 0.17);
}

// Grid positions in a w x h box: column i of n, row j of m.
QPointF Cell(const QRectF &f, int i, int n, int j, int m) {
  return QPointF(f.left() + f.width() * (i + 0.5) / n, f.top() + f.height() * (j + 0.5) / m);
}

void Bamboo(QPainter &p, const QRectF &f, int number) {
  auto stick = [&](int i, int n, int j, int m, QColor c, double lenScale = 0.86, double wScale = 0.34) {
    double cellW = f.width() / n, cellH = f.height() / m;
    Stick(p, Cell(f, i, n, j, m), cellH * lenScale, std::min(cellW * 0.62, f.width() * wScale), c);
  };
  switch (number) {
  case 1: {
    // A single tall cane with a red bud: the suit's one, bigger than any other stick.
    Stick(p, QPointF(f.center().x(), f.center().y() + f.height() * 0.06), f.height() * 0.78, f.width() * 0.32,
          kGreen);
    p.setBrush(kRed);
    p.setPen(Qt::NoPen);
    double r = f.width() * 0.17;
    QPointF top(f.center().x(), f.top() + f.height() * 0.12);
    for (int k = 0; k < 5; ++k) {
      double a = k * 2 * M_PI / 5 - M_PI / 2;
      p.drawEllipse(top + QPointF(std::cos(a), std::sin(a)) * r * 0.75, r * 0.55, r * 0.55);
    }
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(top, r * 0.4, r * 0.4);
    break;
  }
  case 2:
    stick(0, 1, 0, 2, kGreen, 0.86, 0.24);
    stick(0, 1, 1, 2, kBlue, 0.86, 0.24);
    break;
  case 3:
    stick(0, 1, 0, 2, kBlue, 0.86, 0.24);
    stick(0, 2, 1, 2, kGreen, 0.86, 0.24);
    stick(1, 2, 1, 2, kGreen, 0.86, 0.24);
    break;
  case 4:
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        stick(i, 2, j, 2, (i + j) % 2 ? kBlue : kGreen, 0.86, 0.24);
    break;
  case 5:
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        stick(i * 2, 3, j, 2, (i + j) % 2 ? kBlue : kGreen, 0.86, 0.22);
    stick(1, 3, 0, 1, kRed, 0.44, 0.22);
    break;
  case 6:
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i)
        stick(i, 3, j, 2, j == 0 ? kGreen : kBlue, 0.86, 0.2);
    break;
  case 7:
    stick(1, 3, 0, 3, kRed, 0.86, 0.2);
    for (int j = 1; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        stick(i, 3, j, 3, kGreen, 0.86, 0.2);
    break;
  case 8:
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 4; ++i)
        stick(i, 4, j, 2, j == 0 ? kGreen : kBlue, 0.86, 0.16);
    break;
  default:
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        stick(i, 3, j, 3, i == 1 ? kRed : (j == 1 ? kBlue : kGreen), 0.88, 0.2);
    break;
  }
}

void Dots(QPainter &p, const QRectF &f, int number) {
  auto dot = [&](int i, int n, int j, int m, QColor c, double scale = 1.0) {
    double r = std::min(f.width() / n, f.height() / m) * 0.43 * scale;
    Dot(p, Cell(f, i, n, j, m), r, c);
  };
  switch (number) {
  case 1: {
    QPointF c = f.center();
    double r = std::min(f.width(), f.height()) * 0.46;
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(c, r, r);
    p.setBrush(kIvory);
    p.drawEllipse(c, r * 0.82, r * 0.82);
    p.setBrush(kRed);
    p.drawEllipse(c, r * 0.7, r * 0.7);
    p.setBrush(kIvory);
    p.drawEllipse(c, r * 0.5, r * 0.5);
    p.setBrush(kBlue);
    p.drawEllipse(c, r * 0.36, r * 0.36);
    p.setBrush(kIvory);
    p.drawEllipse(c, r * 0.12, r * 0.12);
    break;
  }
  case 2:
    dot(0, 1, 0, 2, kGreen);
    dot(0, 1, 1, 2, kBlue);
    break;
  case 3:
    dot(0, 3, 0, 3, kBlue, 1.25);
    dot(1, 3, 1, 3, kRed, 1.25);
    dot(2, 3, 2, 3, kGreen, 1.25);
    break;
  case 4:
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        dot(i, 2, j, 2, (i + j) % 2 ? kGreen : kBlue);
    break;
  case 5:
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        dot(i * 2, 3, j * 2, 3, (i + j) % 2 ? kGreen : kBlue, 1.3);
    dot(1, 3, 1, 3, kRed, 1.3);
    break;
  case 6:
    for (int i = 0; i < 2; ++i)
      dot(i, 2, 0, 3, kGreen);
    for (int j = 1; j < 3; ++j)
      for (int i = 0; i < 2; ++i)
        dot(i, 2, j, 3, kRed);
    break;
  case 7: {
    QRectF topBand(f.left(), f.top(), f.width(), f.height() * 0.45);
    for (int k = 0; k < 3; ++k) {
      double r = f.width() * 0.14;
      QPointF c(topBand.left() + topBand.width() * (0.2 + 0.3 * k),
                topBand.top() + topBand.height() * (0.2 + 0.3 * k));
      Dot(p, c, r, kGreen);
    }
    QRectF bottom(f.left(), f.top() + f.height() * 0.45, f.width(), f.height() * 0.55);
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        Dot(p, Cell(bottom, i, 2, j, 2), std::min(bottom.width() / 2, bottom.height() / 2) * 0.42, kRed);
    break;
  }
  case 8:
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 2; ++i)
        dot(i, 2, j, 4, kBlue, 1.05);
    break;
  default:
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        dot(i, 3, j, 3, j == 0 ? kBlue : j == 1 ? kRed : kGreen);
    break;
  }
}

void Glyph(QPainter &p, const QRectF &box, const QString &text, QColor color, double scale = 1.0) {
  // Sized from the box's width and height so that the glyph fills it at every tile size.
  double px = std::min(box.width() * 1.02, box.height()) * scale;
  Text(p, box, text, color, px, true, Qt::AlignCenter, color, px * 0.035);
}

void Characters(QPainter &p, const QRectF &f, int number) {
  static const QString kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
  QRectF top(f.left(), f.top(), f.width(), f.height() * 0.47);
  QRectF bottom(f.left(), f.top() + f.height() * 0.5, f.width(), f.height() * 0.5);
  Glyph(p, top, kNumerals[number - 1], kInk, 1.0);
  Glyph(p, bottom, QStringLiteral("萬"), kRed, 1.0);
}

void Honour(QPainter &p, const QRectF &f, int number) {
  static const QString kNames[] = {"东", "南", "西", "北", "中", "發", "白"};
  if (number == 7) {
    // The white dragon: an empty blue frame, as on real sets.
    double inset = f.width() * 0.06;
    QRectF r = f.adjusted(inset, f.height() * 0.06, -inset, -f.height() * 0.06);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, f.width() * 0.1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(r);
    p.setPen(QPen(kBlue, f.width() * 0.035));
    double in2 = f.width() * 0.17;
    p.drawRect(r.adjusted(in2, in2, -in2, -in2));
    return;
  }
  QColor color = number == 5 ? kRed : number == 6 ? kGreen : kInk;
  Glyph(p, f, kNames[number - 1], color, 0.98);
}

void FaceContent(QPainter &p, const QRectF &f, int suit, int number) {
  p.save();
  switch (suit) {
  case 0: Honour(p, f, number); break;
  case 1: Bamboo(p, f, number); break;
  case 2: Characters(p, f, number); break;
  default: Dots(p, f, number); break;
  }
  p.restore();
}

// Draws upright content into `face` turned by `quarterTurns` clockwise (the way that seat's tiles
// face the player), keeping a margin inside the face.
void TurnedContent(QPainter &p, const QRectF &face, int quarterTurns, int suit, int number, double margin) {
  p.save();
  p.translate(face.center());
  p.rotate(90.0 * quarterTurns);
  bool sideways = quarterTurns % 2 != 0;
  double w = sideways ? face.height() : face.width();
  double h = sideways ? face.width() : face.height();
  QRectF upright(-w / 2, -h / 2, w, h);
  FaceContent(p, upright.adjusted(w * margin, h * margin * 0.8, -w * margin, -h * margin * 0.8), suit,
              number);
  p.restore();
}

// ---- Tile bodies ----

void IvorySurface(QPainter &p, const QRectF &r, double radius) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(255, 253, 244));
  g.setColorAt(1, kIvoryShade);
  p.setPen(QPen(QColor(150, 140, 115), std::max(1.0, r.width() / 60)));
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
}

void BackSurface(QPainter &p, const QRectF &r, double radius, bool carved = true) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, kBack.lighter(135));
  g.setColorAt(1, kBackDark);
  p.setPen(QPen(kBackDark.darker(150), std::max(1.0, r.width() / 60)));
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
  if (!carved)
    return;
  // A faint lattice on the back, like a carved pattern.
  p.setPen(QPen(QColor(255, 255, 255, 40), std::max(1.0, r.width() / 40)));
  p.setBrush(Qt::NoBrush);
  QRectF in = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2);
  p.drawRoundedRect(in, radius * 0.6, radius * 0.6);
}

// A tile lying face up (or face down), seen from the bottom of the screen: the top surface and, below
// it, the tile's near edge with its ivory layer and its green back layer.
QImage LyingTile(int w, int h, double edge, bool faceUp, int quarterTurns, int suit, int number) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  Prepare(p);
  double radius = std::min(w, h) * 0.1;
  QRectF body(1, 1, w - 2, h - 2);
  // The near edge: the lower layer shows under the top surface.
  QRectF lower(body.left(), body.top() + edge, body.width(), body.height() - edge);
  if (faceUp) {
    BackSurface(p, lower, radius);
    IvorySurface(p, QRectF(body.left(), body.top() + edge * 0.5, body.width(), body.height() - edge * 1.1),
                 radius);
  } else {
    IvorySurface(p, lower, radius);
    // The back layer seen edge-on, under the top surface: no lattice shows there.
    BackSurface(p, QRectF(body.left(), body.top() + edge * 0.5, body.width(), body.height() - edge * 1.1),
                radius, false);
  }
  QRectF top(body.left(), body.top(), body.width(), body.height() - edge);
  if (faceUp) {
    IvorySurface(p, top, radius);
    TurnedContent(
        p, top.adjusted(top.width() * 0.04, top.height() * 0.04, -top.width() * 0.04, -top.height() * 0.04),
        quarterTurns, suit, number, 0.05);
  } else {
    BackSurface(p, top, radius);
  }
  return img;
}

// The own hand: a tile standing upright facing the player, the green back just showing on top.
QImage StandingFace(int w, int h, int suit, int number) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  Prepare(p);
  double radius = w * 0.1;
  QRectF body(1, 1, w - 2, h - 2);
  BackSurface(p, body, radius);
  QRectF face(body.left(), body.top() + h * 0.07, body.width(), body.height() - h * 0.07);
  IvorySurface(p, face, radius);
  TurnedContent(p, face.adjusted(w * 0.05, h * 0.05, -w * 0.05, -h * 0.04), 0, suit, number, 0.04);
  return img;
}

// A tile standing with its back to the player (the top seat, the seat draw): green, with the
// top edge showing both layers.
QImage StandingBack(int w, int h) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  Prepare(p);
  double radius = w * 0.1;
  QRectF body(1, 1, w - 2, h - 2);
  IvorySurface(p, body, radius);
  BackSurface(p, QRectF(body.left(), body.top() + h * 0.08, body.width(), body.height() - h * 0.08), radius);
  return img;
}

// A side seat's standing tile seen edge-on: the ivory layer towards the table centre, the back
// layer towards that seat, and the top edge above.
QImage SideStandingBack(int w, int h, bool ivoryOnRight) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  Prepare(p);
  double radius = w * 0.12;
  QRectF body(1, 1, w - 2, h - 2);
  double split = body.width() * 0.55;
  QRectF backPart = ivoryOnRight
                        ? QRectF(body.left(), body.top(), split + radius, body.height())
                        : QRectF(body.right() - split - radius, body.top(), split + radius, body.height());
  QRectF ivoryPart = ivoryOnRight
                         ? QRectF(body.left() + split, body.top(), body.width() - split, body.height())
                         : QRectF(body.left(), body.top(), body.width() - split, body.height());
  IvorySurface(p, ivoryPart, radius);
  BackSurface(p, backPart, radius);
  // The top edge, lit from above.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 70));
  p.drawRoundedRect(QRectF(body.left(), body.top(), body.width(), body.height() * 0.12), radius, radius);
  return img;
}

// Display sizes (pixels on the 1024 x 768 table) each picture is drawn for, and stored sizes.
struct ViewSizes {
  QSize stored;
  QSize face;         // how faces are mostly shown: river and melds
  QSize lyingBack;    // the wall
  QSize standingBack; // a hidden hand
  int quarterTurns;
  // The near edge of a lying back, in the wall's pixels: the table lays a stack's lower tile this
  // far below its upper one, so the lower tile shows just its edge under the upper tile's.
  double wallEdge;
};

const ViewSizes kViews[5] = {
    {{50, 58}, {45, 60}, {36, 50}, {36, 50}, 0, 22}, {{59, 46}, {48, 35}, {48, 35}, {35, 66}, 1, 20},
    {{34, 37}, {34, 39}, {30, 36}, {36, 50}, 2, 16}, {{59, 46}, {48, 35}, {48, 35}, {35, 66}, 3, 20},
    {{50, 77}, {48, 78}, {48, 60}, {48, 78}, 0, 9.6}, // in no wall
};

constexpr int kSuper = 4;

QImage Finish(const QImage &big, QSize stored) { return Shrink(big, stored.width(), stored.height()); }

} // namespace

QImage TileFacePicture(int index) {
  const int view = index / 36;
  const int suit = (index % 36) / 9;
  const int number = index % 9 + 1;
  const ViewSizes &v = kViews[view];
  const bool sideways = v.quarterTurns % 2 != 0;
  if (suit == 0 && number == 8) {
    QSize s = v.standingBack * kSuper;
    QImage big =
        sideways ? SideStandingBack(s.width(), s.height(), view == 1) : StandingBack(s.width(), s.height());
    return Finish(big, v.stored);
  }
  if (suit == 0 && number == 9) {
    QSize s = v.lyingBack * kSuper;
    return Finish(LyingTile(s.width(), s.height(), v.wallEdge * kSuper, false, 0, 0, 0), v.stored);
  }
  QSize s = v.face * kSuper;
  if (view == 4)
    return Finish(StandingFace(s.width(), s.height(), suit, number), v.stored);
  double edge = s.height() * (sideways ? 0.2 : 0.14);
  return Finish(LyingTile(s.width(), s.height(), edge, true, v.quarterTurns, suit, number), v.stored);
}

void MakeTiles(Store &store) {
  for (int index = 0; index < 180; ++index)
    store.Gif(201 + index, TileFacePicture(index));
}

} // namespace resgen
