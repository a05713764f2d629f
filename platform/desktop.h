#pragma once
// Desktop windows and their messages, as the client and its lobby use them: every top-level window
// (Form) has a 32-bit handle and a title, can be found by its title, and takes numbered messages
// through its current window procedure. Windows of other processes of the same user are reached
// over Unix-domain sockets in the runtime folder (docs/lobby-messages.md); a window of this process
// is served directly. Messages are always handled on the user-interface thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace dorv::platform {

class Form;

using HWND = int32_t;
using UINT = uint32_t;
using WPARAM = int32_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using LONG = int32_t;
using BOOL = int32_t;

// Messages.
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_USER = 0x0400;
// WM_SYSCOMMAND commands (the low four bits carry extra data, e.g. SC_MOVE + HTCAPTION).
inline constexpr WPARAM SC_MOVE = 0xF010;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_RESTORE = 0xF120;
// Hit-test codes.
inline constexpr WPARAM HTCAPTION = 2;

// A window procedure: a function pointer or any callable. Copies share one identity, so a
// procedure handed out by SetWindowLongA compares equal to itself when it is put back.
class WNDPROC {
public:
  using Function = LRESULT(HWND, UINT, WPARAM, LPARAM);
  WNDPROC() = default;
  WNDPROC(std::nullptr_t) {}
  WNDPROC(Function* f);
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, WNDPROC> && !std::is_same_v<std::decay_t<F>, Function*> &&
           std::is_invocable_r_v<LRESULT, F&, HWND, UINT, WPARAM, LPARAM>) WNDPROC(F f) {
    if constexpr (std::is_convertible_v<F, Function*>)
      fn_ = f; // a lambda without captures is a plain function
    else
      callable_ = std::make_shared<std::function<Function>>(std::move(f));
  }

  explicit operator bool() const { return fn_ || callable_; }
  LRESULT operator()(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;
  bool operator==(const WNDPROC& other) const { return fn_ == other.fn_ && callable_ == other.callable_; }

private:
  Function* fn_ = nullptr;
  std::shared_ptr<std::function<Function>> callable_;
};

// The procedure every window starts with: WM_SYSCOMMAND SC_RESTORE restores the window,
// SC_MINIMIZE minimises it, SC_MOVE drags it by the title bar, as WM_NCLBUTTONDOWN on HTCAPTION
// does. Everything else returns 0.
//
// The drag is a loop that returns when it is over, events (timers, posted messages) running
// meanwhile: while the left button is held the window follows the pointer from where the button
// went down, the point taken staying inside the screen's work area; the release, the button seen
// up, the grab passing to another window, a modal window, the window hidden, minimised or
// destroyed, or MoveLoopLimit() milliseconds end it. With the button up it returns at once. The
// mouse events of the drag reach none of the window's controls.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls `proc` (DefWindowProcA when it is empty).
LRESULT CallWindowProcA(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Window longs. The procedure index has its own type, so the procedure travels as a WNDPROC.
enum WindowProcIndex : int { GWL_WNDPROC = -4 };
enum WindowLongIndex : int { GWL_STYLE = -16, GWL_EXSTYLE = -20 };
inline constexpr LONG WS_EX_TOPMOST = 0x00000008;
inline constexpr LONG WS_EX_LAYERED = 0x00080000;

// Installs a procedure for a window of this process and returns the one it replaces (an empty
// WNDPROC when `hwnd` is no window of ours).
WNDPROC SetWindowLongA(HWND hwnd, WindowProcIndex index, WNDPROC proc);
WNDPROC GetWindowLongA(HWND hwnd, WindowProcIndex index);
// The extended style (WS_EX_LAYERED is kept as set; WS_EX_TOPMOST reflects the window); the old
// value is returned, 0 for a window that is not ours.
LONG SetWindowLongA(HWND hwnd, WindowLongIndex index, LONG value);
LONG GetWindowLongA(HWND hwnd, WindowLongIndex index);

// The window whose title is `windowName` (exactly, UTF-8), this process's windows first, then
// those of the user's other processes; 0 when none has it. An empty title never matches. The
// class name is not used.
HWND FindWindowA(const char* className, const std::string& windowName);
inline HWND FindWindowA(const std::string& windowName) { return FindWindowA(nullptr, windowName); }
bool IsWindow(HWND hwnd);

// Queues the message for the window's procedure and returns at once; non-zero when it was
// queued. Posting to window 0 succeeds and reaches no window (no thread queue is read here).
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the window's procedure and returns its result. A window of another process is waited for
// at most SendMessageTimeout() milliseconds; 0 is returned when it does not answer in time.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Hands every message posted to a window of this process to its procedure now, oldest first, as
// the event loop would: for harnesses that drive the timers by hand (platform/timing.h).
void DeliverPostedMessages();
void SetSendMessageTimeout(int milliseconds);
int SendMessageTimeout();

// Z order and position (pixels of the screen); windows of this process only.
inline constexpr HWND HWND_TOP = 0;
inline constexpr HWND HWND_BOTTOM = 1;
inline constexpr HWND HWND_TOPMOST = -1;
inline constexpr HWND HWND_NOTOPMOST = -2;
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);

// Opacity of a layered window (WS_EX_LAYERED set first, as on the original platform).
inline constexpr uint32_t LWA_COLORKEY = 0x1;
inline constexpr uint32_t LWA_ALPHA = 0x2;
BOOL SetLayeredWindowAttributes(HWND hwnd, uint32_t colorKey, uint8_t alpha, uint32_t flags);

// The system version the client asks for; dwOSVersionInfoSize must be sizeof the struct.
struct OSVERSIONINFOA {
  uint32_t dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
  uint32_t dwMajorVersion = 0;
  uint32_t dwMinorVersion = 0;
  uint32_t dwBuildNumber = 0;
  uint32_t dwPlatformId = 0;
  char szCSDVersion[128] = {};
};
inline constexpr uint32_t VER_PLATFORM_WIN32_NT = 2;
BOOL GetVersionExA(OSVERSIONINFOA& info);

// Lets go of the mouse grab, so a following move message can take the mouse for the drag.
BOOL ReleaseCapture();
// A drag that has not ended after this long ends anyway (default 60000 ms).
void SetMoveLoopLimit(int milliseconds);
int MoveLoopLimit();

// The form behind a handle of this process, or nullptr.
Form* FormFromHandle(HWND hwnd);

// Called by Form itself: every form has a handle from its construction to its destruction.
HWND RegisterWindow(Form& form);
void UnregisterWindow(Form& form);

} // namespace dorv::platform
