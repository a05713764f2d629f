#include "platform/desktop.h"

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/runtimefolder.h"
#include "platform/screen.h"
#include "platform/timing.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <list>
#include <map>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace dorv::platform {

// ---------------------------------------------------------------------------------------------
// Window procedures

WNDPROC::WNDPROC(Function* f) : fn_(f) {}

LRESULT WNDPROC::operator()(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const {
  if (fn_)
    return fn_(hwnd, msg, wParam, lParam);
  if (callable_ && *callable_)
    return (*callable_)(hwnd, msg, wParam, lParam);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

namespace {

// A handle is the process's base number times 512 plus the window's slot (1-511), so the handle
// alone names the socket that serves it. Bases stay below 2^22, handles below 2^31.
constexpr uint32_t kSlotBits = 9;
constexpr uint32_t kSlotCount = 1u << kSlotBits;
constexpr uint32_t kBaseLimit = 1u << 22;
constexpr size_t kFrameSize = 28;
constexpr size_t kTitleLimit = 64 * 1024;
constexpr size_t kReadLimit = 64 * 1024;
constexpr int kPostWriteLimit = 100; // ms
// How long a dead process's file must have stood unchanged before a starting process removes it.
constexpr int kSettleSeconds = 2;

enum FrameKind : uint32_t { kPost = 1, kSend = 2, kReply = 3 };

struct Frame {
  uint32_t kind = 0;
  uint32_t seq = 0;
  int32_t hwnd = 0;
  uint32_t msg = 0;
  int32_t wParam = 0;
  int32_t lParam = 0;
  int32_t result = 0;
};

void PutU32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t GetU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void EncodeFrame(const Frame& f, unsigned char* out) {
  PutU32(out, f.kind);
  PutU32(out + 4, f.seq);
  PutU32(out + 8, static_cast<uint32_t>(f.hwnd));
  PutU32(out + 12, f.msg);
  PutU32(out + 16, static_cast<uint32_t>(f.wParam));
  PutU32(out + 20, static_cast<uint32_t>(f.lParam));
  PutU32(out + 24, static_cast<uint32_t>(f.result));
}

Frame DecodeFrame(const unsigned char* in) {
  Frame f;
  f.kind = GetU32(in);
  f.seq = GetU32(in + 4);
  f.hwnd = static_cast<int32_t>(GetU32(in + 8));
  f.msg = GetU32(in + 12);
  f.wParam = static_cast<int32_t>(GetU32(in + 16));
  f.lParam = static_cast<int32_t>(GetU32(in + 20));
  f.result = static_cast<int32_t>(GetU32(in + 24));
  return f;
}

uint32_t BaseOf(HWND hwnd) { return static_cast<uint32_t>(hwnd) >> kSlotBits; }

struct WindowEntry {
  Form* form = nullptr;
  WNDPROC proc{&DefWindowProcA};
  LONG exStyle = 0;
};

std::map<HWND, WindowEntry> g_windows;
std::map<const Form*, HWND> g_handles;
uint32_t g_nextSlot = 1;
int g_sendTimeout = 5000;

struct Posted {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
std::deque<Posted> g_posted;

LRESULT DeliverFromLoop(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = g_windows.find(hwnd);
  if (it == g_windows.end())
    return 0;
  WNDPROC proc = it->second.proc;
  try {
    return proc(hwnd, msg, wParam, lParam);
  } catch (const std::exception &e) {
    EndOnUnhandledEventError(e);
  } catch (const ProgramEnded &) {
  }
  return 0;
}

// Each posted message gets a one-shot timer that hands out the oldest message, so order holds.
// Not a queued call: while one queued call runs, the event loop delivers no other, and a
// procedure that waits letting events run would hold up every message behind it.
void SchedulePosted() {
  QTimer::singleShot(1, QCoreApplication::instance(), [] {
    if (g_posted.empty())
      return;
    Posted p = g_posted.front();
    g_posted.pop_front();
    DeliverFromLoop(p.hwnd, p.msg, p.wParam, p.lParam);
  });
}

bool QueueLocal(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!QCoreApplication::instance() || !g_windows.count(hwnd))
    return false;
  g_posted.push_back({hwnd, msg, wParam, lParam});
  if (!TimersDrivenByHand())
    SchedulePosted();
  return true;
}

// ---------------------------------------------------------------------------------------------
// The link to the user's other processes

bool SocketAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path)
    return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool PeerIsUs(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == geteuid();
}

// A non-blocking connection to a listening socket, or -1 (nobody listens, or not our user). With
// `busy` set, a listener whose backlog is full (a process that is slow to accept) sets it true.
int ConnectTo(const std::string& path, bool* busy = nullptr, int* error = nullptr) {
  sockaddr_un addr;
  if (!SocketAddress(path, addr))
    return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0)
    return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (busy)
      *busy = errno == EAGAIN;
    if (error)
      *error = errno;
    close(fd);
    return -1;
  }
  if (!PeerIsUs(fd)) {
    close(fd);
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, const unsigned char* data, size_t len, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (len > 0) {
    ssize_t n = send(fd, data, len, MSG_NOSIGNAL);
    if (n > 0) {
      data += n;
      len -= size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0)
        return false;
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, int(left.count()));
      continue;
    }
    return false;
  }
  return true;
}

