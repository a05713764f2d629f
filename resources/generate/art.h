#pragma once
// Shared drawing helpers and the store that collects every generated picture.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <map>
#include <string>

namespace resgen {

// Everything the generator makes, by GIF id or by design name, written out at the end.
struct Store {
  std::map<int, QImage> gifs;
  // Design name (with its extension) -> picture; the extension chooses the file format.
  std::map<std::string, QImage> designs;

  void Gif(int id, const QImage &image) { gifs[id] = image; }
  void Design(const std::string &name, const QImage &image) { designs[name] = image; }
};

// The CJK font that stands in for the design's Chinese fonts, sized in pixels.
QFont Cjk(double pixelSize, bool bold = false);

// A transparent or filled canvas; every drawing starts from one.
QImage Canvas(int w, int h, QColor fill = Qt::transparent);
// A painter with antialiasing on.
void Prepare(QPainter &p);

// Shrinks a supersampled drawing to its final size, smoothly.
QImage Shrink(const QImage &big, int w, int h);

// Text centred in a box (or aligned as given), with an optional dark outline for legibility.
void Text(QPainter &p, const QRectF &box, const QString &text, QColor color, double pixelSize,
          bool bold = true, int align = Qt::AlignCenter, QColor outline = Qt::transparent,
          double outlineWidth = 0);

// A glossy rounded button body: a vertical gradient from `top` to `bottom`, a rim and a sheen.
void ButtonBody(QPainter &p, const QRectF &r, QColor top, QColor bottom, QColor rim, double radius);

// A wooden or lacquered frame panel used by the secondary windows' backgrounds.
void FramePanel(QPainter &p, const QRectF &r, QColor inner, QColor frame, double frameWidth);

// A colour mixed between a and b (t = 0 gives a).
QColor Mix(QColor a, QColor b, double t);

} // namespace resgen
