#pragma once
// A seated table (own seat east) with the result boards installed and the hand history file in a
// private program folder, for tests of the hand's end.

#include "link/loginreply.h"
#include "platform/app.h"
#include "table/propstate.h"
#include "table/state.h"
#include "tests/support/protocol/server.h"
#include "tests/support/tablesetupfixture.h"
#include "windows/Hero.h"
#include "windows/Score.h"
#include "windows/handrecord.h"
#include "windows/resultwindows.h"

#include <QTemporaryDir>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace dorv::test {

class ResultTable : public TableSetup {
protected:
  void SetUp() override {
    TableSetup::SetUp();
    folder_ = std::make_unique<QTemporaryDir>();
    platform::SetAppPath(folder_->path().toStdString());
    ResetPropState();
    InstallResultWindows();
    for (int r = 0; r < 4; ++r) {
      PlayerHand[r].SeatMask = Mask(r);
      SeatProfile[r].Nickname = "玩家" + std::string(1, char('A' + r));
      SeatProfile[r].AvatarNumber = std::to_string(r * 5);
      PlayerInfo[r].Coins = 1000;
      PlayerInfo[r].Points = 50;
      SessionTotal[r] = 0;
      StartCoins[r] = 1000;
    }
    HandNumber = 1;
    HandInProgress = -1;
    InGame = -1;
  }
  void TearDown() override {
    ResetResultWindows();
    platform::SetAppPath("");
    folder_.reset();
    TableSetup::TearDown();
  }

  // The mask of relative seat r seen from the own seat east.
  static uint8_t Mask(int r) { return static_cast<uint8_t>(8 >> r); }

  // The four score reports, by relative seat.
  static void DeliverScores(const std::array<int64_t, 4> &amounts) {
    for (int r = 0; r < 4; ++r)
      Deliver(protocol::server::ScoreReport(Mask(r), amounts[r]).Get());
  }
  // The four result reports, by relative seat, with a base stake of 10 and coins as the unit.
  static void DeliverResults(const std::array<protocol::server::ResultFields, 4> &fields,
                             const std::string &winText = "胡牌", int coinUnit = 1) {
    for (int r = 0; r < 4; ++r)
      Deliver(protocol::server::ResultReport(Mask(r), 10, coinUnit, fields[r], winText).Get());
  }
  // A won hand: relative seat 0 wins `amount` from seat `payer` on its discard.
  static void WinOnDiscard(int64_t amount, int payer) {
    std::array<int64_t, 4> amounts{};
    amounts[0] = amount;
    amounts[payer] = -amount;
    DeliverScores(amounts);
    std::array<protocol::server::ResultFields, 4> fields{};
    fields[0].score = static_cast<uint64_t>(amount);
    fields[0].flushKinds = 64;
    fields[0].winKind = 0;
    fields[0].fanExponent = 1;
    fields[payer].winKind = 1;
    fields[payer].score = static_cast<uint64_t>(amount);
    fields[payer].negative = true;
    fields[payer].exposedMelds = 1;
    DeliverResults(fields);
  }

  static std::vector<std::string> ListLines(const platform::ListBox &list) {
    std::vector<std::string> lines;
    for (int k = 0; k < list.ListCount(); ++k)
      lines.push_back(list.List(k));
    return lines;
  }
  static std::vector<std::string> BoardLines(int list) { return ListLines(ScoreWindow().State[list]); }

  std::unique_ptr<QTemporaryDir> folder_;
};

} // namespace dorv::test
