// The title-bar drag, driven as the window system drives it: the press reaches the window, whose
// handler lets go of the capture and sends the move message as the client does, and timers move
// the pointer and let go of the button while the message has not returned.

#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace dorv::platform;

// Beside QPoint, for the failure messages.
void PrintTo(const QPoint &p, std::ostream *out) { *out << "(" << p.x() << ", " << p.y() << ")"; }

namespace {

bool WaitFor(const std::function<bool()> &done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Steps that run at given times from now, while the test waits inside the move message. They die
// with the object, so a message that returns too early leaves none behind for a later case.
class Steps {
public:
  void At(int ms, std::function<void()> step) {
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, std::move(step));
    timer->start(ms);
    timers_.push_back(std::move(timer));
  }

private:
  std::vector<std::unique_ptr<QTimer>> timers_;
};

constexpr int kPx = kTwipsPerPixel;

class TitleBarDrag : public ::testing::Test {
protected:
  void SetUp() override {
    // No test may wait here for the real limit.
    SetMoveLoopLimit(5000);
    Place(form, QPoint(100, 80));
    form.MouseDown = [this](int button, int, double, double) {
      if (button != 1)
        return;
      formEvents.clear(); // the window system may have moved the pointer to the press first
      ReleaseCapture();
      SendMessageA(form.hWnd(), message.msg, message.wParam, 0);
      ++returns;
    };
    form.MouseMove = [this](int, int, double, double) { formEvents.push_back("move"); };
    form.MouseUp = [this](int, int, double, double) { formEvents.push_back("up"); };
    form.Click = [this] { formEvents.push_back("click"); };
  }
  void TearDown() override {
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
      Mouse(QEvent::MouseButtonRelease, pointer, Qt::NoButton, Qt::LeftButton);
    SetMoveLoopLimit(60000);
    SetScreenSizeForTests(0, 0);
  }

  static void Place(Form &f, QPoint at) {
    f.SetBorderStyle(0);
    f.Move(at.x() * kPx, at.y() * kPx, 300 * kPx, 200 * kPx);
    f.Show();
    ASSERT_TRUE(
        WaitFor([&] { return f.Window()->windowHandle() && f.Window()->windowHandle()->isExposed(); }));
  }

  // A mouse event at a point of the desktop, delivered to `form`'s native window as the window
  // system delivers one (the application's button state follows it).
  void Mouse(QEvent::Type type, QPoint global, Qt::MouseButtons held, Qt::MouseButton button = Qt::NoButton) {
    static int timestamp = 0;
    timestamp += 1000; // never a double click
    pointer = global;
    QWindow *w = form.Window()->windowHandle();
    qt_handleMouseEvent(w, QPointF(global - w->position()), QPointF(global), held, button, type,
                        Qt::NoModifier, timestamp);
  }
  void Press(QPoint at) { Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
  void Drag(QPoint to) { Mouse(QEvent::MouseMove, to, Qt::LeftButton); }
  void LetGo(QPoint at) { Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::LeftButton); }

  QPoint Where() const { return form.Window()->pos(); }

