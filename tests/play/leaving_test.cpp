/*
 * Feeds server packets about leaving, readiness, end notices and gold shortage through the
 * dispatcher, and checks what they do to the seats, labels, countdown, dialog and connection. The
 * fixture seats four players around the local one, who has relative seat 0, and puts counting
 * hooks and plain forms in place of the lobby, the props and the score boards. A packet that ends
 * the program shows as an exception, and the count of lobby restores tells the fatal exit from an
 * ordinary end. Two tests without the fixture call the functions that build name lists directly
 * and reset the records they wrote.
 */
#include "play/leaving.h"

#include "link/dispatcher.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "platform/gbk.h"
#include "play/profiles.h"
#include "play/seating.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/propstate.h"
#include "table/services.h"
#include "table/state.h"
#include "table/tiles.h"
#include "tests/support/protocol/client.h"
#include "tests/support/protocol/server.h"
#include "tests/windows/windowsfixture.h"
#include "windows/frmOtherExit.h"

#include <regex>

namespace dorv {
namespace {

namespace server = protocol::server;
using protocol::kEast;
using protocol::kNorth;
using protocol::kSouth;
using protocol::kWest;

// Takes the place of the socket's receiving side: the packet and its header are stored in the
// shared state before dispatch. The handler runs inside this call, so a program end thrown there
// reaches the caller's EXPECT_THROW.
void Send(const protocol::Bytes &bytes) {
  CurPacket = bytes;
  LastHeader = DecodeHeader(CurPacket);
  DispatchPacket(LastHeader);
}

// A table of four seated players, the local one at `own`, each with a name, a profile and labels.
class Leaving : public test::WindowsTest {
protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RestoreLobbyHook = [this] { ++restores; };
    TableServices &s = Services();
    s.StopProps = [this](int flag) {
      ++propStops;
      stopFlags.push_back(flag);
    };
    // The boards are replaced by the fixture's own forms, so a test can see whether one was shown.
    // The functions return references to members and must not be called once the fixture is gone.
    s.Window[static_cast<int>(SecondaryWindow::Hero)] = [this]() -> platform::Form & { return hero; };
    s.Window[static_cast<int>(SecondaryWindow::Score)] = [this]() -> platform::Form & { return score; };
    SeatAt(kSouth);
    Winsock1().SimulateConnected();
  }
  void TearDown() override {
    Winsock1().Close();
    WindowsTest::TearDown();
  }

  // Relative seat r holds absolute seat mask masks[r]; players "p0".."p3", nicknames "甲乙丙丁".
  void SeatAt(uint8_t own) {
    static const char *const kNicks[4] = {"甲", "乙", "丙", "丁"};
    const int ownBit = SeatBitIndex(own);
    MainForm &m = Main();
    for (int r = 0; r < 4; ++r) {
      // Relative seats count down through the mask bits and wrap around. For south, mask 4 and bit
      // 2, seat 1 gets bit 1 (west), seat 2 bit 0 (north) and seat 3 (2 - 3 + 4) & 3 = 3 (east).
      // Adding 4 keeps the value from going below zero.
      PlayerHand[r].SeatMask = static_cast<uint8_t>(1 << ((ownBit - r + 4) & 3));
      PlayerHand[r].Name = "p" + std::to_string(r);
      PlayerInfo[r] = PlayerInfoRecord{};
      PlayerInfo[r].Name = kNicks[r];
      PlayerInfo[r].Account = "p" + std::to_string(r);
      PlayerInfo[r].Coins = 500;
      PlayerInfo[r].VoiceSet = "27";
      m.Nid[r].SetCaption(std::string("[x] ") + kNicks[r]);
      m.Cash[r].SetCaption("500金币");
      m.Level[r].SetCaption("长工");
      m.OK[r].SetVisible(true);
    }
    // Counts the other players without the local one, so one departure leaves 2.
    SeatedCount = 3;
  }
  static std::string Line(int i) {
    auto &list = Main().Sysmsg[i];
    return list.ListCount() ? list.List(0) : std::string();
  }
  // The account has to survive the clearing while the names, coins and labels go. All conditions
  // must hold together, so a false result means only that something of the seat is left, not that
  // it is untouched.
  static bool SeatCleared(int r) {
    MainForm &m = Main();
    return !m.OK[r].Visible() && m.Nid[r].Caption().empty() && m.Cash[r].Caption().empty() &&
           m.Level[r].Caption().empty() && PlayerHand[r].Name.empty() && PlayerInfo[r].Name.empty() &&
           PlayerInfo[r].Coins == 0 && PlayerInfo[r].Account == "p" + std::to_string(r);
  }
  // Null when the window is not loaded and also when it is loaded but hidden, so a null result
  // means that no dialog is on the screen.
  static frmOtherExit *Dialog() {
    frmOtherExit *d = ContinueOrLeaveWindow.IfLoaded();
    return d && d->Visible() ? d : nullptr;
  }

