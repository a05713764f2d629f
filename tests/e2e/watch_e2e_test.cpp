// The real client joins hands in progress at the practice table: a player whose link drops in the
// middle of a hand comes back to the table as it stands and plays the hand out; a watcher joins a
// bots' table in the middle of a hand and follows it and the next one to their ends. Each run has a
// display of its own at both screen sizes and saves its pictures.

#include "tests/e2e/e2e_support.h"
#include "tools/tableserver/table.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dorv::e2e {
namespace {

namespace ts = tableserver;

class JoinRun : public PracticeScreenRun {
protected:
  // The watcher closes the result board (its close picture in the board's top right corner); a
  // player's start button would put it away.
  void CloseResultBoard() {
    const Rect board = WindowAt(int(512 * S()), int(384 * S()));
    Click(board.left + board.width - 13, board.top + 13);
    Pause(500);
  }
  // The player came back once and played the hand out: every move its own, nothing turned away,
  // the link held after the one reconnect, no message box.
  void ExpectPlayedOutAfterOneReconnect() {
    EXPECT_EQ(Logged("rejected"), -1) << Log();
    EXPECT_EQ(Logged("did not act"), -1) << "the server had to play for the client";
    EXPECT_EQ(server.ReceivedWith(28).size(), 1u) << "one reconnect, and the link held after it";
    EXPECT_FALSE(ClientExited());
    EXPECT_TRUE(Boxes().empty());
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, JoinRun, ::testing::Values("1024x768", "800x600"), ScreenName());

// The first move of play (a deal, discard, draw or claim) that the table sent after the last seat
// snapshot: its command and first word, or {0, 0} while none has come.
std::pair<int, int> FirstMoveAfterTheSnapshot(const std::vector<ts::Packet> &sent) {
  size_t k = sent.size();
  while (k > 0 && sent[k - 1][3] != 40)
    --k;
  if (k == 0)
    return {0, 0};
  for (; k < sent.size(); ++k) {
    const int command = sent[k][3];
    if (command == 1 || command == 2 || command == 5 || command == 7)
      return {command, sent[k][8] << 8 | sent[k][9]};
  }
  return {0, 0};
}

// The server drops the link after the player's third discard; the client reconnects, the table
// sends the hand as it stands (the resume state and the four seat snapshots), and the player goes
// on from there with its own tiles to the hand's end, every move taken.
TEST_P(JoinRun, AReconnectInTheMiddleOfAHand) {
  Start(QuickHand());
  ASSERT_TRUE(WaitUntil([&] { return LoggedCount("client discards") >= 3; }, 90000));
  Pause(1500);
  Shot("1-before-the-link-drops");
  server.DropConnection();
  ASSERT_TRUE(WaitUntil([&] { return Logged("the client is back") >= 0; }, 40000)) << "no reconnect";
  Pause(3000);
  Shot("2-the-hand-as-it-stands");
  const int back = Logged("the client is back");
  ASSERT_TRUE(WaitUntil([&] { return Logged("client discards", back) >= 0; }, 60000));
  Pause(1000);
  Shot("3-a-discard-after-the-return");
  ASSERT_TRUE(WaitUntil([&] { return Logged("hand 1 over") >= 0; }, 150000));
  Pause(4000);
  Shot("4-the-hand-ends");
  ExpectPlayedOutAfterOneReconnect();
}

// The server drops the link right after a discard that a bot will peng, before the bot claims it:
// the client comes back to the hand as it stands (the discard lying face down in its river), hears
// of the peng before any other move, shows the meld with the tile the snapshot laid last, and
// plays the hand out.
TEST_P(JoinRun, APengRightAfterAReconnect) {
  Start(QuickHand());
  std::array<size_t, 4> rivers{};
  // A discard just made, with another bot holding two of the tile.
  auto aPengComes = [&] {
    int discarder = -1;
    for (int s = 0; s < 4; ++s) {
      if (table_->Seat(s).river.size() > rivers[s])
        discarder = s;
      rivers[s] = table_->Seat(s).river.size();
    }
    if (discarder < 0 || LoggedCount("client discards") < 2)
      return false;
    const ts::Tile tile = table_->Seat(discarder).river.back();
    for (int s = 0; s < 4; ++s) {
      const ts::Hand &hand = table_->Seat(s).hand;
      if (s != discarder && s != table_->HumanSeat() && std::count(hand.begin(), hand.end(), tile) >= 2)
        return true;
    }
    return false;
  };
  ASSERT_TRUE(WaitUntil(aPengComes, 120000)) << Log();
  server.DropConnection();
  ASSERT_TRUE(WaitUntil([&] { return Has("the client is back"); }, 40000)) << "no reconnect";
  const int back = Logged("the client is back");
  ASSERT_TRUE(WaitUntil([&] { return Logged("claims", back) >= 0; }, 20000)) << Log();
  EXPECT_EQ(FirstMoveAfterTheSnapshot(Sent()), std::make_pair(7, 8)) << "a peng is the first move";
  Pause(100); // the claimer discards 300 ms after its claim
  Shot("1-the-peng-after-the-return");
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(server.Connected());
  ASSERT_TRUE(WaitUntil([&] { return Logged("client discards", back) >= 0; }, 60000))
      << "the player did not play on after the peng\n"
      << Log();
  Pause(2000);
  Shot("2-the-hand-plays-on");
  ASSERT_TRUE(WaitUntil([&] { return Has("hand 1 over"); }, 150000)) << Log();
  Pause(4000);
  Shot("3-the-hand-ends");
  ExpectPlayedOutAfterOneReconnect();
}

// The practice table's own watch (the default seed, joining after eight discards) comes in right
// after a discard that a bot pengs: the watcher's first move is that peng, which takes the tile the
// snapshot laid last out of its river; the watch goes on to the hand's end.
TEST_P(JoinRun, AWatcherJoinsJustBeforeAPeng) {
  ts::TableConfig config;
  config.watchSeat = 0;
  config.readyMarkMs = 6000;
  Start(config, {"--watch", QString::number(ts::kBotUserIdBase)});
  ASSERT_TRUE(WaitUntil([&] { return Has("the watcher joins"); }, 30000));
  const int joined = Logged("the watcher joins");
  ASSERT_TRUE(WaitUntil([&] { return Logged("claims", joined) >= 0; }, 20000)) << Log();
  EXPECT_EQ(FirstMoveAfterTheSnapshot(Sent()), std::make_pair(7, 8)) << "a peng is the first move";
  Pause(3500); // the watch shows a claim's bubble for 2 s
  Shot("1-the-peng-after-the-join");
  ASSERT_FALSE(ClientExited());
  EXPECT_TRUE(server.Connected());
  ASSERT_TRUE(WaitUntil([&] { return Has("hand 1 over"); }, 150000)) << Log();
  Pause(3000);
  Shot("2-the-hand-ends");
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(server.Connected());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Logged("rejected"), -1) << Log();
}

// A watcher of the seat of user 900002: it joins a hand after twenty discards, follows its end and
// the whole of the next hand, and sends nothing but its login and keep-alives. The hands are short:
// the table ends a hand drawn when 56 tiles are left.
TEST_P(JoinRun, AWatcherFollowsAWholeHand) {
  ts::TableConfig config;
  config.seed = 9;
  config.watchSeat = 2;
  config.watchJoinDiscards = 20;
  config.botThinkMs = 800;
  config.wallReserve = 56;
  config.readyMarkMs = 9000; // time to look at the hands revealed
  Start(config, {"--watch", QString::number(ts::kBotUserIdBase + 2)});
  ASSERT_TRUE(WaitUntil([&] { return Logged("the watcher joins") >= 0; }, 30000));
  Pause(5000);
  Shot("1-joined-in-the-middle-of-a-hand");
  ASSERT_TRUE(WaitUntil([&] { return Logged("hand 1 over") >= 0; }, 90000));
  Pause(5000);
  Shot("2-the-first-hand-ends");
  CloseResultBoard();
  ASSERT_TRUE(WaitUntil([&] { return Logged("hand 2:") >= 0; }, 40000));
  Pause(16000);
  Shot("3-the-second-hand-dealt");
  Pause(12000);
  Shot("4-the-second-hand-in-play");
  ASSERT_TRUE(WaitUntil([&] { return Logged("hand 2 over") >= 0; }, 120000));
  Pause(3000);
  Shot("5-the-second-hand-ends");
  CloseResultBoard();
  Shot("6-the-hands-revealed");
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Logged("rejected"), -1);
  std::set<int> sent;
  for (const auto &r : server.Received())
    sent.insert(r.Command());
  EXPECT_EQ(sent, (std::set<int>{18, 24})) << "a watcher sends its login and keep-alives only";
}

