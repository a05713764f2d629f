/*
 * Drives the table window's key, click and resize handlers and checks what they leave behind:
 * windows shown or hidden, calls to the prop component, the minimise count and the turn limit.
 * Typed keys pass through the window's handler and then the focused control's, while direct calls
 * show one handler's share alone. The handlers work on global state, so tests that loop over cases
 * either rebuild the fixture or undo each case's effect.
 */
#include "mainwindow/hotkeys.h"

#include "mainwindow/chatbox.h"
#include "mainwindow/windowevents.h"
#include "table/mainform.h"
#include "table/state.h"
#include "tests/mainwindow/tablewindow.h"
#include "windows/Information.h"
#include "windows/Talk.h"
#include "windows/VosSet.h"
#include "windows/frmExit.h"
#include "windows/huifu.h"
#include "windows/rule.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace dorv;
using W = SecondaryWindow;

class HotKeys : public test::TableWindow {
protected:
  void SetUp() override {
    test::TableWindow::SetUp();
    OperateTimeLimit = 8;
  }
  // A key as the player types it: with key preview the window sees it before the focused control.
  static void Type(platform::Control& focus, Qt::Key key) { QTest::keyClick(focus.Widget(), key); }
  void OpenAll() {
    for (W w : {W::Talk, W::huifu, W::VosSet, W::frmExit, W::Hero, W::Score, W::rule, W::Information})
      Window(w).Show();
  }
  // The result follows the order of this list, not the order of opening, so an expected vector has
  // to name its windows in the same order.
  static std::vector<W> ShownWindows() {
    std::vector<W> out;
    for (W w : {W::Talk, W::huifu, W::VosSet, W::frmExit, W::Hero, W::Score, W::rule, W::Information})
      if (Shown(w))
        out.push_back(w);
    return out;
  }
};

// What each key does with the table or the chat box focused, with the prop component active.
TEST_F(HotKeys, KeysByFocus) {
  // F1 is handled twice, by the window and then by the focused control, hence two SetKeyDown calls
  // and a lobbyMinimised of 2; F3 is reported once and F7 not at all. Esc between Alt and C keeps
  // the sequence alive, while A breaks it.
  struct Case {
    const char* name;
    bool onChat;
    std::vector<Qt::Key> keys;
    std::vector<std::string> propCalls;
    int lobbyMinimised;
    bool exitShown;
    bool talkShown;
  } cases[] = {
      {"F1 on the table", false, {Qt::Key_F1}, {"SetKeyDown 112", "SetKeyDown 112"}, 2, false, false},
      {"F1 in the chat box", true, {Qt::Key_F1}, {"SetKeyDown 112", "SetKeyDown 112"}, 2, false, false},
      {"F3 on the table", false, {Qt::Key_F3}, {"SetKeyDown 114"}, 0, false, false},
      {"F3 in the chat box", true, {Qt::Key_F3}, {"SetKeyDown 114"}, 0, false, false},
      {"F7 anywhere", false, {Qt::Key_F7}, {}, 0, false, false},
      {"Esc on the table", false, {Qt::Key_Escape}, {"setbankstate 2"}, 0, true, false},
      {"Esc in the chat box", true, {Qt::Key_Escape}, {}, 0, false, false},
      {"Alt C on the table", false, {Qt::Key_Alt, Qt::Key_C}, {}, 0, false, true},
      {"Alt Esc C on the table", false, {Qt::Key_Alt, Qt::Key_Escape, Qt::Key_C}, {"setbankstate 2"}, 0, true, true},
      {"Alt A C on the table", false, {Qt::Key_Alt, Qt::Key_A, Qt::Key_C}, {}, 0, false, false},
      {"Alt C in the chat box", true, {Qt::Key_Alt, Qt::Key_C}, {}, 0, false, false},
  };
  for (const Case& c : cases) {
    test::TableWindow::TearDown();
    SetUp();
    ActivateProps();
    ChatHasFocus = c.onChat ? -1 : 0;
    platform::Control& focus = c.onChat ? static_cast<platform::Control&>(Main().Chat) : Main().Pic1;
    // Each keyClick presses and releases its key, so Alt is already up when C arrives and the
    // handlers have to remember it.
    for (Qt::Key key : c.keys)
      Type(focus, key);
    EXPECT_EQ(PropCalls(), c.propCalls) << c.name;
    EXPECT_EQ(minimises, c.lobbyMinimised) << c.name;
    EXPECT_EQ(BossKeyActive != 0, c.lobbyMinimised > 0) << c.name;
    EXPECT_EQ(Shown(W::frmExit), c.exitShown) << c.name;
    EXPECT_EQ(Shown(W::Talk), c.talkShown) << c.name;
  }
}

