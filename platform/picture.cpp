#include "platform/picture.h"

#include "platform/errors.h"

#include <QFile>
#include <QImageReader>

namespace dorv::platform {

namespace {

// Decodes bytes of any supported format; an empty pixmap when they are not a picture.
QPixmap Decode(const QString& path) {
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull())
    return {};
  return QPixmap::fromImage(image);
}

QString ResourcePath(int id) { return QStringLiteral(":/gif/%1.gif").arg(id); }

} // namespace

Picture::Picture(QPixmap pixmap, std::string source, int resourceId)
    : pixmap_(std::move(pixmap)), source_(std::move(source)), resourceId_(resourceId) {}

Picture LoadPicture(const std::string& path) {
  if (path.empty())
    return {};
  QString qpath = QString::fromStdString(path);
  if (!QFile::exists(qpath))
    throw RuntimeError(ErrFileNotFound);
  QPixmap pixmap = Decode(qpath);
  if (pixmap.isNull())
    throw RuntimeError(ErrInvalidPicture);
  return Picture(pixmap, path);
}

bool HasResourcePicture(int id) { return QFile::exists(ResourcePath(id)); }

Picture LoadResourcePicture(int id) {
  if (!HasResourcePicture(id))
    throw RuntimeError(ErrFileNotFound);
  QPixmap pixmap = Decode(ResourcePath(id));
  if (pixmap.isNull())
    throw RuntimeError(ErrInvalidPicture);
  return Picture(pixmap, "gif:" + std::to_string(id), id);
}

Picture DesignPicture(const std::string& name) {
  QString path = QStringLiteral(":/design/") + QString::fromStdString(name);
  if (!QFile::exists(path))
    return {};
  QPixmap pixmap = Decode(path);
  if (pixmap.isNull())
    return {};
  return Picture(pixmap, "design:" + name);
}

} // namespace dorv::platform