  int restores = 0, propStops = 0;
  std::vector<int> stopFlags;
  platform::Form hero{"Hero"}, score{"Score"};
};

// The parts of the time may have one digit or two, so both 9:5:3 and 09:05:03 match.
const std::regex kClock(R"(\d{1,2}:\d{1,2}:\d{1,2})");

TEST_F(Leaving, APlayerWhoLeftIsClearedFromHisSeat) {
  // During a hand: only the seat's clearing marks the table as not cleared.
  BetweenHands = 0;
  TableCleared = -1;
  Send(server::PlayerLeft("p2"));
  EXPECT_TRUE(SeatCleared(2));
  EXPECT_FALSE(SeatCleared(1));
  EXPECT_FALSE(SeatCleared(3));
  std::smatch m;
  const std::string line = Line(0);
  // Has to stop the test on failure: the substr below throws if the line is shorter than the
  // prefix.
  ASSERT_EQ(line.rfind("丙退出了游戏 ", 0), 0u) << line;
  EXPECT_TRUE(std::regex_match(line.substr(std::string("丙退出了游戏 ").size()), kClock)) << line;
  EXPECT_EQ(Line(1), "");
  EXPECT_EQ(SeatedCount, 2);
  EXPECT_EQ(TableCleared, 0);
  for (const auto &hand : PlayerHand)
    EXPECT_EQ(hand.SeatMask, 0) << "every seat waits for the next seating";
  EXPECT_EQ(BetweenHands, -1);
  EXPECT_TRUE(Main().TimerKeepAlive.Enabled());
  EXPECT_EQ(Ends(), 0);
}

// The search does not stop at the first match, and each cleared seat lowers the count: 3 - 2 = 1.
TEST_F(Leaving, ANameHeldByTwoSeatsClearsBoth) {
  PlayerHand[3].Name = "p1";
  Send(server::PlayerLeft("p1"));
  EXPECT_TRUE(SeatCleared(1));
  EXPECT_TRUE(SeatCleared(3));
  EXPECT_EQ(SeatedCount, 1);
}

TEST_F(Leaving, AShiftedNameLosesOneFromItsFirstByte) {
  PlayerHand[1].Name = "ABC";
  Send(server::PlayerLeft("ABC", false, true)); // byte 8 = 1, byte 16 = 'B'
  EXPECT_TRUE(SeatCleared(1));
  // An empty name has 0 as its first byte, and taking one from it would give -1, which is no
  // character.
  protocol::Bytes zero = server::PlayerLeft("", false, false).Word(0, 0x100).Get();
  EXPECT_THROW(Send(zero), platform::ProgramEnded) << "a character below 0";
  EXPECT_EQ(restores, 1) << "through the fatal exit";
}

// An ordinary end: the restore count stays 0, unlike the fatal exit in the test above, which makes
// it 1.
TEST_F(Leaving, TheOwnNameEndsTheProgramWithoutTheLobby) {
  EXPECT_THROW(Send(server::PlayerLeft("p0")), platform::ProgramEnded);
  EXPECT_EQ(restores, 0);
}

// The three other seats keep their players, yet the seat masks are reset and the table is between
// hands. Later tests send this name to get the general effects of a departure without clearing a
// seat.
TEST_F(Leaving, ANameOfNoSeatStillEndsTheSeating) {
  Send(server::PlayerLeft("nobody"));
  for (int r = 1; r <= 3; ++r)
    EXPECT_FALSE(SeatCleared(r));
  EXPECT_EQ(PlayerHand[0].SeatMask, 0);
  EXPECT_EQ(BetweenHands, -1);
}

TEST_F(Leaving, BetweenHandsTheReadyCountdownStarts) {
  // The short flag of the packet lowers the countdown from 15 to 10 seconds, and an active boss
  // key brings it down to 1.
  struct Case {
    bool shortCountdown;
    int bossKey;
    int seconds;
  } cases[] = {{false, 0, 15}, {true, 0, 10}, {false, -1, 1}};
  for (const Case &c : cases) {
    BetweenHands = -1;
    ButtonPressed[2] = -1;
    InGame = -1;
    BossKeyActive = c.bossKey;
    SlotEnabled[7] = false;
    Send(server::PlayerLeft("nobody", c.shortCountdown));
    EXPECT_TRUE(SlotEnabled[7]);
    EXPECT_EQ(SlotTicks[7], 0);
    EXPECT_EQ(ChoiceCountdown, c.seconds);
    EXPECT_EQ(Main().Number.Caption(), std::to_string(c.seconds));
    EXPECT_TRUE(Main().Number.Visible());
    EXPECT_TRUE(Main().Time_Img.Visible());
    EXPECT_EQ(ButtonPressed[2], 0);
    EXPECT_EQ(InGame, 0);
    EXPECT_EQ(BetweenHands, -1);
  }
  // During a hand no countdown starts.
  BetweenHands = 0;
  // BetweenHands counts as it stands when the packet arrives. The handler itself leaves it at -1,
  // so without the 0 set above this departure would start the countdown as well.
  SlotEnabled[7] = false;
  Send(server::PlayerLeft("nobody"));
  EXPECT_FALSE(SlotEnabled[7]);
  EXPECT_EQ(BetweenHands, -1);
}

// The name belongs to no seat, so the watcher's program ends whoever it was that left. The message
// box comes first, and the lobby is not restored.
TEST_F(Leaving, WatchingEndsWhenAnyoneLeaves) {
  WatchMode = -1;
  EXPECT_THROW(Send(server::PlayerLeft("nobody")), platform::ProgramEnded);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "有用户退出，旁观结束！");
  EXPECT_EQ(restores, 0);
}

