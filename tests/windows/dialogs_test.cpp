/*
 * Drives the exit, continue-or-leave and ready-hand dialogs by raising their control events, then
 * checks the global table state, the windows and the bytes given to the socket. Leaving runs from
 * a button click through the leave packet and the closing of the socket to the restoring of the
 * lobby window, which is found by its title. A test that expects to get back to the lobby must
 * therefore create a Lobby before it clicks. Windows are fetched with Get to use them and with
 * IfLoaded to check that they are gone.
 */
#include "windows/frmExit.h"
#include "windows/frmOtherExit.h"
#include "windows/frmTing.h"

#include "link/frmReconnect.h"
#include "link/lobbylink.h"
#include "link/loginreply.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "play/tablestatus.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/state.h"
#include "tests/support/protocol/client.h"
#include "tests/support/protocol/server.h"
#include "tests/windows/windowsfixture.h"
#include "windows/Information.h"
#include "windows/Talk.h"
#include "windows/huifu.h"
#include "windows/rule.h"

namespace dorv {
namespace {

namespace client = protocol::client;
// Positions are in twips, 15 to a pixel, so centring on whole pixels may miss the exact middle by
// up to 7.5.
constexpr double kHalfPixel = 7.5;

// A window with the lobby's title, which counts the restore requests it gets.
class Lobby {
public:
  // LobbyTitle and the caption must match, since the title is how the lobby is looked up. The
  // window procedure captures this, so the object has to stay where it was built for as long as
  // its window can get messages.
  Lobby() : form_("Lobby") {
    LobbyTitle = "Lobby-of-dialog-tests";
    form_.SetCaption(LobbyTitle);
    platform::SetWindowLongA(form_.hWnd(), platform::GWL_WNDPROC,
                             platform::WNDPROC([this](platform::HWND, platform::UINT msg, platform::WPARAM w,
                                                      platform::LPARAM) -> platform::LRESULT {
                               // 0xF120 is SC_RESTORE, the system command that brings a minimised
                               // window back.
                               if (msg == platform::WM_SYSCOMMAND && w == 0xF120)
                                 ++restores;
                               return 0;
                             }));
  }
  int restores = 0;

private:
  platform::Form form_;
};

class Dialogs : public test::WindowsTest {
protected:
  void SetUp() override {
    WindowsTest::SetUp();
    // The leave packet is expected to carry this value as its seat.
    PlayerHand[0].SeatMask = 4;
  }
  // Splits the raw bytes written to the socket into packets and decodes them in sending order, so
  // a test can check both their number and their content.
  static std::vector<client::Decoded> Sent() {
    std::vector<client::Decoded> out;
    for (const auto &p : client::Split(Winsock1().TakeSentBytes()))
      out.push_back(client::Decode(p));
    return out;
  }
};

// Flags use -1 for true. The warning picture Image3 appears just for a player in a running game;
// someone watching that game, with both flags at -1, gets the plain question in Image2. A second
// toggle closes the dialog.
TEST_F(Dialogs, TheExitDialogAsksOrWarnsAndToggles) {
  struct Case {
    int inGame, watch;
    bool warns;
  } cases[] = {{0, 0, false}, {-1, 0, true}, {-1, -1, false}};
  for (const Case &c : cases) {
    InGame = c.inGame;
    WatchMode = c.watch;
    ToggleExitDialog(false);
    frmExit &d = ExitDialogWindow.Get();
    ASSERT_TRUE(d.Visible());
    EXPECT_EQ(d.Image3.Visible(), c.warns);
    EXPECT_EQ(d.Image2.Visible(), !c.warns);
    EXPECT_FALSE(d.Image1.Visible());
    MainForm &m = Main();
    EXPECT_NEAR(d.Left(), m.Left() + (m.Width() - d.Width()) / 2, kHalfPixel);
    EXPECT_NEAR(d.Top(), m.Top() + (m.Height() - d.Height()) / 2, kHalfPixel);
    ToggleExitDialog(false);
    EXPECT_FALSE(d.Visible());
  }
}

TEST_F(Dialogs, TheExitButtonsSwapTheirHoverPicturesOnce) {
  frmExit &d = ExitDialogWindow.Get();
  auto gif = [](const platform::Image &button) { return button.GetPicture().ResourceId(); };
  EXPECT_EQ(d.pbCloseMe.Tag(), "0");
  EXPECT_EQ(gif(d.pbCloseMe), 1023);
  EXPECT_EQ(gif(d.pbCancel), 1025);
  d.pbCloseMe.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(d.pbCloseMe.Tag(), "1");
  EXPECT_EQ(gif(d.pbCloseMe), 1024);
  d.pbCancel.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(d.pbCancel.Tag(), "1");
  EXPECT_EQ(gif(d.pbCancel), 1026);
  // A move over the bare form stands for leaving the buttons, and one such event must reset both
  // of them.
  d.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(d.pbCloseMe.Tag(), "0");
  EXPECT_EQ(d.pbCancel.Tag(), "0");
  EXPECT_EQ(gif(d.pbCloseMe), 1023);
  EXPECT_EQ(gif(d.pbCancel), 1025);
}

TEST_F(Dialogs, CancelOnlyClosesTheExitDialog) {
  ToggleExitDialog(false);
  ExitDialogWindow.Get().pbCancel.Click();
  EXPECT_EQ(ExitDialogWindow.IfLoaded(), nullptr);
  EXPECT_EQ(Ends(), 0);
}

// Sets up everything that leaving has to tidy: a live connection, an open rules window, a chat
// line and the reconnect window. Afterwards the program still runs with its table window
// minimised, which is WindowState 1, and the lobby has been restored once.
TEST_F(Dialogs, ConfirmingLeavesTheTableForTheLobby) {
  Lobby lobby;
  Winsock1().SimulateConnected();
  RulesWindow.Get().Show();
  TalkWindow.Get().Text1.AddItem("line");
  LoadReconnectWindow();
  ToggleExitDialog(true);
  ExitDialogWindow.Get().pbCloseMe.Click();
  auto sent = Sent();
  // Must be an ASSERT, because sent[0] on an empty vector would be undefined.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, 16);
  EXPECT_EQ(sent[0].seat, 4);
  EXPECT_EQ(RulesWindow.IfLoaded(), nullptr) << "the rules are read afresh next time";
  EXPECT_EQ(ReconnectWindow(), nullptr);
  EXPECT_EQ(ExitDialogWindow.IfLoaded(), nullptr);
  EXPECT_EQ(TalkWindow.Get().Text1.ListCount(), 0);
  EXPECT_EQ(Winsock1().State(), platform::sckClosed);
  EXPECT_EQ(Main().WindowState(), 1);
  EXPECT_EQ(lobby.restores, 1);
  EXPECT_EQ(Ends(), 0);
}

TEST_F(Dialogs, ConfirmingWithoutALobbyEndsTheProgram) {
  // No window has this title, so there is nothing to return to. Ending the program shows up in
  // tests as a thrown ProgramEnded.
  LobbyTitle = "No-lobby-here";
  ToggleExitDialog(false);
  EXPECT_THROW(ExitDialogWindow.Get().pbCloseMe.Click(), platform::ProgramEnded);
}

TEST_F(Dialogs, ConfirmingTellsThePropComponentFirst) {
  UseProps();
  Lobby lobby;
  ToggleExitDialog(false);
  ExitDialogWindow.Get().pbCloseMe.Click();
  auto calls = PropCalls();
  ASSERT_FALSE(calls.empty());
  // Index 0 is what proves the order: the component is called with this before anything else, and
  // its first argument is false.
  EXPECT_EQ(calls[0], "UpdataMyProp");
  EXPECT_FALSE(PropArgs(0)[0].ToBool());
}

TEST_F(Dialogs, BackToTheLobbyAfterAnEndNoticeSaysGoodbyeToTheServer) {
  Lobby lobby;
  Winsock1().SimulateConnected();
  ShowContinueOrLeave("本桌结束");
  frmOtherExit &d = ContinueOrLeaveWindow.Get();
  ASSERT_TRUE(d.Visible());
  EXPECT_EQ(d.Label1.Caption(), "本桌结束");
  EXPECT_DOUBLE_EQ(d.imgOK.Height(), 30 * 15);
  d.imgOK.Click();
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, 16) << "the leave packet while the connection stands";
  EXPECT_EQ(Winsock1().State(), platform::sckClosed);
  EXPECT_EQ(ContinueOrLeaveWindow.IfLoaded(), nullptr);
  EXPECT_EQ(lobby.restores, 1);
}

// The counterpart of the test above: without a connection there is no packet to send, but the
// lobby must still come back.
TEST_F(Dialogs, BackToTheLobbyOnAClosedConnectionSendsNothing) {
  Lobby lobby;
  ShowContinueOrLeave("x");
  ContinueOrLeaveWindow.Get().imgOK.Click();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(lobby.restores, 1);
}

// Staying unloads the dialog and ends the game state, but only notes the leaving in LeaveOnStart.
// Slot 5 starts enabled so that its being switched off can be seen.
TEST_F(Dialogs, StayingKeepsTheTableUntilTheStartButton) {
  InGame = -1;
  SlotEnabled[5] = true;
  ShowContinueOrLeave("x");
  ContinueOrLeaveWindow.Get().imgCancel.Click();
  EXPECT_EQ(LeaveOnStart, -1);
  EXPECT_EQ(InGame, 0);
  EXPECT_FALSE(SlotEnabled[5]);
  EXPECT_EQ(ContinueOrLeaveWindow.IfLoaded(), nullptr);
}

TEST_F(Dialogs, F1InTheContinueDialogHidesItAndTheChatWindows) {
  LobbyTitle = "";
  ShowContinueOrLeave("x");
  TalkWindow.Get().Show();
  QuickPhraseWindow.Get().Show();
  PlayerCardWindow.Get().Show();
  int key = platform::vbKeyF1;
  // The handler is called directly, without a real key press. It treats the windows differently:
  // the player card is unloaded, the chat windows are no longer visible, and the dialog itself is
  // minimised.
  ContinueOrLeaveWindow.Get().Form_KeyDown(key, 0);
  EXPECT_EQ(BossKeyActive, -1);
  EXPECT_EQ(PlayerCardWindow.IfLoaded(), nullptr);
  EXPECT_FALSE(TalkWindow.Get().Visible());
  EXPECT_FALSE(QuickPhraseWindow.Get().Visible());
  EXPECT_EQ(ContinueOrLeaveWindow.Get().WindowState(), 1);
  EXPECT_EQ(Main().WindowState(), 0) << "the table window stays";
}

TEST_F(Dialogs, TheLoginReplyClosesTheContinueDialog) {
  ShowContinueOrLeave("x");
  SessionOver = -1;
  CurPacket = protocol::server::LoginReply(1);
  // The header is decoded from CurPacket, so the packet has to be stored there first.
  LastHeader = DecodeHeader(CurPacket);
  LoginReplyHandler(LastHeader);
  EXPECT_EQ(ContinueOrLeaveWindow.IfLoaded(), nullptr);
  EXPECT_EQ(SessionOver, 0) << "a new login starts a table afresh";
}

// The first button declares 2 and the second 3. The table window is disabled while the choice is
// open, so closing the dialog must enable it again or the player could not discard.
TEST_F(Dialogs, TheReadyHandChoiceDeclaresItsKind) {
  for (int index : {0, 1}) {
    OperateTimeLimit = 12;
    // Set below the limit of 12, so that the jump back to 12 after the click is visible.
    ChoiceCountdown = 3;
    TingDeclaration = 0;
    OpenTingChoice();
    frmTing &d = TingChoiceWindow.Get();
    ASSERT_TRUE(d.Visible());
    EXPECT_FALSE(Main().Enabled());
    EXPECT_EQ(d.Label1.Caption(), "请选择听牌方式(默认为暗听)");
    d.imgTing.Click(index);
    EXPECT_EQ(TingDeclaration, index == 0 ? 2 : 3);
    EXPECT_EQ(ChoiceCountdown, 12) << "a full time again for the discard";
    EXPECT_TRUE(Main().Enabled());
    EXPECT_EQ(TingChoiceWindow.IfLoaded(), nullptr);
  }
}

TEST_F(Dialogs, TheCountdownRunningOutDeclaresTheHiddenKind) {
  TingDeclaration = 0;
  OpenTingChoice();
  CloseTingChoiceOnTimeout();
  // The same value as the second button gives, matching the default named in the dialog's label.
  EXPECT_EQ(TingDeclaration, 3);
  EXPECT_TRUE(Main().Enabled());
  EXPECT_EQ(TingChoiceWindow.IfLoaded(), nullptr);
}

} // namespace
} // namespace dorv
