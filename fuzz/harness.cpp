#include "fuzz/harness.h"

#include "link/connection.h"
#include "link/dispatcher.h"
#include "link/frmReconnect.h"
#include "link/lobbylink.h"
#include "link/loginreply.h"
#include "link/propcomponent.h"
#include "link/proxy.h"
#include "link/reconnect.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/seams.h"
#include "link/socket.h"
#include "link/socks5.h"
#include "mainwindow/chatbox.h"
#include "mainwindow/windowevents.h"
#include "platform/app.h"
#include "platform/components.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/timing.h"
#include "platform/webbrowser.h"
#include "play/commands.h"
#include "play/profiles.h"
#include "play/seating.h"
#include "play/tablestatus.h"
#include "table/gifresource.h"
#include "table/launchvalues.h"
#include "table/layout.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/propstate.h"
#include "table/sound.h"
#include "table/state.h"
#include "windows/secondary.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>
#include <vector>

namespace dorv::fuzz {

namespace {

constexpr const char *kLobbyTitle = "Keshvale";

Reach g_reach = Reach::TablePlay;
std::unique_ptr<QTemporaryDir> g_registry;
bool g_propAvailable = false;
platform::Form *g_lobby = nullptr;
// Whether the lobby's stand-in has the client at a table: it asks it to leave (771 when idle,
// 1024) only then, as a lobby does. A client that left tells it so (1024); its next log-in
// request (22) seats it again.
bool g_clientAtTable = true;

platform::LRESULT LobbyStandIn(platform::HWND, platform::UINT msg, platform::WPARAM, platform::LPARAM) {
  if (msg == LobbyLeft)
    g_clientAtTable = false;
  return 0;
}

// The receive path's stand-in for the handlers of table play: the packet has been taken and its
// echo kept, which is all of it the link deals with.
void TablePlayOutOfReach(PacketHeader &) {}

CommandHandler ReceivePathHandler(int command) {
  const CommandHandler handler = HandlerFor(command);
  switch (command) {
  case SrvLogin:
  case SrvReconnectReply:
  case SrvChatMessage:
  case SrvPropRelay:
  case SrvPropPacket:
  case SrvPropScoreNotice: return handler;
  default: return handler ? TablePlayOutOfReach : nullptr;
  }
}

// The link's state and every window a run may have opened, back to their start values.
void ResetLink() {
  platform::DeliverPostedMessages();
  g_clientAtTable = true;
  UnloadReconnectWindow();
  ResetSecondaryWindows();
  ResetChatBoxState();
  // The table window's unload (the own seat among players who left) lets the component go.
  if (g_propAvailable && !PropComponent)
    PropComponent = platform::CreateObject(kPropProgId);
  ResetScheduler();
  ResetLinkState();
  ResetConnectionState();
  ResetProxyState();
  ResetReconnectState();
  ResetTableState();
  ResetProfileState();
  ResetSeatingState();
  ResetTableStatusState();
  ResetLoginReplyState();
  ResetPropState();
  PropState = 0;
  SoundOn = 0;
  ScaleX = ScaleY = 1.0f;
  ResetHandState();
  LobbyTitle = kLobbyTitle;
  // Log-in requests connect nowhere: the input plays the server, and 0xFF stands for a connection.
  ConnectMode = 1;
  ServerHost = "127.0.0.1";
  ServerPort = 9000;
  ProxyUser = "user";
  ProxyPassword = "password";
  LoginPacket = BuildLoginPacket("ming", "ticket");
  MainForm &m = Main();
  for (platform::Timer *timer : {&m.TimerBong, &m.TimerShuffle, &m.TimerChat, &m.TimerKeepAlive})
    timer->SetEnabled(false);
  for (int i = 0; i <= 1; ++i)
    m.Sysmsg[i].Clear();
  Winsock1().SimulateConnected();
  Winsock1().TakeSentBytes();
  LoginWritten = -1;
  platform::ClearRecordedMsgBoxes();
  // Windows unloaded during the input go now, as they would once the event loop ran again.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The table cleared for a new hand, as the program leaves it before its first hand.
void ResetTable() {
  InitGifTables();
  ClearTable();
  InitWall();
  ResetHandState();
}

void Reset() {
  ResetLink();
  // The receive path runs no table play: the only table code it reaches is a leave's and the
  // lobby's seat check's, which clear the table themselves. Nothing it runs reads those controls.
  if (g_reach == Reach::TablePlay)
    ResetTable();
}

// The state ProxyConnect leaves once the greeting is out.
void StartProxyHandshake() {
  ResetRings();
  DirectData = 0;
  LoginSent = -1;
  LoginWritten = 0;
  ProxyStep = ProxyWaitMethod;
  SlotEnabled[5] = true;
  SlotTicks[5] = 0;
}

// The input is the clock: the program's timers never fire on their own.
void Tick() { TimerBong_Timer(); }

// The program's end, reached from the fatal exit or the last resort of an event. A run-time error
// of ours is a specified end; an exception of the standard library that got there is a fault all
// the same (a value used unchecked), which the program survives only by ending: the run stops.
void ProgramEndOfTheRun() {
  const std::exception_ptr failure = std::current_exception();
  if (!failure)
    return;
  try {
    std::rethrow_exception(failure);
  } catch (const platform::RuntimeError &) {
  } catch (const platform::ProgramEnded &) {
  } catch (const std::exception &e) {
    std::fprintf(stderr, "fuzz: the program ended on %s: %s\n", typeid(e).name(), e.what());
    std::abort();
  }
}

void LobbyMessage(int which) {
  static constexpr platform::UINT kMessages[] = {LobbyLogin, LobbySeatCheck, LobbyLeft, LobbyPlaying};
  const platform::UINT msg = kMessages[which];
  if ((msg == LobbySeatCheck || msg == LobbyLeft) && !g_clientAtTable)
    return;
  if (msg == LobbyLogin)
    g_clientAtTable = true;
  else if (msg == LobbyLeft)
    g_clientAtTable = false;
  LobbyWindowProc(Main().hWnd(), msg, 0, 0);
}

void Run(const uint8_t *data, size_t size) {
  const uint8_t mode = data[0];
  PlayerHand[0].SeatMask = static_cast<uint8_t>(mode >> 4);
  if ((mode & 1) && g_propAvailable) {
    PropComponent->Call("_Reset");
    PropState = 1;
  }
  if (mode & 2)
    StartProxyHandshake();
  if (mode & 4)
    HoldLeaveNotices = -1;
  SlotEnabled[1] = true;
  const bool tickAfterArrivals = !(mode & 8);
  std::vector<uint8_t> arrival;
  arrival.reserve(kPacketSize);
  for (size_t at = 1; at < size;) {
    const uint8_t op = data[at++];
    if (op < 0xF0) {
      size_t n = op == 0 ? kPacketSize : op;
      n = std::min(n, size - at);
      arrival.assign(data + at, data + at + n);
      Winsock1().SimulateArrival(arrival);
      at += n;
      if (tickAfterArrivals)
        Tick();
    } else if (op < 0xF8) {
      for (int i = 0; i < 1 << (op & 7); ++i)
        Tick();
    } else if (op < 0xFC) {
      LobbyMessage(op - 0xF8);
    } else if (op == 0xFC) {
      HoldLeaveNotices = -1;
    } else if (op == 0xFD) {
      HoldLeaveNotices = 0;
    } else if (op == 0xFE) {
      Winsock1().SimulatePeerClose();
    } else {
      Winsock1().SimulateConnected();
    }
    Winsock1().TakeSentBytes();
    // What the client posted to the lobby reaches it before the next event.
    platform::DeliverPostedMessages();
  }
}

void RunFromStart(const uint8_t *data, size_t size) {
  try {
    Run(data, size);
  } catch (const platform::ProgramEnded &) {
    // A specified end of the program.
  }
  Reset();
}

} // namespace

void Initialize(int *argc, char ***argv, Reach reach) {
  g_reach = reach;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Windows, the instance lock and the files of this run stay in a folder of its own.
  static QTemporaryDir runtime;
  if (runtime.isValid())
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
  platform::PrepareWebEngine(*argc, *argv);
  // Advert addresses come from the input: no page is loaded, so no run reaches the network.
  platform::KeepWebPagesClosed();
  // Never destroyed: windows created by the runs outlive any exit handler's order.
  new QApplication(*argc, *argv);
  if (runtime.isValid())
    platform::SetAppPath(runtime.path().toStdString());
  // Qt keeps each thread's current context in storage it makes on first use, which a window's
  // destruction reads; made now, it outlives the exit handler below.
  QOpenGLContext::currentContext();
  // libFuzzer ends with exit(): the table window must go before the layer's own statics do, and
  // the secondary windows before it.
  std::atexit([] {
    ResetSecondaryWindows();
    ResetMainForm();
  });
  platform::DriveTimersByHand();
  platform::SetClockFactor(0);
  platform::SetEndProgramHook(ProgramEndOfTheRun);
  platform::SetMsgBoxRecorder(platform::vbOK);
  InstallTableWindowEvents();
  InstallPlayCommands();
  InstallLinkHooks();
  InstallDefaultSlotWorks();
  if (reach == Reach::ReceivePath)
    HandlerLookup = ReceivePathHandler;
  SoundOn = 0;
  ScaleX = ScaleY = 1.0f;
  InitGifTables();
  InitSeatControls();
  InitTableControls();
  // The lobby's window, so the lobby link finds it and a run goes on past restoring it.
  g_lobby = new platform::Form("Lobby");
  g_lobby->SetCaption(kLobbyTitle);
  platform::SetWindowLongA(g_lobby->hWnd(), platform::GWL_WNDPROC, platform::WNDPROC(&LobbyStandIn));
#ifdef DORV_PROPSTUB_PATH
  g_registry = std::make_unique<QTemporaryDir>();
  setenv("DORV_REGISTRY_DIR", g_registry->path().toLocal8Bit().constData(), 1);
  try {
    if (platform::RegisterComponentLibrary(DORV_PROPSTUB_PATH)) {
      PropComponent = platform::CreateObject(kPropProgId);
      g_propAvailable = true;
    }
  } catch (const platform::RuntimeError &) {
  }
#endif
  ResetTable();
  Reset();
}

void RunInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return;
  RunFromStart(data, size);
}

} // namespace dorv::fuzz