TEST_F(Leaving, TheWealthLabelShowsTheSmallestRateLeft) {
  // Only zero or not zero matters here: 4 is never the text shown. Once seat 1 and its rate of 2
  // are gone, 8 is the smallest left, and the own seat's rate takes part in the comparison. With 0
  // the label and its picture are hidden.
  WealthRate = 4;
  SeatWealthRates[0] = 8;
  SeatWealthRates[1] = 2;
  SeatWealthRates[2] = 120;
  Send(server::PlayerLeft("p1"));
  EXPECT_EQ(Main().lbwealth.Caption(), "8");
  EXPECT_TRUE(Main().lbwealth.Visible());
  EXPECT_EQ(Main().lbwealth.Font().size, 18);
  WealthRate = 0;
  Send(server::PlayerLeft("p2"));
  EXPECT_FALSE(Main().lbwealth.Visible());
  EXPECT_FALSE(Main().Imgwealth.Visible());
}

TEST_F(Leaving, TheEndNoticeShowsItsTextAndKeepsTheConnection) {
  SlotEnabled[5] = SlotEnabled[7] = true;
  InGame = -1;
  // An older line and loaded avatars are put in place first, so the checks show that the notice
  // replaces the list and empties the pictures.
  Main().Sysmsg[0].AddItem("old");
  for (int i = 0; i < 4; ++i)
    LoadGifResource(201, "GIF", Main().Tou[i]); // the avatars of the seated
  Send(server::EndNotice("本桌已解散，请回大厅"));
  EXPECT_FALSE(SlotEnabled[5]);
  EXPECT_FALSE(SlotEnabled[7]);
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(Line(0), "本桌已解散，请回大厅");
  EXPECT_EQ(Main().Sysmsg[0].ListCount(), 1);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Main().Tou[i].GetPicture().IsEmpty());
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->Label1.Caption(), "本桌已解散，请回大厅");
  EXPECT_EQ(Winsock1().State(), platform::sckConnected);
}

TEST_F(Leaving, EndNoticeTexts) {
  Send(server::PropCommand(22, std::vector<uint8_t>(200, 'a')));
  EXPECT_EQ(Dialog()->Label1.Caption(), std::string(200, 'a')) << "all 200 without a zero byte";
  Send(server::EndNotice(""));
  EXPECT_EQ(Dialog()->Label1.Caption(), "");
  // A lead byte at 215 takes byte 216 with it.
  std::vector<uint8_t> body(199, 'b');
  const std::string ok = platform::ToGbk("好");
  // The 199 letters leave one byte of the 200, and the first half of the character falls on it.
  // Stopping exactly at the limit would cut the character in two, so the text may run one byte
  // further.
  body.push_back(static_cast<uint8_t>(ok[0]));
  body.push_back(static_cast<uint8_t>(ok[1]));
  Send(server::PropCommand(22, body));
  EXPECT_EQ(Dialog()->Label1.Caption(), std::string(199, 'b') + "好");
}

