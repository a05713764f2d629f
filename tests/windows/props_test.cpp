// The prop glue with the test component: creating and stopping it, the polling of its outputs, the
// notices and messages, a hand result held for the prop scores, the treasure-box round and the
// drawn hand with props.

#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "mainwindow/chatbox.h"
#include "mainwindow/proppolling.h"
#include "platform/app.h"
#include "platform/components.h"
#include "platform/winsock.h"
#include "table/gifresource.h"
#include "table/launchvalues.h"
#include "table/propstate.h"
#include "table/services.h"
#include "table/text.h"
#include "tests/support/resultfixture.h"
#include "windows/Information.h"
#include "windows/Talk.h"
#include "windows/boxround.h"
#include "windows/propglue.h"
#include "windows/propnotices.h"
#include "windows/propvalues.h"
#include "windows/secondary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace dorv;
using platform::Variant;
using platform::VariantArray;
using Lines = std::vector<std::string>;
namespace srv = protocol::server;

// Runs the prop glue against the test component, registered in a registry folder of its own. After
// SetUp the component exists, props are ready without boxes (PropState 1), polling is on, the
// player is logged in and the socket connected. Tests feed the component through Script, drive the
// glue with Tick and read the component's own call log through Calls.
class Props : public test::ResultTable {
protected:
  void SetUp() override {
    ResultTable::SetUp();
    // Windows and glue values are global, so leftovers of an earlier test go before the glue is
    // installed again.
    ResetSecondaryWindows();
    ResetPropGlue();
    InstallPropGlue();
    registry_ = std::make_unique<QTemporaryDir>();
    // Has to precede the registration below, which then lands in this test's temporary folder.
    setenv("DORV_REGISTRY_DIR", registry_->path().toLocal8Bit().constData(), 1);
    setenv("DORV_REGSVR", DORV_REGSVR_PATH, 1);
    ASSERT_TRUE(platform::RegisterComponentLibrary(DORV_PROPSTUB_PATH));
    PropComponent = platform::CreateObject(kPropProgId);
    PropComponent->Call("_Reset");
    PropState = 1;
    PropPollEnabled = -1;
    LoggedIn = -1;
    Winsock1().SimulateConnected();
  }
  void TearDown() override {
    // The hook goes first, so that no scheduler run can reach the glue while the rest is taken
    // down.
    SetAfterSlotsWork(nullptr);
    ResetPropGlue();
    ResetSocket();
    unsetenv("DORV_REGSVR");
    ResetSecondaryWindows();
    ResultTable::TearDown();
  }

  static void Script(const std::string &lines) { PropComponent->Call("_Script", {Variant(lines)}); }
  // The component made ready again through the glue's own set-up (PropState 2 with `boxes`).
  static void Restart(bool boxes) {
    // The script must be in place before the set-up asks for the box data. PropState 0 is what
    // lets LoadPropComponent initialise the component again, and the _Reset afterwards clears the
    // set-up's own calls from the log, so a test counts only what it caused.
    if (boxes)
      Script("boxes");
    PropState = 0;
    LoadPropComponent();
    PropComponent->Call("_Reset");
    ASSERT_EQ(PropState, boxes ? 2 : 1);
  }
  // Oldest call first, so back() is the latest. The underscore members that steer the test
  // component are not logged, and without a component the log is empty.
  static Lines Calls() {
    Lines names;
    if (PropComponent)
      for (const auto &v : PropComponent->Call("_Calls").ToArray())
        names.push_back(v.ToString());
    return names;
  }
  static int CallCount(const std::string &member) {
    const Lines calls = Calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), member));
  }
  // The first argument of the last call of a member.
  static Variant LastArg(const std::string &member, int arg = 0) {
    // Searches from the end, because the same member is often called several times. The position
    // in the log is also the index that _CallArgs expects; a member that was never called gives an
    // empty Variant.
    const Lines calls = Calls();
    for (int i = static_cast<int>(calls.size()) - 1; i >= 0; --i)
      if (calls[i] == member)
        return PropComponent->Call("_CallArgs", {Variant(int32_t(i))}).ToArray().at(arg);
    return {};
  }
  // Runs the polling step directly, so no test waits for a timer.
  static void Tick(int n = 1) {
    for (int i = 0; i < n; ++i)
      PropPollingStep();
  }
  static std::string Status(int line) {
    platform::ListBox &list = Main().Sysmsg[line];
    return list.ListCount() ? list.List(0) : "";
  }
  static Lines History() { return ListLines(TalkWindow.Get().Text1); }
  // Announces prop scores for the hand. From then on PropScorePending holds the result back until
  // GetScoreInfo delivers them.
  static void ScoreNotice() { test::Deliver(srv::PropCommand(46).Get()); }

  std::unique_ptr<QTemporaryDir> registry_;
};

// ---- Set-up, shutdown, the hand start and the bank button ----

class PropSetUp : public Props {
protected:
  // Takes back what the base fixture created, so that each test starts before the first creation.
  // The user name, ticket and parameter are the values looked for among Initdll's arguments.
  void SetUp() override {
    Props::SetUp();
    ResetPropComponent();
    PropPollEnabled = 0;
    PropUserName = "player";
    LoginTicket = "ticket";
    PropParam = 7;
  }
  // Puts the component library where the program folder's own copy belongs; without it
  // LoadPropComponent ends in state -1.
  void InstallLibrary() {
    ASSERT_TRUE(QDir().mkpath(folder_->filePath("plugin/tools")));
    ASSERT_TRUE(QFile::copy(DORV_PROPSTUB_PATH, QString::fromStdString(PropPluginFile(kPropLibrary))));
  }
};

TEST_F(PropSetUp, OnlyTheProgramFoldersLibraryIsLoaded) {
  // A library in the folder the program runs from is not the program's.
  QTemporaryDir current;
  ASSERT_TRUE(QDir().mkpath(current.filePath("plugin/tools")));
  ASSERT_TRUE(QFile::copy(DORV_PROPSTUB_PATH, current.filePath("plugin/tools/PropDll.dll")));
  // Given null, getcwd allocates the buffer itself, which is why it is freed below.
  char *before = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(current.path().toLocal8Bit().constData()), 0);
  LoadPropComponent();
  // Back to the old folder before the results are checked, since `current` is deleted at the end
  // of the test.
  ASSERT_EQ(chdir(before), 0);
  std::free(before);
  // State -1 stands for a library that is absent, as opposed to the 0 of a failed creation, which
  // is tried again.
  EXPECT_EQ(PropState, -1);
  EXPECT_EQ(PropComponent, nullptr);
  EXPECT_TRUE(Main().Bank.Visible());
}