class Link;
Link& TheLink();

struct Incoming {
  int fd = -1;
  QSocketNotifier* notifier = nullptr;
  std::string buffer;
  bool eof = false;    // the sender has closed its end; what it sent before still counts
  bool broken = false; // not our protocol, or the reply could not be written
};

struct Outgoing {
  int fd = -1;
  std::string buffer; // replies not yet taken
};

class Link {
public:
  // Sets the link up once; false when the runtime folder cannot be used (local windows only).
  bool Ensure() {
    if (tried_)
      return up_;
    if (!QCoreApplication::instance())
      return false;
    tried_ = true;
    folder_ = RuntimeFolder();
    if (folder_.empty() || !Claim())
      return false;
    up_ = true;
    RemoveStaleWindows();
    RemoveFilesOfTheDead();
    notifier_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] { Accept(); });
    // However the program ends, the fatal exit's immediate end included.
    AtProgramEnd([] { TheLink().RemoveOwnFiles(); });
    return true;
  }

  bool Up() const { return up_; }
  uint32_t Base() const { return base_; }

  void WriteTitle(HWND hwnd, const std::string& title) {
    if (!up_)
      return;
    std::string tmp = folder_ + "/." + std::to_string(hwnd) + ".tmp";
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
      return;
    bool ok = write(fd, title.data(), title.size()) == ssize_t(title.size());
    ok = close(fd) == 0 && ok;
    // The rename makes the new title appear whole to a reader.
    if (!ok || rename(tmp.c_str(), WindowFile(hwnd).c_str()) != 0)
      unlink(tmp.c_str());
  }

  void RemoveWindow(HWND hwnd) {
    if (up_)
      unlink(WindowFile(hwnd).c_str());
  }

  void RemoveOwnFiles() {
    if (!up_)
      return;
    for (const auto& [hwnd, entry] : g_windows)
      unlink(WindowFile(hwnd).c_str());
    unlink(SocketFile(base_).c_str());
  }

  // A window of another process whose title is `title`, or 0.
  HWND Find(const std::string& title) {
    if (!Ensure())
      return 0;
    HWND found = 0;
    std::map<uint32_t, bool> alive;
    ForEachWindowFile([&](HWND hwnd) {
      uint32_t base = BaseOf(hwnd);
      if (base == base_ || ReadTitle(hwnd) != title)
        return true;
      auto [it, fresh] = alive.try_emplace(base, false);
      if (fresh)
        it->second = Alive(base);
      if (!it->second)
        return true;
      found = hwnd;
      return false;
    });
    return found;
  }

  bool RemoteWindowExists(HWND hwnd) {
    if (!Ensure() || hwnd <= 0 || BaseOf(hwnd) == base_)
      return false;
    struct stat st {};
    return lstat(WindowFile(hwnd).c_str(), &st) == 0 && S_ISREG(st.st_mode) && Alive(BaseOf(hwnd));
  }

  bool Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!RemoteWindowExists(hwnd))
      return false;
    Frame f{kPost, 0, hwnd, msg, wParam, lParam, 0};
    // A post must not hold the caller up: a receiver that has stopped reading loses it.
    return Write(BaseOf(hwnd), f, kPostWriteLimit);
  }

  LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!RemoteWindowExists(hwnd))
      return 0;
    uint32_t base = BaseOf(hwnd);
    Frame f{kSend, ++seq_, hwnd, msg, wParam, lParam, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_sendTimeout);
    if (!Write(base, f, g_sendTimeout))
      return 0;
    Outgoing& out = outgoing_[base];
    // Only this process's own reply counts; a late reply to an earlier, timed-out send is dropped.
    for (;;) {
      while (out.buffer.size() >= kFrameSize) {
        Frame r = DecodeFrame(reinterpret_cast<const unsigned char*>(out.buffer.data()));
        out.buffer.erase(0, kFrameSize);
        if (r.kind == kReply && r.seq == f.seq)
          return r.result;
      }
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0)
        return 0;
      pollfd p{out.fd, POLLIN, 0};
      int ready = poll(&p, 1, int(left.count()));
      if (ready < 0 && errno == EINTR)
        continue;
      if (ready <= 0)
        return 0;
      char chunk[512];
      ssize_t n = read(out.fd, chunk, sizeof chunk);
      if (n > 0) {
        out.buffer.append(chunk, size_t(n));
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        DropOutgoing(base);
        return 0;
      }
    }
  }

