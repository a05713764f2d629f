// The rules page, the chat history and the player card.
#include "windows/Information.h"
#include "windows/Talk.h"
#include "windows/rule.h"

#include "link/rings.h"
#include "mainwindow/tooltips.h"
#include "platform/app.h"
#include "platform/gbk.h"
#include "play/profiles.h"
#include "play/seating.h"
#include "table/mainform.h"
#include "table/state.h"
#include "tests/support/protocol/server.h"
#include "tests/windows/windowsfixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace dorv {
namespace {

// A pixel is 15 units here, as in the widths written as 238 * 15 below, so rounding a position to
// whole pixels shifts it by at most 7.5.
constexpr double kHalfPixel = 7.5;

// Gives each test an empty program folder, so rule.ini exists only where the test writes it.
class Pages : public test::WindowsTest {
protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    platform::SetAppPath(dir_.path().toStdString());
  }
  void TearDown() override {
    platform::SetAppPath("");
    WindowsTest::TearDown();
  }
  // Takes bytes rather than text, which leaves the encoding to the caller. Opening for writing
  // truncates the file, so a second call replaces the first content.
  void WriteRules(const std::string &bytes) {
    QFile file(dir_.filePath("rule.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  QTemporaryDir dir_;
};

TEST_F(Pages, TheRulesPageShowsRuleIniAsStored) {
  WriteRules(platform::ToGbk("规则\r\n一、庄家先出牌\r\n  二、[Section]=不是INI"));
  rule &page = RulesWindow.Get();
  // Despite its name the file is shown as plain text: the indent, the brackets and the equals sign
  // survive, and only each CRLF becomes a single line feed.
  EXPECT_EQ(page.LblInfo.Caption(), "规则\n一、庄家先出牌\n  二、[Section]=不是INI");
  EXPECT_EQ(page.close.Tag(), "0");
  MainForm &m = Main();
  EXPECT_NEAR(page.Top(), m.Top() + (m.Height() - page.Height()) / 2, kHalfPixel);
}

TEST_F(Pages, WithoutRuleIniOrWithAnEmptyOneThePageIsEmpty) {
  EXPECT_EQ(RulesWindow.Get().LblInfo.Caption(), "");
  // The page reads the file when it is built, so it has to be unloaded before the next Get can see
  // the empty file.
  RulesWindow.Reset();
  WriteRules("");
  EXPECT_EQ(RulesWindow.Get().LblInfo.Caption(), "");
}

TEST_F(Pages, TheRulesAreReadOnceUntilTheWindowUnloads) {
  WriteRules("first");
  RulesWindow.Get();
  WriteRules("second");
  EXPECT_EQ(RulesWindow.Get().LblInfo.Caption(), "first");
  RulesWindow.Reset();
  EXPECT_EQ(RulesWindow.Get().LblInfo.Caption(), "second");
}

TEST_F(Pages, ClicksHideThePage) {
  rule &page = RulesWindow.Get();
  EXPECT_EQ(page.close.GetPicture().ResourceId(), 929);
  page.close.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(page.close.Tag(), "1");
  EXPECT_EQ(page.close.GetPicture().ResourceId(), 930) << "the hover picture";
  // The close picture, the text and the page itself each hide the page, so it is shown again
  // before every click.
  for (auto click : {&page.close.Click, &page.LblInfo.Click, &page.Click}) {
    page.Show();
    (*click)();
    EXPECT_FALSE(page.Visible());
  }
  EXPECT_EQ(page.close.Tag(), "0");
}

TEST_F(Pages, ReceivedLinesReachTheHistoryFilteredAndWrapped) {
  PlayerHand[0].SeatMask = 4;
  const std::string line(60, 'x');
  CurPacket = protocol::server::ChatMessage(8, "fuck" + line);
  LastHeader = DecodeHeader(CurPacket);
  ReceiveBytes(CurPacket.data(), CurPacket.size());
  ASSERT_TRUE(TakePacket());
  platform::ListBox &history = TalkWindow.Get().Text1;
  ASSERT_EQ(history.ListCount(), 2);
  // The filter takes out the first four letters and leaves 60 characters. The history breaks them
  // into 46 and 14, each piece behind a blank, while the status line gets just the first 45.
  EXPECT_EQ(history.List(0), " " + std::string(46, 'x'));
  EXPECT_EQ(history.List(1), " " + std::string(14, 'x'));
  EXPECT_EQ(Main().Sysmsg[0].List(0), std::string(45, 'x'));
}

TEST_F(Pages, AltThenCClosesTheHistory) {
  Talk &talk = TalkWindow.Get();
  struct Case {
    // Keys 18, 67 and 88 are Alt, C and X. The last two keys pressed decide: either order of Alt
    // and C closes the window and a repeated Alt does no harm, but an X in between breaks the
    // pair.
    std::vector<int> keys;
    bool closes;
  } cases[] = {{{18, 67}, true}, {{67, 18}, true}, {{18, 18, 67}, true}, {{18, 88, 67}, false}};
  for (const Case &c : cases) {
    talk.Show();
    for (int key : c.keys) {
      int k = key;
      talk.Text1.KeyDown(k, 0);
    }
    EXPECT_EQ(!talk.Visible(), c.closes);
    // The remembered keys are global. Left alone, the last key of one case would pair with the
    // first key of the next.
    AltKeyState[0] = AltKeyState[1] = 0;
  }
  talk.Show();
  talk.Label1.Click();
  EXPECT_FALSE(talk.Visible());
}

class PlayerCard : public Pages {
protected:
  void SetUp() override {
    Pages::SetUp();
    // No two labels of the card get the same text from these values, so one placed in the wrong
    // label shows up.
    PlayerInfoRecord &info = PlayerInfo[2];
    info.Name = "一个很长很长的昵称";
    info.Sex = 1;
    info.Location = "湖北";
    info.Points = 1234;
    info.MemberLevel = 2;
    info.Logins = 30;
    info.Disconnects = 1;
    info.Wins = 12;
    info.Losses = 9;
  }
};

TEST_F(PlayerCard, HoverOverASeatShowsItsCardBesideIt) {
  MainForm &m = Main();
  m.Move(1500, 900, m.Width(), m.Height()); // the card follows the window and its frame
  // With Pic1 moved to 450, a card position that left out its offset would miss by far more than
  // half a pixel.
  m.Pic1.SetTop(450);
  // The avatar and each of the seat's three labels open the same card.
  for (auto *control : std::initializer_list<platform::ControlArray<platform::Label> *>{&m.Cash, &m.Level}) {
    (*control)[2].MouseMove(0, 0, 1, 1);
    EXPECT_TRUE(PlayerCardWindow.Visible()) << (*control)[2].Name();
    // A card that is already up is not replaced, so it has to go before the next hover can prove
    // anything.
    PlayerCardWindow.Get().Hide();
  }
  m.Tou[2].MouseMove(0, 0, 1, 1);
  EXPECT_TRUE(PlayerCardWindow.Visible()) << "the avatar";
  PlayerCardWindow.Get().Hide();
  m.Nid[2].MouseMove(0, 0, 1, 1);
  Information &card = PlayerCardWindow.Get();
  ASSERT_TRUE(card.Visible());
  const char *values[9] = {"一个很长很长的昵称", "男", "湖北", "1234", "2", "30", "1", "12", "9"};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(card.Inf[i].Caption(), values[i]) << i;
  EXPECT_GT(card.Inf[0].Width(), 68 * 15) << "a long name widens its label";
  EXPECT_DOUBLE_EQ(card.Width(), 238 * 15);
  EXPECT_NEAR(card.Top(), m.Top() + m.Pic1.Top() + 0.11 * m.Pic1.Height(), kHalfPixel);
  EXPECT_NEAR(card.Left(), m.Left() + m.Pic1.Left() + m.Pic1.Width() / 3, kHalfPixel);
}

TEST_F(PlayerCard, AShownCardStaysAndEmptySeatsShowNone) {
  PlayerInfo[1].Name = "左";
  ShowPlayerCard(3); // empty seat
  EXPECT_FALSE(PlayerCardWindow.Visible());
  ShowPlayerCard(1);
  Information &card = PlayerCardWindow.Get();
  const double left = card.Left();
  // While the card for seat 1 is up, a call for seat 2 changes neither its contents nor its place;
  // only after Hide does seat 2 get its turn.
  ShowPlayerCard(2);
  EXPECT_EQ(card.Inf[0].Caption(), "左");
  EXPECT_DOUBLE_EQ(card.Left(), left);
  card.Hide();
  ShowPlayerCard(2);
  EXPECT_EQ(card.Inf[0].Caption(), "一个很长很长的昵称");
}

TEST_F(PlayerCard, TheOwnCardSitsLowerDownOnTheFullTable) {
  PlayerInfo[0].Name = "我";
  ShowPlayerCard(0);
  MainForm &m = Main();
  Information &card = PlayerCardWindow.Get();
  EXPECT_NEAR(card.Top(), m.Top() + m.Pic1.Top() + 0.42 * m.Pic1.Height(), kHalfPixel);
  EXPECT_NEAR(card.Left(), m.Left() + m.Pic1.Left(), kHalfPixel);
}

TEST_F(PlayerCard, TheDoublingTooltipsShowTheFactorWhileTheRuleIsOn) {
  MainForm &m = Main();
  m.lblDifen.SetCaption("4");
  // The caption already says 4, but with the rule off the hover leaves the tooltip empty. With it
  // on, hovering over either control gives both the same text.
  DiceDoubling = 0;
  m.imgBeishu.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(m.imgBeishu.ToolTipText(), "");
  DiceDoubling = 1;
  m.lblDifen.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(m.imgBeishu.ToolTipText(), "骰子加倍 ×4");
  EXPECT_EQ(m.lblDifen.ToolTipText(), "骰子加倍 ×4");
  m.lbwealth.SetCaption("8");
  WealthRate = 0;
  m.Imgwealth.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(m.Imgwealth.ToolTipText(), "");
  // WealthRate itself is the switch here: 0 means no tooltip, whatever the caption says.
  WealthRate = 8;
  m.Imgwealth.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(m.lbwealth.ToolTipText(), "财富加倍 ×8");
  DiceDoubling = 0;
}

class ReducedPlayerCard : public PlayerCard {
protected:
  void SetUp() override {
    // Set before the base set-up runs, so that the table is at the reduced scale from the start.
    scale_ = 0.78125f;
    PlayerCard::SetUp();
  }
};

TEST_F(ReducedPlayerCard, TheOwnCardSitsHigherOnTheReducedTable) {
  PlayerInfo[0].Name = "我";
  ShowPlayerCard(0);
  MainForm &m = Main();
  EXPECT_NEAR(PlayerCardWindow.Get().Top(), m.Top() + m.Pic1.Top() + 0.3 * m.Pic1.Height(), kHalfPixel);
}

} // namespace
} // namespace dorv
