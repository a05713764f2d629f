// A second process for the platform tests.
//   desktop_peer window TITLE REPLY_TITLE   shows a window and answers messages (see PeerProc)
//   desktop_peer lock                       prints first, running or unavailable for the lock
//   desktop_peer registry PREFIX COUNT      writes COUNT values PREFIX0 ... under HKLM\SOFTWARE\Race
//   desktop_peer ending TITLE               shows a window, prints "shown", and ends through
//                                           EndProgram (the immediate end) at a line on its input

#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/instance.h"
#include "platform/registry.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace dorv::platform;

namespace {

std::string g_replyTitle;
WNDPROC g_old;
Form* g_form = nullptr;

// 1125 (posted): posts 1126 with the same parameters back to the window named REPLY_TITLE.
// 1200 (sent): answers wParam + lParam. 1201: answers the window state. 1202: answers 99 after
// blocking for a second. 1300: quits. Everything else goes to the previous procedure.
LRESULT PeerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
  case 1125: PostMessageA(FindWindowA(g_replyTitle), 1126, wParam, lParam); return 0;
  case 1200: return wParam + lParam;
  case 1201: return g_form->WindowState();
  case 1202: QThread::msleep(1000); return 99;
  case 1300: QCoreApplication::quit(); return 0;
  default: return CallWindowProcA(g_old, hwnd, msg, wParam, lParam);
  }
}

} // namespace

// Each value in a write of its own, as concurrent installers would: 0 when every write succeeded.
int WriteValues(const std::string& prefix, int count) {
  int failed = 0;
  for (int i = 0; i < count; ++i) {
    HKEY key = 0;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Race", &key) != ERROR_SUCCESS) {
      ++failed;
      continue;
    }
    const std::string data = prefix + std::to_string(i);
    failed += RegSetValueExA(key, data.c_str(), 0, REG_SZ, reinterpret_cast<const uint8_t*>(data.c_str()),
                             static_cast<uint32_t>(data.size() + 1)) != ERROR_SUCCESS;
    RegCloseKey(key);
  }
  return failed == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "registry") == 0)
    return WriteValues(argv[2], std::atoi(argv[3]));
  if (argc >= 2 && std::strcmp(argv[1], "lock") == 0) {
    switch (AcquireInstanceLock()) {
    case InstanceState::First: std::puts("first"); break;
    case InstanceState::AlreadyRunning: std::puts("running"); break;
    case InstanceState::Unavailable: std::puts("unavailable"); break;
    }
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "ending") == 0) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Form form("Peer");
    form.SetCaption(argv[2]);
    form.Show();
    std::puts("shown");
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] { EndProgram(); });
    return app.exec();
  }
  if (argc < 4 || std::strcmp(argv[1], "window") != 0)
    return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  g_replyTitle = argv[3];
  Form form("Peer");
  g_form = &form;
  form.SetCaption(argv[2]);
  form.Show();
  g_old = SetWindowLongA(form.hWnd(), GWL_WNDPROC, PeerProc);
  return app.exec();
}
