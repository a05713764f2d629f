/*
 * Lays the stored pictures out in rows on one large PNG, reading them from disk rather than from
 * memory. The pictures are loaded and filtered, then sorted, then given positions, and only after
 * that is the sheet created, because its height depends on where the last row ends. The positions
 * point into the list of loaded pictures, so that list must not grow or be reordered once the
 * layout has started.
 */
#include "contactsheet.h"

#include "art.h"

#include <QDir>
#include <QImageReader>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace resgen {

bool ContactSheet(const QString &root, const QString &outPng, int scale, int firstId, int lastId) {
  QDir dir(root + "/gif");
  struct Entry {
    int id;
    QString label;
    QImage image;
  };
  std::vector<Entry> entries;
  const bool designs = firstId < 0;
  if (designs)
    dir.setPath(root + "/design");
  for (const QString &name : dir.entryList(designs ? QStringList{"*"} : QStringList{"*.gif"}, QDir::Files)) {
    QImageReader reader(dir.filePath(name));
    QImage image = reader.read();
    if (image.isNull()) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(reader.errorString()));
      continue;
    }
    // Designs all get id 0, so the stable sort below leaves them in the directory's name order.
    // GIFs need the sort, since by name 10.gif comes before 2.gif.
    int id = designs ? 0 : name.section('.', 0, 0).toInt();
    if (!designs && (id < firstId || id > lastId))
      continue;
    if (scale > 1)
      image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    entries.push_back({id, designs ? name : QString::number(id), image});
  }
  if (entries.empty()) {
    std::fprintf(stderr, "no GIF resources under %s\n", qPrintable(dir.path()));
    return false;
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry &a, const Entry &b) { return a.id < b.id; });

  // Each family of pictures starts a row of its own (a tile view, the buttons, the bubbles...).
  static const std::set<int> kFamilyStarts = {101, 121, 123, 126, 130, 141, 161, 183, 191, 201, 237,
                                              273, 309, 345, 381, 401, 411, 450, 600, 800, 929, 1023};
  const int sheetWidth = 1600, gap = 8, label = 14;
  struct Placed {
    const Entry *entry;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = gap, y = gap, rowHeight = 0;
  for (const Entry &e : entries) {
    int w = std::max(e.image.width(), designs ? 120 : 30);
    // The x > gap test keeps an empty row from being closed, so neither a picture wider than the
    // sheet nor a family start already at the left edge leaves a blank row.
    if (x > gap && (x + w + gap > sheetWidth || (!designs && kFamilyStarts.count(e.id)))) {
      x = gap;
      y += rowHeight + label + gap;
      rowHeight = 0;
    }
    placed.push_back({&e, x, y});
    x += w + gap;
    rowHeight = std::max(rowHeight, e.image.height());
  }
  const int height = y + rowHeight + label + gap;
  QImage sheet = Canvas(sheetWidth, height, QColor(40, 90, 60));
  QPainter p(&sheet);
  Prepare(p);
  for (const Placed &pl : placed) {
    const QImage &img = pl.entry->image;
    // A checker behind each picture shows where it is transparent.
    for (int cy = 0; cy < img.height(); cy += 6)
      for (int cx = 0; cx < img.width(); cx += 6)
        p.fillRect(QRect(pl.x + cx, pl.y + cy, std::min(6, img.width() - cx), std::min(6, img.height() - cy)),
                   ((cx + cy) / 6) % 2 ? QColor(70, 120, 90) : QColor(55, 105, 75));
    p.drawImage(pl.x, pl.y, img);
    // The minimum width must match the one in the layout loop, 120 or 30, or the labels of narrow
    // pictures would run into their neighbours.
    Text(p, QRectF(pl.x - 4, pl.y + img.height(), std::max(img.width(), designs ? 120 : 30) + 8, label),
         pl.entry->label, QColor(255, 255, 220), 11, false);
  }
  p.end();
  if (!sheet.save(outPng, "PNG"))
    return false;
  std::printf("%zu pictures on %s\n", entries.size(), qPrintable(outPng));
  return true;
}

} // namespace resgen
