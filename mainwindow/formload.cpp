// The table window's start-up: everything from refusing a second copy to installing the window
// procedure the lobby talks to.

#include "link/chatline.h"
#include "link/connection.h"
#include "link/lobbylink.h"
#include "link/packet.h"
#include "link/proxy.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "mainwindow/launchline.h"
#include "mainwindow/screenfit.h"
#include "mainwindow/startup.h"
#include "mainwindow/webpanels.h"
#include "mainwindow/windowevents.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/gbk.h"
#include "platform/instance.h"
#include "platform/msgbox.h"
#include "platform/runtimefolder.h"
#include "platform/screen.h"
#include "play/profiles.h"
#include "play/tablestatus.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/launchvalues.h"
#include "table/layout.h"
#include "table/mainform.h"
#include "table/sound.h"
#include "table/state.h"

namespace dorv {

using namespace platform;

namespace {

// Steps 5 to 7: the window's size and the table's place in it, the frame and the scale.
void FitWindow(MainForm& m) {
  ScreenSize screen = ScreenPixels();
  ScreenFit fit = FitToScreen(screen.width, screen.height);
  m.Move(0, 0, fit.windowWidth, fit.windowHeight);
  m.Pic1.Move(fit.picLeft, fit.picTop, fit.picWidth, fit.picHeight); // the window counts in twips
  // The frame is painted once the window has its final size in both dimensions.
  if (fit.DrawFrame())
    m.DrawSkinFrame();
  ScaleX = ScaleY = fit.scale;
  if (ScaleX < 1.0f) {
    // The reduced table: the 800 x 600 backdrop replaces the table picture.
    m.Pic1.SetPicture(m.Pic2.GetPicture());
    m.Pic1.ZOrder(1);
    m.Host.Move(6, 192);
    m.Zhuang.Move(45, 192);
    for (int i = 0; i < 2; ++i) {
      FontSpec font = m.Sysmsg[i].Font();
      font.size = 8;
      m.Sysmsg[i].SetFont(font);
    }
  }
}

// The launch line's values, where the rest of the client reads them.
void StoreLaunchFields(MainForm& m, const LaunchFields& f) {
  // Compared with the names the server sends back, which come in the login packet's bytes.
  PlayerHand[0].Name = LoginNameText(f.UserName);
  PropUserName = f.UserName;
  LoginTicket = f.LoginTicket;
  ServerHost = f.ServerHost;
  ServerPort = f.ServerPort;
  if (f.HasLocation) {
    FontSpec font = m.Location.Font();
    if (ScaleX < 1.0f)
      font.size = 10;
    if (QString::fromStdString(f.LocationText).size() > 10)
      font.size -= 2;
    m.Location.SetFont(font);
    m.Location.SetCaption(f.LocationText);
  }
  ConnectMode = f.ConnectMode;
  ProxyHost = f.ProxyHost;
  ProxyPort = f.ProxyPort;
  ProxyUser = f.ProxyUser;
  // Measured in GBK, as they go to the proxy (the launch line refused longer ones).
  ProxyUserLen = static_cast<uint8_t>(GbkLength(f.ProxyUser));
  ProxyPassword = f.ProxyPassword;
  ProxyPasswordLen = static_cast<uint8_t>(GbkLength(f.ProxyPassword));
  CustomLobby = f.CustomLobby ? -1 : 0;
  LobbyTitle = f.LobbyTitle;
  WindowCaption = f.WindowCaption;
  PropsEnabled = f.PropsEnabled;
  PropParam = f.PropParam;
  WatchMode = f.WatchMode ? -1 : 0;
  if (f.WatchMode)
    PlayerInfo[0].UserId = static_cast<double>(f.WatchedUserId);
}

} // namespace

void MainForm_Load() {
  MainForm& m = Main();
  try {
    ResetRings();

    switch (AcquireInstanceLock()) {
    case InstanceState::First: break;
    case InstanceState::AlreadyRunning:
      MsgBox("Dorvan游戏已经运行！", vbOKOnly, "警告");
      RestoreLobby();
      EndProgram();
    case InstanceState::Unavailable: {
      // Without the runtime folder there is neither an instance lock nor a lobby to be found: say
      // why rather than end without a word, and never run unlocked.
      const std::string why = RuntimeFolderError().empty() ? RuntimeFolderPath() : RuntimeFolderError();
      MsgBox("运行目录不能使用，Dorvan无法启动！\n" + why, vbOKOnly, "警告");
      EndProgram();
    }
    }

    FirstGame = -1;
    OperateTimeLimit = 8;
    HoldLeaveNotices = 0;
    m.WebBrowser2.SetVisible(false);
    m.FrameButtonsNormal = -1;

    FitWindow(m);

    AdLoadFailed = 0;
    for (int slot : {0, 1, 2, 3, 5, 6, 7})
      SlotEnabled[slot] = false;
    SlotTicks[5] = 0;
    SpeechBubbleShown = 0;
    ChatAllowed = -1;
    LoginSent = 0;
    MusicOn = -1;
    SettingsOption2 = -1;
    SoundOn = -1;

    BuildSoundPaths();
    if (SoundOn == -1) {
      InitSound(m);
      StopSound();
      PlaySoundFile(SoundPaths[1], 1);
      SetSoundVolume(3000);
    }

    ReconnectAllowed = 0;
    for (auto& slot : NameSlots)
      slot.clear();
    NameSlotCount = 0;
    ShuffleTextIndex = 0;
    m.TimerShuffle.SetEnabled(false);
    m.LblShuffle.SetVisible(false);
    m.ImgShuffle.SetVisible(false);
    SeatChangePending = 0;
    ShuffleTexts[0] = "正在随机换座中..";
    ShuffleTexts[1] = "正在随机换座中...";
    ShuffleTexts[2] = "正在随机换座中....";
    ShuffleTexts[3] = "正在随机换座中.....";
    TableCleared = 0;
    SilenceTicks = 0;
    ChatBlinkCount = 0;
    SeatedCount = 0;
    HandStarted = 0;

    InitGifTables();
    InitSeatControls();
    HandNumber = 0;
    HandInProgress = 0;
    LastDiscardImage = -1;
    BlinkImage = -1;
    CustomLobby = 0;

    LaunchLine = TrimLaunchLine(CommandLine());
    if (LaunchLine.empty()) {
      MsgBox("本游戏需从游戏大厅中启动！", vbOKOnly, "警告");
      EndProgram();
    }
    StoreLaunchFields(m, ParseLaunchLine(LaunchLine));

    m.Sysmsg[0].Clear();
    m.Sysmsg[0].AddItem("正在连接服务器...");

    m.TimerBong.SetEnabled(false);
    DirectData = -1;
    LoginPacket = BuildLoginPacket(PropUserName, LoginTicket);

    Winsock& socket = Winsock1();
    if (ConnectMode == 0) {
      socket.SetRemoteHost(ServerHost);
      socket.SetRemotePort(ServerPort);
      socket.Connect();
      m.TimerBong.SetEnabled(true);
      SlotEnabled[2] = true;
      SlotTicks[2] = 0;
    } else if (ConnectMode == 5) {
      ProxyConnect(socket);
    }

    RestoreLobby();
    m.Show();
    if (CustomLobby) {
      m.SetCaption(WindowCaption);
      OperateTimeLimit = 10;
      CustomLobby = 0;
    } else {
      LobbyTitle = "Keshvale";
    }
    InitTableControls();
    PlayerHand[0].SeatMask = 0;
    Reconnected = 0;
    LeaveOnStart = 0;
    InstallLobbyWindowProc();
  } catch (const RuntimeError&) {
    FatalExit();
  }
}

} // namespace dorv
