#include "mainwindow/countdowns.h"

#include "link/lobbylink.h"
#include "link/scheduler.h"
#include "mainwindow/commandbuttons.h"
#include "platform/app.h"
#include "platform/sound.h"
#include "table/gifresource.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/sound.h"
#include "tests/link/connfixture.h"
#include "tests/mainwindow/tablewindow.h"
#include "tests/support/protocol/server.h"
#include "windows/frmTing.h"
#include "windows/handresult.h"
#include "windows/resultwindows.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace dorv;
namespace client = protocol::client;
namespace server = protocol::server;
using W = SecondaryWindow;

constexpr platform::Color kGreen = platform::RGB(0, 255, 0);
constexpr platform::Color kRed = platform::RGB(255, 0, 0);

const std::vector<int> kFourteen = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27,
                                    0x27, 0x27, 0x11, 0x11, 0x15, 0x15, 0x89};
const std::vector<int> kThirteen(kFourteen.begin(), kFourteen.end() - 1);

class Countdowns : public test::TableWindow {
protected:
  void SetUp() override {
    test::TableWindow::SetUp();
    platform::InstallSoundRecorder();
    platform::SetAppPath("/games/dorv");
    BuildSoundPaths();
    SoundOn = -1;
    InitSound(Main());
    platform::ClearRecordedSoundCalls();
    OperateTimeLimit = 8;
  }
  void TearDown() override {
    ResetSoundState();
    platform::SetSoundDeviceFactory(nullptr);
    platform::SetAppPath("");
    test::TableWindow::TearDown();
  }
  // What an own turn prompt leaves: the clock showing `seconds`, slot 6 on.
  void OwnTurn(int seconds) {
    ChoiceCountdown = seconds;
    OwnTurnCountdown = -1;
    ActionState = 0;
    ClaimSent = 0;
    DiscardAllowed = OwnDiscardDue() ? -1 : 0;
    Main().Time_Img.SetVisible(true);
    Main().Number.SetVisible(true);
    SlotEnabled[6] = true;
    SlotTicks[6] = 0;
  }
  static bool OwnDiscardDue() { return (PlayerHand[0].ConcealedCount - 2) % 3 == 0; }
  static int WarningsPlayed() {
    int n = 0;
    for (const auto& call : platform::RecordedSoundCalls())
      n += call.op == "play" && call.path == SoundPaths[6];
    return n;
  }
  static bool ClockShown() { return Main().Time_Img.Visible() || Main().Number.Visible(); }
};

TEST_F(Countdowns, TheTurnClockCountsDownOnceASecondInItsColours) {
  Hold(kFourteen);
  OwnTurn(8);
  struct Step {
    uint32_t after; // ms since the previous tick
    std::string shown;
    platform::Color color;
    int warnings; // warning sounds so far
  } steps[] = {
      // The first step comes on the next tick: the clock has not fired for more than a second.
      {50, "7", kGreen, 0},   {950, "7", kGreen, 0}, {50, "6", kGreen, 0}, {1000, "5", kRed, 1},
      {999, "5", kRed, 1},    {1, "4", kRed, 2},     {1000, "3", kRed, 3}, {1000, "2", kRed, 4},
      {1000, "1", kRed, 5},   {1000, "0", kRed, 6},
  };
  for (const Step& s : steps) {
    TickAfter(s.after);
    EXPECT_EQ(Main().Number.Caption(), s.shown) << s.shown;
    EXPECT_EQ(Main().Number.ForeColor(), s.color) << s.shown;
    EXPECT_EQ(WarningsPlayed(), s.warnings) << s.shown;
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(SlotEnabled[6]);
  // One second after 0 the turn times out: the pass and the drawn tile's discard.
  TickAfter(1000);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].command, client::Claim);
  EXPECT_EQ(sent[0].words[0], 1);
  EXPECT_EQ(sent[1].command, client::Discard);
  EXPECT_EQ(client::TileOf(sent[1].words[3]), 0x89);
  EXPECT_EQ(ActionState, 3);
  EXPECT_EQ(MissedTurns, 1);
  EXPECT_FALSE(SlotEnabled[6]);
  EXPECT_FALSE(ClockShown());
  EXPECT_EQ(ChoiceCountdown, OperateTimeLimit);
}

TEST_F(Countdowns, TheWarningSoundPlaysOnlyWhileSoundIsOnAtFullVolume) {
  OwnTurn(6);
  TickAfter(50);
  EXPECT_EQ(WarningsPlayed(), 1);
  const auto& calls = platform::RecordedSoundCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().op, "volume");
  EXPECT_EQ(calls.back().value, 0); // 3000 is the full volume
  SoundOn = 0;
  TickAfter(1000);
  EXPECT_EQ(WarningsPlayed(), 1);
  EXPECT_EQ(Main().Number.Caption(), "4");
}

