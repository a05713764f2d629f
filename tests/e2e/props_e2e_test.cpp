// The real client with the test prop component in its program folder, at a practice table that
// announces prop scores: the client registers and creates the component at the seating, shows its
// message and its notice at the hand start, and at the hand's end runs the treasure-box round (the
// player clicks a box) before the result, whose board carries the prop bonus.

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/screen.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cmath>
#include <sstream>
#include <unistd.h>

namespace dorv::e2e {
namespace {

namespace ts = tableserver;

constexpr const char *kScript =
    "boxes\n"
    "on Initdll output 0 道具系统：本桌每局结束时都可以开宝箱！\n"
    "on InitShowNext notice 440 60 292 300 100 60 16 65535 2 新的一局开始了，祝您好运！\n"
    "on InitShowEnd score 0 200 幸运星奖励 +200金币00000255;宝箱奖励：;小喇叭 x1\n"
    "on InitShowEnd score 2 50 ;好运奖励：;\n";

class PropRun : public PracticeTable, public ::testing::WithParamInterface<ScreenSize> {
protected:
  void SetUp() override {
    PracticeTable::SetUp();
    ASSERT_TRUE(screen_.Start(GetParam().width, GetParam().height)) << "no Xvfb";
    qputenv("DORV_E2E_DISPLAY", QByteArray::fromStdString(screen_.Display()));
    InstallClient({});
    const QString folder = QString::fromStdString(ProgramFolder());
    ASSERT_TRUE(QDir().mkpath(folder + "/plugin/tools"));
    ASSERT_TRUE(QFile::copy(DORV_PROPSTUB_PATH, folder + "/plugin/tools/PropDll.dll"));
    ASSERT_TRUE(QFile::copy(DORV_REGSVR_PATH, folder + "/dorv-regsvr"));
    QFile::setPermissions(folder + "/dorv-regsvr", QFile::permissions(DORV_REGSVR_PATH));
    const QString script = folder + "/props.script";
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kScript);
    file.close();
    log_path_ = folder + "/props.log";
    qputenv("PROPSTUB_SCRIPT", script.toLocal8Bit());
    qputenv("PROPSTUB_LOG", log_path_.toLocal8Bit());
  }
  void TearDown() override {
    PracticeTable::TearDown();
    qunsetenv("DORV_E2E_DISPLAY");
    qunsetenv("PROPSTUB_SCRIPT");
    qunsetenv("PROPSTUB_LOG");
  }
  double Scale() const { return GetParam().width < 1024 ? 0.78125 : 1.0; }

  // The component's calls so far, one a line.
  std::vector<std::string> PropCalls() const {
    std::vector<std::string> calls;
    QFile file(log_path_);
    if (!file.open(QIODevice::ReadOnly))
      return calls;
    QTextStream in(&file);
    while (!in.atEnd())
      calls.push_back(in.readLine().toStdString());
    return calls;
  }
  // The index of the first call from `from` on that starts with `start`, or -1.
  int PropCall(const std::string &start, int from = 0) const {
    const std::vector<std::string> calls = PropCalls();
    for (int i = from; i < static_cast<int>(calls.size()); ++i)
      if (calls[i].rfind(start, 0) == 0)
        return i;
    return -1;
  }
  bool WaitForCall(const std::string &start, int from = 0, int ms = 30000) {
    return WaitUntil([&] { return PropCall(start, from) >= 0; }, ms);
  }
  // The centre of treasure box k as the test component lays them out.
  std::pair<double, double> Box(int k) const {
    return {std::lround((322 + k * 80) * Scale()) + std::lround(60 * Scale()) / 2.0,
            std::lround(306 * Scale()) + std::lround(52 * Scale()) / 2.0};
  }
  void Pause(int ms) {
    WaitUntil([] { return false; }, ms);
  }
  // The lines of list `list` of the first hand's board, as the hand history keeps them.
  std::vector<std::string> BoardLines(int list) const {
    std::vector<std::string> lines;
    const std::string key = "count( " + std::to_string(list) + " )";
    const int count = std::atoi(History(1, key).c_str());
    for (int k = 0; k < count; ++k)
      lines.push_back(History(1, key + "( " + std::to_string(k) + " )"));
    return lines;
  }
  // Every seat's total on the first hand's board is the hand's amount from the table.
  void ExpectTheHandsTotals(int humanSeat) {
    const int over = Logged("hand 1 over; amounts ");
    ASSERT_GE(over, 0);
    std::istringstream amounts(log_[over].substr(log_[over].find("amounts ") + 8));
    for (int s = 0; s < 4; ++s) {
      long long amount = 0;
      ASSERT_TRUE(amounts >> amount);
      const std::vector<std::string> seat = BoardLines((humanSeat - s + 4) & 3);
      EXPECT_NE(std::find(seat.begin(), seat.end(), "总分：" + std::to_string(amount) + "金币"), seat.end())
          << "seat " << s;
    }
  }