private:
  std::string SocketFile(uint32_t base) const { return folder_ + "/" + std::to_string(base) + ".sock"; }
  std::string WindowFile(HWND hwnd) const { return folder_ + "/" + std::to_string(hwnd) + ".window"; }

  // A process that is busy still has its windows: only one that is gone loses them.
  bool Alive(uint32_t base) {
    bool busy = false;
    int fd = ConnectTo(SocketFile(base), &busy);
    if (fd < 0)
      return busy;
    close(fd);
    return true;
  }

  // Takes a base number by binding its socket: the pid when it is free, else a random one.
  bool Claim() {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 64; ++attempt) {
      uint32_t base = attempt == 0 ? uint32_t(getpid()) : 1 + random() % (kBaseLimit - 1);
      if (base == 0 || base >= kBaseLimit)
        continue;
      sockaddr_un addr;
      std::string path = SocketFile(base);
      if (!SocketAddress(path, addr))
        return false;
      int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      if (fd < 0)
        return false;
      bool bound = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      if (!bound && errno == EADDRINUSE && !Alive(base)) {
        // Left behind by a process that ended without cleaning up.
        unlink(path.c_str());
        bound = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      }
      if (bound && listen(fd, 64) == 0) {
        listenFd_ = fd;
        base_ = base;
        return true;
      }
      close(fd);
    }
    return false;
  }

  // Calls f(name, extension, number) for each file of the folder named "<number>.<extension>" with
  // a number from 1 to INT32_MAX, until f returns false.
  template <class F> void ForEachNumberedFile(F f) {
    DIR* dir = opendir(folder_.c_str());
    if (!dir)
      return;
    while (dirent* e = readdir(dir)) {
      const char* name = e->d_name;
      const char* dot = std::strchr(name, '.');
      if (!dot || dot == name)
        continue;
      char* end = nullptr;
      long value = std::strtol(name, &end, 10);
      if (end != dot || value <= 0 || value > INT32_MAX)
        continue;
      if (!f(name, dot, value))
        break;
    }
    closedir(dir);
  }

  template <class F> void ForEachWindowFile(F f) {
    ForEachNumberedFile([&](const char*, const char* extension, long value) {
      return std::strcmp(extension, ".window") != 0 || f(static_cast<HWND>(value));
    });
  }

  // Window files under our base belong to a process that had it before us.
  void RemoveStaleWindows() {
    std::vector<HWND> stale;
    ForEachWindowFile([&](HWND hwnd) {
      if (BaseOf(hwnd) == base_ && !g_windows.count(hwnd))
        stale.push_back(hwnd);
      return true;
    });
    for (HWND hwnd : stale)
      unlink(WindowFile(hwnd).c_str());
  }

  // Nobody listens at the base's socket any more: it refuses, or the socket file is gone.
  bool Gone(uint32_t base) {
    int error = 0;
    int fd = ConnectTo(SocketFile(base), nullptr, &error);
    if (fd >= 0) {
      close(fd);
      return false;
    }
    return error == ECONNREFUSED || error == ENOENT;
  }

  // Files unchanged for a moment: a process binds its socket a moment before it listens on it.
  static bool Settled(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
      return false;
    return std::time(nullptr) - st.st_mtime >= kSettleSeconds;
  }

  // Processes that ended without cleaning up (killed, or before this was done) left their socket
  // and window files; they are removed, so the folder does not fill up over the runs.
  void RemoveFilesOfTheDead() {
    std::map<uint32_t, bool> gone;
    auto isGone = [&](uint32_t base) {
      auto [it, fresh] = gone.try_emplace(base, false);
      if (fresh)
        it->second = Gone(base);
      return it->second;
    };
    std::vector<std::string> dead;
    ForEachNumberedFile([&](const char* name, const char* extension, long value) {
      const bool socketFile = std::strcmp(extension, ".sock") == 0;
      const bool windowFile = std::strcmp(extension, ".window") == 0;
      if (!socketFile && !windowFile)
        return true;
      const uint32_t base = socketFile ? uint32_t(value) : BaseOf(static_cast<HWND>(value));
      const std::string path = folder_ + "/" + name;
      if (base != base_ && isGone(base) && Settled(path))
        dead.push_back(path);
      return true;
    });
    for (const std::string& path : dead)
      unlink(path.c_str());
  }

  std::string ReadTitle(HWND hwnd) {
    int fd = open(WindowFile(hwnd).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
      return {};
    std::string title;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      char chunk[1024];
      ssize_t n;
      while (title.size() <= kTitleLimit && (n = read(fd, chunk, sizeof chunk)) > 0)
        title.append(chunk, size_t(n));
    }
    close(fd);
    // An empty title never matches, so an unreadable one is as good as empty.
    return title.size() > kTitleLimit ? std::string() : title;
  }

  bool Write(uint32_t base, const Frame& f, int timeoutMs) {
    unsigned char bytes[kFrameSize];
    EncodeFrame(f, bytes);
    // A cached connection may lead to a process that has gone: try once more on a fresh one.
    for (int attempt = 0; attempt < 2; ++attempt) {
      Outgoing& out = outgoing_[base];
      if (out.fd < 0)
        out.fd = ConnectTo(SocketFile(base));
      if (out.fd < 0)
        break;
      if (WriteAll(out.fd, bytes, kFrameSize, timeoutMs))
        return true;
      DropOutgoing(base);
    }
    outgoing_.erase(base);
    return false;
  }

  void DropOutgoing(uint32_t base) {
    auto it = outgoing_.find(base);
    if (it == outgoing_.end())
      return;
    if (it->second.fd >= 0)
      close(it->second.fd);
    it->second = Outgoing{};
  }

  void Accept() {
    for (;;) {
      int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0)
        return;
      // The folder is closed to others; the credential check is the second lock on the door.
      if (!PeerIsUs(fd)) {
        close(fd);
        continue;
      }
      auto conn = std::make_shared<Incoming>();
      conn->fd = fd;
      conn->notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
      std::weak_ptr<Incoming> weak = conn;
      QObject::connect(conn->notifier, &QSocketNotifier::activated, [this, weak] {
        if (auto c = weak.lock())
          Read(c);
      });
      incoming_.push_back(conn);
    }
  }

  void Read(const std::shared_ptr<Incoming>& conn) {
    char chunk[4096];
    for (;;) {
      ssize_t n = read(conn->fd, chunk, sizeof chunk);
      if (n > 0) {
        conn->buffer.append(chunk, size_t(n));
        if (conn->buffer.size() >= kReadLimit)
          break; // the rest waits for the next round, so a flood cannot pile up here
        continue;
      }
      if (n < 0 && errno == EINTR)
        continue;
      if (n == 0)
        conn->eof = true;
      else if (errno != EAGAIN && errno != EWOULDBLOCK)
        conn->broken = true;
      break;
    }
    // No nested read of this connection while one of its messages is being handled.
    conn->notifier->setEnabled(false);
    while (!conn->broken && conn->buffer.size() >= kFrameSize) {
      Frame f = DecodeFrame(reinterpret_cast<const unsigned char*>(conn->buffer.data()));
      conn->buffer.erase(0, kFrameSize);
      Handle(*conn, f);
    }
    if (conn->eof || conn->broken) {
      Close(conn);
      return;
    }
    conn->notifier->setEnabled(true);
  }

  void Handle(Incoming& conn, const Frame& f) {
    switch (f.kind) {
    case kPost: QueueLocal(f.hwnd, f.msg, f.wParam, f.lParam); break;
    case kSend: {
      Frame reply{kReply, f.seq, f.hwnd, f.msg, 0, 0, 0};
      reply.result = DeliverFromLoop(f.hwnd, f.msg, f.wParam, f.lParam);
      unsigned char bytes[kFrameSize];
      EncodeFrame(reply, bytes);
      if (!WriteAll(conn.fd, bytes, kFrameSize, g_sendTimeout))
        conn.broken = true;
      break;
    }
    default: conn.broken = true; // not our protocol
    }
  }

  void Close(const std::shared_ptr<Incoming>& conn) {
    conn->notifier->setEnabled(false);
    conn->notifier->deleteLater();
    close(conn->fd);
    incoming_.remove(conn);
  }

  bool tried_ = false;
  bool up_ = false;
  std::string folder_;
  uint32_t base_ = 0;
  int listenFd_ = -1;
  uint32_t seq_ = 0;
  QSocketNotifier* notifier_ = nullptr;
  std::list<std::shared_ptr<Incoming>> incoming_;
  std::map<uint32_t, Outgoing> outgoing_;
};