TEST_F(Countdowns, ItCountsOnlyWhileLoggedInAndSwitchedOn) {
  OwnTurn(8);
  LoggedIn = 0;
  TickAfter(5000);
  EXPECT_EQ(ChoiceCountdown, 8);
  LoggedIn = -1;
  SlotEnabled[6] = false;
  TickAfter(5000);
  EXPECT_EQ(ChoiceCountdown, 8);
  SlotEnabled[6] = true;
  TickAfter(50);
  EXPECT_EQ(ChoiceCountdown, 7);
  // A clock that went back (it wraps) lets the next step come at once.
  now -= 60000;
  TickAfter(0);
  EXPECT_EQ(ChoiceCountdown, 6);
}

TEST_F(Countdowns, AtZeroTheClockEndsWithoutAnAnswerWhenTheTurnIsNotTheOwnOrWasAnswered) {
  struct Case {
    int ownTurn;
    int actionState;
    bool clockStays;
  } cases[] = {{0, 0, false}, {-1, 2, true}};
  for (const Case& c : cases) {
    Hold(kFourteen);
    OwnTurn(0);
    OwnTurnCountdown = c.ownTurn;
    ActionState = c.actionState;
    TickAfter(1000);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(SlotEnabled[6], c.clockStays);
    EXPECT_EQ(ClockShown(), c.clockStays);
    EXPECT_EQ(ActionState, c.actionState);
    EXPECT_EQ(MissedTurns, 0);
  }
}

TEST_F(Countdowns, OnAnotherSeatsDiscardTheTimeOutOnlyPasses) {
  Hold(kThirteen);
  OwnTurn(0);
  TickAfter(1000);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, client::Claim);
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 13);
}

TEST_F(Countdowns, TooManyMissedTurnsHideTheTableButTheTurnsStillEnd) {
  struct Case {
    int maxMissed;
    int tingDeclared;
    int bossKey;
    int missedAfterThree;
    bool hidden;
  } cases[] = {
      {3, 0, 0, 3, true},   // the third turn in a row hides the table
      {0, 0, 0, 3, false},  // no limit
      {3, -1, 0, 3, false}, // a declared ready hand plays on by itself
      {3, 0, -1, 0, false}, // turns missed under the boss key are not counted
  };
  for (const Case& c : cases) {
    MaxMissedTurns = c.maxMissed;
    TingDeclared = c.tingDeclared;
    BossKeyActive = c.bossKey;
    MissedTurns = 0;
    int discards = 0;
    for (int turn = 0; turn < 3; ++turn) {
      Hold(kFourteen);
      OwnTurn(0);
      TickAfter(1000);
      for (const auto& p : Sent())
        discards += p.command == client::Discard;
      if (turn < 2) {
        EXPECT_EQ(BossKeyActive, c.bossKey);
      }
    }
    EXPECT_EQ(discards, 3) << c.maxMissed << " " << c.tingDeclared << " " << c.bossKey;
    EXPECT_EQ(MissedTurns, c.missedAfterThree);
    EXPECT_EQ(BossKeyActive != 0 && c.bossKey == 0, c.hidden);
    EXPECT_EQ(Main().WindowState() == 1, c.hidden);
    if (c.hidden) {
      EXPECT_EQ(OperateTimeLimit, 0);
    }
    Main().SetWindowState(0);
    BossKeyActive = 0;
    OperateTimeLimit = 8;
  }
}

TEST_F(Countdowns, TheMissedTurnLimitTellsTheActivePropComponentTwice) {
  ActivateProps();
  MaxMissedTurns = 1;
  Hold(kFourteen);
  OwnTurn(0);
  TickAfter(1000);
  // Once from the count itself, once from the table's boss key.
  EXPECT_EQ(PropCalls(), (std::vector<std::string>{"SetKeyDown 112", "SetKeyDown 112"}));
}

// The ready-hand choice was open when the turn ran out.
class ReadyHandTimeOut : public Countdowns {
protected:
  void Choosing(const std::vector<int>& hand, int firstReadyTile) {
    Hold(hand);
    OwnTurn(0);
    TingChoosing = true;
    TingDiscardTiles[0] = firstReadyTile;
    // The allowed discards stand raised.
    for (int e = 0; e < PlayerHand[0].ConcealedCount; ++e)
      if (PlayerHand[0].Entry[e].Tile == firstReadyTile)
        Picture(PlayerHand[0].Entry[e].Image).SetTop(PlayerHand[0].HandY - 10);
  }
};

