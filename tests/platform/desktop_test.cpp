/*
 * Checks the Win32-style window calls, the folder through which processes find each other's
 * windows, and the lock that shows whether another copy is running. Within one process a test
 * replaces a form's window procedure and runs the event loop until the expected message has come.
 * Across processes it starts a helper program and steers it by messages or through its standard
 * streams. In the folder a process has a numbered .sock file and its windows have .window files
 * named by handle; a handle shifted right by nine bits gives the socket's number. Posted messages
 * need a running event loop to arrive, so tests wait for them with WaitFor instead of sleeping.
 */
#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/instance.h"
#include "platform/runtimefolder.h"
#include "platform/timing.h"
#include "tests/support/hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>

#include <functional>
#include <vector>

using namespace dorv::platform;

namespace {

// One message as a window procedure got it. The defaulted comparison goes field by field and lets
// whole vectors of messages be compared.
struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Received&) const = default;
};

// Processes events until `done` holds or about ten seconds have passed.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  // The condition is asked before any event is processed, so one that already holds returns at
  // once. processEvents comes back when nothing is pending, which makes the loop a steady poll.
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Asked once more so that a condition met in the last round still counts. A condition that has
  // come true must therefore bear being called again.
  return done();
}

// A form whose procedure records every message and answers 0.
class RecordingForm {
public:
  explicit RecordingForm(const std::string& title) : form("Recording") {
    form.SetCaption(title);
    // The lambda reads old through this when a message comes, by which time the assignment has
    // been made. Since it holds this, the object must stay where it was built. Messages are passed
    // on after recording, so the form's previous procedure still acts on them.
    old = SetWindowLongA(form.hWnd(), GWL_WNDPROC, [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      got.push_back({h, m, w, l});
      return CallWindowProcA(old, h, m, w, l);
    });
  }
  HWND hwnd() const { return form.hWnd(); }
  Form form;
  WNDPROC old;
  std::vector<Received> got;
};

TEST(DesktopWindows, FindsWindowsByTheirCurrentTitleOnly) {
  Form a("A"), b("B");
  a.SetCaption("Keshvale");
  b.SetCaption("Other");
  EXPECT_NE(a.hWnd(), 0);
  EXPECT_NE(a.hWnd(), b.hWnd());
  EXPECT_EQ(FindWindowA(nullptr, "Keshvale"), a.hWnd());
  EXPECT_EQ(FindWindowA("Other"), b.hWnd());
  EXPECT_EQ(FindWindowA("keshvale"), 0) << "titles match exactly";
  EXPECT_EQ(FindWindowA("Nobody"), 0);
  // Within the process a handle leads back to the very Form object it belongs to.
  EXPECT_EQ(FormFromHandle(b.hWnd()), &b);

  Form untitled("C");
  EXPECT_EQ(FindWindowA(""), 0) << "an empty title never matches, not even an untitled window";

  a.SetCaption("Renamed");
  EXPECT_EQ(FindWindowA("Keshvale"), 0);
  EXPECT_EQ(FindWindowA("Renamed"), a.hWnd());

  // Kept outside the block so that the handle can still be tried after its form is destroyed.
  HWND gone;
  {
    Form c("Gone");
    c.SetCaption("Short-lived");
    gone = c.hWnd();
    EXPECT_TRUE(IsWindow(gone));
  }
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(FindWindowA("Short-lived"), 0);
  EXPECT_EQ(FormFromHandle(gone), nullptr);
}

TEST(DesktopWindows, PostedMessagesArriveLaterAndInOrder) {
  RecordingForm w("Posts");
  // 1 means the message was accepted, not that it was handled; the procedure runs later from the
  // event loop.
  EXPECT_EQ(PostMessageA(w.hwnd(), 1125, 1, 2), 1);
  EXPECT_EQ(PostMessageA(w.hwnd(), 771, 3, 4), 1);
  EXPECT_TRUE(w.got.empty()) << "a post does not run the procedure in the caller";
  ASSERT_TRUE(WaitFor([&] { return w.got.size() == 2; }));
  EXPECT_EQ(w.got[0], (Received{w.hwnd(), 1125, 1, 2}));
  EXPECT_EQ(w.got[1], (Received{w.hwnd(), 771, 3, 4}));

  // No target window: accepted, delivered nowhere. A handle that is no window: refused.
  EXPECT_EQ(PostMessageA(0, 1024, 0, 0), 1);
  EXPECT_EQ(PostMessageA(0x7ffffe01, 1024, 0, 0), 0);
  WaitSeconds(0.05);
  EXPECT_EQ(w.got.size(), 2u);
}