Link& TheLink() {
  static Link* link = new Link; // never destroyed: the exit handler may still need it
  return *link;
}

bool IsLocal(HWND hwnd) { return g_windows.count(hwnd) > 0; }

QWidget* WidgetOf(HWND hwnd) {
  auto it = g_windows.find(hwnd);
  return it == g_windows.end() ? nullptr : it->second.form->Window();
}

bool StaysOnTop(const QWidget* w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void SetStaysOnTop(QWidget* w, bool on) {
  if (StaysOnTop(w) == on)
    return;
  Qt::WindowFlags flags = w->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  if (QWindow* handle = w->windowHandle()) {
    // QWidget::setWindowFlags would hide a shown window; the native window takes the flag as it is.
    w->overrideWindowFlags(flags);
    handle->setFlags(flags);
  } else {
    w->setWindowFlags(flags);
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The title-bar drag
//
// The move message does not return until the drag is over, and the program's timers and messages
// keep running meanwhile: the client puts its windows back in place once it returns. The window
// system's own move (QWindow::startSystemMove) returns at once and never says when the drag ends,
// and without a window manager it moves nothing, so the loop is ours: the window follows the
// pointer from where the button went down until the button goes up.

namespace {

int g_moveLoopLimit = 60000;
bool g_inMoveLoop = false;
// Where the pointer was last seen, in pixels of the desktop. Not every platform can tell where the
// pointer is (the offscreen one cannot), but each reports it with its mouse events.
QPoint g_lastPointer;
bool g_pointerSeen = false;

class PointerWatch : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      // Seen once, as it reaches the native window, before it goes on to a widget.
      if (watched->isWindowType()) {
        g_lastPointer = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        g_pointerSeen = true;
      }
      break;
    default: break;
    }
    return false;
  }
};

void WatchThePointer() {
  static PointerWatch *watch = nullptr;
  if (watch || !QCoreApplication::instance())
    return;
  watch = new PointerWatch(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(watch);
}

class MoveLoop : public QObject {
public:
  explicit MoveLoop(QWidget *window)
      : window_(window), start_(window->pos()), press_(g_pointerSeen ? g_lastPointer : QCursor::pos()),
        modal_(QGuiApplication::modalWindow()) {}

  void Run() {
    // The button that is held keeps the mouse with the window (the press took it), so every mouse
    // event of the drag comes to one of the window's widgets; none goes on to its handlers, as
    // the system's move loop takes them all.
    QCoreApplication::instance()->installEventFilter(this);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this] {
      if (Over())
        loop_.quit();
    });
    watch.start(20);
    clock_.start();
    if (!Over())
      loop_.exec();
    QCoreApplication::instance()->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: break;
    case QEvent::Hide:
      if (watched == window_)
        End();
      return false;
    default: return false;
    }
    // Each event passes the native window first, then the widget it is meant for.
    if (!watched->isWidgetType() || !window_ || static_cast<QWidget *>(watched)->window() != window_)
      return false;
    auto *e = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseMove) {
      if (e->buttons() & Qt::LeftButton)
        Follow(e->globalPosition().toPoint());
      else
        End(); // the release went elsewhere
    } else if (event->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton) {
      Follow(e->globalPosition().toPoint());
      End();
    }
    return true;
  }