TEST_F(PropSetUp, ALibraryThatCannotBeCreatedLeavesPropsToTheNextProfile) {
  ASSERT_TRUE(QDir().mkpath(folder_->filePath("plugin/tools")));
  QFile broken(QString::fromStdString(PropPluginFile(kPropLibrary)));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a library");
  broken.close();
  // The base fixture has already registered a working library. A fresh registry folder drops that
  // entry, so the creation depends on the broken file alone.
  registry_ = std::make_unique<QTemporaryDir>();
  setenv("DORV_REGISTRY_DIR", registry_->path().toLocal8Bit().constData(), 1);
  LoadPropComponent();
  EXPECT_EQ(PropComponent, nullptr);
  EXPECT_EQ(PropState, 0) << "the creation failed: the next profile tries again";
  EXPECT_EQ(PropPollEnabled, 0);
}

TEST_F(PropSetUp, CreationWaitsForItsRegistrationAndInitialisesTheComponent) {
  InstallLibrary();
  for (float scale : {1.0f, 0.78125f}) {
    ResetPropComponent();
    registry_ = std::make_unique<QTemporaryDir>(); // a first run: nothing is registered yet
    setenv("DORV_REGISTRY_DIR", registry_->path().toLocal8Bit().constData(), 1);
    ScaleY = scale;
    LoadPropComponent();
    ASSERT_NE(PropComponent, nullptr) << "the creation came after the registration";
    EXPECT_EQ(platform::RegisteredLibrary(kPropProgId), PropPluginFile(kPropLibrary));
    EXPECT_EQ(PropState, 1) << "no treasure boxes";
    EXPECT_EQ(PropPollEnabled, -1);
    EXPECT_EQ(Calls(), (Lines{"Initdll", "GetBaoInfo"}));
    const VariantArray init = PropComponent->Call("_CallArgs", {Variant(int32_t(0))}).ToArray();
    ASSERT_EQ(init.size(), 15u);
    EXPECT_EQ(init[0].ToString(), "player");
    EXPECT_EQ(init[1].ToString(), "ticket");
    EXPECT_EQ(init[2].ToString(), "DLL");
    EXPECT_EQ(init[4].ToString(), "newksp");
    // The table's scale reaches the component as a number: 1 for the full size and 2 for the
    // reduced one.
    EXPECT_EQ(init[13].ToInteger(), scale == 1.0f ? 1 : 2);
    EXPECT_EQ(init[14].ToInteger(), 7);
    // Element 0 is there without loading; the set-up loads the others, hidden and disabled until a
    // round needs them.
    for (int i = 1; i < kBoxCount; ++i) {
      ASSERT_TRUE(Main().ImgProp.Exists(i));
      EXPECT_FALSE(Main().ImgProp[i].Visible());
      EXPECT_FALSE(Main().ImgProp[i].Enabled());
    }
    PropComponent->Call("_Reset");
  }
}

