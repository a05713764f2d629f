#include "link/proxy.h"

#include "link/connection.h"
#include "link/lobbylink.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "link/socks5.h"
#include "platform/errors.h"
#include "platform/gbk.h"
#include "platform/msgbox.h"
#include "table/fatal.h"
#include "table/launchvalues.h"
#include "table/mainform.h"

#include <vector>

namespace dorv {

using namespace platform;

uint8_t ProxyRing[kProxyRingSize] = {};
int ProxyRingWrite = 0;
int ProxyRingRead = 0;
int ProxyStep = ProxyIdle;

void ResetProxyRing() { ProxyRingWrite = ProxyRingRead = 0; }

namespace {

std::vector<uint8_t> UnreadProxyBytes() {
  // The unread bytes run to the ring's end and on from its start when they wrap.
  std::vector<uint8_t> out;
  if (ProxyRingRead <= ProxyRingWrite) {
    out.assign(ProxyRing + ProxyRingRead, ProxyRing + ProxyRingWrite);
  } else {
    out.reserve(kProxyRingSize - ProxyRingRead + ProxyRingWrite);
    out.assign(ProxyRing + ProxyRingRead, ProxyRing + kProxyRingSize);
    out.insert(out.end(), ProxyRing, ProxyRing + ProxyRingWrite);
  }
  return out;
}

void TakeProxyBytes(size_t count) {
  ProxyRingRead = static_cast<int>((ProxyRingRead + count) % kProxyRingSize);
  if (ProxyRingRead == ProxyRingWrite)
    ResetProxyRing();
}

void TunnelStands(Winsock& socket) {
  ProxyHandshakeTimer().SetEnabled(false);
  // Whatever followed the CONNECT reply already belongs to the game stream.
  const std::vector<uint8_t> game = UnreadProxyBytes();
  ResetProxyRing();
  DirectData = -1;
  PostToLobby(LobbySeatCheck);
  auto& status = Main().Sysmsg[0];
  status.Clear();
  status.AddItem("连接代理服务器成功！");
  WriteLoginPacket(socket);
  Main().TimerBong.SetEnabled(true);
  if (!game.empty())
    ReceiveBytes(game.data(), game.size());
}

// The handshake ends without a tunnel. The socket is closed before the box, so no further arrival
// can reach the handshake while the box waits; then the attempt counts as failed.
void HandshakeFailed(const char* text, Winsock& socket) {
  ProxyHandshakeTimer().SetEnabled(false);
  socket.Close();
  LoginWritten = 0;
  MsgBox(text, vbOKOnly);
  ConnectionAttemptFailed(socket);
}

} // namespace

Timer& ProxyHandshakeTimer() {
  static Timer* timer = [] {
    auto* t = new Timer("ProxyHandshakeTimer"); // lives as long as the program
    t->SetEnabled(false);
    t->SetInterval(static_cast<int>(kConnectTimeLimit * 1000));
    t->OnTimer = [] {
      ProxyHandshakeTimer().SetEnabled(false);
      if (DirectData == 0)
        HandshakeFailed(ProxyRefusalText(ProxyStep), Winsock1());
    };
    return t;
  }();
  return *timer;
}

void ProxyConnect(Winsock& socket) {
  ResetRings();
  DirectData = 0;
  CloseForNewConnection(socket);
  try {
    socket.SetRemoteHost(ProxyHost);
    socket.SetRemotePort(ProxyPort);
    socket.Connect();
  } catch (const RuntimeError&) {
  }
  if (!WaitForConnection(socket)) {
    ConnectionAttemptFailed(socket);
    return;
  }
  LoginSent = -1;
  ProxyStep = ProxyIdle;
  ResetProxyRing();
  SlotEnabled[5] = true;
  SlotTicks[5] = 0;
  ProxyHandshakeTimer().SetEnabled(false);
  ProxyHandshakeTimer().SetEnabled(true);
  ProxyStep = ProxySendGreeting;
  ProxySendStep(ProxyStep, socket);
}

void ProxySendStep(int& step, Winsock& socket) {
  ByteVector request;
  try {
    request = Socks5Request(step, platform::ToGbk(ProxyUser), platform::ToGbk(ProxyPassword), ServerHost,
                            ServerPort);
  } catch (const RuntimeError&) {
    // Waiting would be for ever: nothing was asked.
    HandshakeFailed(ProxyRequestFailureText(step), socket);
    return;
  }
  if (step == ProxySendGreeting || step == ProxySendAuth || step == ProxySendConnect)
    ++step;
  // The ring is not emptied here: a reply is taken off by its length, so nothing already received
  // is lost.
  if (request.empty())
    return;
  try {
    socket.SendData(request.data(), request.size());
  } catch (const RuntimeError&) {
  }
}

void ProxyHandleReply(int& step, Winsock& socket) {
  while (DirectData == 0 && ProxyRingRead != ProxyRingWrite) {
    const std::vector<uint8_t> unread = UnreadProxyBytes();
    const ProxyReply reply = CheckProxyReply(step, unread);
    if (reply.verdict == ProxyVerdict::Incomplete)
      return;
    TakeProxyBytes(reply.length);
    if (reply.verdict == ProxyVerdict::Refused) {
      HandshakeFailed(ProxyRefusalText(step), socket);
      return;
    }
    if (step == ProxyWaitConnect) {
      TunnelStands(socket);
      return;
    }
    step = reply.nextStep;
    ProxySendStep(step, socket);
  }
}

void ProxyArrival(const uint8_t* data, size_t size) {
  // The ring takes the proxy's replies only: an arrival is fed a byte at a time while a reply is
  // incomplete, so the game bytes behind the CONNECT reply never have to fit in it.
  size_t at = 0;
  while (at < size && DirectData == 0) {
    ProxyRing[ProxyRingWrite] = data[at++];
    ProxyRingWrite = (ProxyRingWrite + 1) % kProxyRingSize;
    if (ProxyRingWrite == ProxyRingRead)
      FatalExit();
    const int step = ProxyStep;
    if (step == ProxyWaitMethod || step == ProxyWaitAuth || step == ProxyWaitConnect) {
      ProxyHandleReply(ProxyStep, Winsock1());
      if (Winsock1().State() != sckConnected)
        return; // the handshake failed: the rest goes nowhere
    }
  }
  if (at < size)
    ReceiveBytes(data + at, size - at);
}

void ResetProxyState() {
  ResetProxyRing();
  ProxyStep = ProxyIdle;
  ProxyHandshakeTimer().SetEnabled(false);
}

} // namespace dorv