private:
  // However the drag goes, it ends: on the release, when the button is seen up, when another
  // window takes the mouse or a modal window the input, when the window goes away, and at the
  // latest after the limit.
  bool Over() const {
    const QWidget *grabber = QWidget::mouseGrabber();
    return ended_ || !window_ || !window_->isVisible() || window_->isMinimized() ||
           (grabber && grabber->window() != window_) || !(QGuiApplication::mouseButtons() & Qt::LeftButton) ||
           QGuiApplication::modalWindow() != modal_ || clock_.elapsed() >= g_moveLoopLimit;
  }

  void End() {
    ended_ = true;
    loop_.quit();
  }

  // The point where the title bar was taken stays inside the work area, so the bar can always be
  // taken again.
  void Follow(QPoint pointer) {
    const ScreenArea area = ScreenWorkAreaAt(pointer.x(), pointer.y());
    if (area.width > 0 && area.height > 0) {
      pointer.setX(std::clamp(pointer.x(), area.left, area.left + area.width - 1));
      pointer.setY(std::clamp(pointer.y(), area.top, area.top + area.height - 1));
    }
    window_->move(start_ + pointer - press_);
  }

  QPointer<QWidget> window_;
  QPoint start_, press_;
  QPointer<QWindow> modal_;
  QEventLoop loop_;
  QElapsedTimer clock_;
  bool ended_ = false;
};