TEST_F(PropSetUp, WhatInitdllAndGetBaoInfoDecide) {
  InstallLibrary();
  // An Initdll result of 0 drops the component and leaves state 0 for another try. A GetBaoInfo
  // result of 1 lifts the state from 1 to 2, which means treasure boxes. A player who is not
  // logged in ends with state -1 and no component.
  struct Case {
    const char *script;
    int loggedIn;
    int state;
    bool kept;
  } cases[] = {
      {"", -1, 1, true},
      {"result GetBaoInfo 1", -1, 2, true},
      {"result Initdll 0", -1, 0, false},
      {"", 0, -1, false},
  };
  for (const Case &c : cases) {
    ResetPropComponent();
    PropPollEnabled = 0;
    // The component does not exist until LoadPropComponent creates it, so its script cannot go
    // through Script; it comes from a file named in the environment.
    setenv("PROPSTUB_SCRIPT", "", 1);
    QTemporaryDir dir;
    QFile script(dir.filePath("script"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(c.script);
    script.close();
    setenv("PROPSTUB_SCRIPT", script.fileName().toLocal8Bit().constData(), 1);
    LoggedIn = c.loggedIn;
    LoadPropComponent();
    unsetenv("PROPSTUB_SCRIPT");
    EXPECT_EQ(PropState, c.state) << c.script;
    EXPECT_EQ(PropComponent != nullptr, c.kept) << c.script;
    EXPECT_EQ(PropPollEnabled != 0, c.state > 0) << c.script;
  }
}

TEST_F(PropSetUp, AfterAStopTheSameObjectIsInitialisedAgain) {
  InstallLibrary();
  LoadPropComponent();
  const auto object = PropComponent;
  ASSERT_NE(object, nullptr);
  StopProps(0);
  EXPECT_EQ(PropState, 0);
  EXPECT_EQ(PropComponent, object) << "the object stays";
  LoadPropComponent();
  EXPECT_EQ(PropComponent, object);
  EXPECT_EQ(PropState, 1);
  // The log was not cleared in between, so the first set-up and the one after the stop both count.
  EXPECT_EQ(CallCount("Initdll"), 2);
}

TEST_F(Props, StoppingPassesTheFlagAndPutsEverythingAway) {
  Restart(true);
  MainForm &m = Main();
  for (int flag : {0, 1}) {
    Restart(true);
    m.ImgProp[3].SetVisible(true);
    m.LbProp.SetCaption("notice");
    m.LbProp.SetVisible(true);
    m.TimerProp.SetEnabled(true);
    // Stands for a stop that comes in the middle of a countdown and a running effect; both flags
    // must be back at 0 afterwards.
    BoxCountdownActive = PropEffectBusy = -1;
    Services().StopProps(flag);
    EXPECT_EQ(Calls(), Lines{"InitExit"});
    EXPECT_EQ(LastArg("InitExit").ToInteger(), flag);
    EXPECT_EQ(PropState, 0);
    EXPECT_EQ(PropPollEnabled, 0);
    EXPECT_FALSE(m.TimerProp.Enabled());
    EXPECT_EQ(BoxCountdownActive, 0);
    EXPECT_EQ(PropEffectBusy, 0);
    EXPECT_EQ(m.ImgProp.UBound(), 0) << "the boxes are unloaded";
    EXPECT_FALSE(m.ImgProp[0].Visible());
    EXPECT_FALSE(m.LbProp.Visible());
    EXPECT_EQ(m.LbProp.Caption(), "");
  }
  // With props off (0) or unavailable (-1) a stop neither calls the component nor changes the
  // state.
  for (int state : {0, -1}) {
    PropComponent->Call("_Reset");
    PropState = state;
    StopProps(0);
    EXPECT_TRUE(Calls().empty()) << state;
    EXPECT_EQ(PropState, state);
  }
}

TEST_F(Props, TheBoxesArePutAwayOnceAHand) {
  Restart(true);
  MainForm &m = Main();
  for (int i = 0; i < 136; ++i)
    ASSERT_GT(m.Bank.ZIndex(), m.MJ_Image[i].ZIndex())
        << "the bank button, shown with the component, over the tiles";
  m.ImgProp[2].SetVisible(true);
  m.ImgProp[2].SetEnabled(true);
  m.LbProp.SetCaption("rewards");
  m.LbProp.SetVisible(true);
  // Rewards of the previous hand. Hiding the boxes must also clear these, or they could be added
  // to the next hand.
  PropBonusText[1] = "x";
  PropBonusCoins[1] = 3;
  PropBoxData[1][2] = "y";
  ASSERT_TRUE(Services().HidePropBoxes) << "the hand start reaches it through the table's services";
  Services().HidePropBoxes();
  EXPECT_FALSE(m.ImgProp[2].Visible());
  EXPECT_FALSE(m.ImgProp[2].Enabled());
  EXPECT_FALSE(m.LbProp.Visible());
  EXPECT_EQ(Calls(), Lines{"InitShowNext"});
  EXPECT_TRUE(LastArg("InitShowNext").ToBool());
  EXPECT_TRUE(PropBonusText[1].empty());
  EXPECT_EQ(PropBonusCoins[1], 0);
  EXPECT_TRUE(PropBoxData[1][2].empty());
  m.ImgProp[2].SetVisible(true);
  HidePropBoxes();
  EXPECT_TRUE(m.ImgProp[2].Visible()) << "a second hand start with PropBoxesShown set hides nothing";
  EXPECT_EQ(CallCount("InitShowNext"), 1);
}

TEST_F(Props, TheBankButtonOpensTheStoreAndTakesItsHoverPictureOnce) {
  MainForm &m = Main();
  m.Bank.Click();
  EXPECT_EQ(Calls(), Lines{"setbankstate"});
  EXPECT_EQ(LastArg("setbankstate").ToInteger(), 0);
  // With props off the click must not reach the component, so the count stays at 1.
  PropState = 0;
  m.Bank.Click();
  EXPECT_EQ(CallCount("setbankstate"), 1);
  if (!test::HaveGifResources())
    return;
  m.Bank.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(BankHovered, -1);
  EXPECT_EQ(m.Bank.GetPicture().ResourceId(), 451);
  // An unchanged load count shows that the second move found BankHovered set and did not fetch the
  // picture again.
  const long loads = GifLoadCount();
  m.Bank.MouseMove(0, 0, 2, 2);
  EXPECT_EQ(GifLoadCount(), loads) << "nothing while the hover picture is up";
}

// ---- Outputs ----

TEST_F(Props, EveryOutputKindIsCarriedOut) {
  PlayerInfo[1].Name = "玩家B";
  PlayerInfo[2].Name = "玩家C";
  // One output of each kind. The notice line gives width, height, left, top, interval, repeats,
  // font size, colour and alignment in that order. Kind 0 is a message, 3 starts a private chat
  // with a seat, 4 passes on a key code and 5 shows a seat's player card.
  Script("output 0 道具：小喇叭已使用\n"
         "notice 320 48 100 200 500 6 16 255 2 恭喜发财\n"
         "packet 272 0 0 0 45 1\n"
         "packet 100 0 0 0 45\n"
         "output 3 2\n"
         "output 4 27\n"
         "output 5 1\n");
  Tick();
  MainForm &m = Main();
  EXPECT_EQ(History(), Lines{" 道具：小喇叭已使用"});
  EXPECT_EQ(Status(0), "道具：小喇叭已使用");
  EXPECT_TRUE(m.LbProp.Visible());
  EXPECT_EQ(m.LbProp.Caption(), "恭喜发财");
  EXPECT_EQ(m.LbProp.Left(), 100);
  EXPECT_EQ(m.LbProp.Top(), 200);
  EXPECT_EQ(m.LbProp.Width(), 320);
  EXPECT_EQ(m.LbProp.Height(), 48);
  EXPECT_EQ(m.LbProp.Font().size, 16);
  EXPECT_EQ(m.LbProp.ForeColor(), 255u);
  EXPECT_EQ(m.LbProp.Alignment(), 2);
  EXPECT_TRUE(m.TimerProp.Enabled());
  EXPECT_EQ(m.TimerProp.Interval(), 500);
  EXPECT_EQ(PropNoticeLimit, 6);
  const std::vector<Packet> sent = Queued();
  ASSERT_EQ(sent.size(), 1u) << "only the 272-byte packet goes to the server";
  EXPECT_EQ(sent[0][3], 45);
  // The scripted packet does not supply the session's echo bytes; they have to be filled in on the
  // way out.
  EXPECT_EQ(sent[0][260], SessionEcho[0]);
  EXPECT_EQ(sent[0][261], SessionEcho[1]);
  EXPECT_EQ(ChatTargetSeat, PlayerHand[2].SeatMask) << "a private chat to relative seat 2";
  EXPECT_EQ(LastArg("setbankstate").ToInteger(), 2) << "Esc reached the table's key handler";
  EXPECT_TRUE(PlayerCardWindow.Visible());
  // One fetch for each of the seven scripted outputs, including the 100-byte packet that is not
  // sent.
  EXPECT_EQ(CallCount("GetSendBuff"), 7);
}

TEST_F(Props, OutputsOfAnUnexpectedShapeDoNothing) {
  // Seat 0 gets a name so that the private chat with oneself is refused for being one's own seat,
  // not for being empty.
  PlayerInfo[0].Name = "me";
  // A notice needs four geometry values and this one has three. The empty message after it must
  // not put a line on the status display.
  PropComponent->Call("_QueueOutput", {Variant(int16_t(1)), Variant("three values"), Variant(),
                                       Variant(VariantArray{int32_t(1), int32_t(2), int32_t(3)}), Variant()});
  PropComponent->Call("_QueueOutput", {Variant(int16_t(0)), Variant(""), Variant(), Variant(), Variant()});
  // The own seat and seat 4 as chat partners, a card for seat 9, numbers too large for 16 bits,
  // and a kind that does not exist.
  Script("output 3 0\noutput 3 4\noutput 5 9\noutput 5 70000\noutput 4 99999\noutput 9 x\n");
  ChatTargetSeat = 0;
  Tick();
  EXPECT_FALSE(Main().LbProp.Visible());
  EXPECT_EQ(Status(0), "");
  EXPECT_EQ(ChatTargetSeat, 0);
  EXPECT_FALSE(PlayerCardWindow.Visible());
  EXPECT_EQ(CallCount("setbankstate"), 0);
  // Every one of the eight outputs is still taken from the component, so a bad one cannot block
  // those behind it.
  EXPECT_EQ(CallCount("GetSendBuff"), 8);
}

TEST_F(Props, OutputsInOrderAndABoundedNumberATick) {
  Script("output 0 one\noutput 0 two\noutput 0 three\n");
  Tick();
  // Of three messages the two status lines keep the last two, the newest below, which shows that
  // the outputs are carried out oldest first.
  EXPECT_EQ(Status(0), "two");
  EXPECT_EQ(Status(1), "three");
  // The component now claims a million outputs. A tick stops at kPropOutputsPerTick all the same;
  // the 3 in the sum are those of the first tick.
  PropComponent->Call("_SetResult", {Variant("CheckSendBuff"), Variant(int32_t(1000000))});
  Tick();
  EXPECT_EQ(CallCount("GetSendBuff"), 3 + kPropOutputsPerTick);
  PropPollEnabled = 0;
  Tick();
  EXPECT_EQ(CallCount("CheckSendBuff"), 2) << "nothing is polled while polling is off";
}

// Rounds halves to the even neighbour and reads text without a number as 0, as PhraseCount does,
// but a value outside 16 bits gives no number instead of raising an error.
TEST(OutputNumber, TheTextsNumericValue) {
  struct Case {
    const char *text;
    std::optional<int> value;
  } cases[] = {{"2", 2},
               {" 3", 3},
               {"-4", -4},
               {"2.5", 2},
               {"3.5", 4},
               {"1abc", 1},
               {"", 0},
               {"abc", 0},
               {"32767", 32767},
               {"32768", std::nullopt},
               {"-32769", std::nullopt},
               {"99999999999", std::nullopt}};
  for (const Case &c : cases)
    EXPECT_EQ(OutputNumber(c.text), c.value) << c.text;
}

// ---- Messages and notices ----

TEST_F(Props, AMessageGoesWholeToTheHistoryAndCutToTheStatusLines) {
  std::string text;
  // Single-byte and double-byte characters alternate, so a cut made by bytes would split one. The
  // whole text has 61 characters in 76 columns: too wide for one history line and too long for the
  // 45 characters of a status line.
  for (int i = 0; i < 30; ++i)
    text += i % 2 ? "宝" : "a";
  text += "0123456789012345678901234567890";
  // A separate copy, because ShowPropMessage shortens the string it is given.
  std::string message = text;
  ShowPropMessage(message);
  const Lines history = History();
  std::string joined;
  for (const std::string &piece : history)
    joined += piece.substr(1);
  EXPECT_GT(history.size(), 1u) << "wrapped at 44 columns";
  EXPECT_EQ(joined, text);
  EXPECT_EQ(SplitCharacters(Status(0)).size(), 45u);
  EXPECT_EQ(message, Status(0)) << "the caller's text is cut too";
}

TEST_F(Props, TheTwoStatusLinesFillAndMoveUp) {
  // New text goes to the first line only when both are empty. Otherwise it goes to the second, and
  // whatever stood there moves up, even where the first line was empty.
  struct Case {
    const char *first, *second, *text;
    const char *wantFirst, *wantSecond;
  } cases[] = {
      {"", "", "new", "new", ""},
      {"old", "", "new", "old", "new"},
      {"old", "older", "new", "older", "new"},
      {"", "below", "new", "below", "new"},
  };
  for (const Case &c : cases) {
    for (int line : {0, 1}) {
      Main().Sysmsg[line].Clear();
      if (*(line ? c.second : c.first))
        Main().Sysmsg[line].AddItem(line ? c.second : c.first);
    }
    PutInStatusLines(c.text);
    EXPECT_EQ(Status(0), c.wantFirst) << c.first << "/" << c.second;
    EXPECT_EQ(Status(1), c.wantSecond) << c.first << "/" << c.second;
    // An empty status line holds no list item at all, rather than an item with empty text.
    EXPECT_EQ(Main().Sysmsg[0].ListCount() + Main().Sysmsg[1].ListCount(), *c.wantSecond ? 2 : 1);
  }
}

// Read while the program's globals are set up, before any test or reset has run.
const int kBoxRoundOpenAtStart = BoxRoundOpen;
const int kPropNoticeShownAtStart = PropNoticeShown;

// The program starts with no box round open (a stop of the props would show a result nobody held)
// and no timed notice up (the first tick would take down a notice it never put up), as the resets
// leave them.
TEST(PropStartValues, NoRoundOpenAndNoNoticeUp) {
  EXPECT_EQ(kBoxRoundOpenAtStart, 0);
  EXPECT_EQ(kPropNoticeShownAtStart, 0);
  // Both are set first, so that the resets have something to undo and cannot pass by doing
  // nothing.
  BoxRoundOpen = PropNoticeShown = -1;
  ResetBoxRound();
  ResetPropNotices();
  EXPECT_EQ(BoxRoundOpen, kBoxRoundOpenAtStart);
  EXPECT_EQ(PropNoticeShown, kPropNoticeShownAtStart);
}

TEST(TextDisplayWidth, TwoColumnsForADoubleByteCharacter) {
  EXPECT_EQ(TextDisplayWidth(""), 0);
  EXPECT_EQ(TextDisplayWidth("5"), 1);
  EXPECT_EQ(TextDisplayWidth("宝箱"), 4);
  // One digit, two double-byte characters and two letters: 1 + 4 + 2 columns.
  EXPECT_EQ(TextDisplayWidth("5宝箱ab"), 7);
}

TEST_F(Props, ATimedNoticeComesDownAfterItsRepeats) {
  MainForm &m = Main();
  ShowPropNotice("公告", Variant(VariantArray{int32_t(200), int32_t(30), int32_t(10), int32_t(20)}),
                 Variant(VariantArray{int32_t(100), int32_t(3), int32_t(12), int32_t(65280), int32_t(0)}));
  // The notice has 3 repeats, so it survives two timer calls and comes down on the third.
  for (int i = 0; i < 2; ++i) {
    TimerProp_Timer();
    EXPECT_TRUE(m.LbProp.Visible());
    EXPECT_TRUE(m.TimerProp.Enabled());
  }
  TimerProp_Timer();
  EXPECT_FALSE(m.LbProp.Visible());
  EXPECT_EQ(m.LbProp.Caption(), "");
  EXPECT_FALSE(m.TimerProp.Enabled());
  EXPECT_EQ(PropNoticeShown, 0);

  // A notice that comes while one is up gets its own repeats in full.
  const Variant place(VariantArray{int32_t(200), int32_t(30), int32_t(10), int32_t(20)});
  const Variant twice(VariantArray{int32_t(100), int32_t(2), int32_t(12), int32_t(65280), int32_t(0)});
  ShowPropNotice("一", place, twice);
  TimerProp_Timer();
  // The first notice has used one of its two repeats. If the count went on from there, this one
  // would go at the next timer call instead of the one after it.
  ShowPropNotice("二", place, twice);
  TimerProp_Timer();
  EXPECT_TRUE(m.LbProp.Visible());
  EXPECT_EQ(m.LbProp.Caption(), "二");
  TimerProp_Timer();
  EXPECT_FALSE(m.LbProp.Visible());
}

TEST_F(Props, ANoticesValuesAreHeldToWhatTheLabelCanTake) {
  MainForm &m = Main();
  // Geometry is width, height, left and top; params are interval, repeats, font size, colour and
  // alignment. Missing params give a size of 1 and 0 for colour and alignment. The third case goes
  // beyond the limits, so a size of 500 is held at 72 and alignment 7 at 2. The fourth mixes
  // number types: a width of 2.6 becomes 3.
  struct Case {
    VariantArray geometry, params;
    double left, width;
    double size;
    platform::Color colour;
    int alignment;
    bool timed;
  } cases[] = {
      {{int32_t(200), int32_t(30), int32_t(10), int32_t(20)},
       {int32_t(0), int32_t(5)},
       10,
       200,
       1,
       0,
       0,
       false},
      {{int32_t(200), int32_t(30), int32_t(10), int32_t(20)},
       {int32_t(50), int32_t(0)},
       10,
       200,
       1,
       0,
       0,
       false},
      {{int32_t(999999), int32_t(-5), int32_t(-999999), Variant("x")},
       {int32_t(20), int32_t(100000), int32_t(500), int32_t(-1), int32_t(7)},
       -kPropMaxPosition,
       kPropMaxSize,
       72,
       0,
       2,
       true},
      {{2.6, true, int64_t(5), int16_t(3)},
       {int32_t(10), int32_t(2), int32_t(9), int32_t(0x1FFFFFF), int32_t(1)},
       5,
       3,
       9,
       0xFFFFFF,
       1,
       true},
  };
  for (const Case &c : cases) {
    // Each case starts with the timer off and no notice up, so that the timer state read below is
    // its own.
    m.TimerProp.SetEnabled(false);
    PropNoticeShown = 0;
    ShowPropNotice("公告", Variant(c.geometry), Variant(c.params));
    EXPECT_EQ(m.LbProp.Left(), c.left);
    EXPECT_EQ(m.LbProp.Width(), c.width);
    EXPECT_GE(m.LbProp.Height(), 0);
    EXPECT_EQ(m.LbProp.Font().size, c.size);
    EXPECT_EQ(m.LbProp.ForeColor(), c.colour);
    EXPECT_EQ(m.LbProp.Alignment(), c.alignment);
    EXPECT_EQ(m.TimerProp.Enabled(), c.timed) << "a notice with an interval or repeats below 1 stays";
    if (c.timed) {
      EXPECT_GE(m.TimerProp.Interval(), 1);
    }
  }
  EXPECT_LE(PropNoticeLimit, 32767);
}

// ---- The held result ----

TEST_F(Props, AWonHandWaitsForTheNextTickOrForThePropScores) {
  WinOnDiscard(100, 2);
  // While props are ready a result is held instead of shown; the polling step decides when it
  // appears.
  EXPECT_EQ(ResultPending, -1);
  EXPECT_EQ(ResultPhase, 1);
  EXPECT_FALSE(ScoreWindow().Visible());
  Tick();
  EXPECT_TRUE(ScoreWindow().Visible()) << "no prop scores announced: shown on the next tick";
  EXPECT_EQ(ResultPending, 0);
  EXPECT_EQ(ResultPhase, 2);
  // Showing a result passes false to InitShowNext, where putting the boxes away at the hand start
  // passes true.
  EXPECT_FALSE(LastArg("InitShowNext").ToBool());
  EXPECT_EQ(Calls().back(), "InitShowNext");

  ScoreWindow().Hide();
  PropComponent->Call("_Reset");
  // The announcement arrives before the hand ends, so this time each tick asks for the scores and
  // keeps the result back until there are some.
  ScoreNotice();
  EXPECT_EQ(PropScorePending, -1);
  WinOnDiscard(100, 2);
  Tick(3);
  EXPECT_FALSE(ScoreWindow().Visible()) << "waits for the scores";
  EXPECT_EQ(CallCount("GetScoreInfo"), 3);
  // Seat 0 gets 50 coins on top of the 100 it won, which makes 150. The eight digits behind the
  // text are its colour and do not reach the board.
  Script("score 0 50 幸运奖励00000255;;");
  Tick();
  EXPECT_TRUE(ScoreWindow().Visible());
  EXPECT_EQ(PropScorePending, 0);
  EXPECT_EQ(HandScore[0], 150) << "the prop bonus counts";
  const Lines lines = BoardLines(0);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "幸运奖励"), lines.end());
  Tick();
  // One entry for the first hand and one for this one. A further tick must not add the result
  // again.
  EXPECT_EQ(HeroWindow().Num.ListCount(), 2) << "each hand once";
}