TEST_F(ReadyHandTimeOut, AnOpenKindChoiceIsDeclaredConcealedAndTheFirstReadyTileGoes) {
  Choosing(kFourteen, 0x44);
  TingModeChoice = -1;
  TingDeclaration = 0;
  Main().SetEnabled(false);
  OpenTingChoice();
  TickAfter(1000);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].command, client::Claim);
  EXPECT_EQ(sent[0].byte16, 3);
  EXPECT_EQ(sent[1].command, client::Discard);
  EXPECT_EQ(client::TileOf(sent[1].words[3]), 0x44);
  EXPECT_EQ(sent[1].byte16, 3);
  EXPECT_TRUE(Main().Enabled());
  EXPECT_EQ(TingChoiceWindow.IfLoaded(), nullptr);
  EXPECT_FALSE(TingChoosing);
  EXPECT_EQ(TingDeclared, -1);
  // The hand closed up without the tile, and nothing stays raised.
  std::vector<int> left = kFourteen;
  left.erase(left.begin() + 3);
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 13);
  for (int e = 0; e < 13; ++e)
    EXPECT_EQ(Picture(PlayerHand[0].Entry[e].Image).Top(), PlayerHand[0].HandY) << e;
  auto sortedLeft = left, sortedHand = HandTiles();
  std::sort(sortedLeft.begin(), sortedLeft.end());
  std::sort(sortedHand.begin(), sortedHand.end());
  EXPECT_EQ(sortedHand, sortedLeft);
  EXPECT_EQ(LastDiscardImage, 43);
  EXPECT_EQ(Picture(43).Width(), Scaled(36, ScaleX));
}

TEST_F(ReadyHandTimeOut, WithoutADiscardDueItOnlyPassesAndEndsTheChoice) {
  Choosing(kThirteen, 0x44);
  ClaimSent = 0;
  TickAfter(1000);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, client::Claim);
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 13);
  EXPECT_FALSE(TingChoosing);
  EXPECT_EQ(TingDeclared, -1);
}

TEST_F(ReadyHandTimeOut, AnAnsweredOfferIsNotPassedAgain) {
  Choosing(kFourteen, 0x27);
  ClaimSent = -1;
  TickAfter(1000);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, client::Discard);
  EXPECT_EQ(client::TileOf(sent[0].words[3]), 0x27);
}

class ReadyCountdown : public Countdowns {
protected:
  void BetweenHands(int seconds) {
    ChoiceCountdown = seconds;
    SlotEnabled[7] = true;
    SlotTicks[7] = 0;
    ButtonPressed[2] = 0;
    TableCleared = 0;
    Main().Time_Img.SetVisible(true);
    Main().Number.SetVisible(true);
  }
  static int Readies() {
    int n = 0;
    for (const auto& p : Sent())
      n += p.command == client::TableStatus && p.words[3] == 1;
    return n;
  }
  // The readies queued since the test began (Readies takes them off the send ring).
  int ReadiesSoFar() { return readies += Readies(); }
  int readies = 0;
};

TEST_F(ReadyCountdown, CountsInItsColoursWithoutSoundAndSendsTheReadyAtZero) {
  BetweenHands(7);
  const std::pair<std::string, platform::Color> shown[] = {
      {"6", kGreen}, {"5", kRed}, {"4", kRed}, {"3", kRed}, {"2", kRed}, {"1", kRed}, {"0", kRed}};
  for (const auto& [text, color] : shown) {
    TickAfter(1000);
    EXPECT_EQ(Main().Number.Caption(), text);
    EXPECT_EQ(Main().Number.ForeColor(), color);
  }
  EXPECT_EQ(WarningsPlayed(), 0);
  EXPECT_EQ(Readies(), 0);
  const uint32_t layouts = WallLayoutCount;
  TickAfter(1000);
  EXPECT_EQ(Readies(), 1);
  EXPECT_FALSE(SlotEnabled[7]);
  EXPECT_FALSE(ClockShown());
  EXPECT_EQ(TableCleared, -1);
  EXPECT_EQ(ButtonPressed[2], -1);
  EXPECT_EQ(WallLayoutCount, layouts + 1);
  EXPECT_EQ(Main().AnNiu[2].GetPicture().ResourceId(), std::stoi(ButtonGifIds[6]));
}

