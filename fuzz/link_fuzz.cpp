// Feeds arbitrary byte streams, cut into arbitrary arrivals, through the socket's data-arrival
// event, TakePacket and DispatchPacket. The only way a run may end is the program's own end through
// EndProgram (the fatal exit of a full ring or a failing handler); anything else is a finding.
//
// Input: one mode byte, then chunks of [length byte][bytes]: length 0 stands for 272 and a length
// past the end of the input takes what is left.
//   mode bit 0: the prop component is active (the test component)
//   mode bit 1: packets are taken only after every second arrival, so the ring can fill
//   mode bits 4-7: the own seat byte (any value, masked by the client as it would be)

#include "link/dispatcher.h"
#include "link/loginreply.h"
#include "play/profiles.h"
#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/seams.h"
#include "play/seating.h"
#include "link/socket.h"
#include "play/tablestatus.h"
#include "mainwindow/mainform.h"
#include "platform/components.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/timing.h"
#include "platform/webbrowser.h"
#include "table/state.h"
#include "windows/propstate.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<QTemporaryDir> g_registry;
bool g_propAvailable = false;

// Every input starts from the same state, so a finding replays alone.
void ResetAll() {
  dorv::ResetLinkState();
  dorv::ResetTableState();
  dorv::ResetProfileState();
  dorv::ResetSeatingState();
  dorv::ResetTableStatusState();
  dorv::ResetLoginReplyState();
  dorv::ResetPropState();
  dorv::PropState = 0;
  dorv::Winsock1().SimulateConnected();
  dorv::platform::ClearRecordedMsgBoxes();
}

void DrainRing() {
  while (dorv::UnreadBytes() >= dorv::kPacketSize) {
    dorv::TakePacket();
    dorv::DispatchPacket(dorv::LastHeader);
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
  // libFuzzer ends with exit(): the table window must go before the layer's own statics do.
  std::atexit([] { dorv::ResetMainForm(); });
  dorv::platform::SetClockFactor(0);
  dorv::platform::SetEndProgramHook(nullptr);
  dorv::platform::SetMsgBoxRecorder(dorv::platform::vbOK);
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
  uint8_t mode = data[0];
  dorv::PlayerHand[0].SeatMask = static_cast<uint8_t>(mode >> 4);
  if ((mode & 1) && g_propAvailable) {
    dorv::PropComponent->Call("_Reset");
    dorv::PropState = 1;
  }
  bool takeEveryOther = mode & 2;
  try {
    size_t at = 1;
    for (int arrival = 0; at < size; ++arrival) {
      size_t n = data[at++];
      if (n == 0)
        n = dorv::kPacketSize;
      n = std::min(n, size - at);
      dorv::Winsock1().SimulateArrival(std::vector<uint8_t>(data + at, data + at + n));
      at += n;
      if (!takeEveryOther || arrival % 2 == 1)
        DrainRing();
    }
    DrainRing();
  } catch (const dorv::platform::ProgramEnded &) {
    // A specified end of the program.
  }
  return 0;
}