// Drags a window of ours with the pointer while the left button is held. A message that comes
// while the button is up (or while a drag is under way) returns at once.
void RunMoveLoop(HWND hwnd) {
  QWidget *w = WidgetOf(hwnd);
  if (!w || g_inMoveLoop || TimersDrivenByHand() || !w->isVisible() || w->isMinimized() ||
      !(QGuiApplication::mouseButtons() & Qt::LeftButton))
    return;
  g_inMoveLoop = true;
  struct Leave {
    ~Leave() { g_inMoveLoop = false; }
  } leave;
  MoveLoop(w).Run();
}

} // namespace

void SetMoveLoopLimit(int milliseconds) { g_moveLoopLimit = std::max(0, milliseconds); }
int MoveLoopLimit() { return g_moveLoopLimit; }

// ---------------------------------------------------------------------------------------------
// Registration

HWND RegisterWindow(Form& form) {
  auto known = g_handles.find(&form);
  if (known != g_handles.end())
    return known->second;
  WatchThePointer();
  Link& link = TheLink();
  link.Ensure();
  uint32_t base = link.Up() ? link.Base() : uint32_t(getpid()) % kBaseLimit;
  HWND hwnd = 0;
  for (uint32_t tries = 0; tries < kSlotCount && hwnd == 0; ++tries) {
    uint32_t slot = g_nextSlot;
    g_nextSlot = g_nextSlot + 1 < kSlotCount ? g_nextSlot + 1 : 1;
    HWND candidate = static_cast<HWND>(base << kSlotBits | slot);
    if (!g_windows.count(candidate))
      hwnd = candidate;
  }
  if (hwnd == 0)
    throw RuntimeError(ErrOutOfMemory, "too many windows");
  g_windows[hwnd].form = &form;
  g_handles[&form] = hwnd;
  link.WriteTitle(hwnd, form.Caption());
  QObject::connect(form.Window(), &QWidget::windowTitleChanged, form.Window(),
                   [hwnd](const QString& title) { TheLink().WriteTitle(hwnd, title.toStdString()); });
  return hwnd;
}

