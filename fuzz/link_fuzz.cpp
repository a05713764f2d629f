// Drives the receive path as the program does: bytes arrive through the socket's data-arrival
// event in arbitrary splits, the scheduler's ticks take them (the receive slot, the held
// player-left notices, the dispatcher), and the lobby's messages come in between; in some runs the
// SOCKS5 handshake is still under way, so the first bytes are the proxy's replies. The only way a
// run may end is the program's own end through EndProgram (a fatal exit, a refused login, a
// run-time error of a tick); anything else is a finding.
//
// Input: one mode byte, then operations, each starting with one byte:
//   0x00-0xEF  an arrival of that many bytes (0 stands for 272; a length past the end of the input
//              takes what is left), followed by one scheduler tick unless mode bit 3 is set
//   0xF0-0xF7  2^(op & 7) scheduler ticks (1 to 128)
//   0xF8-0xFB  the lobby's message 22 (log in again), 771 (seat check), 1024 (leave), 1125 (query)
//   0xFC, 0xFD the hand's end holds player-left notices back / the result display ends the hold
//   0xFE       the server closes the connection
//   0xFF       the connection stands again (a later login or reconnection reached the server)
// Mode bits: 0 the prop component is active (the test component); 1 the proxy handshake waits for
// the method reply; 2 player-left notices are held back from the start; 3 arrivals bring no tick
// of their own, so the ring can fill; 4-7 the own seat byte (any value, as a bad seating leaves).

#include "link/connection.h"
#include "link/dispatcher.h"
#include "link/frmReconnect.h"
#include "link/lobbylink.h"
#include "link/loginreply.h"
#include "link/propcomponent.h"
#include "link/proxy.h"
#include "link/reconnect.h"
#include "link/rings.h"
#include "link/seams.h"
#include "link/socket.h"
#include "link/socks5.h"
#include "mainwindow/chatbox.h"
#include "mainwindow/mainform.h"
#include "mainwindow/scheduler.h"
#include "mainwindow/startup.h"
#include "mainwindow/windowevents.h"
#include "platform/components.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/timing.h"
#include "platform/webbrowser.h"
#include "play/profiles.h"
#include "play/seating.h"
#include "play/tablestatus.h"
#include "table/gifresource.h"
#include "table/layout.h"
#include "table/newhand.h"
#include "table/sound.h"
#include "table/state.h"
#include "windows/propstate.h"
#include "windows/secondary.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr const char *kLobbyTitle = "Keshvale";

std::unique_ptr<QTemporaryDir> g_registry;
bool g_propAvailable = false;
dorv::platform::Form *g_lobby = nullptr;

// Every input starts from the same state, so a finding replays alone: the link's and the table's
// state at their start values and the table cleared for a new hand. The table window itself is
// built and laid out once (building it takes far longer than a run).
void ResetAll() {
  dorv::UnloadReconnectWindow();
  dorv::ResetSecondaryWindows();
  dorv::ResetChatBoxState();
  // The table window's unload (the own seat among players who left) lets the component go.
  if (g_propAvailable && !dorv::PropComponent)
    dorv::PropComponent = dorv::platform::CreateObject(dorv::kPropProgId);
  dorv::ResetScheduler();
  dorv::ResetLinkState();
  dorv::ResetConnectionState();
  dorv::ResetProxyState();
  dorv::ResetReconnectState();
  dorv::ResetTableState();
  dorv::ResetProfileState();
  dorv::ResetSeatingState();
  dorv::ResetTableStatusState();
  dorv::ResetLoginReplyState();
  dorv::ResetPropState();
  dorv::PropState = 0;
  dorv::SoundOn = 0;
  dorv::ScaleX = dorv::ScaleY = 1.0f;
  dorv::InitGifTables();
  dorv::ClearTable();
  dorv::InitWall();
  dorv::ResetHandState();
  dorv::LobbyTitle = kLobbyTitle;
  // Log-in requests connect nowhere: the input plays the server, and 0xFF stands for a connection.
  dorv::ConnectMode = 1;
  dorv::ServerHost = "127.0.0.1";
  dorv::ServerPort = 9000;
  dorv::ProxyUser = "user";
  dorv::ProxyPassword = "password";
  dorv::LoginPacket = dorv::BuildLoginPacket("ming", "ticket");
  dorv::Winsock1().SimulateConnected();
  dorv::Winsock1().TakeSentBytes();
  dorv::LoginWritten = -1;
  dorv::platform::ClearRecordedMsgBoxes();
}

