#pragma once
// A secondary window that exists from its first use until it is unloaded: the first use creates
// it hidden and runs its load step; unloading drops it with its content, and the next use creates
// it afresh.

#include <QTimer>

#include <memory>

namespace dorv {

template <class W> class WindowSlot {
public:
  WindowSlot() = default;
  WindowSlot(const WindowSlot &) = delete;
  WindowSlot &operator=(const WindowSlot &) = delete;
  // A window still there when the program's statics go lives on: the application object and the
  // desktop's window table it would unregister from may be gone by then. The program and the tests
  // drop their windows (Reset) before that.
  ~WindowSlot() { (void)window_.release(); }

  W &Get() {
    if (!window_) {
      window_ = std::make_unique<W>();
      window_->Load();
    }
    return *window_;
  }
  W *IfLoaded() const { return window_.get(); }
  bool Visible() const { return window_ && window_->Visible(); }

  // The window may be unloading from inside one of its own events: it is deleted once that event
  // has returned.
  void Unload() {
    if (!window_)
      return;
    window_->Unload();
    W *window = window_.release();
    QTimer::singleShot(0, [window] { delete window; });
  }

  // Drops the window at once, outside any of its events (tests, the program's end).
  void Reset() { window_.reset(); }

private:
  std::unique_ptr<W> window_;
};

} // namespace dorv