TEST_F(Props, AResultWhoseComponentWentAwayIsShown) {
  WinOnDiscard(100, 2);
  // The result is held, but there is no longer a ready component to give scores. It must appear
  // without InitShowNext being called.
  PropState = 0; // gone without its stop (polling still on)
  Tick();
  EXPECT_TRUE(ScoreWindow().Visible());
  EXPECT_EQ(CallCount("InitShowNext"), 0);
}

TEST_F(Props, AResultShownWithoutPropsIsNotShownAgainWhenTheyStart) {
  PropState = 0;
  PropPollEnabled = 0;
  WinOnDiscard(100, 2);
  // Without props the result is shown at once and nothing is left pending, so the tick after the
  // props start has nothing to show.
  ASSERT_EQ(HeroWindow().Num.ListCount(), 1);
  PropState = 1;
  PropPollEnabled = -1;
  Tick();
  EXPECT_EQ(HeroWindow().Num.ListCount(), 1);
}

TEST_F(Props, ADrawnHandShowsItsPropBonusWithoutTheColourDigits) {
  ScoreNotice();
  DeliverScores({0, 0, 0, 0});
  EXPECT_EQ(DrawnHandPending, -1);
  // Seat 1 gets 20 coins and two texts, parted by a bar, each with eight colour digits at its end.
  Script("score 1 20 宝箱奖励00FF0000|再来一局00FF0000;;");
  Tick();
  EXPECT_TRUE(ScoreWindow().Visible());
  // Lists 0 to 3 hold the seats' lines and lists 4 to 7 their final scores, so seat 1 appears in 1
  // and 5. Each bonus text takes a line of its own between the heading and the closing empty line.
  EXPECT_EQ(BoardLines(1), (Lines{"      黄  庄", "宝箱奖励", "再来一局", ""}));
  EXPECT_EQ(BoardLines(5), Lines{"最终分：20金币"});
  EXPECT_EQ(BoardLines(0), (Lines{"      黄  庄", ""}));
  EXPECT_EQ(BoardLines(4), Lines{"最终分：0金币"});
  EXPECT_EQ(Main().Cash[1].Caption(), "1020金币");
  EXPECT_TRUE(SlotEnabled[7]);
  EXPECT_EQ(Status(0), "请点击【继续】按钮继续游戏！");
  EXPECT_EQ(Status(1), "游戏将在15秒内开始");
}

