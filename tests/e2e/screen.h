#pragma once
// An X display of a run's own, for runs that use the mouse: Xvfb at a screen size, the pointer
// moved and clicked with xdotool. The display number is the first free one from
// DORV_E2E_DISPLAY_BASE (ten tried), or any free one when that is unset.

#include <QProcess>

#include <memory>
#include <string>

namespace dorv::e2e {

class Screen {
public:
  ~Screen();
  // Starts the display; false when no Xvfb came up.
  bool Start(int width, int height);
  // ":n", empty before Start.
  const std::string &Display() const { return display_; }

  // The pointer to a screen position, and a left click there.
  void Point(double x, double y);
  void Click(double x, double y);

private:
  void Xdotool(const QStringList &args);
  std::unique_ptr<QProcess> xvfb_;
  std::string display_;
};

} // namespace dorv::e2e