// The state ProxyConnect leaves once the greeting is out.
void StartProxyHandshake() {
  dorv::ResetRings();
  dorv::DirectData = 0;
  dorv::LoginSent = -1;
  dorv::LoginWritten = 0;
  dorv::ProxyStep = dorv::ProxyWaitMethod;
  dorv::SlotEnabled[5] = true;
  dorv::SlotTicks[5] = 0;
}

// The input is the clock: the scheduler's own timer never fires on its own between operations.
void Tick() {
  dorv::TimerBong_Timer();
  dorv::Main().TimerBong.SetEnabled(false);
}

void LobbyMessage(int which) {
  static constexpr dorv::platform::UINT kMessages[] = {dorv::LobbyLogin, dorv::LobbySeatCheck,
                                                       dorv::LobbyLeft, dorv::LobbyPlaying};
  dorv::MainForm &m = dorv::Main();
  dorv::LobbyWindowProc(m.hWnd(), kMessages[which], 0, 0);
  m.TimerBong.SetEnabled(false);
}

void Run(const uint8_t *data, size_t size) {
  const uint8_t mode = data[0];
  dorv::PlayerHand[0].SeatMask = static_cast<uint8_t>(mode >> 4);
  if ((mode & 1) && g_propAvailable) {
    dorv::PropComponent->Call("_Reset");
    dorv::PropState = 1;
  }
  if (mode & 2)
    StartProxyHandshake();
  if (mode & 4)
    dorv::HoldLeaveNotices = -1;
  dorv::SlotEnabled[1] = true;
  const bool tickAfterArrivals = !(mode & 8);
  for (size_t at = 1; at < size;) {
    const uint8_t op = data[at++];
    if (op < 0xF0) {
      size_t n = op == 0 ? dorv::kPacketSize : op;
      n = std::min(n, size - at);
      dorv::Winsock1().SimulateArrival(std::vector<uint8_t>(data + at, data + at + n));
      at += n;
      if (tickAfterArrivals)
        Tick();
    } else if (op < 0xF8) {
      for (int i = 0; i < 1 << (op & 7); ++i)
        Tick();
    } else if (op < 0xFC) {
      LobbyMessage(op - 0xF8);
    } else if (op == 0xFC) {
      dorv::HoldLeaveNotices = -1;
    } else if (op == 0xFD) {
      dorv::HoldLeaveNotices = 0;
    } else if (op == 0xFE) {
      dorv::Winsock1().SimulatePeerClose();
    } else {
      dorv::Winsock1().SimulateConnected();
    }
    dorv::Winsock1().TakeSentBytes();
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Windows and the instance lock of this run stay in a folder of its own.
  static QTemporaryDir runtime;
  if (runtime.isValid())
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
  dorv::platform::PrepareWebEngine(*argc, *argv);
  // Advert addresses come from the input: no page is loaded, so no run reaches the network.
  dorv::platform::KeepWebPagesClosed();
  // Never destroyed: windows created by the runs outlive any exit handler's order.
  new QApplication(*argc, *argv);
  // Qt keeps each thread's current context in storage it makes on first use, which a window's
  // destruction reads; made now, it outlives the exit handler below.
  QOpenGLContext::currentContext();
  // libFuzzer ends with exit(): the table window must go before the layer's own statics do, and
  // the secondary windows before it.
  std::atexit([] {
    dorv::ResetSecondaryWindows();
    dorv::ResetMainForm();
  });
  dorv::platform::SetClockFactor(0);
  dorv::platform::SetEndProgramHook(nullptr);
  dorv::platform::SetMsgBoxRecorder(dorv::platform::vbOK);
  dorv::InstallLinkHooks();
  dorv::InstallDefaultSlotWorks();
  dorv::SoundOn = 0;
  dorv::ScaleX = dorv::ScaleY = 1.0f;
  dorv::InitGifTables();
  dorv::InitSeatControls();
  dorv::InitTableControls();
  // The lobby's window, so the lobby link finds it and a run goes on past restoring it.
  g_lobby = new dorv::platform::Form("Lobby");
  g_lobby->SetCaption(kLobbyTitle);
#ifdef DORV_PROPSTUB_PATH
  g_registry = std::make_unique<QTemporaryDir>();
  setenv("DORV_REGISTRY_DIR", g_registry->path().toLocal8Bit().constData(), 1);
  try {
    if (dorv::platform::RegisterComponentLibrary(DORV_PROPSTUB_PATH)) {
      dorv::PropComponent = dorv::platform::CreateObject(dorv::kPropProgId);
      g_propAvailable = true;
    }
  } catch (const dorv::platform::RuntimeError &) {
  }
#endif
  ResetAll();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  ResetAll();
  try {
    Run(data, size);
  } catch (const dorv::platform::ProgramEnded &) {
    // A specified end of the program.
  }
  return 0;
}