TEST_F(Leaving, ReadyMarksAndTheAllReadyReset) {
  MainForm &m = Main();
  // The fixture shows all four marks. Left visible, they would make the table look ready at the
  // first packet.
  for (int r = 0; r < 4; ++r)
    m.OK[r].SetVisible(false);
  HandStarted = 1;
  TableCleared = 0;
  Send(server::ReadyMark("p1"));
  Send(server::ReadyMark("p2"));
  EXPECT_TRUE(m.OK[1].Visible());
  EXPECT_TRUE(m.OK[2].Visible());
  EXPECT_EQ(TableCleared, 0);
  m.Nid[3].SetCaption("");
  // This mark would complete the three others, but the seat shows no name and stays unmarked. The
  // same packet counts once a caption is set, and the own mark is not needed for the reset.
  Send(server::ReadyMark("p3"));
  EXPECT_FALSE(m.OK[3].Visible()) << "a seat that shows no name gets no mark";
  m.Nid[3].SetCaption("x");
  Send(server::ReadyMark("p3"));
  EXPECT_EQ(TableCleared, -1) << "all three others are ready";
  Send(server::ReadyMark("p0"));
  EXPECT_TRUE(m.OK[0].Visible()) << "the own mark";

  // The check runs for a mark that is no ready mark too, but never before the first hand.
  TableCleared = 0;
  Send(server::ReadyMark("p3", false));
  EXPECT_EQ(TableCleared, -1);
  HandStarted = 0;
  TableCleared = 0;
  Send(server::ReadyMark("p3"));
  EXPECT_EQ(TableCleared, 0);
}

// When all the others are ready the table is normally cleared, totals included. While a result or
// a drawn hand still waits to be shown, the marks must not clear it, or the board would show 0
// instead of 280.
TEST_F(Leaving, AResultHeldForThePropScoresKeepsItsTableWhenTheOthersAreReady) {
  MainForm &m = Main();
  HandStarted = 1;
  struct Case {
    int resultPending, drawnHandPending, cleared;
  };
  // A waiting result, a waiting drawn hand, then neither; only the last may clear the table.
  for (const Case &c : {Case{-1, 0, 0}, Case{0, -1, 0}, Case{0, 0, -1}}) {
    for (int r = 0; r < 4; ++r)
      m.OK[r].SetVisible(false);
    TableCleared = 0;
    PlayerHand[3].HandTotal = 280;
    ResultPending = c.resultPending;
    DrawnHandPending = c.drawnHandPending;
    Send(server::ReadyMark("p1"));
    Send(server::ReadyMark("p2"));
    Send(server::ReadyMark("p3"));
    EXPECT_EQ(TableCleared, c.cleared) << c.resultPending << " " << c.drawnHandPending;
    EXPECT_EQ(PlayerHand[3].HandTotal, c.cleared ? 0 : 280) << "the totals the board is to show";
  }
  ResultPending = DrawnHandPending = 0;
}

// The names follow the absolute mask bits, not the relative seats: north is bit 0, south bit 2 and
// east bit 3, which gives N,S,E although east is relative 2 and south 3. The last name has its
// comma too.
TEST(LeftPlayerNames, InTheOrderOfTheBitsEachWithAComma) {
  PlayerInfo[0].Name = "own";
  const int own = kWest; // west 2: north is relative 1, east 2, south 3
  PlayerInfo[1].Name = "N";
  PlayerInfo[2].Name = "E";
  PlayerInfo[3].Name = "S";
  EXPECT_EQ(LeftPlayerNames(kEast, own), "E,");
  EXPECT_EQ(LeftPlayerNames(kNorth | kSouth, own), "N,S,");
  EXPECT_EQ(LeftPlayerNames(kEast | kSouth | kNorth, own), "N,S,E,");
  // There is no fixture here to tidy up, so the shared records are reset by hand.
  PlayerInfo[0] = PlayerInfo[1] = PlayerInfo[2] = PlayerInfo[3] = PlayerInfoRecord{};
}

