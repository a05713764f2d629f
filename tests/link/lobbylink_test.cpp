#include "tests/link/connfixture.h"

#include "link/leave.h"
#include "link/propcomponent.h"
#include "link/slots.h"
#include "platform/components.h"
#include "platform/timing.h"
#include "table/newhand.h"
#include "table/services.h"
#include "table/state.h"

#include <QTemporaryDir>
#include <cstdlib>

#include <cstring>

namespace dorv {
namespace {

using test::FakeLobby;
using test::Peer;

class DirectLink : public test::ConnTest {
protected:
  void SetUp() override {
    ConnTest::SetUp();
    ConnectMode = 0;
    ServerHost = "127.0.0.1";
    ServerPort = server.Port();
    LobbyTitle = "Lobby-under-test";
  }
  // Logs in through the lobby's request and the login slot.
  void LogIn() {
    LobbyLogInAgain();
    ASSERT_TRUE(TickUntil([&] { return server.Received().size() >= kPacketSize; }));
  }
  Peer server;
};

TEST_F(DirectLink, LoginRequestConnectsAndTheLoginGoesFirst) {
  FakeLobby lobby(LobbyTitle);
  LoginPacket[3] = CmdReconnect; // what the last reconnection left: the request logs in anew
  LobbyLogInAgain();
  EXPECT_EQ(LoginSent, -1);
  EXPECT_TRUE(SlotEnabled[2]);
  EXPECT_TRUE(Main().TimerBong.Enabled());
  // Queued while the connection is made: it must wait for the login.
  PacketHeader keepAlive;
  keepAlive.Command = CmdKeepAlive;
  QueueMessage(keepAlive);
  ASSERT_TRUE(TickUntil([&] { return server.Received().size() >= 2 * kPacketSize; }));
  EXPECT_EQ(server.Received()[3], CmdLogin);
  EXPECT_EQ(std::memcmp(server.Received().data(), LoginPacket.data(), kPacketSize), 0);
  EXPECT_EQ(server.Received()[kPacketSize + 3], CmdKeepAlive);
  EXPECT_TRUE(SlotEnabled[5]);
  EXPECT_FALSE(SlotEnabled[2]);
  test::Pump(20);
  EXPECT_TRUE(lobby.Got(LobbyLogin));
}

TEST_F(DirectLink, ASecondLoginRequestWhileOneIsUnderWayOpensNoSecondConnection) {
  LoginPacket[3] = CmdReconnect;
  LobbyLogInAgain();
  LoginPacket[3] = CmdReconnect;
  LobbyLogInAgain();
  EXPECT_EQ(LoginPacket[3], CmdLogin);
  // Connected, with the login still for its slot to write: under way as well.
  ASSERT_TRUE(test::PumpUntil([] { return Winsock1().State() == platform::sckConnected; }));
  LobbyLogInAgain();
  ASSERT_TRUE(TickUntil([&] { return server.Received().size() >= kPacketSize; }));
  // While the login waits for its reply, another request is ignored too.
  LobbyLogInAgain();
  test::Pump(100);
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_EQ(server.Received().size(), static_cast<size_t>(kPacketSize));
}

// A packet queued for the last connection and half a packet it left in the receive ring belong to
// no new one.
TEST_F(DirectLink, ALoginRequestEmptiesBothRings) {
  PacketHeader keepAlive;
  keepAlive.Command = CmdKeepAlive;
  QueueMessage(keepAlive);
  const std::vector<uint8_t> half(100, 7);
  ReceiveBytes(half.data(), half.size());
  LogIn();
  EXPECT_EQ(UnreadBytes(), 0);
  TickUntil([] { return false; }, 200);
  EXPECT_EQ(server.Received().size(), static_cast<size_t>(kPacketSize)) << "only the login";
}

// The socket went before its login could be written: no reply is awaited, so no time-out of the
// login follows.
TEST_F(DirectLink, ALoginThatCannotBeWrittenAwaitsNoReply) {
  ASSERT_NE(Winsock1().State(), platform::sckConnected);
  WriteLoginPacket(Winsock1());
  EXPECT_EQ(LoginWritten, 0);
  EXPECT_EQ(AwaitingLoginReply, 0);
  EXPECT_FALSE(LoginReplyTimer().Enabled());
}

TEST_F(DirectLink, AnActivePropComponentHearsTheConnectionComeAndGo) {
  QTemporaryDir registry;
  setenv("DORV_REGISTRY_DIR", registry.path().toLocal8Bit().constData(), 1);
  ASSERT_TRUE(platform::RegisterComponentLibrary(DORV_PROPSTUB_PATH));
  PropComponent = platform::CreateObject(kPropProgId);
  PropComponent->Call("_Reset");
  PropState = 1;
  FakeLobby lobby(LobbyTitle);
  LogIn();
  server.Drop();
  ASSERT_TRUE(test::PumpUntil([] { return Winsock1().State() != platform::sckConnected; }));
  SocketWatchdogSlot();
  auto reports = [] {
    std::vector<std::string> calls;
    for (const auto &v : PropComponent->Call("_Calls").ToArray())
      calls.push_back(v.ToString());
    return std::count(calls.begin(), calls.end(), "rec_state");
  };
  EXPECT_EQ(reports(), 2);
  // A stopped component (state 0, the object still held) hears no more of it.
  PropState = 0;
  ReportConnectionToProps(true);
  EXPECT_EQ(reports(), 2);
  PropComponent.reset();
  PropState = 0;
  unsetenv("DORV_REGISTRY_DIR");
}

TEST_F(DirectLink, OnceTheReplyCameALoginRequestConnectsAgain) {
  LogIn();
  CurPacket.fill(0);
  CurPacket[3] = SrvReconnectReply;
  CurPacket[15] = 1;
  LastHeader = DecodeHeader(CurPacket);
  ReconnectReplyHandler(LastHeader); // leaves LoginSent as it was
  EXPECT_FALSE(ConnectionUnderWay());
  LobbyLogInAgain();
  ASSERT_TRUE(
      TickUntil([&] { return server.Connections() == 2 && server.Received().size() >= kPacketSize; }));
}

TEST_F(DirectLink, LoginRequestInAnotherModeOnlyResetsTheStartButton) {
  ConnectMode = 7;
  ButtonPressed[2] = -1;
  LoadGifResource(std::stoi(ButtonGifIds[6]), "GIF", Main().AnNiu[2]); // the pressed look
  Main().Time_Img.SetVisible(true);
  Main().Number.SetVisible(true);
  DirectData = 0;
  LobbyLogInAgain();
  EXPECT_EQ(ButtonPressed[2], 0);
  EXPECT_EQ(Main().AnNiu[2].GetPicture().ResourceId(), std::stoi(ButtonGifIds[4]));
  EXPECT_FALSE(Main().Time_Img.Visible());
  EXPECT_FALSE(Main().Number.Visible());
  EXPECT_EQ(DirectData, -1);
  EXPECT_EQ(LoginSent, -1);
  EXPECT_FALSE(SlotEnabled[2]);
  test::Pump(50);
  EXPECT_EQ(server.Connections(), 0);
}

TEST_F(DirectLink, SocksModeRequestPutsTheLoginCommandBack) {
  Peer proxy;
  ConnectMode = 5;
  ProxyHost = "127.0.0.1";
  ProxyPort = proxy.Port();
  LoginPacket[3] = CmdReconnect;
  LobbyLogInAgain();
  EXPECT_EQ(LoginPacket[3], CmdLogin);
  ASSERT_TRUE(proxy.WaitForBytes(4));
  LobbyLogInAgain(); // under way: no second connection
  test::Pump(50);
  EXPECT_EQ(proxy.Connections(), 1);
}

TEST_F(DirectLink, AFailedFirstConnectionSaysSoAndWaitsForTheLobby) {
  ServerPort = Peer().Port(); // nobody listens there any more
  LobbyLogInAgain();
  ASSERT_TRUE(TickUntil([] { return !SlotEnabled[2]; }));
  EXPECT_EQ(Main().Sysmsg[0].List(0), "已经与服务器断开连接，请重新入座！");
  EXPECT_EQ(LoginSent, 0);
  EXPECT_FALSE(ConnectionUnderWay());
  EXPECT_EQ(Ends(), 0);
  ServerPort = server.Port();
  LogIn();
  EXPECT_EQ(server.Received()[3], CmdLogin);
}

TEST_F(DirectLink, QueriesOfTheLobby) {
  FakeLobby lobby(LobbyTitle);
  // Each query is answered 0 (a lobby may send it and wait), and the replies carry no parameters.
  auto post = [&](int message) {
    lobby.messages.clear();
    EXPECT_EQ(LobbyWindowProc(Main().hWnd(), message, 0, 0), 0) << message;
    test::Pump(20);
    EXPECT_FALSE(lobby.parametersSet) << message;
  };
  post(LobbyPlaying);
  EXPECT_EQ(lobby.messages, std::vector<int>{LobbyLeft});
  InGame = -1;
  post(LobbyPlaying);
  EXPECT_EQ(lobby.messages, std::vector<int>{LobbyPlaying});
  LoginSent = -1;
  post(LobbySeatCheck);
  EXPECT_EQ(lobby.messages, std::vector<int>{LobbyLoggingIn});
  LoginSent = 0;
  post(LobbySeatCheck);
  EXPECT_EQ(lobby.messages, std::vector<int>{LobbyPlaying});
  EXPECT_EQ(InGame, -1); // not left
  InGame = 0;
  LogIn();
  test::Pump(20);
  LoginSent = 0;
  PlayerHand[0].SeatMask = 4;
  // What the last hand left on the table goes: the wall is laid out empty.
  Main().MJ_Image[5].SetVisible(true);
  Main().lblDifen.SetCaption("8");
  const uint32_t layouts = WallLayoutCount;
  SeatChangePending = -1; // a seat change asked for at this table is not for the next
  post(LobbySeatCheck);
  EXPECT_EQ(SeatChangePending, 0);
  EXPECT_EQ(lobby.messages, std::vector<int>{LobbyLeft});
  EXPECT_EQ(WallLayoutCount, layouts + 1);
  EXPECT_FALSE(Main().MJ_Image[5].Visible());
  EXPECT_EQ(Main().lblDifen.Caption(), "1");
  EXPECT_TRUE(Main().Bank.Visible());
  ASSERT_TRUE(server.WaitForBytes(2 * kPacketSize));
  const uint8_t* leave = server.Received().data() + kPacketSize;
  EXPECT_EQ(leave[3], CmdLeave);
  EXPECT_EQ(leave[6], 4);
  EXPECT_EQ(leave[kSessionEchoOffset], 0);
  EXPECT_EQ(Winsock1().State(), platform::sckClosed);
  EXPECT_FALSE(Main().TimerBong.Enabled());
  EXPECT_EQ(ReconnectAllowed, 0);
  // With the lobby gone the queries do nothing, and are still answered 0.
  LobbyTitle = "No-such-lobby";
  EXPECT_EQ(LobbyWindowProc(Main().hWnd(), LobbySeatCheck, 0, 0), 0);
  EXPECT_EQ(LobbyWindowProc(Main().hWnd(), LobbyPlaying, 0, 0), 0);
  EXPECT_EQ(Ends(), 0);
}

// Each hand start is posted to the lobby, as its other messages are: no parameters.
TEST_F(DirectLink, TheLobbyHearsOfEachHandStart) {
  FakeLobby lobby(LobbyTitle);
  ASSERT_TRUE(Services().PostLobbyHandStart);
  Services().PostLobbyHandStart();
  test::Pump(20);
  EXPECT_EQ(lobby.messages, std::vector<int>{LobbyHandStart});
  EXPECT_FALSE(lobby.parametersSet);
}

TEST_F(DirectLink, LeaveRequestWithoutAConnectionSkipsThePacket) {
  FakeLobby lobby(LobbyTitle);
  InGame = -1;
  const uint32_t layouts = WallLayoutCount;
  EXPECT_EQ(LobbyWindowProc(Main().hWnd(), LobbyLeft, 0, 0), 0);
  EXPECT_EQ(WallLayoutCount, layouts) << "this leave lays no wall";
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(ButtonPressed[2], -1);
  EXPECT_EQ(server.Connections(), 0);
  // Twice in a row is harmless.
  LobbyWindowProc(Main().hWnd(), LobbyLeft, 0, 0);
  EXPECT_EQ(Ends(), 0);
}

// After the leave packet the link waits, letting events run, before it stops answering a lost
// connection: twice as long once this run has reconnected.
TEST_F(DirectLink, TheLeaveWaitsAfterItsPacketLongerAfterAReconnection) {
  struct Case {
    int reconnected;
    double wait;
  } cases[] = {{0, 0.4}, {-1, 0.8}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.reconnected);
    const int connections = server.Connections();
    LobbyLogInAgain();
    ASSERT_TRUE(TickUntil(
        [&] { return server.Connections() > connections && server.Received().size() >= kPacketSize; }));
    Reconnected = c.reconnected;
    ReconnectAllowed = -1;
    struct Seen {
      double seconds;
      bool stopped, reconnectAllowed;
    };
    std::vector<Seen> waits;
    platform::SetWaitObserver([&](double seconds) {
      waits.push_back({seconds, !SlotEnabled[0] && !Main().TimerBong.Enabled(), ReconnectAllowed != 0});
    });
    const double clock = platform::ClockFactor();
    platform::SetClockFactor(0); // the observer sees the length; nobody need sit through it
    SendLeaveTable();
    platform::SetClockFactor(clock);
    platform::SetWaitObserver(nullptr);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].seconds, c.wait);
    EXPECT_TRUE(waits[0].stopped) << "the periodic work stops first";
    EXPECT_TRUE(waits[0].reconnectAllowed) << "a lost connection still reconnects meanwhile";
    EXPECT_EQ(ReconnectAllowed, 0);
    ASSERT_TRUE(server.WaitForBytes(2 * kPacketSize));
    EXPECT_EQ(server.Received()[kPacketSize + 3], CmdLeave);
    ResetTableAfterLeave();
  }
}