TEST_F(ReadyCountdown, ATableClearedByTheStartButtonIsNotClearedAgain) {
  BetweenHands(0);
  TableCleared = -1;
  const uint32_t layouts = WallLayoutCount;
  TickAfter(1000);
  EXPECT_EQ(Readies(), 1);
  EXPECT_EQ(WallLayoutCount, layouts);
}

TEST_F(ReadyCountdown, ARequestedSeatChangeStartsWithTheReady) {
  BetweenHands(0);
  SeatChangePending = -1;
  SeatChangeOption = -1;
  for (int r = 0; r < 4; ++r)
    PlayerHand[r].SeatMask = uint8_t(1 << r);
  PlayerHand[0].SeatMask = protocol::kSouth;
  TickAfter(1000);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].seat, protocol::kSouth); // the ready still leaves from the own seat
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(PlayerHand[r].SeatMask, 0);
  EXPECT_TRUE(Main().ImgShuffle.Visible());
  EXPECT_TRUE(Main().TimerShuffle.Enabled());
  EXPECT_EQ(SeatChangePending, 0);
}

// At zero the countdown presses the start button: the boards go, the own ready mark shows, and the
// button has done its work for the coming hand, also when the table was cleared before (every other
// seat's ready mark was in).
TEST_F(ReadyCountdown, AtZeroItPressesTheStartButton) {
  for (int cleared : {0, -1}) {
    readies = 0;
    BetweenHands(1);
    TableCleared = cleared;
    FirstGame = -1;
    Main().OK[0].SetVisible(false);
    Window(W::Score).Show();
    Window(W::Hero).Show();
    const uint32_t layouts = WallLayoutCount;
    TickAfter(1000);
    EXPECT_EQ(ReadiesSoFar(), 0);
    TickAfter(1000);
    EXPECT_EQ(ReadiesSoFar(), 1) << cleared;
    EXPECT_FALSE(Shown(W::Score)) << cleared;
    EXPECT_FALSE(Shown(W::Hero)) << cleared;
    EXPECT_TRUE(Main().OK[0].Visible()) << cleared;
    EXPECT_EQ(ButtonPressed[2], -1) << cleared;
    EXPECT_EQ(FirstGame, 0);
    EXPECT_EQ(TableCleared, -1);
    EXPECT_EQ(WallLayoutCount, layouts + (cleared == 0 ? 1 : 0)) << cleared;
    EXPECT_FALSE(SlotEnabled[7]);
    EXPECT_FALSE(ClockShown());
    if (test::HaveGifResources()) {
      EXPECT_EQ(Main().AnNiu[2].GetPicture().ResourceId(), std::stoi(ButtonGifIds[6]));
    }
    // A press of the button afterwards sends nothing and clears nothing.
    AnNiu_Click(2);
    EXPECT_EQ(ReadiesSoFar(), 1) << cleared;
    EXPECT_EQ(WallLayoutCount, layouts + (cleared == 0 ? 1 : 0));
  }
}

TEST_F(ReadyCountdown, AtZeroAfterTheStartButtonItSendsNothingMore) {
  BetweenHands(0);
  AnNiu_Click(2);
  ASSERT_EQ(ReadiesSoFar(), 1);
  // Whatever switched the countdown on again, the hand's one ready went already.
  SlotEnabled[7] = true;
  TickAfter(1000);
  EXPECT_EQ(ReadiesSoFar(), 1);
  EXPECT_FALSE(SlotEnabled[7]);
}

// Once play at the table is over the start button leaves the table, and so does the countdown.
TEST_F(ReadyCountdown, AtZeroAfterTheEndOfPlayItLeavesTheTable) {
  LobbyTitle = "Lobby-under-test";
  test::FakeLobby lobby(LobbyTitle);
  BetweenHands(0);
  LeaveOnStart = -1;
  TickAfter(1000);
  EXPECT_EQ(ReadiesSoFar(), 0);
  EXPECT_EQ(Main().WindowState(), 1);
  test::Pump(10);
  EXPECT_TRUE(lobby.Got(0xF120)); // the lobby is restored
  EXPECT_FALSE(SlotEnabled[7]);
}

// The turn countdown is still on as the hand ends: another seat's prompt still counting when it
// wins, or an own prompt the player answered, whose count stays at 0 with the slot on. Whatever
// starts the ready countdown then, it counts once a second, and the ready goes after its full time.
class ReadyCountdownStart : public ReadyCountdown {
protected:
  void SetUp() override {
    ReadyCountdown::SetUp();
    InstallResultWindows(); // the real boards
    for (int r = 0; r < 4; ++r) {
      PlayerHand[r].SeatMask = Mask(r);
      PlayerHand[r].Name = "p" + std::to_string(r);
      SeatProfile[r].Nickname = "玩家" + std::to_string(r);
      SeatProfile[r].AvatarNumber = std::to_string(r);
    }
    HandNumber = 1;
    HandInProgress = -1;
    InGame = -1;
  }
  void TearDown() override {
    ResetResultWindows();
    ReadyCountdown::TearDown();
  }
  // Relative seat r seen from the own seat south.
  static uint8_t Mask(int r) { return uint8_t(1 << ((2 - r + 4) & 3)); }

