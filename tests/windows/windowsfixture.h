#pragma once
// A laid-out table window with the secondary windows installed and none of them created yet.

#include "link/connection.h"
#include "link/lobbylink.h"
#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/seams.h"
#include "link/socket.h"
#include "mainwindow/chatbox.h"
#include "mainwindow/windowevents.h"
#include "play/profiles.h"
#include "play/tablestatus.h"
#include "table/launchvalues.h"
#include "table/services.h"
#include "tests/support/tablefixture.h"
#include "tests/support/testprops.h"
#include "windows/secondary.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace dorv::test {

class WindowsTest : public ProgramHooks {
protected:
  void SetUp() override {
    ProgramHooks::SetUp();
    SetUpTable(scale_);
    ResetSecondaryWindows();
    ResetProfileState();
    ResetTableStatusState();
    ResetLinkState();
    ResetSeams();
    ResetPropComponent();
    ResetScheduler();
    ResetStartupState();
    ResetChatBoxState();
    ResetWindowEventState();
    ResetSocket();
    ResetConnectionState();
    ResetLobbyLink();
    InstallSecondaryWindows();
  }
  void TearDown() override {
    ResetSecondaryWindows();
    ResetSocket();
    ResetLobbyLink();
    ResetSeams();
    ResetPropComponent();
    TearDownTable();
    ProgramHooks::TearDown();
  }

#ifdef DORV_PROPSTUB_PATH
  // The test prop component, active, with a fresh record of calls.
  void UseProps() { ActivateTestProps(registry_); }
#endif
  static std::vector<std::string> PropCalls() { return TestPropCalls(); }
  static platform::VariantArray PropArgs(int i) { return TestPropCallArgs(i); }

  static std::vector<Packet> Queued() {
    std::vector<Packet> out;
    Packet p;
    while (TakeQueuedPacket(p))
      out.push_back(p);
    return out;
  }

  float scale_ = 1.0f;
  std::unique_ptr<QTemporaryDir> registry_;
};

} // namespace dorv::test