void UnregisterWindow(Form& form) {
  auto it = g_handles.find(&form);
  if (it == g_handles.end())
    return;
  HWND hwnd = it->second;
  TheLink().RemoveWindow(hwnd);
  g_windows.erase(hwnd);
  g_handles.erase(it);
}

Form* FormFromHandle(HWND hwnd) {
  auto it = g_windows.find(hwnd);
  return it == g_windows.end() ? nullptr : it->second.form;
}

HWND Form::hWnd() const {
  auto it = g_handles.find(this);
  return it == g_handles.end() ? 0 : it->second;
}

// ---------------------------------------------------------------------------------------------
// Finding and messaging

HWND FindWindowA(const char* /*className*/, const std::string& windowName) {
  if (windowName.empty())
    return 0;
  for (const auto& [hwnd, entry] : g_windows)
    if (entry.form->Caption() == windowName)
      return hwnd;
  return TheLink().Find(windowName);
}

bool IsWindow(HWND hwnd) { return IsLocal(hwnd) || TheLink().RemoteWindowExists(hwnd); }

void DeliverPostedMessages() {
  while (!g_posted.empty()) {
    Posted p = g_posted.front();
    g_posted.pop_front();
    DeliverFromLoop(p.hwnd, p.msg, p.wParam, p.lParam);
  }
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == 0)
    return 1;
  if (IsLocal(hwnd))
    return QueueLocal(hwnd, msg, wParam, lParam) ? 1 : 0;
  return TheLink().Post(hwnd, msg, wParam, lParam) ? 1 : 0;
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = g_windows.find(hwnd);
  if (it != g_windows.end()) {
    WNDPROC proc = it->second.proc; // the procedure may replace itself while it runs
    return proc(hwnd, msg, wParam, lParam);
  }
  return TheLink().Send(hwnd, msg, wParam, lParam);
}

void SetSendMessageTimeout(int milliseconds) { g_sendTimeout = std::max(0, milliseconds); }
int SendMessageTimeout() { return g_sendTimeout; }

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  Form* form = FormFromHandle(hwnd);
  if (!form)
    return 0;
  QWidget* w = form->Window();
  if (msg == WM_SYSCOMMAND) {
    switch (wParam & 0xFFF0) {
    case SC_RESTORE:
      if (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        w->showNormal();
      break;
    case SC_MINIMIZE: w->showMinimized(); break;
    case SC_MOVE: RunMoveLoop(hwnd); break;
    default: break;
    }
  } else if (msg == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
    RunMoveLoop(hwnd);
  }
  return 0;
}

LRESULT CallWindowProcA(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc(hwnd, msg, wParam, lParam); // an empty WNDPROC runs DefWindowProcA
}

