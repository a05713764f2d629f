/*
 * Keeps the flags, timer and waits that carry a game connection from the first attempt to the
 * server's login reply. WriteLoginPacket sends the login or reconnect request, marks it as written
 * and starts the reply timer; LoginReplyArrived stops that timer, while its expiry goes to
 * ConnectionAttemptFailed. CloseForNewConnection must clear the old connection's state before
 * another attempt, since the flags are globals shared with the scheduler slots.
 */
#include "link/connection.h"

#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/slots.h"
#include "link/socket.h"
#include "platform/errors.h"
#include "platform/timing.h"
#include "table/mainform.h"
#include "table/state.h"

namespace dorv {

using namespace platform;

int LoginSent = 0;
int ReconnectAllowed = 0;
int Reconnected = 0;
int LoginWritten = 0;
int AwaitingLoginReply = 0;

namespace {

constexpr double kPollSeconds = 0.02;

bool Failed(int state) { return state == sckClosed || state == sckError || state == sckClosing; }

void StopLoginReplyTimer() {
  if (AwaitingLoginReply == 0 && !LoginReplyTimer().Enabled())
    return;
  AwaitingLoginReply = 0;
  LoginReplyTimer().SetEnabled(false);
}

} // namespace

bool WaitForConnection(const std::function<int()>& state, double limitSeconds) {
  // Time is counted in waited steps, so the test clock factor shortens the limit with the waits.
  for (double waited = 0; waited < limitSeconds; waited += kPollSeconds) {
    // Read once per round so both tests judge the same state. With the default 10 seconds this is
    // about 500 polls, and a failed socket ends the wait early.
    const int now = state();
    if (now == sckConnected)
      return true;
    if (Failed(now))
      return false;
    WaitSeconds(kPollSeconds);
  }
  // One last look, for a connection that came to stand during the final wait.
  return state() == sckConnected;
}

bool WaitForConnection(Winsock& socket, double limitSeconds) {
  return WaitForConnection([&socket] { return socket.State(); }, limitSeconds);
}

void WaitForDisconnection(Winsock& socket, double limitSeconds) {
  for (double waited = 0; waited < limitSeconds && socket.State() == sckConnected; waited += kPollSeconds)
    WaitSeconds(kPollSeconds);
}

bool ConnectionUnderWay() {
  const int state = Winsock1().State();
  // Relies on the numeric order of the Winsock states: pending, resolving host, host resolved,
  // connecting.
  if (state >= sckConnectionPending && state <= sckConnecting)
    return true; // a connection (first, again or a reconnection) is being made
  if (Failed(state))
    return false;
  if (state == sckConnected && DirectData == 0)
    return true; // the proxy handshake runs
  // Reached when connected without a handshake, or in an idle state such as open: then only an
  // armed login slot or an awaited reply counts.
  return SlotEnabled[2] || AwaitingLoginReply != 0;
}

bool GameConnectionStands() { return Winsock1().State() == sckConnected && DirectData != 0; }

Timer& LoginReplyTimer() {
  static Timer* timer = [] {
    auto* t = new Timer("LoginReplyTimer"); // lives as long as the program
    t->SetEnabled(false);
    t->SetInterval(kLoginReplyTimeLimit * 1000);
    t->OnTimer = [] {
      // Switched off first, so one expiry reports at most one failure.
      LoginReplyTimer().SetEnabled(false);
      if (AwaitingLoginReply != 0)
        ConnectionAttemptFailed(Winsock1());
    };
    return t;
  }();
  return *timer;
}

void LoginReplyArrived() { StopLoginReplyTimer(); }

void WriteLoginPacket(Winsock& socket) {
  try {
    socket.SendData(LoginPacket.data(), LoginPacket.size());
  } catch (const RuntimeError&) {
    return; // not connected after all: the watchdog or the reconnect window takes it from here
  }
  // Set only after the send succeeded; after a failed send the queue stays held back and no reply
  // is awaited.
  LoginWritten = -1;
  AwaitingLoginReply = -1;
  // Off and on again, so the limit counts from this write even if the timer was still running for
  // an earlier one.
  LoginReplyTimer().SetEnabled(false);
  LoginReplyTimer().SetEnabled(true);
  // Packets queued while LoginWritten was 0 are waiting; the send slot is armed again to take
  // them.
  if (QueuedPackets() > 0) {
    SlotEnabled[0] = true;
    SlotTicks[0] = 0;
  }
}

void CloseForNewConnection(Winsock& socket) {
  ForgetConnectionPackets();
  LoginWritten = 0;
  StopLoginReplyTimer();
  if (socket.State() != sckClosed)
    socket.Close();
}

void ForgetConnectionPackets() {
  DropHeldLeaveNotices();
  ResetSeatBatches();
}

void ReportConnectionToProps(bool up) {
  if (PropState > 0 && PropComponent)
    PropComponent->Call("rec_state", {Variant(int16_t(3)), Variant(up)});
}

bool ReconnectPending() { return LoginPacket[3] == CmdReconnect; }

// The reset applies to both kinds of attempt. Only a first login goes on to the status line and
// the watchdog; a reconnection returns early because the reconnect window's timer makes the next
// try from the same LoginPacket.
void ConnectionAttemptFailed(Winsock& socket) {
  socket.Close();
  LoginWritten = 0;
  StopLoginReplyTimer();
  LoginSent = 0;
  // Nonzero means no proxy handshake is running, so ConnectionUnderWay does not take a later
  // connection for one.
  DirectData = -1;
  SlotEnabled[2] = false;
  SlotTicks[2] = 0;
  if (ReconnectPending())
    return;
  MainForm& m = Main();
  m.Sysmsg[0].Clear();
  m.Sysmsg[0].AddItem("已经与服务器断开连接，请重新入座！");
  // The socket watchdog finds no lobby window once the lobby has gone and ends the program then.
  SlotEnabled[5] = true;
  SlotTicks[5] = 0;
  m.TimerBong.SetEnabled(true);
}

// Resets the flags and the reply timer only; the socket, DirectData and the scheduler slots stay
// as they are.
void ResetConnectionState() {
  LoginSent = 0;
  ReconnectAllowed = 0;
  Reconnected = 0;
  LoginWritten = 0;
  StopLoginReplyTimer();
}

} // namespace dorv