// ---- The treasure-box round ----

class BoxRound : public Props {
protected:
  // State 2 is the one in which prop rewards lead to a box round before the result is shown.
  void SetUp() override {
    Props::SetUp();
    Restart(true);
  }
  // The hand's end with prop scores whose data the script gives.
  void EndHand(const std::string &scores) {
    // The order matters: without the announcement and the script in place first, the tick would
    // show the result straight away instead of fetching the scores and starting the round.
    ScoreNotice();
    Script(scores);
    WinOnDiscard(100, 2);
    Tick();
  }
  static std::string Notice() { return Main().LbProp.Caption(); }
  // Ticks until the countdown has stopped; the notices seen, each once.
  static Lines CountDown() {
    Lines seen;
    // The last second shows while the opened box flies, the first time events run.
    QTimer::singleShot(0, [&seen] {
      if (!Notice().empty() && (seen.empty() || seen.back() != Notice()))
        seen.push_back(Notice());
    });
    // The bound of 200 ticks makes a countdown that never stops fail the test rather than hang it.
    for (int i = 0; i < 200 && BoxCountdownActive != 0; ++i) {
      Tick();
      // Opening the boxes clears the notice for the rewards.
      if (!Notice().empty() && (seen.empty() || seen.back() != Notice()))
        seen.push_back(Notice());
    }
    // The single shot above holds a reference to `seen`. Running the events here makes sure it has
    // fired before the variable goes out of scope.
    QCoreApplication::processEvents();
    return seen;
  }
  // Plays the reveal by calling the timer handler until the effect ends, again with a bound.
  static void Reveal() {
    for (int i = 0; i < 1000 && PropEffectBusy != 0; ++i)
      TimerProp_Timer();
  }
  static platform::Image &Box(int k) { return Main().ImgProp[k]; }
};

