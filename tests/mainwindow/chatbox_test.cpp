/*
 * Follows a chat line from the text box to the queued packet, along with the avatar clicks that
 * make it private and the windows that show history and quick phrases. An avatar click puts a
 * prefix in front of the typed text and stores a target seat; Enter turns box, prefix and target
 * into a public or private line. The box, the prefix, the target and the send limit are shared
 * state, so the order of clicks, keys and text changes matters. Where a test sends twice, the
 * limit has to be lifted in between.
 */
#include "mainwindow/chatbox.h"

#include "mainwindow/windowevents.h"
#include "play/profiles.h"
#include "table/mainform.h"
#include "table/state.h"
#include "tests/support/protocol/client.h"
#include "tests/windows/windowsfixture.h"
#include "windows/Talk.h"
#include "windows/huifu.h"
#include "windows/secondary.h"

namespace dorv {
namespace {

namespace client = protocol::client;

// Windows stand on whole pixels of the screen.
constexpr double kHalfPixel = 7.5;

// Blanks are ignored when deciding whether there is anything to send, but stay in the line that is
// sent. The target 4 is used only if the prefix is still found in the box; otherwise the line is
// public with target 0. The prefix need not stand first: cutting it out of the last case joins 先
// and 走吧.
TEST(ComposeChatLine, Table) {
  const std::string prefix = "你对阿强说: ";
  struct Case {
    const char *box;
    std::string prefix;
    bool sent;
    const char *text;
    int target;
  } cases[] = {
      {"", "", false, "", 0},
      {"   ", "", false, "", 0},
      {"你好", "", true, "小明说道: 你好", 0},
      {" 你好 ", "", true, "小明说道:  你好 ", 0}, // the line keeps its blanks
      {"你对阿强说: ", prefix, false, "", 0},      // only the prefix
      {"  你对阿强说:   ", prefix, false, "", 0},  // blanks around it too
      {"你对阿强说: 走吧", prefix, true, "小明对阿强说: 走吧", 4},
      {"走吧", prefix, true, "小明说道: 走吧", 0},                     // the prefix was typed away: public
      {"先你对阿强说: 走吧", prefix, true, "小明对阿强说: 先走吧", 4}, // the prefix cut where it stands
  };
  for (const Case &c : cases) {
    auto line = ComposeChatLine(c.box, c.prefix, 4, "小明");
    ASSERT_EQ(line.has_value(), c.sent) << c.box;
    if (!line)
      continue;
    EXPECT_EQ(line->text, c.text) << c.box;
    EXPECT_EQ(line->target, c.target) << c.box;
  }
}

// Names and masks are set by seat relative to the player, who is index 0. The masks double from
// seat to seat, 2, 4 and 8, so a test can tell the index 2 of 阿强 from his mask 8.
class ChatBox : public test::WindowsTest {
protected:
  void SetUp() override {
    WindowsTest::SetUp();
    LoggedIn = -1;
    PlayerHand[0].SeatMask = 2;
    PlayerInfo[0].Name = "小明";
    PlayerInfo[2].Name = "阿强";
    PlayerHand[2].SeatMask = 8;
    PlayerInfo[1].Name = "老王";
    PlayerHand[1].SeatMask = 4;
  }
  static void Press(int key) { Chat_KeyPress(key); }
  static platform::TextBox &Box() { return Main().Chat; }
  static platform::ListBox &History() { return TalkWindow.Get().Text1; }
};

TEST_F(ChatBox, EnterSendsTheLineOnceEvery800Milliseconds) {
  Box().SetText("大家好");
  // 13 is the Enter key. Besides sending, it empties the box and starts the limit, which is lifted
  // by the chat timer.
  Press(13);
  EXPECT_EQ(Box().Text(), "");
  auto sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  auto d = client::Decode(sent[0]);
  EXPECT_EQ(d.command, 19);
  EXPECT_EQ(d.seat, 2);
  EXPECT_EQ(d.words[1], 0);
  EXPECT_EQ(client::ChatText(sent[0]), "小明说道: 大家好");
  EXPECT_TRUE(Main().TimerChat.Enabled());

  // Too soon: the typed text is lost and the history says why.
  Box().SetText("再说一句");
  Press(13);
  // The earlier look at the queue emptied it, so this shows that the second Enter added nothing.
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(Box().Text(), "");
  ASSERT_EQ(History().ListCount(), 1);
  EXPECT_EQ(History().List(0), "（发送消息太快！）");
  // An empty box adds no notice.
  Press(13);
  EXPECT_EQ(History().ListCount(), 1);

  // The timer is fired by hand instead of waiting for it; that switches it off and sets
  // ChatAllowed back to -1.
  Main().TimerChat.Fire();
  EXPECT_FALSE(Main().TimerChat.Enabled());
  EXPECT_EQ(ChatAllowed, -1);
  Box().SetText("好了");
  Press(13);
  EXPECT_EQ(Queued().size(), 1u);
}

// Enter empties even a blank box and starts the limit, unlike the send button, which leaves the
// box as it was.
TEST_F(ChatBox, AnEmptyOrPrefixOnlyBoxSendsNothingButBlocksEnter) {
  for (const char *text : {"", "   "}) {
    ChatAllowed = -1;
    Box().SetText(text);
    Press(13);
    EXPECT_TRUE(Queued().empty()) << text;
    EXPECT_EQ(ChatAllowed, 0) << text;
    EXPECT_EQ(Box().Text(), "");
  }
  // The Enter in the loop blocked the next one. Without this the prefix case would send nothing
  // because of the limit and prove nothing about the prefix.
  ChatAllowed = -1;
  Tou_Click(2);
  Box().SetText(" " + Box().Text() + " ");
  Press(13);
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(ChatPrefix, "你对阿强说: ") << "the prefix stays when nothing was sent";
}

TEST_F(ChatBox, WatchModeSendsNothingAndStartsNoLimit) {
  WatchMode = -1;
  Box().SetText("hello");
  Press(13);
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(ChatAllowed, -1);
  EXPECT_FALSE(Main().TimerChat.Enabled());
}

TEST_F(ChatBox, AnAvatarClickMakesThePrivateLineToThatSeat) {
  Box().SetText("走吧");
  Tou_Click(1);
  // Were the first prefix not replaced, the box would hold two of them and the line would name
  // both players.
  Tou_Click(2); // replaces the first prefix, keeps the typed text
  EXPECT_EQ(Box().Text(), "你对阿强说: 走吧");
  EXPECT_EQ(ChatTargetSeat, 8) << "the absolute seat mask";
  // Positions count characters, not bytes: the prefix takes 7, its blank included, and the two
  // typed characters bring the caret to 9.
  EXPECT_EQ(Box().SelStart(), 9);
  Press(13);
  auto sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(client::ChatText(sent[0]), "小明对阿强说: 走吧");
  EXPECT_EQ(client::Decode(sent[0]).words[1], 8);
  EXPECT_EQ(ChatPrefix, "");
  EXPECT_EQ(ChatTargetSeat, 8) << "the target stays";
}

TEST_F(ChatBox, AvatarClicksThatChangeNothing) {
  Box().SetText("x");
  Tou_Click(0); // own seat
  PlayerInfo[3].Name.clear();
  Tou_Click(3); // empty seat
  LoggedIn = 0;
  Tou_Click(2); // before the login reply
  EXPECT_EQ(Box().Text(), "x");
  EXPECT_EQ(ChatPrefix, "");
}

// Backspace works in two steps. The key press sees the caret within the 7 characters of the
// prefix, sets the flag and saves the text; the following text change takes the prefix away. Press
// delivers only the key, so the test makes the change itself.
TEST_F(ChatBox, BackspaceIntoThePrefixTakesItAwayWhole) {
  Box().SetText("ab");
  Tou_Click(2);
  ASSERT_EQ(Box().Text(), "你对阿强说: ab");
  // Caret right behind the prefix's blank; the Backspace then removes that blank.
  Box().SetSelStart(7);
  Press(8);
  EXPECT_EQ(PrefixBackspaced, -1);
  Box().SetText("你对阿强说:ab");
  EXPECT_EQ(Box().Text(), "ab");
  EXPECT_EQ(ChatPrefix, "");
  EXPECT_EQ(ChatTargetSeat, 0);
  EXPECT_EQ(SavedChatText, "");
  EXPECT_EQ(Box().SelStart(), 2);
  EXPECT_EQ(PrefixBackspaced, 0);
  Press(13);
  auto sent = Queued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(client::ChatText(sent[0]), "小明说道: ab") << "the next line is public";
}

// The box is rebuilt from the text saved at the key press, not from the changed text. That is why
// the c typed afterwards is lost and "ab" comes back.
TEST_F(ChatBox, BackspaceAtTheStartActsOnTheNextChange) {
  Box().SetText("ab");
  Tou_Click(2);
  Box().SetSelStart(0);
  Press(8);
  EXPECT_EQ(Box().Text(), "你对阿强说: ab") << "nothing at once";
  Box().SetText("你对阿强说: abc"); // the next change, whatever it is
  EXPECT_EQ(Box().Text(), "ab");
  EXPECT_EQ(ChatPrefix, "");
}

TEST_F(ChatBox, BackspaceBehindThePrefixIsAnOrdinaryKey) {
  Box().SetText("abc");
  Tou_Click(2);
  // The prefix is 7 long and "abc" follows it, so 10 is the very end of the text and the key
  // removes an ordinary character.
  Box().SetSelStart(10);
  Press(8);
  EXPECT_EQ(PrefixBackspaced, 0);
  Box().SetText("你对阿强说: ab");
  EXPECT_EQ(ChatPrefix, "你对阿强说: ");
}

// The saved text "x" has 1 character and the prefix 7, so there is nothing left to keep once the
// prefix length is taken off. The result has to be an empty box.
TEST_F(ChatBox, ABackspaceSavedShorterThanThePrefixEmptiesTheBox) {
  Tou_Click(2);
  Box().SetText("x"); // cut while the prefix stayed set
  Box().SetSelStart(0);
  Press(8);
  Box().SetText("");
  EXPECT_EQ(Box().Text(), "");
  EXPECT_EQ(ChatPrefix, "");
}

// Exactly 100 lines are kept; the check at the next key finds 101 and clears them all, not just
// the oldest.
TEST_F(ChatBox, MoreThanAHundredHistoryLinesAreClearedByAnyKey) {
  for (int i = 0; i < 100; ++i)
    History().AddItem("line");
  Press('a');
  EXPECT_EQ(History().ListCount(), 100);
  History().AddItem("line");
  Press('a');
  EXPECT_EQ(History().ListCount(), 0);
}

TEST_F(ChatBox, FocusIsTrackedForTheKeys) {
  Main().Chat.GotFocus();
  EXPECT_EQ(ChatHasFocus, -1);
  Main().Chat.LostFocus();
  EXPECT_EQ(ChatHasFocus, 0);
}

TEST_F(ChatBox, TheChatLabelTogglesTheHistoryUnderTheTable) {
  Main().Lbchat.Click();
  Talk &talk = TalkWindow.Get();
  ASSERT_TRUE(talk.Visible());
  MainForm &m = Main();
  EXPECT_NEAR(talk.Top(), m.Top() + m.Pic1.Top() + m.Pic1.Height() * 0.66 + 120, kHalfPixel);
  EXPECT_NEAR(talk.Left(), m.Left() + m.Pic1.Left() + m.Pic1.Width() * 0.3, kHalfPixel);
  Main().Lbchat.Click();
  EXPECT_FALSE(talk.Visible());
}

// A picture closes the window only when its own list is showing. With the other list open it swaps
// the lists and leaves the window where it is.
TEST_F(ChatBox, ThePhrasePicturesSwitchListsAndCloseTheirOwn) {
  Main().Lbchat.Click();
  Main().imgword2.Click();
  huifu &w = QuickPhraseWindow.Get();
  EXPECT_FALSE(TalkWindow.Get().Visible()) << "the history makes room";
  ASSERT_TRUE(w.Visible());
  EXPECT_TRUE(w.List2.Visible());
  EXPECT_FALSE(w.List1.Visible());
  const double top = w.Top();
  Main().imgword1.Click();
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(w.List1.Visible());
  EXPECT_FALSE(w.List2.Visible());
  EXPECT_DOUBLE_EQ(w.Top(), top);
  Main().imgword1.Click();
  EXPECT_FALSE(w.Visible());
}

class ReducedChatBox : public ChatBox {
protected:
  void SetUp() override {
    // Set ahead of the base SetUp, because a layout done there can only use a scale that is
    // already in place.
    scale_ = 0.78125f;
    ChatBox::SetUp();
  }
};

// On the reduced table the offsets are shares of the whole window, 0.6 of its height and 0.27 of
// its width, whereas the full-size ones are shares of the picture box.
TEST_F(ReducedChatBox, TheHistoryAndPhrasesSitHigherOnTheReducedTable) {
  MainForm &m = Main();
  ShowTalk();
  Talk &talk = TalkWindow.Get();
  EXPECT_NEAR(talk.Top(), m.Top() + m.Pic1.Top() + m.Height() * 0.6 + 120, kHalfPixel);
  EXPECT_NEAR(talk.Left(), m.Left() + m.Pic1.Left() + m.Width() * 0.27, kHalfPixel);
  ToggleQuickPhrases(false);
  huifu &w = QuickPhraseWindow.Get();
  EXPECT_NEAR(w.Top(), m.Top() + m.Pic1.Top() + m.Height() * 0.6 + w.Height() * 0.07, kHalfPixel);
}

} // namespace
} // namespace dorv
