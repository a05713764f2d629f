/*
 * Turns a picture into the bytes of a single-frame GIF: its colours are counted, fitted into a
 * palette of at most 256 entries, mapped to palette indexes and compressed with LZW. Colours are
 * merged only when there are more than the palette can hold; otherwise each is kept exactly.
 * Transparency takes a palette entry of its own, so room for it is set aside before the palette is
 * built. No state is kept between calls.
 */
#include "gifwriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace resgen {

namespace {

struct ColorCount {
  QRgb rgb;
  int count;
};

int Channel(QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); }

// Median cut over the histogram: split the box with the widest channel range at its weighted median
// until there are `maxColors` boxes; each box's colour is the weighted mean of its members.
std::vector<QRgb> MedianCut(std::vector<ColorCount> colors, int maxColors) {
  // A box is a range of `colors`, end excluded. The boxes together always cover the whole list
  // without overlapping.
  struct Box {
    size_t begin, end;
  };
  std::vector<Box> boxes{{0, colors.size()}};
  auto range = [&](const Box &b, int &channel) {
    int best = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (size_t i = b.begin; i < b.end; ++i) {
        lo = std::min(lo, Channel(colors[i].rgb, ch));
        hi = std::max(hi, Channel(colors[i].rgb, ch));
      }
      if (hi - lo > best) {
        best = hi - lo;
        channel = ch;
      }
    }
    return best;
  };
  while (static_cast<int>(boxes.size()) < maxColors) {
    // Boxes with a single colour cannot be split. If no other box is left, `pick` stays -1 and the
    // palette ends up smaller than allowed.
    int pick = -1, pickChannel = 0, widest = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2)
        continue;
      int channel = 0;
      int r = range(boxes[i], channel);
      if (r > widest) {
        widest = r;
        pick = static_cast<int>(i);
        pickChannel = channel;
      }
    }
    if (pick < 0)
      break;
    Box b = boxes[pick];
    // Sorting only this box's range leaves the other boxes' members where they are.
    std::sort(colors.begin() + b.begin, colors.begin() + b.end,
              [&](const ColorCount &x, const ColorCount &y) {
                return Channel(x.rgb, pickChannel) < Channel(y.rgb, pickChannel);
              });
    long total = 0;
    for (size_t i = b.begin; i < b.end; ++i)
      total += colors[i].count;
    long half = 0;
    size_t split = b.begin + 1;
    // Stopping before the last member keeps both halves non-empty, which the division by n below
    // relies on. With counts 10, 1, 1 the first colour already holds half of the 12 pixels and
    // gets a box to itself.
    for (size_t i = b.begin; i < b.end - 1; ++i) {
      half += colors[i].count;
      split = i + 1;
      if (half * 2 >= total)
        break;
    }
    boxes[pick] = {b.begin, split};
    boxes.push_back({split, b.end});
  }
  std::vector<QRgb> palette;
  for (const Box &b : boxes) {
    double r = 0, g = 0, bl = 0, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      r += qRed(colors[i].rgb) * double(colors[i].count);
      g += qGreen(colors[i].rgb) * double(colors[i].count);
      bl += qBlue(colors[i].rgb) * double(colors[i].count);
      n += colors[i].count;
    }
    palette.push_back(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(bl / n + 0.5)));
  }
  return palette;
}

// On a tie the lowest index wins. A colour that is in the palette itself has distance 0 and is
// found exactly.
int Nearest(const std::vector<QRgb> &palette, QRgb c) {
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
         db = qBlue(c) - qBlue(palette[i]);
    // Green weighs most for the eye; a plain weighted distance is enough for flat art.
    long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Packs variable-width LZW codes least significant bit first, as GIF wants them.
class BitWriter {
public:
  void Put(int code, int width) {
    // At most 7 bits remain from earlier calls, so a 12-bit code always fits into the 32 bits.
    // Code 4 followed by code 1, both 3 bits wide, gives binary 001100.
    acc_ |= static_cast<uint32_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      bytes_.push_back(static_cast<char>(acc_ & 0xFF));
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  QByteArray Finish() {
    if (bits_ > 0)
      bytes_.push_back(static_cast<char>(acc_ & 0xFF));
    return bytes_;
  }

private:
  QByteArray bytes_;
  uint32_t acc_ = 0;
  int bits_ = 0;
};

// Codes below `clear` stand for single pixels, the next two are control codes, and new sequences
// are numbered from `end` + 1. With a minimum size of 8 that means 256, 257 and 258, starting at 9
// bits.
QByteArray Lzw(const std::vector<uint8_t> &pixels, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  BitWriter out;
  std::unordered_map<uint32_t, int> table;
  int next = end + 1;
  int width = minCodeSize + 1;
  auto reset = [&] {
    table.clear();
    next = end + 1;
    width = minCodeSize + 1;
  };
  out.Put(clear, width);
  if (pixels.empty()) {
    out.Put(end, width);
    return out.Finish();
  }
  int prefix = pixels[0];
  for (size_t i = 1; i < pixels.size(); ++i) {
    // A sequence is identified by the code of its beginning and the one pixel added to it, so
    // whole sequences are never stored.
    uint32_t key = (static_cast<uint32_t>(prefix) << 8) | pixels[i];
    auto it = table.find(key);
    if (it != table.end()) {
      prefix = it->second;
      continue;
    }
    out.Put(prefix, width);
    if (next < 4096) {
      table.emplace(key, next);
      // The decoder widens its codes one step later than the encoder adds the entry.
      if (next == (1 << width) && width < 12)
        ++width;
      ++next;
    } else {
      // Codes have at most 12 bits, so after 4095 the table is full. The clear code is still
      // written at the old width, before reset() narrows it.
      out.Put(clear, width);
      reset();
    }
    prefix = pixels[i];
  }
  out.Put(prefix, width);
  out.Put(end, width);
  return out.Finish();
}

// Writes the low 16 bits, low byte first: 800 becomes 0x20, 0x03.
void PutWord(QByteArray &b, int v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>((v >> 8) & 0xFF));
}

} // namespace

