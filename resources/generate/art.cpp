/*
 * Drawing helpers for generated images: blank canvases, text, button and panel shapes, colour
 * blends and scaling down from a larger drawing. Text, ButtonBody and FramePanel restore the
 * painter's state when done, while the hints Prepare sets stay on for the drawing that follows.
 */
#include "art.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace resgen {

QFont Cjk(double pixelSize, bool bold) {
  QFont f(QStringLiteral("WenQuanYi Micro Hei"));
  // Rounds to the nearest pixel, 12.5 becoming 13, and keeps at least 1 because Qt refuses a pixel
  // size of zero.
  f.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QImage Canvas(int w, int h, QColor fill) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void Prepare(QPainter &p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QImage Shrink(const QImage &big, int w, int h) {
  if (big.width() == w && big.height() == h)
    return big;
  // Two steps keep thin strokes from vanishing when the ratio is large.
  QImage step = big;
  // Halves only while both sides exceed twice the target: 800x800 bound for 100x100 goes to 400,
  // then 200, and the last scaling does the rest.
  while (step.width() > 2 * w && step.height() > 2 * h)
    step = step.scaled(step.width() / 2, step.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return step.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Text(QPainter &p, const QRectF &box, const QString &text, QColor color, double pixelSize, bool bold,
          int align, QColor outline, double outlineWidth) {
  QFont font = Cjk(pixelSize, bold);
  if (outline.alpha() > 0 && outlineWidth > 0) {
    // Outline through a path so it follows the glyphs exactly.
    QFontMetricsF fm(font);
    // Only left-aligned text takes its x from this rectangle; the other alignments work it out
    // from the advance width.
    QRectF tight = fm.boundingRect(box, align, text);
    QPainterPath path;
    double x = tight.left();
    if (align & Qt::AlignHCenter)
      x = box.center().x() - fm.horizontalAdvance(text) / 2;
    else if (align & Qt::AlignRight)
      x = box.right() - fm.horizontalAdvance(text);
    // addText wants the baseline, not the top: with ascent 20 and descent 6 it lies 7 below the
    // box's middle.
    double y = box.center().y() + (fm.ascent() - fm.descent()) / 2;
    if (align & Qt::AlignTop)
      y = box.top() + fm.ascent();
    else if (align & Qt::AlignBottom)
      y = box.bottom() - fm.descent();
    path.addText(QPointF(x, y), font, text);
    p.save();
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The fill is painted over the stroke and hides its inner half, so about half of outlineWidth
    // shows around the glyphs.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
    p.restore();
    return;
  }
  p.save();
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, align, text);
  p.restore();
}

void ButtonBody(QPainter &p, const QRectF &r, QColor top, QColor bottom, QColor rim, double radius) {
  p.save();
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setPen(QPen(rim, std::max(1.0, r.height() / 16)));
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
  // On a 100x50 button the sheen starts 8 in and 4 down and measures 84x21, covering the upper
  // half.
  QRectF sheen(r.left() + r.width() * 0.08, r.top() + r.height() * 0.08, r.width() * 0.84, r.height() * 0.42);
  QLinearGradient s(sheen.topLeft(), sheen.bottomLeft());
  s.setColorAt(0, QColor(255, 255, 255, 120));
  s.setColorAt(1, QColor(255, 255, 255, 10));
  p.setPen(Qt::NoPen);
  p.setBrush(s);
  p.drawRoundedRect(sheen, radius * 0.7, radius * 0.7);
  p.restore();
}

void FramePanel(QPainter &p, const QRectF &r, QColor inner, QColor frame, double fw) {
  p.save();
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, frame.lighter(135));
  g.setColorAt(0.5, frame);
  g.setColorAt(1, frame.darker(140));
  p.setPen(QPen(frame.darker(200), 1));
  p.setBrush(g);
  // A pen is centred on its path, so the half-pixel inset keeps the 1-wide edge inside r.
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), fw * 0.8, fw * 0.8);
  QRectF in = r.adjusted(fw, fw, -fw, -fw);
  QLinearGradient ig(in.topLeft(), in.bottomLeft());
  ig.setColorAt(0, inner.lighter(112));
  ig.setColorAt(1, inner.darker(108));
  p.setPen(QPen(frame.darker(230), 1.5));
  p.setBrush(ig);
  p.drawRoundedRect(in, fw * 0.4, fw * 0.4);
  // A thin gold inlay inside the frame.
  p.setPen(QPen(QColor(230, 190, 90, 170), 1));
  p.setBrush(Qt::NoBrush);
  // With fw 10 the inlay runs 4.5 in from the edge, between the rim and the inner panel at 10.
  p.drawRoundedRect(r.adjusted(fw * 0.45, fw * 0.45, -fw * 0.45, -fw * 0.45), fw * 0.5, fw * 0.5);
  p.restore();
}

// Gives a at t = 0 and b at t = 1; t outside that range can push a channel beyond the 0 to 1 that
// fromRgbF expects.
QColor Mix(QColor a, QColor b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t,
                          a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

} // namespace resgen
