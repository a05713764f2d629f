#pragma once
// The table window with the table-setup state reset, the secondary windows installed (stand-ins
// for the two boards, which are not in the program yet), a countdown clock the test moves, and the
// packets the client queued.

#include "link/lobbylink.h"
#include "link/propcomponent.h"
#include "mainwindow/chatbox.h"
#include "mainwindow/countdowns.h"
#include "mainwindow/hotkeys.h"
#include "mainwindow/windowevents.h"
#include "platform/components.h"
#include "platform/controls.h"
#include "table/newhand.h"
#include "table/rounding.h"
#include "table/tiles.h"
#include "table/services.h"
#include "tests/support/protocol/client.h"
#include "tests/support/tablesetupfixture.h"
#include "tests/support/testprops.h"
#include "windows/Talk.h"
#include "windows/secondary.h"

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dorv::test {

class TableWindow : public TableSetup {
protected:
  void SetUp() override {
    TableSetup::SetUp();
    restores = minimises = handStartPosts = 0;
    loadedRecords.clear();
    ResetLobbyLink();
    ResetSecondaryWindows();
    ResetChatBoxState();
    AltKeyState[0] = AltKeyState[1] = 0;
    ResetWindowEventState();
    ResetCountdownState();
    SetCountdownClock([this] { return now; });
    InstallCountdownSlots();
    InstallSecondaryWindows();
    TableServices& s = Services();
    for (SecondaryWindow board : {SecondaryWindow::Score, SecondaryWindow::Hero})
      s.Window[int(board)] = [this, board]() -> platform::Form& { return Board(board); };
    s.LoadHandRecord = [this](int hand) { loadedRecords.push_back(hand); };
    ClearTable();
    InitWall();
    ResetHandState();
    LoggedIn = -1;
    PlayerHand[0].SeatMask = protocol::kSouth;
  }
  void TearDown() override {
    SetCountdownClock(nullptr);
    ResetSecondaryWindows();
    boards.clear();
    TableSetup::TearDown();
  }

  // A stand-in board, created (and loaded) on first use.
  platform::Form& Board(SecondaryWindow w) {
    auto& form = boards[w];
    if (!form) {
      form = std::make_unique<platform::Form>("Board");
      form->Move(0, 0, 300 * platform::kTwipsPerPixel, 200 * platform::kTwipsPerPixel);
      form->Load();
    }
    return *form;
  }
  static platform::Form& Window(SecondaryWindow w) { return *SecondaryForm(w); }
  static bool Shown(SecondaryWindow w) { return Window(w).Visible(); }

  // The local player holds `tiles` from entry `first` on, on the wall pictures 40, 41 ..., laid out
  // in the hand row at the hand's tile size.
  void Hold(const std::vector<int>& tiles, int first = 0) {
    PlayerHandRecord& hand = PlayerHand[0];
    SetTileSizes();
    TileW[0] = Scaled(48, ScaleX);
    TileH[0] = Scaled(78, ScaleY);
    hand.FirstConcealed = hand.MeldCursor = first;
    for (size_t i = 0; i < tiles.size(); ++i) {
      HandEntry& e = hand.Entry[first + i];
      e = {EntryConcealed, tiles[i], int(40 + i)};
      ShowTileFace(e.Image, TileFaceIndex(4, e.Tile));
      Main().MJ_Image[e.Image].Move(hand.HandX + TileW[0] * (first + int(i)), hand.HandY, TileW[0], TileH[0]);
    }
    hand.ConcealedCount = int(tiles.size());
  }
  // The tiles of the own concealed part, in entry order.
  static std::vector<int> HandTiles() {
    std::vector<int> out;
    const PlayerHandRecord& hand = PlayerHand[0];
    for (int e = hand.FirstConcealed; e < hand.FirstConcealed + hand.ConcealedCount; ++e)
      out.push_back(hand.Entry[e].Tile);
    return out;
  }
  static platform::Image& Picture(int i) { return Main().MJ_Image[i]; }

  static std::vector<protocol::client::Decoded> Sent() {
    std::vector<protocol::client::Decoded> out;
    for (const Packet& p : Queued())
      out.push_back(protocol::client::Decode(protocol::FromVector({p.begin(), p.end()})));
    return out;
  }

  // One scheduler tick `ms` after the last one.
  void TickAfter(uint32_t ms) {
    now += ms;
    SchedulerTick();
  }

  // The test prop component, registered in a registry folder of the test's own, and active.
  void ActivateProps() { ActivateTestProps(registry_); }
  // The members the component was called with, each with its first argument ("SetKeyDown 112").
  static std::vector<std::string> PropCalls() {
    std::vector<std::string> out = TestPropCalls();
    for (size_t i = 0; i < out.size(); ++i) {
      const auto args = TestPropCallArgs(int(i));
      if (!args.empty())
        out[i] += " " + std::to_string(args[0].ToInteger());
    }
    return out;
  }

  uint32_t now = 100000;
  std::map<SecondaryWindow, std::unique_ptr<platform::Form>> boards;
  std::vector<int> loadedRecords;
  std::unique_ptr<QTemporaryDir> registry_;
};

} // namespace dorv::test