WNDPROC SetWindowLongA(HWND hwnd, WindowProcIndex, WNDPROC proc) {
  auto it = g_windows.find(hwnd);
  if (it == g_windows.end())
    return {};
  WNDPROC old = it->second.proc;
  it->second.proc = proc ? std::move(proc) : WNDPROC(&DefWindowProcA);
  return old;
}

WNDPROC GetWindowLongA(HWND hwnd, WindowProcIndex) {
  auto it = g_windows.find(hwnd);
  return it == g_windows.end() ? WNDPROC() : it->second.proc;
}

LONG GetWindowLongA(HWND hwnd, WindowLongIndex index) {
  auto it = g_windows.find(hwnd);
  if (it == g_windows.end())
    return 0;
  QWidget* w = it->second.form->Window();
  if (index == GWL_EXSTYLE)
    return it->second.exStyle | (StaysOnTop(w) ? WS_EX_TOPMOST : 0);
  constexpr LONG kVisible = 0x10000000, kMinimized = 0x20000000;
  return (w->isVisible() ? kVisible : 0) | (w->isMinimized() ? kMinimized : 0);
}

LONG SetWindowLongA(HWND hwnd, WindowLongIndex index, LONG value) {
  auto it = g_windows.find(hwnd);
  if (it == g_windows.end())
    return 0;
  LONG old = GetWindowLongA(hwnd, index);
  if (index == GWL_EXSTYLE) {
    it->second.exStyle = value & ~WS_EX_TOPMOST; // topmost is set through SetWindowPos
    if (!(value & WS_EX_LAYERED))
      it->second.form->Window()->setWindowOpacity(1.0);
  }
  return old;
}

// ---------------------------------------------------------------------------------------------
// Placement, opacity, version, capture

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  QWidget* w = WidgetOf(hwnd);
  if (!w)
    return 0;
  if (!(flags & SWP_NOZORDER)) {
    switch (insertAfter) {
    case HWND_TOPMOST:
      SetStaysOnTop(w, true);
      w->raise();
      break;
    case HWND_NOTOPMOST:
      SetStaysOnTop(w, false);
      w->raise();
      break;
    case HWND_BOTTOM: w->lower(); break;
    default: w->raise(); break;
    }
  }
  if (!(flags & SWP_NOMOVE))
    w->move(x, y);
  if (!(flags & SWP_NOSIZE))
    w->resize(std::max(1, cx), std::max(1, cy));
  if (flags & SWP_SHOWWINDOW)
    w->show();
  if (flags & SWP_HIDEWINDOW)
    w->hide();
  if (!(flags & (SWP_NOACTIVATE | SWP_NOZORDER)) && insertAfter != HWND_BOTTOM && w->isVisible())
    w->activateWindow();
  return 1;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, uint32_t /*colorKey*/, uint8_t alpha, uint32_t flags) {
  auto it = g_windows.find(hwnd);
  if (it == g_windows.end() || !(it->second.exStyle & WS_EX_LAYERED))
    return 0;
  // A colour key (transparent pixels of one colour) has no counterpart here; only alpha is kept.
  if (flags & LWA_ALPHA)
    it->second.form->Window()->setWindowOpacity(alpha / 255.0);
  return 1;
}

BOOL GetVersionExA(OSVERSIONINFOA& info) {
  if (info.dwOSVersionInfoSize != sizeof(OSVERSIONINFOA))
    return 0;
  // The client asks whether layered windows exist; answer as the NT release it was made for.
  info.dwMajorVersion = 6;
  info.dwMinorVersion = 1;
  info.dwBuildNumber = 7601;
  info.dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info.szCSDVersion, 0, sizeof info.szCSDVersion);
  std::strncpy(info.szCSDVersion, "Service Pack 1", sizeof info.szCSDVersion - 1);
  return 1;
}

BOOL ReleaseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber())
    grabber->releaseMouse();
  return 1;
}

} // namespace dorv::platform
