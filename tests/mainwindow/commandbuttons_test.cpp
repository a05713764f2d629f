/*
 * Presses and hovers over the row of command buttons and checks the packets, pictures and windows
 * that result. The button index selects everything: tooltip, pair of faces and action. The start
 * button depends on the most shared state, with one flag against pressing it twice and another
 * against clearing the table twice, so its tests set both before they click. The buttons that open
 * a window close it on the next click, so tests that loop over cases click twice to get back to
 * where they began.
 */
#include "mainwindow/commandbuttons.h"

#include "link/lobbylink.h"
#include "mainwindow/chatbox.h"
#include "play/profiles.h"
#include "table/gifresource.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "tests/link/connfixture.h"
#include "tests/mainwindow/tablewindow.h"
#include "windows/frmExit.h"

#include <gtest/gtest.h>

namespace {

using namespace dorv;
using W = SecondaryWindow;
namespace client = protocol::client;

class CommandButtons : public test::TableWindow {
protected:
  // Counts the status packets whose word 3 is 1, so status packets with another value there are
  // left out. Each comparison adds 0 or 1.
  static int Readies() {
    int n = 0;
    for (const auto& p : Sent())
      n += p.command == client::TableStatus && p.words[3] == 1;
    return n;
  }
};

// Faces come in pairs, normal before hover. Buttons 0 and 1 have their hover face at 2 * index +
// 1; the start button has two pairs, 4 to 7, so from button 3 on it is 2 * index + 3, for example
// 19 for button 8.
TEST_F(CommandButtons, EachButtonHasItsTooltipAndShowsItsHoverPictureOnce) {
  const struct {
    int index;
    const char* tip;
    int hoverEntry;
  } buttons[] = {
      {0, "发送信息，快捷键为回车键", 1},
      {1, "点击打开聊天窗口", 3},
      {2, "点击开始新一局游戏", 7},
      {3, "游戏的基本设置", 9},
      {4, "最小化窗口，快捷键为F1", 11},
      {5, "可以查看当前牌局详细结果", 13},
      {6, "可以查看本次游戏的所有牌局详细结果", 15},
      {7, "点击这里了解游戏规则", 17},
      {8, "退出游戏", 19},
  };
  for (const auto& b : buttons) {
    EXPECT_EQ(Main().AnNiu[b.index].ToolTipText(), "") << b.index;
    AnNiu_MouseMove(b.index, 0, 0, 1, 1);
    EXPECT_EQ(Main().AnNiu[b.index].ToolTipText(), b.tip);
    EXPECT_EQ(ButtonHovered[b.index], -1);
    EXPECT_EQ(CommandButtonFaceEntry(b.index, true), b.hoverEntry) << b.index;
    EXPECT_EQ(CommandButtonFaceEntry(b.index, false), b.hoverEntry - 1) << b.index;
    EXPECT_EQ(Main().AnNiu[b.index].GetPicture().ResourceId(), std::stoi(ButtonGifIds[b.hoverEntry]));
    // Further moves keep the picture: nothing is loaded again.
    const long loads = GifLoadCount();
    AnNiu_MouseMove(b.index, 0, 0, 2, 2);
    EXPECT_EQ(GifLoadCount(), loads);
  }
}

// The start face needs both conditions, no hand played and the first game not yet begun. If either
// fails, the hover entry is 7 instead of 5.
TEST_F(CommandButtons, TheStartButtonHoversAsStartBeforeTheFirstHandAndAsContinueAfter) {
  const struct {
    int handNumber, firstGame, hover;
  } cases[] = {{0, -1, 5}, {1, -1, 7}, {0, 0, 7}, {3, 0, 7}};
  for (const auto& c : cases) {
    HandNumber = c.handNumber;
    FirstGame = c.firstGame;
    // A button already marked as hovered loads no picture, so without this the later cases would
    // still show the first one.
    ButtonHovered[2] = 0;
    EXPECT_EQ(CommandButtonFaceEntry(2, true), c.hover);
    AnNiu_MouseMove(2, 0, 0, 1, 1);
    EXPECT_EQ(Main().AnNiu[2].GetPicture().ResourceId(), std::stoi(ButtonGifIds[c.hover]));
  }
}

// Unlike Enter, this button leaves the box and the prefix alone when there is nothing to send. It
// also sends the last three cases one after another without the limit being lifted in between. The
// target seat 2 is used only when the prefix is still in the box, and it outlives the line.
TEST_F(CommandButtons, TheSendButtonSendsPublicAndPrivateLinesAndNothingBlank) {
  PlayerInfo[0].Name = "小明";
  const std::string prefix = "你对阿强说: ";
  const struct {
    const char* name;
    std::string prefix;
    std::string box;
    std::string sent; // "" for nothing sent
    int target;
  } cases[] = {
      {"blanks only", "", "   ", "", 0},
      {"empty", "", "", "", 0},
      {"only the prefix", prefix, prefix, "", 0},
      {"the prefix in blanks", prefix, "  " + prefix + " ", "", 0},
      {"public", "", "大家好", "小明说道: 大家好", 0},
      {"private", prefix, prefix + "你好", "小明对阿强说: 你好", 2},
      {"the prefix gone from the box", prefix, "你好", "小明说道: 你好", 0},
  };
  for (const auto& c : cases) {
    ChatPrefix = c.prefix;
    ChatTargetSeat = 2;
    Main().Chat.SetText(c.box);
    AnNiu_Click(0);
    const auto packets = Queued();
    if (c.sent.empty()) {
      EXPECT_TRUE(packets.empty()) << c.name;
      // Compared with the exact text put in, so even the blanks have to survive.
      EXPECT_EQ(Main().Chat.Text(), c.box) << c.name;
      EXPECT_EQ(ChatPrefix, c.prefix) << c.name;
      continue;
    }
    ASSERT_EQ(packets.size(), 1u) << c.name;
    const auto bytes = protocol::FromVector({packets[0].begin(), packets[0].end()});
    const auto decoded = client::Decode(bytes);
    EXPECT_EQ(decoded.command, client::ChatMessage);
    EXPECT_EQ(decoded.seat, protocol::kSouth);
    EXPECT_EQ(decoded.words[1], c.target) << c.name;
    EXPECT_EQ(client::ChatText(bytes), c.sent) << c.name;
    EXPECT_EQ(Main().Chat.Text(), "");
    EXPECT_EQ(ChatPrefix, "");
    EXPECT_EQ(ChatTargetSeat, 2); // the target stays
  }
}

// The first click sends the ready packet, resets the hands, lays out the wall again and sets the
// pressed flag; the second finds that flag and does nothing. The layout counter shows the table
// being cleared once even when the button is released for another hand.
TEST_F(CommandButtons, TheStartButtonSendsOneReadyAndClearsTheTableOnce) {
  ButtonPressed[2] = 0;
  TableCleared = 0;
  FirstGame = -1;
  SlotEnabled[7] = true;
  Main().Time_Img.SetVisible(true);
  Window(W::Hero).Show();
  Window(W::Score).Show();
  const uint32_t layouts = WallLayoutCount;
  PlayerHand[2].ConcealedCount = 9; // the last hand's
  AnNiu_Click(2);
  AnNiu_Click(2); // pressed again before the table is reset
  EXPECT_EQ(PlayerHand[2].ConcealedCount, 0) << "the hand records start afresh";
  for (int i = 1; i < 4; ++i)
    EXPECT_GT(Main().OK[0].ZIndex(), Main().OK[i].ZIndex()) << "the own ready mark comes to the front";
  EXPECT_EQ(Readies(), 1);
  EXPECT_EQ(WallLayoutCount, layouts + 1);
  EXPECT_EQ(ButtonPressed[2], -1);
  EXPECT_EQ(TableCleared, -1);
  EXPECT_EQ(FirstGame, 0);
  EXPECT_FALSE(SlotEnabled[7]);
  EXPECT_FALSE(Main().Time_Img.Visible());
  EXPECT_TRUE(Main().OK[0].Visible());
  EXPECT_FALSE(Shown(W::Hero));
  EXPECT_FALSE(Shown(W::Score));
  // The click also ends the first game, so the normal face is now the continue one at entry 6, not
  // the start one at 4.
  EXPECT_EQ(Main().AnNiu[2].GetPicture().ResourceId(), std::stoi(ButtonGifIds[6]));
  // Once another hand is over the button acts again, without clearing a table already cleared.
  ButtonPressed[2] = 0;
  AnNiu_Click(2);
  EXPECT_EQ(Readies(), 1);
  EXPECT_EQ(WallLayoutCount, layouts + 1);
}

TEST_F(CommandButtons, AWatcherIsNeverReady) {
  WatchMode = -1;
  ButtonPressed[2] = 0;
  AnNiu_Click(2);
  EXPECT_EQ(Readies(), 0);
  EXPECT_FALSE(Main().OK[0].Visible());
}

TEST_F(CommandButtons, LeaveOnStartLeavesTheTableAndSendsNothing) {
  // Leaving has to work whether or not the button was pressed before, so the pressed flag is tried
  // both ways.
  for (int pressed : {0, -1}) {
    LobbyTitle = "Lobby-under-test";
    test::FakeLobby lobby(LobbyTitle);
    LeaveOnStart = -1;
    ButtonPressed[2] = pressed;
    TableCleared = -1;
    AnNiu_Click(2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Main().WindowState(), 1);
    EXPECT_EQ(TableCleared, 0);
    // The lobby gets its message only once the message queue has run.
    test::Pump(10);
    EXPECT_TRUE(lobby.Got(0xF120)); // the lobby is restored
    // Back to a normal window, or the next round would find it minimised whatever the click did.
    Main().SetWindowState(0);
  }
  // Without the lobby window the program ends.
  LobbyTitle = "No-such-lobby";
  // The title matches no window, so there is no lobby to go back to.
  EXPECT_THROW(AnNiu_Click(2), platform::ProgramEnded);
}

// Each of these buttons is clicked twice, to open and to close. The bank is told both times, hence
// two equal calls; the chat window tells it neither time.
TEST_F(CommandButtons, TheWindowButtonsToggleTheirWindowsAndTellTheBank) {
  ActivateProps();
  struct Case {
    int index;
    W window;
    bool bank;
  } cases[] = {{1, W::Talk, false}, {3, W::VosSet, true}, {5, W::Score, true},
               {6, W::Hero, true},  {7, W::rule, true},   {8, W::frmExit, true}};
  for (const Case& c : cases) {
    // Clears the recorded calls, so every case counts only its own two.
    PropComponent->Call("_Reset");
    AnNiu_Click(c.index);
    EXPECT_TRUE(Shown(c.window)) << c.index;
    AnNiu_Click(c.index);
    EXPECT_FALSE(Shown(c.window)) << c.index;
    const std::vector<std::string> bank = {"setbankstate 2", "setbankstate 2"};
    EXPECT_EQ(PropCalls(), c.bank ? bank : std::vector<std::string>()) << c.index;
  }
  PropComponent->Call("_Reset");
  for (int index : {0, 2, 4})
    AnNiu_Click(index);
  EXPECT_TRUE(PropCalls().empty());
}

TEST_F(CommandButtons, WhereTheWindowsOpen) {
  MainForm &m = Main();
  // At the corner of the screen a position that forgot to add the window's own Left and Top would
  // still come out right.
  m.Move(1500, 750, m.Width(), m.Height()); // not at the screen's corner
  auto overTable = [&](const platform::Form& f) {
    EXPECT_NEAR(f.Left(), m.Pic1.Left() + m.Left() + (m.Pic1.Width() - f.Width()) / 2, 15);
    EXPECT_NEAR(f.Top(), m.Pic1.Top() + m.Top() + (m.Pic1.Height() - f.Height()) / 2, 15);
  };
  auto overWindow = [&](const platform::Form& f) {
    EXPECT_NEAR(f.Left(), m.Left() + (m.Width() - f.Width()) / 2, 15);
    EXPECT_NEAR(f.Top(), m.Top() + (m.Height() - f.Height()) / 2, 15);
  };
  AnNiu_Click(5);
  overTable(Window(W::Score));
  AnNiu_Click(6);
  overTable(Window(W::Hero));
  AnNiu_Click(7);
  overWindow(Window(W::rule));
  AnNiu_Click(8);
  overWindow(Window(W::frmExit));
  AnNiu_Click(3);
  const platform::Form& settings = Window(W::VosSet);
  // The factor 1.1 leaves a gap of a tenth of the dialog's width to the right edge of the table
  // picture, and 1.35 leaves 0.35 of its height below.
  EXPECT_NEAR(settings.Left(), m.Pic1.Left() + m.Left() + m.Pic1.Width() - 1.1 * settings.Width(), 15);
  EXPECT_NEAR(settings.Top(), m.Pic1.Top() + m.Top() + m.Pic1.Height() - 1.35 * settings.Height(), 15);
  AnNiu_Click(1);
  const platform::Form& talk = Window(W::Talk);
  EXPECT_NEAR(talk.Top(), m.Top() + m.Pic1.Top() + m.Pic1.Height() * 0.66 + 120, 15);
  // Opened again after the window moved, the rules page comes over it again.
  m.Move(3000, 1500, m.Width(), m.Height());
  // The first click hides the page and the second shows it again. The position is worked out on
  // each opening, so it follows the moved window.
  AnNiu_Click(7);
  AnNiu_Click(7);
  ASSERT_TRUE(Shown(W::rule));
  overWindow(Window(W::rule));
}

// While a hand is being played its own result does not exist yet, so the one before is loaded:
// hand 3 in progress loads 2, hand 3 finished loads 3. The first hand in progress loads 0, as does
// the state before any hand.
TEST_F(CommandButtons, TheResultButtonLoadsThePreviousHandDuringAHand) {
  const struct {
    int handNumber, inProgress, loaded;
  } cases[] = {{3, -1, 2}, {3, 0, 3}, {1, -1, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    HandNumber = c.handNumber;
    HandInProgress = c.inProgress;
    loadedRecords.clear();
    AnNiu_Click(5);
    EXPECT_EQ(loadedRecords, std::vector<int>{c.loaded});
    AnNiu_Click(5); // hiding loads nothing
    EXPECT_EQ(loadedRecords.size(), 1u);
  }
}

// Only a player in a running hand gets the third picture. A watcher sees the second one even while
// the hand goes on.
TEST_F(CommandButtons, TheExitButtonShowsThePictureForAHandInProgress) {
  const struct {
    int inGame, watching, image;
  } cases[] = {{-1, 0, 3}, {0, 0, 2}, {-1, -1, 2}};
  for (const auto& c : cases) {
    InGame = c.inGame;
    WatchMode = c.watching;
    AnNiu_Click(8);
    const frmExit& dialog = ExitDialogWindow.Get();
    EXPECT_EQ(dialog.Image2.Visible(), c.image == 2);
    EXPECT_EQ(dialog.Image3.Visible(), c.image == 3);
    EXPECT_FALSE(dialog.Image1.Visible());
    AnNiu_Click(8);
    EXPECT_FALSE(dialog.Visible());
  }
}

// All six windows are shown first, but the quick phrases are not among those that get hidden. The
// lobby counter stays at 0 because only the table window is minimised.
TEST_F(CommandButtons, MinimiseHidesTheWindowsButLeavesTheLobby) {
  for (W w : {W::Hero, W::Score, W::Talk, W::VosSet, W::rule, W::huifu})
    Window(w).Show();
  AnNiu_Click(4);
  EXPECT_EQ(Main().WindowState(), 1);
  EXPECT_EQ(minimises, 0);
  for (W w : {W::Hero, W::Score, W::Talk, W::VosSet, W::rule})
    EXPECT_FALSE(Shown(w));
  EXPECT_TRUE(Shown(W::huifu));
}

// With no window registered for a board, the click has to stop before it loads a record or shows
// anything.
TEST_F(CommandButtons, BoardsNotInTheProgramYetAreLeftAlone) {
  for (W board : {W::Score, W::Hero})
    Services().Window[int(board)] = nullptr;
  AnNiu_Click(5);
  AnNiu_Click(6);
  EXPECT_TRUE(loadedRecords.empty());
  EXPECT_TRUE(boards.empty());
}

} // namespace