TEST(DesktopWindows, PostedMessagesKeepFlowingInsideANestedWait) {
  Form form("Nested");
  std::vector<UINT> order;
  SetWindowLongA(form.hWnd(), GWL_WNDPROC, [&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    order.push_back(m);
    // Message 22 waits in its handler while 771 is still queued. The nested event loop must
    // deliver 771, which adds 771 and 1771 and brings the size to 3. The wait then ends and 1022
    // follows. The limit of 2000 ms turns a stuck queue into a failed test instead of a hang.
    if (m == 22) // a handler that waits, letting other events run
      WaitFor([&] { return order.size() == 3; }, 2000);
    // The number plus 1000 marks the end of a handler, so the vector shows which call ran inside
    // which.
    order.push_back(m + 1000);
    return 0;
  });
  PostMessageA(form.hWnd(), 22, 0, 0);
  PostMessageA(form.hWnd(), 771, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return order.size() == 4; }));
  EXPECT_EQ(order, (std::vector<UINT>{22, 771, 1771, 1022}));
}

TEST(DesktopWindows, SendRunsTheProcedureAndReturnsItsResult) {
  Form form("Send");
  SetWindowLongA(form.hWnd(), GWL_WNDPROC,
                 [](HWND, UINT m, WPARAM w, LPARAM l) -> LRESULT { return m == 1200 ? w * 10 + l : 0; });
  // 4 * 10 + 2 = 42. Swapped parameters would give 24, so the order is checked too.
  EXPECT_EQ(SendMessageA(form.hWnd(), 1200, 4, 2), 42);
  // A handle without a window also yields 0, so the caller cannot tell this from a procedure that
  // answered 0.
  EXPECT_EQ(SendMessageA(0x7ffffe01, 1200, 4, 2), 0);
}

// A plain function, so that a procedure can be compared by its address.
LRESULT AnswerSeven(HWND, UINT, WPARAM, LPARAM) { return 7; }

TEST(DesktopWindows, ReplacementProcedurePassesUnknownMessagesToTheOldOne) {
  RecordingForm w("Chain"); // the recording procedure is the "old" one here
  WNDPROC recording = GetWindowLongA(w.hwnd(), GWL_WNDPROC);
  WNDPROC old;
  // Captures old by reference because old gets its value when SetWindowLongA returns, after the
  // lambda has been made.
  auto lobbyProc = [&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == 1125)
      return 5;
    return CallWindowProcA(old, h, m, wp, lp);
  };
  old = SetWindowLongA(w.hwnd(), GWL_WNDPROC, lobbyProc);
  // The call returns the procedure it replaced, equal to the one read before. A chain depends on
  // this to pass messages on and to restore the former state.
  EXPECT_TRUE(old == recording);

  EXPECT_EQ(SendMessageA(w.hwnd(), 1125, 0, 0), 5);
  EXPECT_TRUE(w.got.empty());
  SendMessageA(w.hwnd(), 1126, 8, 9);
  SendMessageA(w.hwnd(), 1127, 0, 0);
  // 1125 is missing here because the replacement answered it with 5 and did not pass it on.
  EXPECT_EQ(w.got, (std::vector<Received>{{w.hwnd(), 1126, 8, 9}, {w.hwnd(), 1127, 0, 0}}));

  // Putting the old procedure back ends the replacement's part.
  SetWindowLongA(w.hwnd(), GWL_WNDPROC, old);
  EXPECT_TRUE(GetWindowLongA(w.hwnd(), GWL_WNDPROC) == recording);
  SendMessageA(w.hwnd(), 1125, 0, 0);
  // The two messages recorded before plus the 1125 that now gets through.
  EXPECT_EQ(w.got.size(), 3u);

  // Plain function pointers work as procedures too, and compare by address.
  WNDPROC before = SetWindowLongA(w.hwnd(), GWL_WNDPROC, AnswerSeven);
  EXPECT_TRUE(GetWindowLongA(w.hwnd(), GWL_WNDPROC) == WNDPROC(AnswerSeven));
  EXPECT_EQ(SendMessageA(w.hwnd(), 1, 0, 0), 7);
  SetWindowLongA(w.hwnd(), GWL_WNDPROC, before);
  // For a handle without a window the result is an empty procedure.
  EXPECT_TRUE(SetWindowLongA(0x7ffffe01, GWL_WNDPROC, AnswerSeven) == WNDPROC());
}