QByteArray EncodeGif(const QImage &source) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width(), h = image.height();

  bool transparent = false;
  std::unordered_map<QRgb, int> histogram;
  for (int y = 0; y < h; ++y) {
    const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      // GIF pixels are either opaque or transparent. Alpha below 128 becomes transparent; anything
      // else counts as opaque with its colour unchanged.
      if (qAlpha(line[x]) < 128)
        transparent = true;
      else
        ++histogram[line[x] | 0xFF000000u];
    }
  }
  // One of the 256 entries is held back for transparency, so the transparent index is at most 255
  // and fits in a byte.
  const int room = transparent ? 255 : 256;
  std::vector<ColorCount> colors;
  for (auto &[rgb, count] : histogram)
    colors.push_back({rgb, count});
  // Sorted so the palette does not depend on the hash map's order: regeneration is byte-identical.
  std::sort(colors.begin(), colors.end(),
            [](const ColorCount &a, const ColorCount &b) { return a.rgb < b.rgb; });
  std::vector<QRgb> palette;
  if (static_cast<int>(colors.size()) <= room) {
    for (const ColorCount &c : colors)
      palette.push_back(c.rgb);
  } else {
    palette = MedianCut(colors, room);
  }
  if (palette.empty())
    palette.push_back(qRgb(0, 0, 0));
  std::unordered_map<QRgb, uint8_t> lookup;
  for (const ColorCount &c : colors)
    lookup[c.rgb] = static_cast<uint8_t>(Nearest(palette, c.rgb));
  const int transparentIndex = transparent ? static_cast<int>(palette.size()) : -1;
  if (transparent)
    palette.push_back(qRgb(0, 0, 0));

  // The table's size must be a power of two: 5 colours need 3 bits and 8 entries, and the unused
  // ones are filled with black.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(palette.size()))
    ++bits;
  const int tableSize = 1 << bits;

  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] =
          qAlpha(line[x]) < 128 ? static_cast<uint8_t>(transparentIndex) : lookup[line[x] | 0xFF000000u];
  }

  QByteArray gif("GIF89a");
  PutWord(gif, w);
  PutWord(gif, h);
  gif.push_back(static_cast<char>(0x80 | ((bits - 1) << 4) | (bits - 1))); // global table, its size
  gif.push_back('\0');                                                     // background index
  gif.push_back('\0');                                                     // square pixels
  for (int i = 0; i < tableSize; ++i) {
    QRgb c = i < static_cast<int>(palette.size()) ? palette[i] : qRgb(0, 0, 0);
    gif.push_back(static_cast<char>(qRed(c)));
    gif.push_back(static_cast<char>(qGreen(c)));
    gif.push_back(static_cast<char>(qBlue(c)));
  }
  if (transparent) {
    // This block applies to the image that follows, so it has to come before the image descriptor.
    // Its flag byte 1 says that the index written next is transparent.
    const char gce[] = {'\x21', '\xF9', '\x04', '\x01', '\0', '\0'};
    gif.append(gce, sizeof gce);
    gif.push_back(static_cast<char>(transparentIndex));
    gif.push_back('\0');
  }
  gif.push_back('\x2C');
  PutWord(gif, 0);
  PutWord(gif, 0);
  PutWord(gif, w);
  PutWord(gif, h);
  gif.push_back('\0'); // no local table, not interlaced

  // GIF allows no code size below 2, even for a two-colour picture whose table needs just 1 bit.
  const int minCodeSize = std::max(2, bits);
  gif.push_back(static_cast<char>(minCodeSize));
  QByteArray data = Lzw(pixels, minCodeSize);
  // The data is cut into blocks, each preceded by its length in one byte: 600 bytes become 255,
  // 255 and 90. The zero length after the loop ends the series.
  for (qsizetype at = 0; at < data.size(); at += 255) {
    qsizetype n = std::min<qsizetype>(255, data.size() - at);
    gif.push_back(static_cast<char>(n));
    gif.append(data.constData() + at, n);
  }
  gif.push_back('\0');
  gif.push_back('\x3B');
  return gif;
}

} // namespace resgen
