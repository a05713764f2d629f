// The real client at a practice table: a scripted hand from login to result, and the practice
// table's own game taking the client's moves, for one hand and for two in a row.

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/tablescript.h"
#include "tools/tableserver/scenario.h"
#include "tools/tableserver/table.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace dorv::e2e {
namespace {

namespace ts = tableserver;

// The client seats everybody, builds the wall and tells the lobby that the hand has started.
TEST_F(Run, SeatedTableWithAStartedHand) {
  ts::Scenario s(server);
  SeatTheTable(s, 8, 300);
  StartLobby(Direct());
  ASSERT_TRUE(s.Run()) << s.Failure();
  // The wall animation ends with the hand-start message to the lobby.
  ASSERT_TRUE(WaitUntil([&] { return Saw("message 1127 0 0"); }, 30000));
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(Boxes().empty());
}

// A Chinese user name goes out in GBK and comes back in the seating as the same bytes: the client
// finds its seat there, so the hand starts with a dealer.
TEST_F(Run, AChineseUserNameIsSeated) {
  ts::Scenario s(server);
  const std::string gbk = ts::ToGbk("张三");
  SeatTheTable(s, 8, 300, gbk);
  StartLobby(Direct() << "--user" << QString::fromUtf8("张三"));
  ASSERT_TRUE(s.Run()) << s.Failure();
  const auto logins = server.ReceivedWith(ts::CmdLogin);
  ASSERT_FALSE(logins.empty());
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(logins[0].bytes.data()) + 16, gbk.size()), gbk);
  EXPECT_EQ(logins[0].bytes[16 + gbk.size()], 0);
  ASSERT_TRUE(WaitUntil([&] { return Saw("message 1127 0 0"); }, 30000))
      << "no hand start: the seat was not found";
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(Boxes().empty());
}

// A player leaves after the hand's scores, while player-left notices are held back, and the next
// hand start follows at once: the notice keeps its place before the hand start, so that hand finds
// the seats emptied and ends the table, rather than starting a hand the player-left notice then
// breaks up.
TEST_F(Run, AHeldPlayerLeftNoticeKeepsItsPlaceBeforeTheNextHandStart) {
  ts::Scenario s(server);
  SeatTheTable(s, 8, 300);
  s.Send(ts::ScoreReport(8, -40))
      .Send(ts::ScoreReport(1, 40))
      .Send(ts::ScoreReport(2, 0))
      .Send(ts::ScoreReport(4, 0))
      .Send(ts::PlayerLeft("bot_b"))
      .Send(ts::HandStart(8, 1, 1, 1, 1));
  StartLobby(Direct());
  ASSERT_TRUE(s.Run()) << s.Failure();
  ASSERT_TRUE(WaitUntil([&] { return ClientExited(); }, 30000)) << "the second hand found its dealer";
  bool box = false;
  for (const std::string &b : Boxes())
    box = box || b.find("有玩家退出，游戏结束！") != std::string::npos;
  EXPECT_TRUE(box);
}