TEST(DesktopWindows, DefaultProcedureMinimisesAndRestores) {
  Form form("Lobby");
  form.SetCaption("Keshvale");
  form.Show();
  std::vector<int> resizedInState;
  // Notes the state at the moment the event runs. The result {1, 0} shows that WindowState has
  // already changed when OnResize is called.
  form.OnResize = [&] { resizedInState.push_back(form.WindowState()); };
  HWND h = form.hWnd();
  EXPECT_EQ(SendMessageA(h, WM_SYSCOMMAND, SC_MINIMIZE, 0), 0);
  EXPECT_EQ(form.WindowState(), 1);
  EXPECT_EQ(SendMessageA(h, WM_SYSCOMMAND, SC_RESTORE, 0), 0);
  EXPECT_EQ(form.WindowState(), 0);
  EXPECT_TRUE(form.Visible());
  // The window's Resize event runs for both, though the size stays.
  EXPECT_EQ(resizedInState, (std::vector<int>{1, 0}));
  form.OnResize = nullptr;
  // Through a replacement that hands everything on, as the client's own procedure does.
  WNDPROC old = SetWindowLongA(h, GWL_WNDPROC, [&](HWND hw, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    return CallWindowProcA(old, hw, m, w, l);
  });
  PostMessageA(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitFor([&] { return form.WindowState() == 1; }));
  // Other system commands and messages change nothing and answer 0.
  EXPECT_EQ(SendMessageA(h, WM_SYSCOMMAND, 0xF060, 0), 0);
  EXPECT_EQ(SendMessageA(h, WM_NCLBUTTONDOWN, HTCAPTION, 0), 0);
  EXPECT_EQ(SendMessageA(h, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, 0), 0);
  EXPECT_EQ(SendMessageA(h, 1125, 0, 0), 0);
  // Still minimised from the posted command: none of the messages sent since has restored the
  // window.
  EXPECT_EQ(form.WindowState(), 1);
  EXPECT_EQ(ReleaseCapture(), 1);
}

class DesktopErrors : public dorv::test::ProgramHooks {};

// A run-time error, or an exception of the standard library as the run-time error it stands for.
TEST_F(DesktopErrors, AnErrorInAPostedMessageEndsTheProgramWithTheErrorMessage) {
  // One fault throws the toolkit's own error, the other lets at(1) on an empty vector throw
  // std::out_of_range. Both must end in a message naming error 9.
  const WNDPROC faults[] = {
      [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { throw RuntimeError(ErrSubscriptOutOfRange); },
      [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return std::vector<LRESULT>{}.at(1); },
  };
  for (const WNDPROC &fault : faults) {
    // Hook and recorded boxes are reset for each fault, so that one end of the program and one
    // message box can be counted for this fault alone.
    ClearEndProgramHook();
    SetEndProgramHook(nullptr);
    ClearRecordedMsgBoxes();
    Form form("Faulty");
    SetWindowLongA(form.hWnd(), GWL_WNDPROC, fault);
    PostMessageA(form.hWnd(), 22, 0, 0);
    ASSERT_TRUE(WaitFor([] { return Ends() == 1; }));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("'9'"), std::string::npos) << Boxes()[0].text;
  }
  // A sent message is the caller's own call: the error reaches the caller.
  Form form("Faulty");
  SetWindowLongA(form.hWnd(), GWL_WNDPROC, faults[0]);
  EXPECT_THROW(SendMessageA(form.hWnd(), 22, 0, 0), RuntimeError);
}