// Bots that act every 100 ms send a watcher more discards and claims than its display pauses
// (a second each, two for a claim) could show: it keeps up, hand after hand, and stays at the
// table with its connection standing.
TEST_P(JoinRun, AWatcherKeepsUpWithAFastTable) {
  ts::TableConfig config;
  config.seed = 3;
  config.watchSeat = 1;
  config.botThinkMs = 100;
  Start(config, {"--watch", QString::number(ts::kBotUserIdBase + 1)});
  ASSERT_TRUE(WaitUntil([&] { return Logged("the watcher joins") >= 0; }, 30000));
  Pause(3000);
  Shot("1-joined");
  const int restored = Count("restored"); // the start-up restores the lobby once
  for (int hand = 1; hand <= 10; ++hand) {
    ASSERT_TRUE(WaitUntil(
        [&] { return Logged("hand " + std::to_string(hand) + " over") >= 0 || ClientExited(); }, 120000))
        << "hand " << hand << " did not end";
    ASSERT_FALSE(ClientExited()) << "the watcher ended in hand " << hand;
    if (hand == 5)
      Shot("2-the-fifth-hand-ends");
  }
  Pause(3000);
  Shot("3-the-tenth-hand-ends");
  // The history board (历史) has a line for every hand the watcher saw end.
  CloseResultBoard();
  Click(int(748 * S()), int(745 * S()));
  Pause(1000);
  Shot("4-the-history-board");
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(server.Connected());
  EXPECT_EQ(Count("restored"), restored) << "the lobby was restored: the client took the fatal exit";
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Logged("rejected"), -1);
}

} // namespace
} // namespace dorv::e2e