  static void Scores(const std::array<int64_t, 4> &amounts) {
    for (int r = 0; r < 4; ++r)
      test::Deliver(server::ScoreReport(Mask(r), amounts[r]).Get());
  }
  static void DrawnHand() { Scores({0, 0, 0, 0}); }
  // Seat 3 leaves; the next ready countdown is the short one.
  static void PlayerLeavesBetweenHands() {
    dorv::BetweenHands = -1;
    test::Deliver(server::PlayerLeft("p3", true).Get());
  }
  // Seat 1 wins 40 from the own seat.
  static void WonHand() {
    Scores({-40, 40, 0, 0});
    std::array<server::ResultFields, 4> fields{};
    fields[0].score = 40;
    fields[0].negative = true;
    fields[1].score = 40;
    fields[1].winKind = 1;
    for (int r = 0; r < 4; ++r)
      test::Deliver(server::ResultReport(Mask(r), 10, 1, fields[r], "胡牌").Get());
  }

  // The ms after the start at which the clock showed each next number, and at which the ready went.
  struct Counted {
    std::vector<uint32_t> steps;
    uint32_t ready = 0;
  };
  Counted CountUntilTheReady() {
    Counted c;
    std::string shown = Main().Number.Caption();
    for (uint32_t t = 50; t <= 30000 && ReadiesSoFar() == 0; t += 50) {
      TickAfter(50);
      if (Main().Number.Caption() != shown) {
        shown = Main().Number.Caption();
        c.steps.push_back(t);
      }
      if (ReadiesSoFar() != 0)
        c.ready = t;
    }
    return c;
  }
};

TEST_F(ReadyCountdownStart, EachStartCountsOnceASecondWhileTheTurnClockWasOn) {
  struct Start {
    const char *what;
    std::function<void()> start;
    int seconds;
  } starts[] = {
      {"a drawn hand", DrawnHand, 15},
      {"a won hand", WonHand, 15},
      {"a drawn hand with props", ShowDrawnHandResult, 15},
      {"a player leaving between hands", PlayerLeavesBetweenHands, 10},
  };
  enum TurnClock { AnotherSeatsPrompt, AnsweredOwnPrompt };
  for (const Start &s : starts)
    for (TurnClock turn : {AnotherSeatsPrompt, AnsweredOwnPrompt}) {
      const std::string what = std::string(s.what) + (turn == AnotherSeatsPrompt ? ", another seat's prompt"
                                                                                 : ", an answered prompt");
      ResetCountdownState();
      readies = 0;
      (void)Sent();
      if (turn == AnotherSeatsPrompt) {
        test::Deliver(server::ActionPrompt(Mask(1), 0, 12).Get());
        ASSERT_TRUE(SlotEnabled[6]) << what;
      } else {
        OwnTurn(0);
        ActionState = 2;
      }
      // The turn clock last fired half a second before the hand ends.
      TickAfter(50);
      TickAfter(500);
      s.start();
      EXPECT_EQ(Main().Number.Caption(), std::to_string(s.seconds)) << what;
      EXPECT_TRUE(ClockShown()) << what;
      const Counted c = CountUntilTheReady();
      std::vector<uint32_t> once;
      for (int k = 0; k < s.seconds; ++k)
        once.push_back(50 + 1000 * k); // the first step on the next tick, then one a second
      EXPECT_EQ(c.steps, once) << what;
      EXPECT_EQ(c.ready, 50 + 1000 * uint32_t(s.seconds)) << what;
      EXPECT_EQ(ReadiesSoFar(), 1) << what;
      EXPECT_FALSE(SlotEnabled[6]) << what;
    }
}

TEST_F(ReadyCountdown, AWatcherSendsNoMoveWhenACountdownEnds) {
  WatchMode = -1;
  BetweenHands(0);
  TickAfter(1000);
  EXPECT_FALSE(SlotEnabled[7]);
  Hold(kFourteen);
  OwnTurn(0);
  TickAfter(1000);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(SlotEnabled[6]);
  EXPECT_EQ(PlayerHand[0].ConcealedCount, 14);
  EXPECT_EQ(MissedTurns, 0);
}

} // namespace