TEST_F(BoxRound, TheOwnSeatChoosesAndARandomBoxOpensAfterZero) {
  // Seat 0 wins 300 coins under the label 宝箱： and three rewards parted by bars; together they make
  // the four history lines checked below.
  EndHand("score 0 300 ;宝箱：;金币+300|喇叭x1|道具卡");
  ASSERT_EQ(BoxCountdownActive, -1);
  EXPECT_FALSE(ScoreWindow().Visible()) << "the result waits for the round";
  for (int k = 0; k < 5; ++k) {
    EXPECT_TRUE(Box(k).Visible()) << k;
    EXPECT_TRUE(Box(k).Enabled()) << k;
    // BoxPlaces keeps the top edges 15 entries behind the left ones: box 3 stands at BoxPlaces[3]
    // and BoxPlaces[18].
    EXPECT_EQ(Box(k).Left(), BoxPlaces[k]);
    EXPECT_EQ(Box(k).Top(), BoxPlaces[k + 15]);
    EXPECT_EQ(Box(k).Width(), BoxClosedSize[0]);
    for (int i = 0; i < 136; ++i)
      ASSERT_GT(Box(k).ZIndex(), Main().MJ_Image[i].ZIndex()) << "the boxes stand over the table's tiles";
  }
  // A seat that takes part gets five boxes, so with one seat the sixth stays hidden.
  EXPECT_FALSE(Box(5).Visible());
  EXPECT_EQ(Notice(), "5\n请选择一个宝箱打开");
  EXPECT_EQ(CountDown(), (Lines{"5\n请选择一个宝箱打开", "4\n请选择一个宝箱打开", "3\n请选择一个宝箱打开",
                                "2\n请选择一个宝箱打开", "1\n请选择一个宝箱打开", "0\n请选择一个宝箱打开"}));
  // Nobody clicked, so the box was drawn at random from the own seat's group, 0 to 4.
  ASSERT_GE(BoxChoice[0], 0);
  EXPECT_LE(BoxChoice[0], 4);
  EXPECT_EQ(PropEffectBusy, -1);
  EXPECT_EQ(LastArg("ShowGif", 1).ToBool(), true);
  EXPECT_TRUE(Main().TimerProp.Enabled());
  std::vector<double> pauses;
  platform::SetSleepObserver([&](double seconds) { pauses.push_back(seconds); });
  Reveal();
  // The observer writes to a local vector and must be taken off before that goes out of scope.
  platform::SetSleepObserver(nullptr);
  EXPECT_EQ(pauses, std::vector<double>{1}) << "the rewards stay a second before the notice goes";
  EXPECT_TRUE(ScoreWindow().Visible());
  // The last ShowGif call carries false where the one at the opening carried true.
  EXPECT_EQ(LastArg("ShowGif", 0).ToInteger(), 1);
  EXPECT_EQ(LastArg("ShowGif", 1).ToBool(), false);
  EXPECT_FALSE(LastArg("InitShowNext").ToBool());
  const Lines history = History();
  EXPECT_EQ(history, (Lines{" 宝箱：300金币", " 金币+300", " 喇叭x1", " 道具卡"}));
  const platform::Image &opened = Box(BoxChoice[0]);
  EXPECT_TRUE(opened.Visible()) << "the opened box stands by its seat";
  // The first four entries of BoxSeatTargets are the left edges by seat, the next four the tops.
  EXPECT_EQ(opened.Left(), BoxSeatTargets[0]);
  EXPECT_EQ(opened.Top(), BoxSeatTargets[4]);
  EXPECT_EQ(opened.Width(), BoxOpenedSize[0]);
  EXPECT_FALSE(Main().LbProp.Visible());
  EXPECT_EQ(HeroWindow().Num.ListCount(), 1);
}