  // A prop table where a bot wins on its own draw before the client has a move, which plays from
  // kHumanSeat.
  static constexpr int kHumanSeat = 1;
  void StartBotWinsFirst() {
    ts::TableConfig config;
    config.seed = 228;
    config.humanSeat = kHumanSeat;
    config.turnSeconds = 1;
    config.botThinkMs = 100;
    config.firstHandWithoutReady = true;
    config.props = true;
    Start(config, {"--props", "1"});
  }

  Screen screen_;
  QString log_path_;
};

TEST_P(PropRun, NoticesAndATreasureBoxRoundAtThePracticeTable) {
  StartBotWinsFirst();

  ASSERT_TRUE(WaitForCall("Initdll(")) << "the component was never created";
  const std::vector<std::string> calls = PropCalls();
  EXPECT_NE(calls[PropCall("Initdll(")].find(Scale() == 1.0 ? "Empty, 1, " : "Empty, 2, "), std::string::npos)
      << "the table's size goes to the component";
  ASSERT_TRUE(WaitForCall("GetBaoInfo("));
  ASSERT_TRUE(WaitForCall("GetSendBuff(")) << "the message was never taken";
  Pause(300);
  Shot("prop-message");

  ASSERT_TRUE(WaitForCall("InitShowNext(True)")) << "the hand start did not put the boxes away";
  const int handStart = PropCall("InitShowNext(True)");
  ASSERT_TRUE(WaitForCall("GetSendBuff(", handStart + 1));
  Pause(500);
  Shot("prop-notice");

  ASSERT_TRUE(WaitForCall("InitShowEnd()", 0, 60000)) << "the hand never ended with props";
  const int handEnd = PropCall("InitShowEnd()");
  ASSERT_TRUE(WaitForCall("GetScoreInfo(", handEnd));
  Pause(800);
  Shot("box-round");
  const auto [x, y] = Box(2);
  screen_.Click(x, y);
  ASSERT_TRUE(WaitForCall("ShowGif(1, True)", handEnd, 20000)) << "no box was opened";
  Pause(600);
  Shot("box-rewards");
  ASSERT_TRUE(WaitForCall("InitShowNext(False)", handEnd, 20000)) << "the result never followed the round";
  ASSERT_TRUE(WaitUntil([&] { return !History(1, "count( 3 ) ForeColor").empty(); }, 20000))
      << "no record of the hand";
  Pause(1500);
  Shot("result-with-bonus");

  // The own seat's prop bonus is on its board, without the colour digits.
  const std::vector<std::string> lines = BoardLines(0);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "幸运星奖励 +200金币"), lines.end());
  ExpectTheHandsTotals(kHumanSeat);
  EXPECT_EQ(PropCall("ShowGif(1, False)", handEnd) >= 0, true) << "the reveal ended";
  EXPECT_EQ(Logged("rejected"), -1) << "the table turned a client packet away";
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(Boxes().empty());
}

// A player who lets the box round's countdown choose sees the board some seconds after the hand's
// amounts came: the others' ready marks must not come sooner, since the three of them clear the
// table, the hand's totals and its winner with it, and the board would show 0 for every total.
TEST_P(PropRun, TheBoardAfterARoundThatRanOutShowsTheHandsTotals) {
  StartBotWinsFirst();

  ASSERT_TRUE(WaitForCall("InitShowEnd()", 0, 60000)) << "the hand never ended with props";
  const int handEnd = PropCall("InitShowEnd()");
  ASSERT_TRUE(WaitForCall("InitShowNext(False)", handEnd, 30000)) << "the result never followed the round";
  ASSERT_TRUE(WaitUntil([&] { return !History(1, "count( 3 ) ForeColor").empty(); }, 20000))
      << "no record of the hand";
  Pause(1500); // the reveal's last second blocks the painting
  Shot("result-after-the-countdown");
  ExpectTheHandsTotals(kHumanSeat);
  EXPECT_EQ(Logged("rejected"), -1) << "the table turned a client packet away";
  EXPECT_FALSE(ClientExited());
}

INSTANTIATE_TEST_SUITE_P(Screens, PropRun, ::testing::Values(ScreenSize{1024, 768}, ScreenSize{800, 600}),
                         ScreenName());

} // namespace
} // namespace dorv::e2e