TEST_F(DirectLink, OtherMessagesReachTheOldProcedure) {
  int seen = 0;
  OldWndProc = platform::WNDPROC([&](platform::HWND, platform::UINT msg, platform::WPARAM, platform::LPARAM) {
    seen = static_cast<int>(msg);
    return platform::LRESULT(7);
  });
  EXPECT_EQ(LobbyWindowProc(Main().hWnd(), LobbyHandStart, 0, 0), 7);
  EXPECT_EQ(seen, LobbyHandStart);
  EXPECT_EQ(LobbyWindowProc(Main().hWnd(), LobbyLoggingIn, 0, 0), 7);
}

TEST_F(DirectLink, LobbyWindowOperations) {
  // A blank title does nothing, not even end the program.
  LobbyTitle = "   ";
  RestoreLobby();
  MinimizeLobby();
  EXPECT_EQ(Ends(), 0);
  // An empty title never reaches a window, even one whose title is empty.
  platform::Form untitled("Untitled");
  untitled.SetCaption("");
  LobbyTitle = "";
  EXPECT_EQ(FindLobby(), 0);
  PostToLobby(LobbySeatCheck);
  // Found: restore and minimise go to it synchronously.
  LobbyTitle = "Lobby-under-test";
  FakeLobby lobby(LobbyTitle);
  RestoreLobby();
  MinimizeLobby();
  EXPECT_EQ(lobby.messages, (std::vector<int>{0xF120, 0xF020}));
  // Gone: the program ends.
  LobbyTitle = "No-such-lobby";
  EXPECT_THROW(RestoreLobby(), platform::ProgramEnded);
  EXPECT_THROW(MinimizeLobby(), platform::ProgramEnded);
  PostToLobby(LobbyLogin); // does nothing
  EXPECT_EQ(Ends(), 2);
}

} // namespace
} // namespace dorv