TEST_F(BoxRound, ASeatThatOnlyWonCoinsTakesPartInBothPlaces) {
  // The coins alone make the own seat take part: its boxes are laid out and its countdown runs.
  EndHand("score 0 40 ;;");
  EXPECT_TRUE(Box(0).Visible());
  EXPECT_TRUE(Box(0).Enabled());
  const Lines seen = CountDown();
  EXPECT_EQ(seen.back(), "0\n请选择一个宝箱打开");
  EXPECT_GE(BoxChoice[0], 0);
}

TEST_F(BoxRound, WithoutTheOwnSeatTheOthersBoxesOpenWhenTwoIsShown) {
  EndHand("score 2 0 ;好运：;道具卡\nscore 3 25 ;;");
  for (int k = 0; k < 10; ++k) {
    EXPECT_TRUE(Box(k).Visible()) << k;
    EXPECT_FALSE(Box(k).Enabled()) << "only the own boxes can be clicked";
  }
  EXPECT_FALSE(Box(10).Visible());
  // The other seats' boxes are already chosen when the round starts: seat 2 has the group 0 to 4
  // and seat 3 the group 5 to 9. The own seat takes no part and stays at -1.
  EXPECT_GE(BoxChoice[2], 0);
  EXPECT_LE(BoxChoice[2], 4);
  EXPECT_GE(BoxChoice[3], 5);
  EXPECT_LE(BoxChoice[3], 9);
  EXPECT_EQ(BoxChoice[0], -1);
  // The countdown's first step, in the same tick, already shows its own waiting text.
  EXPECT_EQ(Notice(), "5\n请等待玩家打开宝箱");
  ImgProp_Click(1);
  EXPECT_EQ(BoxChosen, 0) << "the other seats' boxes cannot be clicked";
  EXPECT_EQ(BoxChoice[0], -1);
}

TEST_F(BoxRound, WithoutTheOwnSeatTheCountdownOpensEveryBoxAtTwo) {
  EndHand("score 2 0 ;好运：;道具卡\nscore 3 25 ;;");
  // With no choice to wait for, the countdown ends at 2 instead of running on to 0.
  EXPECT_EQ(CountDown(), (Lines{"5\n请等待玩家打开宝箱", "4\n请等待玩家打开宝箱", "3\n请等待玩家打开宝箱",
                                "2\n请等待玩家打开宝箱"}));
  EXPECT_EQ(PropEffectBusy, -1);
  EXPECT_EQ(BoxChoice[0], -1);
  Reveal();
  EXPECT_TRUE(ScoreWindow().Visible());
  EXPECT_EQ(Box(BoxChoice[2]).Left(), BoxSeatTargets[2]);
  EXPECT_EQ(Box(BoxChoice[3]).Top(), BoxSeatTargets[3 + 4]);
  // Seat 2 won no coins, so its label makes no line of its own. Seat 3 has coins but no label, so
  // the amount stands alone.
  EXPECT_EQ(History(), (Lines{" 25金币", " 道具卡"}));
}

TEST_F(BoxRound, WithNobodyTakingPartTheResultIsShownAtOnce) {
  // Seat 1 is reported with neither coins nor rewards, which does not count as taking part.
  EndHand("score 1 0 ;;");
  EXPECT_TRUE(ScoreWindow().Visible());
  EXPECT_EQ(BoxCountdownActive, 0);
  for (int k = 0; k < kBoxCount; ++k)
    EXPECT_FALSE(Box(k).Visible());
  EXPECT_EQ(CallCount("InitShowNext"), 1);
}

TEST_F(BoxRound, AClickChoosesOnceAlsoDuringTheFlight) {
  EndHand("score 0 300 ;宝箱：;金币+300");
  // The second click comes while the first box flies (the flight lets events run).
  QTimer::singleShot(0, [] { ImgProp_Click(2); });
  Box(3).Click();
  EXPECT_EQ(BoxChosen, -1);
  EXPECT_EQ(BoxChoice[0], 3);
  // A single ShowGif call shows that the click made during the flight opened no second box.
  EXPECT_EQ(CallCount("ShowGif"), 1);
  EXPECT_FALSE(Box(3).Visible()) << "flown to the middle and hidden";
  EXPECT_FALSE(Box(2).Visible()) << "the rest of the group goes";
  ImgProp_Click(4);
  EXPECT_EQ(BoxChoice[0], 3);
  Tick();
  EXPECT_EQ(BoxCountdownActive, 0) << "the countdown stops once a box was chosen";
  Reveal();
  EXPECT_TRUE(ScoreWindow().Visible());
  EXPECT_EQ(HeroWindow().Num.ListCount(), 1);
}

