// Draws every picture of the client (GIF resources by id and the design pictures), writes them
// under the given resources folder and writes the .qrc that compiles them in.
//
//   dorv_resgen <resources folder>
//   dorv_resgen --contact-sheet <resources folder> <out.png> [scale] [first-last id | designs]
//   dorv_resgen --table-preview <resources folder> <out.png>

#include "art.h"
#include "contactsheet.h"
#include "designs.h"
#include "gifwriter.h"
#include "pictures.h"
#include "preview.h"
#include "tiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>

namespace {

bool WriteFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  return f.write(bytes) == bytes.size();
}

// Removes what an earlier run wrote, so a picture that is no longer drawn does not linger.
void ClearFolder(const QString &path) {
  QDir dir(path);
  for (const QString &name : dir.entryList(QDir::Files))
    dir.remove(name);
}

bool WriteDesign(const QString &path, const QImage &image) {
  QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "gif")
    return WriteFile(path, resgen::EncodeGif(image));
  QImageWriter writer(path, suffix == "jpg" ? "jpeg" : suffix.toLatin1());
  if (suffix == "jpg")
    writer.setQuality(92);
  QImage out = image;
  if (suffix == "jpg" || suffix == "bmp")
    out = image.convertToFormat(QImage::Format_RGB32);
  return writer.write(out);
}

int Generate(const QString &root) {
  resgen::Store store;
  resgen::MakeTiles(store);
  resgen::MakePictures(store);
  resgen::MakeDesigns(store);

  const QString gifDir = root + "/gif", designDir = root + "/design";
  QDir().mkpath(gifDir);
  QDir().mkpath(designDir);
  ClearFolder(gifDir);
  ClearFolder(designDir);

  QByteArray qrc = "<!DOCTYPE RCC>\n<!-- Written by scripts/generate-resources; do not edit. -->\n"
                   "<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
  for (const auto &[id, image] : store.gifs) {
    QString name = QString::number(id) + ".gif";
    if (!WriteFile(gifDir + "/" + name, resgen::EncodeGif(image))) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
      return 1;
    }
    qrc += "  <file>gif/" + name.toUtf8() + "</file>\n";
  }
  for (const auto &[name, image] : store.designs) {
    QString file = QString::fromStdString(name);
    if (!WriteDesign(designDir + "/" + file, image)) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
    qrc += "  <file>design/" + file.toUtf8() + "</file>\n";
  }
  qrc += "</qresource>\n</RCC>\n";
  if (!WriteFile(root + "/resources.qrc", qrc))
    return 1;
  std::printf("wrote %zu GIF resources and %zu design pictures\n", store.gifs.size(), store.designs.size());
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  if (!QFontDatabase::families().contains(QStringLiteral("WenQuanYi Micro Hei"))) {
    std::fprintf(stderr, "the font WenQuanYi Micro Hei (fonts-wqy-microhei) is not installed\n");
    return 1;
  }
  QStringList args = app.arguments();
  if (args.size() >= 4 && args[1] == "--contact-sheet") {
    int scale = args.size() > 4 ? args[4].toInt() : 1;
    // "designs" in place of an id range shows the design pictures.
    int first = args.size() > 5 ? (args[5] == "designs" ? -1 : args[5].section('-', 0, 0).toInt()) : 0;
    int last = args.size() > 5 ? args[5].section('-', 1, 1).toInt() : 1 << 30;
    return resgen::ContactSheet(args[2], args[3], std::max(1, scale), first, last) ? 0 : 1;
  }
  if (args.size() == 4 && args[1] == "--table-preview")
    return resgen::TablePreview(args[2], args[3]) ? 0 : 1;
  if (args.size() == 2)
    return Generate(args[1]);
  std::fprintf(stderr, "usage: dorv_resgen <resources folder> | --contact-sheet <resources folder> <out.png> "
                       "[scale] [first-last]\n");
  return 2;
}
