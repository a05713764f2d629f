#pragma once
// The state of the game connection between the lobby's log-in request, the login and the
// reconnection, and the bounded waits for a connection to stand.

#include "platform/controls.h"
#include "platform/winsock.h"

#include <functional>

namespace dorv {

// -1 from the lobby's log-in request (or the proxy tunnel, or the login slot) until the login
// reply; while it is set the lobby's seat check is answered "logging in".
extern int LoginSent;
// -1 once a login was accepted: a lost connection then reconnects instead of waiting for the lobby.
extern int ReconnectAllowed;
// -1 once a reconnection was accepted in this run.
extern int Reconnected;
// -1 once the login or reconnect packet has gone out on the current connection. Until then the
// send slot keeps queued packets back, so none can precede the login or land in a proxy handshake.
extern int LoginWritten;
// -1 from writing the login or reconnect packet until the server's reply to it (or the end of the
// connection). Use LoginReplyArrived to clear it, which also stops the reply's time limit.
extern int AwaitingLoginReply;

// How long a connection may take to stand before the attempt counts as failed (seconds).
inline constexpr double kConnectTimeLimit = 10.0;
// How long leaving waits for the socket to close (seconds).
inline constexpr double kCloseTimeLimit = 5.0;
// How long the server may take to answer the login or reconnect packet (seconds).
inline constexpr int kLoginReplyTimeLimit = 30;

// Waits, letting other events run, until the socket is connected (true), or the connection
// fails or the time limit passes (false).
bool WaitForConnection(platform::Winsock& socket, double limitSeconds = kConnectTimeLimit);
// The same over any source of socket states.
bool WaitForConnection(const std::function<int()>& state, double limitSeconds);
// Waits, letting other events run, until the socket is no longer connected or the limit passes.
void WaitForDisconnection(platform::Winsock& socket, double limitSeconds = kCloseTimeLimit);

// Connecting or logging in is under way: the socket is connecting, the proxy handshake runs, the
// login slot is armed, or the login or reconnect packet waits for its reply.
bool ConnectionUnderWay();

// The game connection stands: the socket is connected and no proxy handshake runs on it any more.
bool GameConnectionStands();

// Writes LoginPacket (the login, or the reconnect request) straight to the socket, lets the send
// slot go on with what is queued and starts the time limit of the reply.
void WriteLoginPacket(platform::Winsock& socket);
// The login or reconnect reply has come: the wait for it ends.
void LoginReplyArrived();
// The timer of the reply's time limit (kLoginReplyTimeLimit); at its end a reply still awaited
// counts as a failed connection attempt. Tests fire it.
platform::Timer& LoginReplyTimer();

// Closes the socket for a new connection: nothing of the old one may be sent on the new one.
void CloseForNewConnection(platform::Winsock& socket);

// What one connection's packets left half done never reaches the next: the held player-left
// notices are dropped and the per-seat batches start afresh (a leave, a new login, a reconnection).
void ForgetConnectionPackets();

// A connection attempt that never stood (no connection, a refusing or silent proxy, no login
// reply). The first connection says so on the status line and the client waits for the lobby's
// next log-in request, with the lobby watch running so that it ends when the lobby goes; a
// reconnection attempt leaves it to the reconnect window's next try.
void ConnectionAttemptFailed(platform::Winsock& socket);

// Tells an active prop component whether the game connection stands (its state code 3).
void ReportConnectionToProps(bool up);

// Whether LoginPacket holds the reconnect request.
bool ReconnectPending();

void ResetConnectionState();

} // namespace dorv
