#pragma once
// Pictures: files (GIF, JPEG, BMP, PNG, ICO, CUR) and the program's own GIF resources by numeric id.

#include <QPixmap>
#include <string>

namespace dorv::platform {

class Picture {
public:
  Picture() = default;
  Picture(QPixmap pixmap, std::string source, int resourceId = 0);

  bool IsEmpty() const { return pixmap_.isNull(); }
  int Width() const { return pixmap_.width(); }   // pixels
  int Height() const { return pixmap_.height(); } // pixels
  const QPixmap& Pixmap() const { return pixmap_; }
  // Where the picture came from: a file path, "gif:<id>" or a design name; tests read it.
  const std::string& Source() const { return source_; }
  // The GIF resource id, 0 when the picture is not a resource.
  int ResourceId() const { return resourceId_; }

  bool operator==(const Picture& other) const {
    return source_ == other.source_ && pixmap_.cacheKey() == other.pixmap_.cacheKey();
  }

private:
  QPixmap pixmap_;
  std::string source_;
  int resourceId_ = 0;
};

// Loads a picture file. An empty path gives the empty picture. A missing file raises error 53, an
// undecodable one error 481.
Picture LoadPicture(const std::string& path);

// The program's GIF resource `id` (compiled in as :/gif/<id>.gif). Raises error 53 when there is
// no such resource and 481 when it cannot be decoded.
Picture LoadResourcePicture(int id);
bool HasResourcePicture(int id);

// A picture fixed in a window's design (compiled in as :/design/<name>). Missing: empty picture.
Picture DesignPicture(const std::string& name);

} // namespace dorv::platform
