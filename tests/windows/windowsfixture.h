#pragma once
// A laid-out table window with the secondary windows installed and none of them created yet.

#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/seams.h"
#include "mainwindow/chatbox.h"
#include "mainwindow/scheduler.h"
#include "mainwindow/startup.h"
#include "mainwindow/windowevents.h"
#include "play/profiles.h"
#include "play/tablestatus.h"
#include "table/services.h"
#include "tests/support/tablefixture.h"
#include "windows/secondary.h"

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
    InstallSecondaryWindows();
  }
  void TearDown() override {
    ResetSecondaryWindows();
    ResetSeams();
    ResetPropComponent();
    TearDownTable();
    ProgramHooks::TearDown();
  }

  static std::vector<Packet> Queued() {
    std::vector<Packet> out;
    Packet p;
    while (TakeQueuedPacket(p))
      out.push_back(p);
    return out;
  }

  float scale_ = 1.0f;
};

} // namespace dorv::test