// The work is divided: the window's handler puts Talk, huifu and the card away but keeps the limit
// at 8, while the other three leave huifu open and set the limit to 0. A typed F1 runs the
// window's handler and a control's, and so covers the whole set.
TEST_F(HotKeys, EachHandlersBossKeyPutsItsOwnWindowsAway) {
  struct Case {
    const char* name;
    void (*handler)(int&, int);
    std::vector<W> stillShown;
    bool cardUnloaded;
    int turnLimit;
  } cases[] = {
      {"window", MainForm_KeyDown, {W::VosSet, W::frmExit, W::Hero, W::Score, W::rule}, true, 8},
      {"chat box", Chat_KeyDown, {W::huifu}, false, 0},
      {"table", Pic1_KeyDown, {W::huifu}, false, 0},
      {"second picture box", Pic2_KeyDown, {W::huifu}, false, 0},
  };
  for (const Case& c : cases) {
    test::TableWindow::TearDown();
    SetUp();
    OpenAll();
    int key = platform::vbKeyF1;
    c.handler(key, 0);
    EXPECT_EQ(BossKeyActive, -1) << c.name;
    EXPECT_EQ(Main().WindowState(), 1) << c.name;
    EXPECT_EQ(minimises, 1) << c.name;
    // Checked before ShownWindows, because that looks up every window in its list and the lookup
    // can create one that is not loaded.
    EXPECT_EQ(PlayerCardWindow.IfLoaded() == nullptr, c.cardUnloaded) << c.name;
    EXPECT_EQ(ShownWindows(), c.stillShown) << c.name;
    EXPECT_EQ(OperateTimeLimit, c.turnLimit) << c.name;
  }
}

TEST_F(HotKeys, TheBossKeyWorksWithoutThePropComponentOrTheWindows) {
  // With no window factories and no active component there is nothing to hide or notify, yet both
  // handlers must still reach the minimise step, hence 2 below.
  for (auto& window : Services().Window)
    window = nullptr;
  Type(Main().Pic1, Qt::Key_F1);
  EXPECT_EQ(BossKeyActive, -1);
  EXPECT_EQ(Main().WindowState(), 1);
  EXPECT_EQ(minimises, 2);
}

TEST_F(HotKeys, RestoringTheTableAfterTheBossKeyGivesEightSecondsATurn) {
  OperateTimeLimit = 10; // the login reply's limit
  Type(Main().Pic1, Qt::Key_F1);
  // This press finds the limit already 0, so the 8 expected after the restore is neither the
  // earlier 10 nor a value saved at the last press.
  Type(Main().Pic1, Qt::Key_F1);
  EXPECT_EQ(OperateTimeLimit, 0);
  Main().SetWindowState(0);
  MainForm_Resize();
  EXPECT_EQ(OperateTimeLimit, 8);
  EXPECT_EQ(BossKeyActive, 0);
  // A second restore without the boss key in between leaves the limit alone.
  OperateTimeLimit = 10;
  MainForm_Resize();
  EXPECT_EQ(OperateTimeLimit, 10);
}

TEST_F(HotKeys, EscTogglesTheExitDialogWithThePictureOfTheMoment) {
  struct Case {
    // Image3 is for a player in a game who is not watching (-1, 0); the other three combinations
    // show Image2.
    int inGame, watching, image;
  } cases[] = {{-1, 0, 3}, {0, 0, 2}, {-1, -1, 2}, {0, -1, 2}};
  for (const Case& c : cases) {
    InGame = c.inGame;
    WatchMode = c.watching;
    Type(Main().Pic1, Qt::Key_Escape);
    EXPECT_TRUE(Shown(W::frmExit));
    EXPECT_EQ(ExitDialogWindow.Get().Image3.Visible(), c.image == 3);
    EXPECT_EQ(ExitDialogWindow.Get().Image2.Visible(), c.image == 2);
    Type(Main().Pic1, Qt::Key_Escape);
    EXPECT_FALSE(Shown(W::frmExit));
  }
  // Shown centred over the table window.
  Type(Main().Pic1, Qt::Key_Escape);
  const platform::Form& dialog = Window(W::frmExit);
  EXPECT_NEAR(dialog.Left(), Main().Left() + (Main().Width() - dialog.Width()) / 2, 15);
  EXPECT_NEAR(dialog.Top(), Main().Top() + (Main().Height() - dialog.Height()) / 2, 15);
}

