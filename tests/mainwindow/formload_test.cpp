#include "link/leave.h"
#include "link/lobbylink.h"
#include "link/proxy.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "mainwindow/startup.h"
#include "mainwindow/windowevents.h"
#include "platform/app.h"
#include "platform/instance.h"
#include "platform/runtimefolder.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/timing.h"
#include "play/tablestatus.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/sound.h"
#include "table/state.h"
#include "tests/link/connfixture.h"
#include "tests/support/hooks.h"
#include "tests/support/tablepackets.h"

#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace dorv;
using namespace dorv::platform;

// A line with no connection (mode 3), so start-up runs whole without a server.
std::string Line(const std::string& location, const std::string& customLobby, const std::string& title = "L") {
  return "a$b$1.2.3.4$9000$" + location + "$3$$0$$$" + customLobby + "$" + title + "$C$1$7$";
}

class FormLoad : public test::ProgramHooks {
protected:
  void SetUp() override {
    ProgramHooks::SetUp();
    ResetMainForm();
    ResetTableState();
    ResetStartupState();
    ResetScheduler();
    ResetLobbyLink();
    ResetSoundState();
    InstallSoundRecorder();
    SetClockFactor(0);
    InstallLinkHooks();
    // The lobby's windows: the custom lobby "L" and the default "Keshvale".
    for (const char* title : {"L", "Keshvale"}) {
      lobbies.push_back(std::make_unique<Form>(title));
      lobbies.back()->SetCaption(title);
      lobbies.back()->Show();
    }
  }
  void TearDown() override {
    ResetMainForm();
    lobbies.clear();
    SetScreenSizeForTests(0, 0);
    SetCommandLine("");
    SetClockFactor(1);
    ReleaseInstanceLock();
    ResetSoundState();
    ProgramHooks::TearDown();
  }
  // Starts the table window on a screen of the given size; false when start-up ended the program.
  bool Start(const std::string& line, int width = 1024, int height = 768) {
    SetScreenSizeForTests(width, height);
    SetCommandLine(line);
    MainForm& m = Main();
    m.OnLoad = MainForm_Load;
    try {
      m.Show();
      return true;
    } catch (const ProgramEnded&) {
      return false;
    }
  }
  std::vector<std::unique_ptr<Form>> lobbies;
};

// The table window's design: the colours of its texts and what stays hidden until it is needed.
TEST_F(FormLoad, TheDesignsColoursAndHiddenControls) {
  MainForm &m = Main();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m.Sysmsg[i].ForeColor(), RGB(255, 255, 0)) << i;
    EXPECT_EQ(m.Sysmsg[i].BackColor(), RGB(0, 0, 0)) << i;
  }
  EXPECT_EQ(m.Chat.BackColor(), RGB(255, 255, 255));
  EXPECT_EQ(m.Lbchat.BackStyle(), 0);
  for (const Label *label : {&m.Nid[0], &m.Cash[0], &m.Level[0]})
    EXPECT_EQ(label->ForeColor(), RGB(128, 255, 255)) << label->Name();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m.lbfont[i].ForeColor(), RGB(255, 255, 0)) << i;
    EXPECT_EQ(m.lbfont[i].Font().size, 14.25) << i;
    EXPECT_TRUE(m.lbfont[i].Font().bold) << i;
  }
  EXPECT_EQ(m.Zhuang.ForeColor(), RGB(255, 255, 0));
  EXPECT_EQ(m.lcaption.ForeColor(), RGB(255, 0, 0));
  EXPECT_EQ(m.lcaption.Caption(), "Dorvan");
  EXPECT_FALSE(m.LblShuffle.Visible());
  EXPECT_FALSE(m.Pic2.Visible());
  // The rule marks' pictures at their design size, the phrase pictures with the hand cursor.
  for (const Image *mark : {&m.Imgwealth, &m.imgBeishu}) {
    EXPECT_FALSE(mark->GetPicture().IsEmpty()) << mark->Name();
    EXPECT_DOUBLE_EQ(mark->Width(), 80) << mark->Name();
    EXPECT_DOUBLE_EQ(mark->Height(), 29) << mark->Name();
  }
  for (const Image *phrases : {&m.imgword1, &m.imgword2})
    EXPECT_EQ(phrases->MousePointer(), vbCustom) << phrases->Name();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(m.ImgClose[i].Visible()) << "the close button's picture holder " << i;
    EXPECT_FALSE(m.ImgMin[i].Visible()) << "the minimise button's picture holder " << i;
  }
}

TEST_F(FormLoad, EmptyLineIsRefused) {
  EXPECT_FALSE(Start("   "));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "本游戏需从游戏大厅中启动！");
  EXPECT_EQ(Boxes()[0].title, "警告");
}

TEST_F(FormLoad, SecondCopyIsRefusedBeforeConnecting) {
  // Another copy holds the lock.
  std::string lock = RuntimeFolder() + "/dorv.lock";
  int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(Start("a$b$127.0.0.1$9$T$0$"));
  close(fd);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Dorvan游戏已经运行！");
  EXPECT_EQ(Boxes()[0].title, "警告");
  EXPECT_EQ(ServerHost, ""); // the line was never read
}

