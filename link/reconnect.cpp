/*
 * Turns the caller's packet into a reconnect request, closes the old connection and starts a new
 * one: directly when ConnectMode is 0, through the proxy when it is 5. With another mode nothing
 * connects.
 */
#include "link/reconnect.h"

#include "link/connection.h"
#include "link/proxy.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "platform/errors.h"
#include "table/launchvalues.h"
#include "table/mainform.h"

namespace dorv {

using namespace platform;

int ReconnectSeconds = 0;
int ReconnectAttempts = 0;
uint8_t ReconnectToken[4] = {0, 0, 0, 0};

void StartReconnect(Packet& packet) {
  MainForm& m = Main();
  m.Sysmsg[0].Clear();
  m.Sysmsg[1].Clear();
  m.Sysmsg[0].AddItem("正在重新连接服务器...");
  MakeReconnectPacket(packet, SessionEcho, ReconnectToken);
  DirectData = -1;
  Winsock& socket = Winsock1();
  CloseForNewConnection(socket);
  if (ConnectMode == 0) {
    // A packet cut short by the dropped link must not shift every packet of the new one.
    RecvRead = RecvWrite = 0;
    try {
      socket.Connect();
    } catch (const RuntimeError&) {
    }
    // Armed even when Connect threw: LoginSlot, due once its count reaches 4, waits for the
    // connection and reports a failed attempt itself.
    SlotEnabled[2] = true;
    SlotTicks[2] = 0;
  } else if (ConnectMode == 5) {
    // LoginSlot would otherwise write the login packet into the running handshake.
    SlotEnabled[2] = false;
    ProxyConnect(socket);
  }
}

void ResetReconnectState() {
  ReconnectSeconds = 0;
  ReconnectAttempts = 0;
}

} // namespace dorv
