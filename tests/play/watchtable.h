#pragma once
// A watched table: the client only watches, the watched player sits south (relative seat 0), and
// every blocking pause is recorded with what the table showed when it began.

#include "platform/timing.h"
#include "play/profiles.h"
#include "tests/play/playtable.h"

#include <functional>
#include <vector>

namespace dorv::test {

class WatchTable : public PlayTable {
protected:
  void SetUp() override {
    PlayTable::SetUp();
    WatchMode = -1;
    WatchLive = -1;
    PlayerInfo[0].WatchPermission = 0;
    platform::SetSleepObserver([this](double seconds) {
      pauses.push_back(seconds);
      if (duringPause)
        duringPause();
    });
  }
  void TearDown() override {
    platform::SetSleepObserver(nullptr);
    PlayTable::TearDown();
  }

  // The concealed tiles of a seat as a deal leaves them: `count` pictures from the head.
  static void Hold(int rel, int count, const std::vector<int> &tiles = {}) { DealHand(rel, count, tiles); }

  std::vector<double> pauses;
  std::function<void()> duringPause;
};

} // namespace dorv::test