// A runtime folder that cannot be used (here one open to other users) gives no instance lock and
// no lobby: the client says so and ends instead of running unlocked or ending without a word.
TEST_F(FormLoad, AnUnusableRuntimeFolderIsReportedAndEnds) {
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  const std::string folder = base.path().toStdString() + "/dorv-windows";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  chmod(folder.c_str(), 0755);
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", base.path().toLocal8Bit());
  const bool started = Start(Line("Town", "0"));
  qputenv("XDG_RUNTIME_DIR", saved);
  EXPECT_FALSE(started);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text.rfind("运行目录不能使用，Dorvan无法启动！\n" + folder, 0), 0u) << Boxes()[0].text;
  EXPECT_EQ(Boxes()[0].title, "警告");
  EXPECT_EQ(Ends(), 1);
  EXPECT_EQ(ServerHost, ""); // the line was never read
}

TEST_F(FormLoad, LaunchLineReachesTheTable) {
  ASSERT_TRUE(Start(Line("Town", "0")));
  MainForm& m = Main();
  EXPECT_EQ(PlayerHand[0].Name, "a");
  EXPECT_EQ(PropUserName, "a");
  EXPECT_EQ(ServerHost, "1.2.3.4");
  EXPECT_EQ(ServerPort, 9000);
  EXPECT_EQ(PropsEnabled, 1);
  EXPECT_EQ(PropParam, 7);
  EXPECT_EQ(m.Location.Caption(), "Town");
  EXPECT_EQ(m.Caption(), "Dorvan");
  EXPECT_EQ(LobbyTitle, "Keshvale"); // without a custom lobby
  EXPECT_EQ(OperateTimeLimit, 8);
  EXPECT_EQ(m.Sysmsg[0].List(0), "正在连接服务器...");
  EXPECT_EQ(LoginPacket[3], 18);
  EXPECT_EQ(LoginPacket[16], 'a');
  EXPECT_EQ(LoginPacket[32], 'b');
  EXPECT_EQ(ScaleX, 1.0f);
  EXPECT_EQ(m.MJ_Image.Count(), 136); // the play area is laid out
  EXPECT_TRUE(m.Visible());
  EXPECT_EQ(Ends(), 0);
  // The background music loops from the start.
  ASSERT_FALSE(RecordedSoundCalls().empty());
  EXPECT_TRUE(RecordedSoundLooping());
  // The seat change's four texts, for its animation.
  EXPECT_EQ(ShuffleTexts[0], "正在随机换座中..");
  EXPECT_EQ(ShuffleTexts[1], "正在随机换座中...");
  EXPECT_EQ(ShuffleTexts[2], "正在随机换座中....");
  EXPECT_EQ(ShuffleTexts[3], "正在随机换座中.....");
  // The keep-alive timer queues its packet from the own seat.
  PlayerHand[0].SeatMask = 4;
  m.TimerKeepAlive.Fire();
  Packet keepAlive;
  ASSERT_TRUE(TakeQueuedPacket(keepAlive));
  EXPECT_EQ(keepAlive[3], CmdKeepAlive);
  EXPECT_EQ(keepAlive[6], 4);
}

// A direct line connects to the server the line names and logs in once the socket stands.
TEST_F(FormLoad, ADirectLineConnectsAndLogsIn) {
  test::Peer server;
  ASSERT_TRUE(Start("a$b$127.0.0.1$" + std::to_string(server.Port()) + "$Town$0$$0$$$0$L$C$1$7$"));
  ASSERT_TRUE(server.WaitForBytes(kPacketSize)) << "no login reached the server";
  EXPECT_EQ(server.Received()[3], 18);
  EXPECT_EQ(server.Received()[16], 'a');
}

// The lobby comes back up as the table starts; the proxy's credentials are kept for the handshake
// and a proxy mode connects to the proxy.
TEST_F(FormLoad, TheLobbyIsRestoredAndAProxyLineConnectsThroughTheProxy) {
  std::vector<WPARAM> commands; // what the lobby the line names ("L") is told
  SetWindowLongA(lobbies[0]->hWnd(), GWL_WNDPROC,
                 WNDPROC([&](HWND, UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
                   if (msg == WM_SYSCOMMAND)
                     commands.push_back(wParam);
                   return 0;
                 }));
  ASSERT_TRUE(Start("a$b$1.2.3.4$9000$Town$5$127.0.0.1$1$usr$密码$0$L$C$1$7$"));
  EXPECT_NE(std::find(commands.begin(), commands.end(), WPARAM(SC_RESTORE)), commands.end());
  EXPECT_EQ(ProxyUser, "usr");
  EXPECT_EQ(ProxyPassword, "密码");
  EXPECT_EQ(ProxyPasswordLen, 4) << "measured in GBK";
  EXPECT_EQ(Winsock1().RemotePort(), 1) << "the proxy's port, not the server's";
  EXPECT_EQ(Main().Sysmsg[0].List(0), "已经与服务器断开连接，请重新入座！") << "nobody listens there";
}