  struct Message {
    UINT msg;
    WPARAM wParam;
  } message{WM_SYSCOMMAND, 61458};
  Form form{"Dragged"};
  QPoint pointer;
  int returns = 0;
  std::vector<std::string> formEvents;
};

// The message returns when the button is let go, not before; the window has followed the pointer
// all the way, timers ticked meanwhile, and the drag's mouse events reached no handler of the form.
TEST_F(TitleBarDrag, TheMoveMessageReturnsOnceTheButtonIsLetGo) {
  struct Case {
    const char *name;
    Message message;
    QPoint first, last; // where the pointer goes from the press at (150, 90)
    QPoint landing;     // and where the window ends
    ScreenSize screen;  // 0 x 0 for the test screen as it is
  } cases[] = {
      {"the move command", {WM_SYSCOMMAND, 61458}, {190, 120}, {270, 180}, {220, 170}, {}},
      {"the move command without the caption", {WM_SYSCOMMAND, SC_MOVE}, {140, 60}, {60, 20}, {10, 10}, {}},
      {"a press on the caption", {WM_NCLBUTTONDOWN, HTCAPTION}, {190, 120}, {270, 180}, {220, 170}, {}},
      // The pointer leaves the screen at the right and the top; the point taken stays on it.
      {"beyond the screen's edge", {WM_SYSCOMMAND, 61458}, {500, 100}, {2000, -300}, {749, -10}, {800, 600}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetScreenSizeForTests(c.screen.width, c.screen.height);
    form.Move(100 * kPx, 80 * kPx);
    message = c.message;
    returns = 0;
    formEvents.clear();
    Timer ticker;
    ticker.SetInterval(10);
    int ticks = 0;
    ticker.OnTimer = [&] { ++ticks; };

    const QPoint press(150, 90); // 50, 10 inside the window
    QPoint midway;
    bool letGo = false;
    int ticksBeforeLettingGo = 0;
    Steps steps;
    steps.At(50, [&] { Drag(c.first); });
    steps.At(100, [&] {
      midway = Where();
      Drag(c.last);
    });
    steps.At(150, [&] {
      ticksBeforeLettingGo = ticks;
      letGo = true;
      LetGo(c.last);
    });
    Press(press);
    // The press's handler has run, and its move message has returned.
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(letGo) << "the move message returned before the button was let go";
    EXPECT_EQ(midway, QPoint(100, 80) + c.first - press)
        << "the window follows the pointer from where it was taken";
    EXPECT_EQ(Where(), c.landing);
    EXPECT_DOUBLE_EQ(form.Left(), c.landing.x() * kPx);
    EXPECT_DOUBLE_EQ(form.Top(), c.landing.y() * kPx);
    EXPECT_GT(ticksBeforeLettingGo, 2) << "timers tick during the drag";
    EXPECT_EQ(formEvents, std::vector<std::string>()) << "the drag's mouse events are the drag's own";
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the drag lets go of the mouse";
    // Afterwards the form has the mouse again.
    Mouse(QEvent::MouseMove, c.landing + QPoint(60, 20), Qt::NoButton);
    EXPECT_EQ(formEvents, (std::vector<std::string>{"move"}));
    EXPECT_EQ(Where(), c.landing);
  }
}

// Whatever ends the drag, the message returns and the window stays where the drag left it.
TEST_F(TitleBarDrag, ADragThatSeesNoReleaseEndsAllTheSame) {
  QWidget other;
  other.setWindowTitle("Other");
  QWidget modal;
  modal.setWindowModality(Qt::ApplicationModal);
  struct Case {
    const char *name;
    std::function<void()> end; // at 100 ms
    int limit;
  } cases[] = {
      {"the button seen up (the release went elsewhere)",
       [&] { Mouse(QEvent::MouseMove, pointer + QPoint(5, 5), Qt::NoButton); }, 5000},
      {"another window takes the mouse",
       [&] {
         other.show();
         other.grabMouse();
       },
       5000},
      {"a modal window comes up", [&] { modal.show(); }, 5000},
      {"the window is hidden", [&] { form.Hide(); }, 5000},
      {"the window is minimised", [&] { form.SetWindowState(1); }, 5000},
      {"nothing: the limit", [] {}, 250},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    form.SetWindowState(0);
    form.Show();
    form.Move(100 * kPx, 80 * kPx);
    SetMoveLoopLimit(c.limit);
    returns = 0;
    QElapsedTimer clock;
    bool ended = false, after = false;
    Steps steps;
    steps.At(50, [&] { Drag(QPoint(180, 110)); });
    steps.At(100, [&] {
      ended = true;
      c.end();
    });
    steps.At(600, [&] {
      after = true;
      if (form.Visible())
        Drag(QPoint(240, 150));
    });
    const QPoint press(150, 90);
    clock.start();
    Press(press);
    const qint64 took = clock.elapsed();
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(ended) << "the message returned before the drag ended";
    if (c.limit < 5000) {
      EXPECT_GE(took, c.limit) << "the limit counts from the start of the drag";
    }
    EXPECT_FALSE(after) << "the drag ended on its own";
    ASSERT_TRUE(WaitFor([&] { return after; }));
    EXPECT_EQ(Where(), QPoint(130, 100)) << "the window stays where the drag left it";

    other.releaseMouse();
    other.hide();
    modal.hide();
    form.SetWindowState(0);
    form.Show();
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
      LetGo(pointer);
  }
}

// A window destroyed during the drag ends it; the message still returns.
TEST_F(TitleBarDrag, AWindowDestroyedDuringTheDragEndsIt) {
  auto doomed = std::make_unique<Form>("Doomed");
  Place(*doomed, QPoint(400, 300));
  const HWND h = doomed->hWnd();
  form.MouseDown = nullptr;
  Press(QPoint(150, 90)); // the button is held from here on
  bool returned = false;
  Steps steps;
  steps.At(0, [&] {
    SendMessageA(h, WM_SYSCOMMAND, 61458, 0);
    returned = true;
  });
  steps.At(100, [&] { doomed.reset(); });
  ASSERT_TRUE(WaitFor([&] { return returned; }, 4000));
  EXPECT_EQ(doomed, nullptr);
  EXPECT_FALSE(IsWindow(h));
}

// With the button up there is no drag: the message returns at once and nothing moves.
TEST_F(TitleBarDrag, WithTheButtonUpNothingMoves) {
  ASSERT_FALSE(QGuiApplication::mouseButtons() & Qt::LeftButton);
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(SendMessageA(form.hWnd(), WM_SYSCOMMAND, 61458, 0), 0);
  EXPECT_EQ(SendMessageA(form.hWnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0), 0);
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(Where(), QPoint(100, 80));
}

} // namespace