// Any other event that fails with nothing to handle it (a timer's tick, a click on a control) ends
// the program the same way, never the toolkit's own abort.
TEST_F(DesktopErrors, AnErrorInAnyEventEndsTheProgramWithTheErrorMessage) {
  Form form("Faulty");
  Image button(&form, "Button");
  button.SetStretch(true);
  button.Move(0, 0, 300, 300);
  // The same pair of faults as in the test above: a toolkit error and a standard exception, both
  // reported as error 9.
  const std::function<void()> raise[] = {
      [] { throw RuntimeError(ErrSubscriptOutOfRange); },
      [] { (void)std::vector<int>{}.at(1); },
  };
  Timer timer("Faulty");
  timer.SetInterval(1);
  // Each entry takes a fault and arranges for one kind of event to raise it. The faults are handed
  // in later, so every event is tried with every fault.
  std::vector<std::function<void(const std::function<void()> &)>> events = {
      [&](const std::function<void()> &fault) {
        // The fault is captured by value because the handler runs after this setup call has
        // returned. The timer switches itself off before failing; with an interval of 1 ms it
        // could otherwise fire again and end the program twice.
        timer.OnTimer = [&, fault] {
          timer.SetEnabled(false);
          fault();
        };
        timer.SetEnabled(true);
      },
      [&](const std::function<void()> &fault) {
        button.Click = fault;
        // The click is sent from a zero timer, so the error arises inside the event loop and not
        // in a call made by the test itself.
        QTimer::singleShot(0, QCoreApplication::instance(), [&] {
          QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
          QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                              Qt::NoButton, Qt::NoModifier);
          // sendEvent delivers at once and does not take ownership, so events on the stack are
          // fine. The button covers 300 by 300 twips, 20 by 20 pixels, and (1, 1) lies inside it.
          QCoreApplication::sendEvent(button.Widget(), &press);
          QCoreApplication::sendEvent(button.Widget(), &release);
        });
      },
  };
  // Any other object's event: the application object ends the program when the error reaches it.
  struct Receiver : QObject {
    std::function<void()> fault;
    // Fails for whatever event it gets, since the point is where the error goes and not what the
    // event was.
    bool event(QEvent *) override {
      fault();
      return true;
    }
  } receiver;
  events.push_back([&](const std::function<void()> &fault) {
    receiver.fault = fault;
    QEvent event(QEvent::User);
    // Sent straight from the test, yet the error must not come out of this call: it would unwind
    // into the test instead of ending the program.
    QCoreApplication::sendEvent(&receiver, &event);
  });
  // Three kinds of event times two faults make six rounds, with the trace naming the pair that
  // failed.
  for (size_t e = 0; e < events.size(); ++e)
    for (size_t r = 0; r < std::size(raise); ++r) {
      SCOPED_TRACE("event " + std::to_string(e) + ", error " + std::to_string(r));
      ClearEndProgramHook();
      SetEndProgramHook(nullptr);
      ClearRecordedMsgBoxes();
      events[e](raise[r]);
      ASSERT_TRUE(WaitFor([] { return Ends() == 1; }));
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_NE(Boxes()[0].text.find("'9'"), std::string::npos) << Boxes()[0].text;
    }
}

TEST(DesktopWindows, SetWindowPosTopmostKeepsTheWindowShownAndPlaced) {
  Form form("Over");
  form.Show();
  QWidget* w = form.Window();
  w->move(40, 30);
  w->resize(200, 100);
  HWND h = form.hWnd();
  // Qt hides a window when its flags change, so a top-most switch has to show it again and keep
  // its place. The zeros for place and size must be ignored because both SWP flags are set.
  ASSERT_EQ(SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE), 1);
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(w->pos(), QPoint(40, 30));
  EXPECT_EQ(w->size(), QSize(200, 100));

  SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(form.Visible());

  // Without SWP_NOMOVE the window goes to the given place; the size is kept with SWP_NOSIZE.
  SetWindowPos(h, HWND_TOPMOST, 5, 6, 0, 0, SWP_NOSIZE);
  EXPECT_EQ(w->pos(), QPoint(5, 6));
  EXPECT_EQ(w->size(), QSize(200, 100));
  EXPECT_EQ(SetWindowPos(0x7ffffe01, HWND_TOPMOST, 0, 0, 0, 0, 3), 0);
}

