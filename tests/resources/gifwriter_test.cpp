// The generator's GIF encoder, decoded back by Qt's reader: colours, transparency and the LZW code
// table filling up (which forces clear codes) must all survive.

#include "resources/generate/gifwriter.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QImage Decode(const QByteArray &gif) {
  QBuffer buffer;
  buffer.setData(gif);
  QImageReader reader(&buffer, "gif");
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

TEST(GifWriter, FewColoursSurviveExactlyWhateverTheCodeTableDoes) {
  struct Case {
    const char *what;
    int w, h, colors;
  };
  // One colour; two; a noisy picture big enough to fill the 4096-entry table many times over.
  for (const Case &c : {Case{"flat", 7, 5, 1}, Case{"two", 33, 17, 2}, Case{"noise", 300, 260, 256}}) {
    QImage image(c.w, c.h, QImage::Format_ARGB32);
    QRandomGenerator rng(42);
    QRgb palette[256];
    for (QRgb &p : palette)
      p = qRgb(rng.bounded(256), rng.bounded(256), rng.bounded(256));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        image.setPixel(x, y, palette[rng.bounded(c.colors)]);
    QByteArray gif = resgen::EncodeGif(image);
    ASSERT_TRUE(gif.startsWith("GIF89a")) << c.what;
    QImage back = Decode(gif);
    ASSERT_EQ(back.size(), image.size()) << c.what;
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        wrong += back.pixel(x, y) != image.pixel(x, y);
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

TEST(GifWriter, ManyColoursAreReducedCloselyAndTransparencyIsKept) {
  QImage image(64, 64, QImage::Format_ARGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      image.setPixel(x, y, x < 8 ? qRgba(0, 0, 0, 0) : qRgb(x * 4, y * 4, (x + y) * 2));
  QImage back = Decode(resgen::EncodeGif(image));
  ASSERT_EQ(back.size(), image.size());
  int worst = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      if (x < 8) {
        EXPECT_EQ(qAlpha(back.pixel(x, y)), 0) << x << "," << y;
        continue;
      }
      EXPECT_EQ(qAlpha(back.pixel(x, y)), 255);
      QRgb a = image.pixel(x, y), b = back.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  // 3584 colours into 255 entries: each channel stays within a small step of the original.
  EXPECT_LE(worst, 24);
}

} // namespace
