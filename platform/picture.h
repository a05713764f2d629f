#pragma once
// Pictures: files (GIF, JPEG, BMP, PNG, ICO, CUR) and the program's own GIF resources by numeric id.

#include <QIcon>
#include <QPixmap>
#include <memory>
#include <string>

namespace dorv::platform {

class Picture {
public:
  Picture() = default;
  Picture(QPixmap pixmap, std::string source, int resourceId = 0);

  // No picture, or one whose pixels turned out undecodable.
  bool IsEmpty() const;
  int Width() const;  // pixels
  int Height() const; // pixels
  // The pixels; a design picture is decoded here, on its first use, once for all its copies.
  const QPixmap& Pixmap() const;
  // The picture as a window icon; a picture not decoded yet is read when the icon is first drawn.
  QIcon Icon() const;
  // Where the picture came from: a file path, "gif:<id>" or a design name; tests read it.
  const std::string& Source() const;
  // The GIF resource id, 0 when the picture is not a resource.
  int ResourceId() const { return resourceId_; }

  bool operator==(const Picture& other) const;

  struct Data;

private:
  friend Picture DesignPicture(const std::string& name);
  friend Picture LoadResourcePicture(int id);
  std::shared_ptr<Data> data_;
  int resourceId_ = 0;
};

// Loads a picture file. An empty path gives the empty picture. A missing file raises error 53, an
// undecodable one error 481.
Picture LoadPicture(const std::string& path);

// The program's GIF resource `id` (compiled in as :/gif/<id>.gif), decoded once while any copy of
// it is held. Raises error 53 when there is no such resource and 481 when it cannot be decoded.
Picture LoadResourcePicture(int id);
bool HasResourcePicture(int id);

// A picture fixed in a window's design (compiled in as :/design/<name>). Missing: empty picture.
// Its pixels are decoded when first drawn or measured, so pictures a window never shows (the
// reduced table's backdrop on a full screen, the frame's sprites without a frame) cost nothing.
Picture DesignPicture(const std::string& name);

} // namespace dorv::platform