TEST(DesktopWindows, LayeredOpacityNeedsTheLayeredStyle) {
  Form form("Layered");
  HWND h = form.hWnd();
  // Without the layered style the call is refused and the opacity stays at 1.
  EXPECT_EQ(SetLayeredWindowAttributes(h, 0, 200, LWA_ALPHA), 0);
  EXPECT_DOUBLE_EQ(form.Window()->windowOpacity(), 1.0);
  // The current style is read first and the new bit added to it, because the call writes the whole
  // style word.
  LONG style = GetWindowLongA(h, GWL_EXSTYLE);
  SetWindowLongA(h, GWL_EXSTYLE, style | WS_EX_LAYERED);
  EXPECT_TRUE(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_EQ(SetLayeredWindowAttributes(h, 0, 200, LWA_ALPHA), 1);
  // 200 / 255 is about 0.784. Qt holds the opacity in steps of 1/255, hence the tolerance.
  EXPECT_NEAR(form.Window()->windowOpacity(), 200 / 255.0, 0.01);
}

TEST(DesktopWindows, VersionIsAnNtReleaseWithLayeredWindows) {
  OSVERSIONINFOA info;
  ASSERT_EQ(GetVersionExA(info), 1);
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_GE(info.dwMajorVersion, 5u);
  EXPECT_LE(info.dwMajorVersion, 6u);
  OSVERSIONINFOA wrong;
  // A fresh structure already carries its size, as the accepted call above shows; with a size of 0
  // the call is refused.
  wrong.dwOSVersionInfoSize = 0;
  EXPECT_EQ(GetVersionExA(wrong), 0);
}

// ---------------------------------------------------------------------------------------------
// Across processes

class DesktopPeer : public ::testing::Test {
protected:
  // The time-out holds for the whole process, so it is put back here even when a test stops
  // half-way. A helper that is still running is killed, or it would keep its window title for
  // later tests.
  void TearDown() override {
    SetSendMessageTimeout(5000);
    if (peer.state() != QProcess::NotRunning) {
      peer.kill();
      peer.waitForFinished(5000);
    }
  }
  // Starts the helper, which opens a window called title and sends its answers to the window
  // called replyTitle. Returns the window's handle, or 0 if the process does not start or no such
  // window turns up within 30 seconds. The window is found by title, so the title must be unique
  // among the running programs.
  HWND StartPeer(const std::string& title, const std::string& replyTitle) {
    peer.start(DORV_DESKTOP_PEER,
               {"window", QString::fromStdString(title), QString::fromStdString(replyTitle)});
    if (!peer.waitForStarted(10000))
      return 0;
    HWND h = 0;
    // A started process has no window yet, so the title is looked up again and again while events
    // run. The handle is stored by the condition itself.
    WaitFor([&] { return (h = FindWindowA(title)) != 0; }, 30000);
    return h;
  }
  QProcess peer;
};

TEST_F(DesktopPeer, FindPostAndSendBetweenTwoProcesses) {
  RecordingForm mine("Table under test");
  HWND lobby = StartPeer("Peer lobby", "Table under test");
  ASSERT_NE(lobby, 0);
  EXPECT_EQ(FormFromHandle(lobby), nullptr) << "the handle is the other process's";
  EXPECT_TRUE(IsWindow(lobby));

  // Posted there, answered by a post back to our window.
  ASSERT_EQ(PostMessageA(lobby, 1125, 3, -4), 1);
  ASSERT_TRUE(WaitFor([&] { return !mine.got.empty(); }));
  EXPECT_EQ(mine.got[0], (Received{mine.hwnd(), 1126, 3, -4}));

  // Sent: the other procedure's result comes back.
  EXPECT_EQ(SendMessageA(lobby, 1200, 5, 6), 11);
  // Unknown messages reach the peer's old (default) procedure, which does the system commands.
  EXPECT_EQ(SendMessageA(lobby, WM_SYSCOMMAND, SC_MINIMIZE, 0), 0);
  // The helper answers 1201 with 1 while minimised and with 0 once restored, which shows that the
  // system commands took effect over there.
  EXPECT_EQ(SendMessageA(lobby, 1201, 0, 0), 1);
  EXPECT_EQ(SendMessageA(lobby, WM_SYSCOMMAND, SC_RESTORE, 0), 0);
  EXPECT_EQ(SendMessageA(lobby, 1201, 0, 0), 0);

  // A send that outlasts the time-out yields 0; its late reply is not taken for the next one.
  SetSendMessageTimeout(200);
  // The helper takes longer than 200 ms over 1202, so the sender gives up. Its reply may still
  // arrive during the next send, which must get 1 + 1 = 2 and not that late answer.
  EXPECT_EQ(SendMessageA(lobby, 1202, 0, 0), 0);
  SetSendMessageTimeout(5000);
  EXPECT_EQ(SendMessageA(lobby, 1200, 1, 1), 2);

  // A clean end takes the window away.
  PostMessageA(lobby, 1300, 0, 0);
  ASSERT_TRUE(peer.waitForFinished(10000));
  EXPECT_EQ(FindWindowA("Peer lobby"), 0);
  EXPECT_FALSE(IsWindow(lobby));
}

TEST_F(DesktopPeer, AKilledProcessLeavesNoWindowBehind) {
  HWND lobby = StartPeer("Doomed lobby", "nobody");
  ASSERT_NE(lobby, 0);
  peer.kill(); // no clean-up runs: its files stay in the folder
  ASSERT_TRUE(peer.waitForFinished(10000));
  // The title file may still be there, so a lookup cannot go by files alone: it has to notice that
  // their owner no longer lives.
  EXPECT_EQ(FindWindowA("Doomed lobby"), 0);
  EXPECT_EQ(PostMessageA(lobby, 1125, 0, 0), 0);
  EXPECT_EQ(SendMessageA(lobby, 1200, 1, 2), 0);
}

// A lobby written in another language speaks the documented frames on a socket of its own.
class RawClient {
public:
  explicit RawClient(HWND target) {
    // The target's socket is named by the handle without its low nine bits, the part that tells
    // the windows of one process apart.
    std::string path = RuntimeFolder() + "/" + std::to_string(uint32_t(target) >> 9) + ".sock";
    // Non-blocking because the answering side runs on this same thread: a blocking read would stop
    // the event loop that has to write the answer.
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    // The kernel completes the connection from the listen queue, so this succeeds before the event
    // loop has accepted it.
    connected = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawClient() { Close(); }
  void Close() {
    if (fd >= 0)
      close(fd);
    fd = -1;
  }
  bool Write(std::vector<uint32_t> words) {
    std::string bytes;
    // Words go out lowest byte first whatever the machine's own order: 1125 is 0x465 and is sent
    // as 65 04 00 00.
    for (uint32_t w : words)
      for (int i = 0; i < 4; ++i)
        bytes += char(w >> (8 * i));
    return write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  }
  // Reads one 28-byte frame while the event loop runs (the answer comes from it).
  std::vector<uint32_t> ReadFrame() {
    std::string bytes;
    WaitFor([&] {
      char buf[28];
      // Asks for just the bytes that are missing, so nothing of a following frame is taken. A
      // result of 0 means the other side has closed and ends the wait; -1 means nothing has come
      // yet and the wait goes on.
      ssize_t n = read(fd, buf, 28 - bytes.size());
      if (n > 0)
        bytes.append(buf, size_t(n));
      return bytes.size() == 28 || n == 0;
    });
    std::vector<uint32_t> words;
    // The bytes go through uint8_t because a plain char may be signed and would fill the upper
    // bits of the word. Leftover bytes short of a word are dropped, so a connection closed early
    // gives a short or empty result.
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
      words.push_back(uint32_t(uint8_t(bytes[i])) | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                      uint32_t(uint8_t(bytes[i + 2])) << 16 | uint32_t(uint8_t(bytes[i + 3])) << 24);
    return words;
  }
  int fd = -1;
  bool connected = false;
};

TEST(DesktopProtocol, FramesWrittenByHandAreServed) {
  RecordingForm table("Table");
  WNDPROC recording = GetWindowLongA(table.hwnd(), GWL_WNDPROC);
  // Answers 1200 with the difference of the parameters and leaves other messages to the recorder.
  SetWindowLongA(table.hwnd(), GWL_WNDPROC, [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    return m == 1200 ? w - l : recording(h, m, w, l);
  });
  uint32_t h = uint32_t(table.hwnd());
  {
    // A post followed at once by the end of the connection still arrives.
    RawClient lobby(table.hwnd());
    ASSERT_TRUE(lobby.connected);
    // The seven words are kind, request number, window, message, the two parameters and the
    // result. Kind 1 is a post. The lParam travels as an unsigned word and must come back as -1.
    ASSERT_TRUE(lobby.Write({1, 0, h, 771, 7, uint32_t(-1), 0}));
    lobby.Close();
    ASSERT_TRUE(WaitFor([&] { return !table.got.empty(); }));
    EXPECT_EQ(table.got[0], (Received{table.hwnd(), 771, 7, -1}));
  }
  {
    RawClient lobby(table.hwnd());
    // Kind 2 is a send and kind 3 its answer. The request number 41 is repeated so that the sender
    // can match the two, the parameters come back as 0, and the last word holds 50 - 8 = 42.
    ASSERT_TRUE(lobby.Write({2, 41, h, 1200, 50, 8, 0}));
    EXPECT_EQ(lobby.ReadFrame(), (std::vector<uint32_t>{3, 41, h, 1200, 0, 0, 42}));
    // An unknown kind ends the connection; nothing reaches the window.
    ASSERT_TRUE(lobby.Write({9, 0, h, 22, 0, 0, 0}));
    char c;
    // read gives -1 while the connection is open but silent, and 0 once the other side has closed
    // it.
    ASSERT_TRUE(WaitFor([&] { return read(lobby.fd, &c, 1) == 0; }));
    EXPECT_EQ(table.got.size(), 1u);
  }
}

TEST(DesktopProtocol, ABaseLeftByADeadProcessIsTakenOverWithoutItsWindows) {
  std::string folder = RuntimeFolder();
  ASSERT_FALSE(folder.empty()) << RuntimeFolderError();
  // A process takes its own id as its base number, so files under this number look like those of
  // an earlier process that had the same id.
  uint32_t base = uint32_t(getpid());
  std::string sock = folder + "/" + std::to_string(base) + ".sock";
  if (access(sock.c_str(), F_OK) == 0)
    GTEST_SKIP() << "this process's windows are registered already (run the test on its own)";
  // What a killed process with our pid left: a socket nobody listens on and a window file.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
  // bind creates the file, and closing the descriptor does not remove it. Since listen was never
  // called, a connection attempt is refused, just as with a dead owner.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  close(fd);
  // A handle is the base times 512 plus a window number, so this one is window 300 of the same
  // base. The shift by nine bits undoes the multiplication.
  std::string ghost = folder + "/" + std::to_string(base * 512 + 300) + ".window";
  FILE* f = std::fopen(ghost.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("Ghost lobby", f);
  std::fclose(f);

  // The first window registers the process. It must clear away the old socket and window file and
  // still use the same base.
  Form form("Heir");
  EXPECT_EQ(uint32_t(form.hWnd()) >> 9, base);
  EXPECT_NE(access(ghost.c_str(), F_OK), 0) << "the dead owner's window is gone";
  EXPECT_EQ(FindWindowA("Ghost lobby"), 0);
}

// ---------------------------------------------------------------------------------------------
// The runtime folder and the instance lock

// A peer of its own runtime folder, shown and then ended through the immediate end.
class RuntimeFiles : public ::testing::Test {
protected:
  // The folder gets mode 0700 because one that other users can enter would be refused.
  void SetUp() override {
    ASSERT_TRUE(base.isValid());
    folder = base.path().toStdString() + "/dorv-windows";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  }
  void TearDown() override {
    if (peer.state() != QProcess::NotRunning) {
      peer.kill();
      peer.waitForFinished(5000);
    }
  }
  void StartPeer() {
    // The changed environment goes to the helper alone; this process keeps its own runtime folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", base.path());
    peer.setProcessEnvironment(env);
    peer.start(DORV_DESKTOP_PEER, {"ending", "Ending peer"});
    ASSERT_TRUE(peer.waitForStarted(10000));
    // The helper prints "shown" once its window is up, so its files can be counted after this.
    // Events keep running meanwhile.
    ASSERT_TRUE(WaitFor([&] { return peer.canReadLine() || peer.waitForReadyRead(50); }, 30000));
    ASSERT_EQ(peer.readLine().trimmed(), "shown");
  }
  void EndPeer() {
    // The helper waits on its standard input for this line and then ends at once.
    peer.write("end\n");
    ASSERT_TRUE(peer.waitForFinished(10000));
  }
  // Names of the files with the given extension, which has to include the dot, as in ".sock".
  std::vector<std::string> Files(const char* suffix) const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.path().extension() == suffix)
        out.push_back(e.path().filename().string());
    return out;
  }
  // What a process that was killed left: a socket nobody listens on, unchanged for a while.
  void DeadSocket(uint32_t base, bool old) {
    // The parameter base is the number in the file name and hides the temporary directory of that
    // name, so the path is built from folder.
    const std::string path = folder + "/" + std::to_string(base) + ".sock";
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
    if (old)
      Age(path);
  }
  void WindowFile(HWND hwnd, bool old) {
    const std::string path = folder + "/" + std::to_string(hwnd) + ".window";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("Ghost", f);
    std::fclose(f);
    if (old)
      Age(path);
  }
  // Sets both times of a file one minute back, so that it counts as left over and not as just
  // created. The flag makes this apply to the entry itself and not to what a link points to.
  static void Age(const std::string& path) {
    const timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }
  // Declared first and so destroyed last: the directory is deleted after the helper's process
  // object is gone.
  QTemporaryDir base;
  std::string folder;
  QProcess peer;
};

TEST_F(RuntimeFiles, AProcessThatEndsAtOnceTakesItsFilesAlong) {
  StartPeer();
  EXPECT_EQ(Files(".sock").size(), 1u);
  EXPECT_EQ(Files(".window").size(), 1u);
  EndPeer();
  EXPECT_TRUE(Files(".sock").empty());
  EXPECT_TRUE(Files(".window").empty());
}

TEST_F(RuntimeFiles, AStartingProcessRemovesTheFilesOfTheDead) {
  DeadSocket(12345, true);
  // Window 1 of process number 12345, with the same factor of 512 as in real handles.
  WindowFile(12345 * 512 + 1, true);
  WindowFile(777 * 512 + 2, true); // its socket is gone too
  DeadSocket(54321, false);        // just bound: its owner may be about to listen
  WindowFile(54321 * 512 + 1, false);
  StartPeer();
  const auto has = [](const std::vector<std::string>& files, const std::string& name) {
    return std::find(files.begin(), files.end(), name) != files.end();
  };
  const std::vector<std::string> sockets = Files(".sock");
  EXPECT_EQ(sockets.size(), 2u); // the peer's own and the recent one
  EXPECT_TRUE(has(sockets, "54321.sock"));
  EXPECT_FALSE(has(sockets, "12345.sock"));
  const std::vector<std::string> windows = Files(".window");
  // One window of the helper and the one whose socket was kept. Both files of the dead are gone,
  // including the one that had no socket at all.
  EXPECT_EQ(windows.size(), 2u);
  EXPECT_TRUE(has(windows, std::to_string(54321 * 512 + 1) + ".window"));
  EndPeer();
}

TEST(RuntimeFolder, OnlyAPrivateFolderOfTheUserIsAccepted) {
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  std::string error;

  std::string fresh = base.path().toStdString() + "/fresh";
  ASSERT_TRUE(PrepareRuntimeFolder(fresh, &error)) << error;
  struct stat st {};
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Called without a place for the error text, which is optional.
  EXPECT_TRUE(PrepareRuntimeFolder(fresh)) << "an existing private folder is fine";

  std::string open = base.path().toStdString() + "/open";
  ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
  // Set with chmod because the mode given to mkdir is reduced by the process's umask.
  chmod(open.c_str(), 0755);
  EXPECT_FALSE(PrepareRuntimeFolder(open, &error));
  EXPECT_NE(error.find("other users"), std::string::npos);

  std::string link = base.path().toStdString() + "/link";
  ASSERT_EQ(symlink(fresh.c_str(), link.c_str()), 0);
  // The link leads to a folder that was just accepted, so the refusal is for the link itself and
  // not for its target.
  EXPECT_FALSE(PrepareRuntimeFolder(link));

  if (geteuid() == 0) { // only root can hand a folder to someone else
    std::string foreign = base.path().toStdString() + "/foreign";
    ASSERT_EQ(mkdir(foreign.c_str(), 0700), 0);
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(PrepareRuntimeFolder(foreign, &error));
    EXPECT_NE(error.find("another user"), std::string::npos);
  }
}

TEST(RuntimeFolder, FollowsXdgRuntimeDir) {
  QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", "/run/user/1234");
  // In the user's runtime directory the folder has a fixed name. Under /tmp, which users share,
  // the name carries the user id to keep them apart.
  EXPECT_EQ(RuntimeFolderPath(), "/run/user/1234/dorv-windows");
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(RuntimeFolderPath(), "/tmp/dorv-" + std::to_string(geteuid()));
  qputenv("XDG_RUNTIME_DIR", "relative/path"); // not a usable runtime dir
  EXPECT_EQ(RuntimeFolderPath(), "/tmp/dorv-" + std::to_string(geteuid()));
  qputenv("XDG_RUNTIME_DIR", saved);
}

// Runs the helper once and returns the word it prints for the state of the lock, or "timeout" if
// it does not finish in 30 seconds. A second process is needed because the lock is there to tell
// processes apart. The helper has ended when this returns, so it no longer holds the lock.
std::string PeerLockState(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(DORV_DESKTOP_PEER, {"lock"});
  if (!p.waitForFinished(30000))
    return "timeout";
  return p.readAllStandardOutput().trimmed().toStdString();
}

TEST(InstanceLock, ASecondCopySeesTheFirstUntilItLetsGo) {
  EXPECT_EQ(PeerLockState(), "first");
  // This succeeds as the first copy even though the helper held the lock a moment ago: its end has
  // freed it.
  ASSERT_EQ(AcquireInstanceLock(), InstanceState::First);
  EXPECT_EQ(PeerLockState(), "running");
  ReleaseInstanceLock();
  EXPECT_EQ(PeerLockState(), "first");
}

TEST(InstanceLock, AForeignRuntimeFolderIsNotUsed) {
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to make a folder of another user";
  QTemporaryDir base;
  std::string folder = base.path().toStdString() + "/dorv-windows";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // The folder's mode is right and its owner wrong, so the owner alone must lead to the refusal.
  ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", base.path());
  // A state of its own: without a usable folder the helper claims neither to be the first copy nor
  // that another one is running.
  EXPECT_EQ(PeerLockState(env), "unavailable");
}

} // namespace
