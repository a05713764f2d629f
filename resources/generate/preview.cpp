#include "preview.h"

#include "art.h"

#include <QImageReader>

#include <cstdio>

namespace resgen {

namespace {

QImage Load(const QString &path) {
  QImageReader reader(path);
  QImage image = reader.read();
  if (image.isNull())
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(reader.errorString()));
  return image;
}

} // namespace

bool TablePreview(const QString &root, const QString &outPng) {
  auto gif = [&](int id) { return Load(root + "/gif/" + QString::number(id) + ".gif"); };
  auto design = [&](const char *name) { return Load(root + "/design/" + name); };
  auto face = [](int view, int suit, int number) { return 201 + 36 * view + 9 * suit + number - 1; };

  QImage table = design("Pic1.jpg").convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (table.isNull())
    return false;
  QPainter p(&table);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  auto put = [&](const QImage &img, double x, double y, double w = 0, double h = 0) {
    if (w <= 0)
      p.drawImage(QPointF(x, y), img);
    else
      p.drawImage(QRectF(x, y, w, h), img);
  };

  // The four walls, partly drawn: lower tiles first so the upper ones cover them.
  const QSize sizes[4] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
  const QPointF origins[4] = {{809, 476}, {164, 476}, {236, 192}, {748, 192}};
  const int lowerOffset[4] = {22, 20, 16, 20};
  for (int layer = 1; layer >= 0; --layer)
    for (int side : {2, 1, 3, 0}) {
      QImage back = gif(201 + 36 * side + 8);
      QPointF at = origins[side];
      for (int stack = 0; stack < 17; ++stack) {
        if (stack >= 4 && stack < 9 && side == 0)
          continue; // drawn already: a gap where the deal took tiles
        put(back, at.x(), at.y() + layer * lowerOffset[side], sizes[side].width(), sizes[side].height());
        if (side == 0)
          at.rx() -= sizes[0].width();
        else if (side == 2)
          at.rx() += sizes[2].width();
        else
          at += QPointF(4, side == 1 ? -15 : 15);
      }
    }
  // The indicator face up on the wall, and the wild tile in its panel.
  put(gif(face(2, 2, 5)), 236 + 30 * 6, 192 - 16, 30, 36);
  put(design("Kesh.gif"), 932, 92, 74, 130);
  put(gif(face(4, 2, 6)), 952, 151, 36, 56);

  // Rivers: the own river to the right, the top river to the left, the side rivers down and up.
  const int own[] = {face(0, 1, 3), face(0, 3, 7), face(0, 0, 1), face(0, 2, 9), face(0, 0, 6),
                     face(0, 3, 1), face(0, 1, 5), face(0, 0, 7), face(0, 2, 2)};
  for (int k = 0; k < 9; ++k)
    put(gif(own[k]), 358 + (k % 8) * 36, 438 - (k / 8) * 32, 36, 50);
  for (int k = 0; k < 7; ++k)
    put(gif(face(2, (k + 1) % 4, k % 9 + 1)), 635 - k * 30, 238, 30, 36);
  for (int k = 0; k < 6; ++k)
    put(gif(face(1, k % 4, 9 - k)), 287 - 5 * k, 238 + 18 * k, 48, 35);
  for (int k = 5; k >= 0; --k)
    put(gif(face(3, (k + 2) % 4, k + 2)), 758 + 5 * k, 438 - 18 * k, 48, 35);
  // Hands: the other seats face down, the own hand face up with one tile raised.
  for (int k = 0; k < 13; ++k)
    put(gif(201 + 36 * 1 + 7), 143 + 5 * 0, 192 + k * 22, 35, 66);
  for (int k = 12; k >= 0; --k)
    put(gif(201 + 36 * 3 + 7), 942 - 35, 560 - 66 - k * 22, 35, 66);
  for (int k = 0; k < 13; ++k)
    put(gif(201 + 36 * 2 + 7), 842 - k * 36, 122 - 20, 37, 50);
  const int hand[] = {face(4, 2, 1), face(4, 2, 2), face(4, 2, 3), face(4, 1, 4), face(4, 1, 5),
                      face(4, 1, 6), face(4, 3, 2), face(4, 3, 2), face(4, 3, 8), face(4, 0, 1),
                      face(4, 0, 1), face(4, 0, 5), face(4, 0, 6), face(4, 0, 7)};
  for (int k = 0; k < 14; ++k)
    put(gif(hand[k]), 211 + k * 48 + (k == 13 ? 10 : 0), 564 - (k == 6 ? 10 : 0), 48, 78);
  // A peng of the left seat and its bubble, the action buttons, the dice and the compass.
  put(gif(808 + 0), 136, 360);
  for (int b = 0; b < 6; ++b)
    put(gif(141 + 3 * b + (b == 1 || b == 5 ? 1 : 0)), 358 + 50 * b, 461, 50, 71);
  put(gif(161), 400, 344);
  put(gif(162), 560, 344);
  put(design("ZhiNan.gif"), 470, 300, 80, 79);

  // Seats, labels' places, buttons and the bottom bar.
  const QPointF avatars[4] = {{9, 665}, {7, 15}, {350, 15}, {693, 15}};
  const int avatarIds[4] = {193, 405, 197, 409};
  for (int k = 0; k < 4; ++k)
    put(gif(avatarIds[k]), avatars[k].x(), avatars[k].y(), k == 0 ? 87 : 70, k == 0 ? 88 : 62);
  put(design("Host.gif"), 82, 15);
  for (int i = 0; i < 9; ++i) {
    int entry = i < 3 ? 2 * i : 2 * i + 2;
    double x = i == 0 ? 573 : 648 + ((i - 1) % 4) * 70, y = i == 0 ? 730 : i < 5 ? 699 : 731;
    put(gif(101 + entry), x, y, i == 0 ? 50 : 60, 30);
  }
  put(design("imgLocation.gif"), 632, 654);
  put(gif(450), 699, 658, 54, 29);
  put(design("Bird.gif"), 936, 680, 82, 80);
  put(design("imgBeishu.gif"), 4, 585);
  put(design("Imgwealth.gif"), 4, 617);
  put(gif(600), 18, 559);
  put(gif(601), 48, 559);
  put(design("Time_Img.gif"), 922, 242, 81, 38);
  put(design("OK.gif"), 460, 88, 45, 61);
  Text(p, QRectF(165, 15, 160, 25), QString::fromUtf8("南风玩家"), QColor(128, 255, 255), 14, false,
       Qt::AlignLeft | Qt::AlignVCenter);
  Text(p, QRectF(181, 700, 160, 25), QString::fromUtf8("我自己"), QColor(128, 255, 255), 14, false,
       Qt::AlignLeft | Qt::AlignVCenter);
  Text(p, QRectF(970, 244, 24, 30), "7", QColor(0, 255, 0), 22, true);
  p.end();
  return table.save(outPng, "PNG");
}

} // namespace resgen