TEST_F(BoxRound, AClickDuringTheTimedOutBoxsFlightDoesNothing) {
  EndHand("score 0 300 ;宝箱：;金币+300");
  // Fires when events first run, which is while the box opened by the countdown is in flight; the
  // late click must not open another.
  QTimer::singleShot(0, [] { ImgProp_Click(1); });
  CountDown();
  ASSERT_GE(BoxChoice[0], 0);
  EXPECT_EQ(CallCount("ShowGif"), 1);
  Reveal();
  EXPECT_EQ(HeroWindow().Num.ListCount(), 1);
}

TEST_F(BoxRound, StoppingThePropsMidRoundStillShowsTheResult) {
  // A stop shows the held result only with flag 0 and a live connection, and then once, whichever
  // stage the round has reached.
  struct Case {
    const char *when;
    int flag;
    bool connected;
    bool shown;
  } cases[] = {
      {"countdown", 0, true, true}, {"flight", 0, true, true},
      {"reveal", 0, true, true},    {"flight", 1, true, false}, // the window unloads
      {"flight", 0, false, false},                              // the table is being left
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.when) + " flag " + std::to_string(c.flag));
    Restart(true);
    // Round, score window and hero list are brought back to the same start, so that a count of 0
    // or 1 belongs to this case alone.
    ResetBoxRound();
    ScoreWindow().Hide();
    HeroWindow().Num.Clear();
    if (!c.connected)
      ResetSocket();
    else
      Winsock1().SimulateConnected();
    EndHand("score 0 300 ;宝箱：;金币+300");
    const std::string when = c.when;
    const int flag = c.flag;
    if (when == "countdown") {
      Tick(5);
      StopProps(flag);
    } else if (when == "flight") {
      // The stop runs inside ImgProp_Click, from the events the flight lets through, so the click
      // handler carries on after the boxes have been unloaded.
      QTimer::singleShot(0, [flag] { StopProps(flag); });
      ImgProp_Click(0);
    } else {
      ImgProp_Click(0);
      TimerProp_Timer();
      StopProps(flag);
    }
    EXPECT_EQ(PropState, 0);
    EXPECT_EQ(Main().ImgProp.UBound(), 0);
    EXPECT_FALSE(Main().TimerProp.Enabled());
    EXPECT_EQ(ScoreWindow().Visible(), c.shown);
    EXPECT_EQ(HeroWindow().Num.ListCount(), c.shown ? 1 : 0);
    // Enough further ticks and timer calls to bring out a second showing if any part of the round
    // were still alive.
    Tick(150);
    Reveal();
    EXPECT_EQ(HeroWindow().Num.ListCount(), c.shown ? 1 : 0) << "shown once, nothing after the stop";
  }
}

TEST_F(BoxRound, AZeroRevealTimingCannotFreezeTheResult) {
  Script("boxes");
  // Positions lie far outside the limits, one coordinate is text and both reveal timings are 0.
  // The set-up holds positions to kPropMaxPosition and raises the timings to 1, so that the reveal
  // timer runs and comes to an end.
  PropComponent->Call("_SetBaoInfo", {Variant(VariantArray(30, Variant(int32_t(1000000)))), Variant(),
                                      Variant(), Variant(VariantArray{int32_t(-1000000), Variant("x")}),
                                      Variant(VariantArray{int16_t(0), int16_t(0)}), Variant(), Variant(),
                                      Variant(), Variant()});
  PropComponent->Call("_SetResult", {Variant("GetBaoInfo"), Variant(true)});
  PropState = 0;
  LoadPropComponent();
  PropComponent->Call("_Reset");
  ASSERT_EQ(PropState, 2);
  EXPECT_EQ(BoxRevealTiming[0], 1);
  EXPECT_EQ(BoxRevealTiming[1], 1);
  EXPECT_EQ(BoxPlaces[7], kPropMaxPosition);
  EXPECT_EQ(BoxNoticePoint[0], -kPropMaxPosition);
  EXPECT_EQ(BoxNoticePoint[1], 0) << "a text where a number belongs reads 0";
  EndHand("score 0 300 ;宝箱：;金币+300");
  ImgProp_Click(0);
  EXPECT_EQ(Main().TimerProp.Interval(), 1);
  EXPECT_TRUE(Main().TimerProp.Enabled());
  // With both timings at 1 a single timer call finishes the reveal and releases the result.
  TimerProp_Timer();
  EXPECT_TRUE(ScoreWindow().Visible());
}

TEST_F(BoxRound, TheRewardsCountUpAndEndWithTheirFinalAmounts) {
  EndHand("score 0 400 ;宝箱：;\nscore 1 -30 ;扣除：;");
  ImgProp_Click(0);
  ASSERT_EQ(PropEffectLimit, 40);
  TimerProp_Timer();
  EXPECT_EQ(Notice(), "宝箱：0  金币\n扣除：0  金币") << "the amounts start at 0, padded to the widest";
  // Two lines for the one seat that won coins: the short notice's height; the label column is
  // six wide, the amount column three.
  EXPECT_EQ(Main().LbProp.Height(), 50);
  // Thirteen columns at 14 each: six for the label, three for the widest amount, 400, and four for
  // 金币.
  EXPECT_EQ(Main().LbProp.Width(), (6 + 3 + 4) * 14);
  for (int i = 0; i < 19; ++i)
    TimerProp_Timer();
  // This is the twentieth call. The first one shows step 0, so 19 of 40 steps are done: 400 * 19 /
  // 40 = 190. The loss stays at 0 until the final amounts are shown.
  EXPECT_EQ(Notice(), "宝箱：190金币\n扣除：0  金币");
  // The status lines as the boxes fly home, before the result takes them over.
  Lines status;
  // Samples both status lines at every wait during the reveal; the last sample is the state just
  // before the result writes its own text there.
  platform::SetWaitObserver([&status](double) { status.push_back(Status(0) + "|" + Status(1)); });
  Reveal();
  platform::SetWaitObserver(nullptr);
  EXPECT_EQ(History(), (Lines{" 宝箱：400金币", " 扣除：-30金币"}));
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.back(), "宝箱：400金币 扣除：-30金币|") << "the status lines hold them in one line";
}

} // namespace