TEST_F(Leaving, PlayersLeftWithEveryoneStayingChangesNothing) {
  // The mask names the seats that stay, so 15 means that nobody left. Other tests therefore write
  // 15 minus the leavers.
  Send(server::PlayersLeft(15));
  EXPECT_EQ(SessionOver, 0);
  EXPECT_EQ(LeaveOnStart, 0);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(Leaving, PlayersLeftEndsPlayAtTheTable) {
  // South sits here: west is relative 1, north 2, east 3. West and north leave.
  SlotEnabled[7] = true;
  InGame = -1;
  // East and south stay, 8 + 4 = 12, which leaves 3, north and west, as the leavers.
  Send(server::PlayersLeft(kEast | kSouth));
  EXPECT_FALSE(SlotEnabled[7]);
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(LeaveOnStart, -1);
  EXPECT_EQ(SessionOver, -1);
  // The count drops only by the two who left, while all three seats are cleared because the
  // session is over. The messages still carry the names, so these must be gathered before the
  // clearing empties them.
  EXPECT_EQ(SeatedCount, 1);
  for (int r = 1; r <= 3; ++r)
    EXPECT_TRUE(SeatCleared(r)) << r;
  const std::string names = "丙,乙,"; // north (bit 1) first, then west (bit 2)
  ASSERT_EQ(Line(0).rfind(names + "退出了游戏！ ", 0), 0u) << Line(0);
  EXPECT_EQ(Line(1), names + "请退出重新开始游戏.");
  EXPECT_TRUE(hero.Visible()) << "the all-hands board";
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->Label1.Caption(), "玩家" + names + "退出了游戏！游戏结束！");
  EXPECT_EQ(Winsock1().State(), platform::sckClosed);
  EXPECT_TRUE(Winsock1().TakeSentBytes().empty()) << "no leave packet on a closed socket";
  EXPECT_EQ(Ends(), 0);
}

TEST_F(Leaving, TheOwnSeatAmongTheLeaversEndsTheProgram) {
  // Own seat south (4). The highest seat of the leavers is the own one, or another one: either way.
  for (uint8_t left : {uint8_t(kSouth | kNorth), uint8_t(kSouth | kEast), uint8_t(kSouth)}) {
    // The pass before ended the program and closed the socket, so the seats and the connection are
    // set up anew.
    SeatAt(kSouth);
    Winsock1().SimulateConnected();
    PropState = 1;
    stopFlags.clear();
    EXPECT_THROW(Send(server::PlayersLeft(static_cast<uint8_t>(15 - left))), platform::ProgramEnded)
        << int(left);
    PropState = 0;
    ASSERT_FALSE(stopFlags.empty());
    EXPECT_EQ(stopFlags.front(), 0) << "the component is stopped as for a table left, before the unload";
    EXPECT_EQ(restores, 0);
    EXPECT_EQ(Winsock1().State(), platform::sckClosed);
    EXPECT_TRUE(Winsock1().TakeSentBytes().empty()) << "no leave message";
  }
}

// Unlike the own shortage, another player's ends the session without closing the link, clearing
// his seat or opening the dialog; the result board is shown instead.
TEST_F(Leaving, GoldShortageOfAnotherSeatKeepsTheConnection) {
  Main().SetWindowState(0);
  Send(server::GoldShortage(static_cast<uint8_t>(15 - kEast)));
  EXPECT_EQ(Line(0), "玩家丁金币不够，退出游戏！");
  EXPECT_EQ(Winsock1().State(), platform::sckConnected);
  EXPECT_EQ(SessionOver, -1);
  EXPECT_EQ(LeaveOnStart, 0);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(score.Visible()) << "the hand-result board";
  EXPECT_FALSE(SeatCleared(3));
}

// Here the mask names the players who are short, not those who stay. The others come in the order
// of the bits with one prefix in front, and commas stand only between names. The own name is
// returned separately, taken from the hand record, with a leading comma only when others come
// before it.
TEST(GoldShortageNames, Table) {
  PlayerHand[0].Name = "me";
  const uint8_t own = kSouth; // west relative 1, north 2, east 3
  PlayerInfo[1].Name = "W";
  PlayerInfo[2].Name = "N";
  PlayerInfo[3].Name = "E";
  struct Case {
    uint8_t mask;
    const char *others, *own;
  } cases[] = {
      {kEast, "玩家E", ""},
      {kSouth, "", "me"},
      {uint8_t(kSouth | kWest), "玩家W", "，me"},
      {uint8_t(kNorth | kWest | kEast), "玩家N，W，E", ""},
  };
  for (const Case &c : cases) {
    ShortageNames n = GoldShortageNames(c.mask, own);
    EXPECT_EQ(n.others, c.others) << int(c.mask);
    EXPECT_EQ(n.own, c.own) << int(c.mask);
  }
  PlayerHand[0] = PlayerHandRecord{};
  for (auto &info : PlayerInfo)
    info = PlayerInfoRecord{};
}