// The lobby stand-in logs in as "player" with seat east (mask 8), the dealer of the hand; the
// bots sit north (1, the right-hand seat, next to play), west (2, across) and south (4, left).
// With a display each stage of the hand is saved as a screenshot.
TEST_F(Run, ScriptedHandFromLoginToResult) {
  ts::Scenario s(server);
  const uint8_t own = 8;
  // Thirteen suited tiles and the north wind, which the client sorts to the end of its hand; it
  // throws that tile when its turn runs out.
  const std::array<ts::Tile, 14> hand = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27,
                                         0x28, 0x29, 0x85, 0x85, 0x49, 0x49, 0x14};
  auto shot = [&](const std::string &name) { return [this, name] { Shot(name); }; };
  SeatTheTable(s, own, 500);
  // The deal, from the dealer round the table: three times four, then one each and the dealer's
  // fourteenth.
  const uint8_t order[4] = {8, 1, 2, 4};
  for (int round = 0; round < 3; ++round)
    for (uint8_t mask : order) {
      std::array<ts::Tile, 4> four{};
      if (mask == own)
        for (int k = 0; k < 4; ++k)
          four[k] = hand[4 * round + k];
      s.Send(ts::DealTiles(mask, four));
    }
  for (uint8_t mask : order)
    s.Send(ts::DrawTile(mask, mask == own ? hand[12] : 0));
  s.Send(ts::DrawTile(own, hand[13]))
      .Send(ts::WildTileReveal(0x17, 0x16))
      .Wait(9000)
      .Do(shot("1-deal"))
      .Send(ts::ActionPrompt(own, 0, 3))
      // The own turn runs out: the client passes the open prompt and discards the north wind.
      .Expect("the pass of the time-out", ts::IsPacket(ts::CmdClaim, own, ts::ClaimPass, 0, 0, 0), 60000)
      .Expect("the discard of the north wind", ts::IsPacket(ts::CmdDiscard, own, 0, 0, 0, 0x4014), 20000)
      .Do([&] { EXPECT_EQ(s.Last()[16], 0) << "no ready-hand declaration rides on the discard"; })
      .Wait(1000)
      .Do(shot("2-own-discard-in-the-centre"))
      .Send(ts::Discard(own, 0x14))
      // The right-hand seat draws: the own discard goes into the own river.
      .Send(ts::DrawTile(1, 0))
      .Send(ts::ActionPrompt(1, 0, 5))
      .Wait(2000)
      .Do(shot("3-a-draw-and-the-own-river"))
      .Send(ts::Discard(1, 0x13))
      .Wait(1500)
      .Do(shot("4-a-discard-in-the-centre"))
      .Send(ts::DrawTile(2, 0))
      .Wait(2500) // past the blink that marks the tile just laid
      .Do(shot("5-the-discard-in-its-river"))
      // The seat across wins on its own draw.
      .Send(ts::Claim(2, ts::ClaimWin, 0, 0, 0));
  // The hands of the three others, four tiles to a packet; the winner's drawn tile comes last.
  const std::vector<ts::Tile> others[3] = {
      {0x11, 0x11, 0x11, 0x22, 0x23, 0x24, 0x42, 0x43, 0x44, 0x86, 0x87, 0x88, 0x15},
      {0x12, 0x12, 0x13, 0x13, 0x15, 0x15, 0x16, 0x21, 0x21, 0x26, 0x26, 0x47, 0x48, 0x49},
      {0x24, 0x25, 0x26, 0x41, 0x41, 0x41, 0x47, 0x48, 0x49, 0x84, 0x84, 0x86, 0x87}};
  const uint8_t otherMasks[3] = {1, 2, 4};
  for (int o = 0; o < 3; ++o)
    for (size_t k = 0; k < others[o].size(); k += 4) {
      std::array<ts::Tile, 4> four{};
      for (size_t j = 0; j < 4 && k + j < others[o].size(); ++j)
        four[j] = others[o][k + j];
      s.Send(ts::HandReveal(otherMasks[o], four));
    }
  s.Wait(2500).Do(shot("6-the-reveal"));
  const int64_t amounts[4] = {-20, -10, 40, -10}; // by order: east, north, west, south
  for (int i = 0; i < 4; ++i)
    s.Send(ts::ScoreReport(order[i], amounts[i]));
  for (int i = 0; i < 4; ++i) {
    std::array<uint8_t, 46> fields{};
    const int64_t amount = amounts[i] < 0 ? -amounts[i] : amounts[i];
    fields[36 - 16] = uint8_t(amount);
    fields[44 - 16] = amounts[i] < 0 ? 2 : 0;
    if (order[i] == 2)
      fields[18 - 16] = 64, fields[20 - 16] = 2;
    if (order[i] == own)
      fields[27 - 16] = 1;
    s.Send(ts::ResultReport(order[i], 10, 1, fields, ts::ToGbk("自摸")));
  }
  // After the result the client's ready countdown tells the table it is ready for the next hand.
  s.Expect("ready for the next hand", ts::IsPacket(ts::CmdTableStatus, own, 0, 0, 0, 1), 40000);

  StartLobby(Direct());
  ASSERT_TRUE(s.Run()) << s.Failure();
  EXPECT_FALSE(ClientExited());
}

// The client is seated and plays its turns by the time-out; everything it sends is taken.
TEST_F(PracticeTable, TakesTheClientsMoves) {
  ts::TableConfig config;
  config.seed = 4;
  config.humanSeat = 2;
  config.turnSeconds = 2;
  config.botThinkMs = 100;
  config.firstHandWithoutReady = true;
  Start(config);
  ASSERT_TRUE(WaitUntil([&] { return Logged("client discards") >= 0; }, 60000));
  EXPECT_EQ(Logged("rejected"), -1) << "the table turned a client packet away";
  EXPECT_EQ(Logged("did not act"), -1) << "the server had to play for the client";
  EXPECT_FALSE(ClientExited());
}

// Two hands in a row: the first starts by itself, the second only once the client's ready
// countdown has told the table it is ready. The hands are short: the wall ends them drawn.
TEST_F(PracticeTable, PlaysTwoHandsTheSecondStartedByTheClientsReady) {
  ts::TableConfig config;
  config.seed = 9;
  config.humanSeat = 1;
  config.turnSeconds = 2;
  config.botThinkMs = 100;
  config.handEndPauseMs = 300;
  config.readyMarkMs = 300;
  config.wallReserve = 74;
  config.firstHandWithoutReady = true;
  Start(config);
  ASSERT_TRUE(WaitUntil([&] { return Logged("hand 1 over") >= 0; }, 60000));
  ASSERT_TRUE(WaitUntil([&] { return Logged("hand 2:") >= 0; }, 40000)) << "no ready from the client";
  const int second = Logged("hand 2:");
  ASSERT_TRUE(WaitUntil([&] { return Logged("client discards", second) >= 0; }, 40000));
  Pause(1000);
  Shot("the-second-hand");
  EXPECT_EQ(Logged("rejected"), -1) << "the table turned a client packet away";
  EXPECT_EQ(Logged("did not act"), -1) << "the server had to play for the client";
  EXPECT_FALSE(ClientExited());
}

} // namespace
} // namespace dorv::e2e