TEST_F(HotKeys, TheSecondPictureBoxTellsNoBankAndFocusesTheChatAfterAltC) {
  ActivateProps();
  int key = platform::vbKeyEscape;
  // The component is active, so the empty call list below means that this handler leaves out the
  // setbankstate call which Esc makes on the table.
  Pic2_KeyDown(key, 0);
  EXPECT_TRUE(Shown(W::frmExit));
  EXPECT_TRUE(PropCalls().empty());
  Main().Show();
  for (int k : {int(platform::vbKeyMenu), 67})
    Pic2_KeyDown(k, 0);
  EXPECT_TRUE(Shown(W::Talk));
  EXPECT_EQ(Main().Chat.Widget()->window()->focusWidget(), Main().Chat.Widget());
}

TEST_F(HotKeys, AltCPlacesTheChatHistoryUnderTheTable) {
  for (float scale : {1.0f, 0.78125f}) {
    test::TableWindow::TearDown();
    scale_ = scale;
    SetUp();
    Type(Main().Pic1, Qt::Key_Alt);
    Type(Main().Pic1, Qt::Key_C);
    const MainForm& m = Main();
    const platform::Form& talk = Window(W::Talk);
    // A window stands on whole pixels (15 twips).
    if (scale < 1) {
      // Below full scale the offsets are fractions of the whole window, at full scale fractions of
      // Pic1: with a Pic1 15360 twips wide, Talk starts 4608 twips from its left edge.
      EXPECT_NEAR(talk.Top(), m.Top() + m.Pic1.Top() + m.Height() * 0.6 + 120, 15);
      EXPECT_NEAR(talk.Left(), m.Left() + m.Pic1.Left() + m.Width() * 0.27, 15);
    } else {
      EXPECT_NEAR(talk.Top(), m.Top() + m.Pic1.Top() + m.Pic1.Height() * 0.66 + 120, 15);
      EXPECT_NEAR(talk.Left(), m.Left() + m.Pic1.Left() + m.Pic1.Width() * 0.3, 15);
    }
  }
  scale_ = 1.0f;
}

TEST_F(HotKeys, AFailingComponentIsIgnoredByTheWindowButNotByTheChatBox) {
  ActivateProps();
  PropComponent->Call("_FailNext", {platform::Variant("SetKeyDown"), platform::Variant(int32_t(5))});
  int key = platform::vbKeyF1;
  MainForm_KeyDown(key, 0);
  EXPECT_EQ(BossKeyActive, -1);
  PropComponent->Call("_FailNext", {platform::Variant("SetKeyDown"), platform::Variant(int32_t(5))});
  // F2 is not the boss key, so the error comes from reporting the key, which the chat box lets
  // through.
  key = platform::vbKeyF1 + 1; // F2
  EXPECT_THROW(Chat_KeyDown(key, 0), platform::RuntimeError);
}

TEST_F(HotKeys, AClickOnTheBareTablePutsTheWindowsAwayCreatingThemHidden) {
  Window(W::Talk).Show();
  Window(W::Information).Show();
  // Not created yet, so the click has to deal with windows that do not exist as well as with open
  // ones.
  EXPECT_EQ(QuickPhraseWindow.IfLoaded(), nullptr);
  Pic1_Click();
  EXPECT_EQ(ShownWindows(), std::vector<W>{W::Information}); // the card goes with the mouse, not the click
  EXPECT_NE(QuickPhraseWindow.IfLoaded(), nullptr);
  EXPECT_NE(SoundSettingsWindow.IfLoaded(), nullptr);
  EXPECT_NE(ExitDialogWindow.IfLoaded(), nullptr);
  EXPECT_NE(RulesWindow.IfLoaded(), nullptr);
  EXPECT_EQ(boards.size(), 2u);
}

} // namespace
