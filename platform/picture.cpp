#include "platform/picture.h"

#include "platform/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <map>

namespace dorv::platform {

// A picture's pixels, or where to read them from until they are first needed. Copies of a
// Picture share one Data, so each picture is decoded at most once.
struct Picture::Data {
  std::string source;
  QPixmap pixmap;
  QString path; // set while the pixels are still to be read
  QSize size;

  void Decode();
  QSize Size();
};

namespace {

// The image format a file name says; the reader then loads only that format's decoder instead of
// asking every installed one.
QByteArray FormatOf(const QString& path) {
  QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  return suffix == "jpg" ? QByteArray("jpeg") : suffix;
}

// Decodes a file of any supported format: by its name's format first, then by its content (a
// file whose name says another format). An empty pixmap when it is not a picture.
QPixmap Decode(const QString& path) {
  QImage image;
  QByteArray format = FormatOf(path);
  if (!format.isEmpty()) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    image = reader.read();
  }
  if (image.isNull()) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    image = reader.read();
  }
  if (image.isNull())
    return {};
  return QPixmap::fromImage(image);
}

QString ResourcePath(int id) { return QStringLiteral(":/gif/%1.gif").arg(id); }

} // namespace

void Picture::Data::Decode() {
  if (path.isEmpty())
    return;
  pixmap = dorv::platform::Decode(path);
  path.clear();
}

QSize Picture::Data::Size() {
  if (!path.isEmpty() && !size.isValid()) {
    // The header tells the size without decoding the pixels.
    QImageReader reader(path, FormatOf(path));
    size = reader.size();
    if (!size.isValid())
      Decode();
  }
  return path.isEmpty() ? pixmap.size() : size;
}

Picture::Picture(QPixmap pixmap, std::string source, int resourceId)
    : data_(std::make_shared<Data>()), resourceId_(resourceId) {
  data_->source = std::move(source);
  data_->pixmap = std::move(pixmap);
  if (data_->pixmap.isNull())
    data_.reset();
}

bool Picture::IsEmpty() const { return !data_ || (data_->path.isEmpty() && data_->pixmap.isNull()); }

int Picture::Width() const { return data_ ? data_->Size().width() : 0; }
int Picture::Height() const { return data_ ? data_->Size().height() : 0; }

const QPixmap& Picture::Pixmap() const {
  static const QPixmap none;
  if (!data_)
    return none;
  data_->Decode();
  return data_->pixmap;
}

QIcon Picture::Icon() const {
  if (!data_)
    return {};
  if (!data_->path.isEmpty())
    return QIcon(data_->path);
  return QIcon(data_->pixmap);
}

const std::string& Picture::Source() const {
  static const std::string none;
  return data_ ? data_->source : none;
}

bool Picture::operator==(const Picture& other) const {
  if (data_ == other.data_)
    return true;
  if (!data_ || !other.data_ || Source() != other.Source())
    return false;
  return data_->path.isEmpty() && other.data_->path.isEmpty() &&
         data_->pixmap.cacheKey() == other.data_->pixmap.cacheKey();
}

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
  // A resource is decoded once while any control holds it: the wall, the hands and the dice load
  // the same few faces again and again.
  static std::map<int, std::weak_ptr<Picture::Data>> held;
  Picture picture;
  auto slot = held.find(id);
  if (slot != held.end()) {
    if ((picture.data_ = slot->second.lock())) {
      picture.resourceId_ = id;
      return picture;
    }
  }
  if (!HasResourcePicture(id))
    throw RuntimeError(ErrFileNotFound);
  QPixmap pixmap = Decode(ResourcePath(id));
  if (pixmap.isNull())
    throw RuntimeError(ErrInvalidPicture);
  picture = Picture(pixmap, "gif:" + std::to_string(id), id);
  held[id] = picture.data_;
  return picture;
}

Picture DesignPicture(const std::string& name) {
  // One Data a design picture while any control holds it: the same picture set on many controls
  // (the hand cursor, the frame's sprites) is decoded once.
  static std::map<std::string, std::weak_ptr<Picture::Data>> held;
  Picture picture;
  if (auto data = held[name].lock()) {
    picture.data_ = std::move(data);
    return picture;
  }
  QString path = QStringLiteral(":/design/") + QString::fromStdString(name);
  if (!QFile::exists(path))
    return {};
  picture.data_ = std::make_shared<Picture::Data>();
  picture.data_->source = "design:" + name;
  picture.data_->path = path;
  held[name] = picture.data_;
  return picture;
}

} // namespace dorv::platform