TEST_F(FormLoad, CustomLobbyKeepsItsTitleAndSetsCaptionAndTurnLimit) {
  ASSERT_TRUE(Start(Line("Town", "1")));
  EXPECT_EQ(Main().Caption(), "C");
  EXPECT_EQ(OperateTimeLimit, 10);
  EXPECT_EQ(LobbyTitle, "L");
  EXPECT_EQ(CustomLobby, 0);
}

TEST_F(FormLoad, LongLocationIsShownSmallerOnBothScales) {
  struct Case {
    int width, height;
    const char* location;
    double points;
  } cases[] = {
      {1024, 768, "Town", 12}, {1024, 768, "北京市朝阳区望京西园一", 10}, // 11 characters
      {800, 600, "Town", 10},  {800, 600, "北京市朝阳区望京西园一", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " " + c.location);
    ResetMainForm();
    ReleaseInstanceLock();
    ASSERT_TRUE(Start(Line(c.location, "0"), c.width, c.height));
    EXPECT_EQ(Main().Location.Font().size, c.points);
  }
}

TEST_F(FormLoad, ReducedTableShowsTheBackdrop) {
  ASSERT_TRUE(Start(Line("Town", "0"), 800, 600));
  MainForm& m = Main();
  EXPECT_EQ(ScaleX, 0.78125f);
  EXPECT_EQ(ScaleY, 0.78125f);
  EXPECT_EQ(m.Pic1.GetPicture().Source(), m.Pic2.GetPicture().Source());
  EXPECT_LT(m.Pic1.ZIndex(), m.Pic2.ZIndex()); // the table goes behind the window's other boxes
  EXPECT_DOUBLE_EQ(m.Host.Left(), 6);
  EXPECT_EQ(m.Sysmsg[0].Font().size, 8);
  EXPECT_DOUBLE_EQ(m.Width(), 800 * 15);
}

// The dealer mark and its wind label stand on the felt between the compass and the left wall, on
// both scales, clear of the left seat's avatar.
TEST_F(FormLoad, DealerMarkHasItsPlaceOnBothScales) {
  for (int width : {1024, 800}) {
    SCOPED_TRACE(width);
    ResetMainForm();
    ReleaseInstanceLock();
    ASSERT_TRUE(Start(Line("Town", "0"), width, width * 3 / 4));
    MainForm& m = Main();
    EXPECT_DOUBLE_EQ(m.Host.Left(), 6);
    EXPECT_DOUBLE_EQ(m.Host.Top(), 192);
    EXPECT_DOUBLE_EQ(m.Zhuang.Left(), 45);
    EXPECT_DOUBLE_EQ(m.Zhuang.Top(), 192);
    EXPECT_GT(m.Host.Top(), m.Tou[1].Top() + m.Tou[1].Height());
    EXPECT_GE(m.Zhuang.Left(), m.Host.Left() + m.Host.Width());
  }
}

TEST_F(FormLoad, LargeScreenGetsTheFrame) {
  ASSERT_TRUE(Start(Line("Town", "0"), 1280, 1024));
  MainForm& m = Main();
  EXPECT_DOUBLE_EQ(m.Width(), 15600);
  EXPECT_DOUBLE_EQ(m.Height(), 11940);
  EXPECT_DOUBLE_EQ(m.Pic1.Left(), 120);
  EXPECT_DOUBLE_EQ(m.Pic1.Top(), 300);
  EXPECT_DOUBLE_EQ(m.ImgClose[0].Left(), 15290);
  EXPECT_EQ(ScaleX, 1.0f);
}

TEST_F(FormLoad, BadNumberEndsThroughTheFatalExit) {
  EXPECT_FALSE(Start("a$b$h$port$T$0$"));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Ends(), 1);
}

// The server names the player back in the bytes the login packet carried (GBK, cut to 16 bytes):
// the launch line's user name finds its seat in those bytes, also after the table was left.
TEST_F(FormLoad, TheOwnSeatIsFoundByTheLoginPacketsNameBytes) {
  for (const std::string name : {"abc", "张三", "玩家一二三四五六七八"}) {
    SCOPED_TRACE(name);
    ResetMainForm();
    ResetTableState();
    ReleaseInstanceLock();
    ASSERT_TRUE(Start(name + "$b$1.2.3.4$9000$T$3$"));
    const std::string wire(reinterpret_cast<const char*>(LoginPacket.data()) + 16,
                           strnlen(reinterpret_cast<const char*>(LoginPacket.data()) + 16, 16));
    for (int pass = 0; pass < 2; ++pass) {
      for (int mask : {8, 4, 2, 1}) {
        Packet p = test::SeatPacket(mask, mask == 2 ? wire : "bot" + std::to_string(mask));
        test::Deliver(p);
      }
      EXPECT_EQ(PlayerHand[0].SeatMask, 2) << "pass " << pass;
      ResetTableAfterLeave();
      EXPECT_EQ(PlayerHand[0].SeatMask, 0);
    }
  }
}

} // namespace