TEST_F(Leaving, GoldShortageOfTheOwnSeatShutsTheLinkDown) {
  // The last argument is a mask too: with the own bit in it the text advises changing rooms, with
  // only another seat's bit it points to the relief payment.
  struct Case {
    uint8_t changeRoom;
    const char *text;
  } cases[] = {{kSouth, "您的金币不够，请更换房间或充值后继续游戏！"},
               {kEast, "您的金币不够，请领取低保或充值后继续游戏！"}};
  for (const Case &c : cases) {
    SeatAt(kSouth);
    Winsock1().SimulateConnected();
    Main().TimerKeepAlive.SetEnabled(true);
    SlotEnabled[2] = SlotEnabled[5] = true;
    ReconnectAllowed = -1;
    PropState = 1;
    propStops = 0;
    // The mask is 15 - 4 - 2 = 9, so west is short as well. The own shortage decides the outcome:
    // the dialog speaks only of the own gold, and all the other seats are cleared.
    Send(server::GoldShortage(static_cast<uint8_t>(15 - kSouth - kWest), 3, c.changeRoom));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Label1.Caption(), c.text);
    EXPECT_EQ(LeaveOnStart, -1);
    EXPECT_EQ(propStops, 1);
    EXPECT_FALSE(SlotEnabled[2]);
    EXPECT_FALSE(SlotEnabled[5]);
    EXPECT_EQ(ReconnectAllowed, 0);
    EXPECT_EQ(Winsock1().State(), platform::sckClosed);
    EXPECT_FALSE(Main().TimerKeepAlive.Enabled());
    for (int r = 1; r <= 3; ++r)
      EXPECT_TRUE(SeatCleared(r)) << r;
    EXPECT_EQ(SeatedCount, 0);
    EXPECT_EQ(Line(0), "") << "the line went with the seats; the dialog carries the reason";
  }
  PropState = 0;
}

// The seats cleared by the own shortage leave the label the own rate, in the size for its width.
TEST_F(Leaving, GoldShortageOfTheOwnSeatSizesTheWealthLabelByItsValue) {
  // The size changes at three digits: 99 still gets 16, 100 already gets 12.
  const struct { int rate, size; } cases[] = {{99, 16}, {100, 12}, {7, 16}, {250, 12}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.rate);
    SeatAt(kSouth);
    Winsock1().SimulateConnected();
    WealthRate = 2;
    SeatWealthRates[0] = c.rate;
    for (int r = 1; r <= 3; ++r)
      SeatWealthRates[r] = 300;
    platform::FontSpec font = Main().lbwealth.Font();
    // A size that no case expects, so a label left as it was would fail the check.
    font.size = 30;
    Main().lbwealth.SetFont(font);
    Send(server::GoldShortage(static_cast<uint8_t>(15 - kSouth)));
    EXPECT_EQ(Main().lbwealth.Caption(), std::to_string(c.rate));
    EXPECT_EQ(Main().lbwealth.Font().size, c.size);
    EXPECT_TRUE(Main().lbwealth.Visible());
  }
  WealthRate = 0;
}

TEST_F(Leaving, GoldShortageWhileAResultWaitsDefersTheProps) {
  PropState = 1;
  // With a result still in progress the prop component is not stopped at once; the stop is only
  // noted in PropExitDeferred. Without it the same packet stops the component, as the test of the
  // own shortage shows.
  ResultPhase = 1;
  Send(server::GoldShortage(static_cast<uint8_t>(15 - kSouth)));
  EXPECT_EQ(PropExitDeferred, -1);
  EXPECT_EQ(propStops, 0);
  PropState = 0;
}

// A watcher's program ends at both packets although the seat named is not his own, and each end
// shows its own message box, hence two.
TEST_F(Leaving, WatchingEndsAtAGoldShortageAndAtPlayersLeft) {
  WatchMode = -1;
  EXPECT_THROW(Send(server::GoldShortage(static_cast<uint8_t>(15 - kEast))), platform::ProgramEnded);
  SeatAt(kSouth);
  EXPECT_THROW(Send(server::PlayersLeft(static_cast<uint8_t>(15 - kEast))), platform::ProgramEnded);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].text, "有用户退出，旁观结束！");
}

} // namespace
} // namespace dorv
