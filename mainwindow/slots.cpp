#include "mainwindow/slots.h"

#include "link/chatline.h"
#include "link/connection.h"
#include "link/dispatcher.h"
#include "link/frmReconnect.h"
#include "link/leave.h"
#include "link/lobbylink.h"
#include "link/packet.h"
#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/socket.h"
#include "mainwindow/mainform.h"
#include "mainwindow/scheduler.h"
#include "platform/errors.h"
#include "table/gifresource.h"
#include "table/newhand.h"
#include "table/services.h"
#include "table/state.h"

#include <cstdlib>

namespace dorv {

std::deque<std::array<uint8_t, 272>> HeldLeaveNotices;

using namespace platform;

namespace {

int ParamWord0(const Packet& p) { return p[8] << 8 | p[9]; }

// A prop packet of the kind a hold flag waits for is kept instead of sent.
bool HeldBack(const Packet& p) {
  if (p[3] != CmdPropPacket)
    return false;
  if (HoldFlagA != 0 && ParamWord0(p) / 8 == 129) {
    HoldFlagA = 0;
    HeldPacketA = p;
    return true;
  }
  if (InGame == 0 && HoldFlagB != 0 && ParamWord0(p) / 8 == 386) {
    HoldFlagB = 0;
    HeldPacketB = p;
    return true;
  }
  return false;
}

// 5 000 turns without a packet during a hand: the link is taken for dead.
void SilenceWatchdog() {
  if (FindLobby() == 0)
    EndProgram();
  MainForm& m = Main();
  m.Sysmsg[0].Clear();
  m.Sysmsg[0].AddItem("已经与服务器断开连接，请重新入座！");
  if (PropState > 0 && Services().StopProps)
    Services().StopProps();
  m.SetWindowState(1);
  RestoreLobby();
  TableCleared = 0;
  ResetTableAfterLeave();
  ResetHandState();
  InitWall();
}

void Dispatch() {
  if (InGame != 0)
    SilenceTicks = 0;
  DispatchPacket(LastHeader);
}

bool HeldNoticeDue() { return HoldLeaveNotices == 0 && !HeldLeaveNotices.empty(); }

} // namespace

void SendSlot() {
  if (QueuedPackets() == 0) {
    SlotEnabled[0] = false;
    return;
  }
  Winsock& socket = Winsock1();
  // Until the login or reconnect packet is out on this connection nothing queued may go: it would
  // precede the login or land in the proxy handshake.
  if (socket.State() != sckConnected || LoginWritten == 0 || DirectData == 0) {
    SlotEnabled[0] = false;
    return;
  }
  Packet packet;
  if (!TakeQueuedPacket(packet) || HeldBack(packet))
    return;
  socket.SendData(packet.data(), packet.size());
}

void ReceiveSlot() {
  if (InGame != 0) {
    ++SilenceTicks;
    if (SilenceTicks >= kSilenceLimit) {
      SilenceTicks = 0;
      SilenceWatchdog();
    }
  }
  if (HeldNoticeDue()) {
    // The hold has ended: the notice set aside goes first, as it arrived first.
    CurPacket = HeldLeaveNotices.front();
    HeldLeaveNotices.pop_front();
    LastHeader = DecodeHeader(CurPacket);
    Dispatch();
  } else if (UnreadBytes() >= kPacketSize && TakePacket()) {
    if (HoldLeaveNotices != 0 && LastHeader.Command == SrvPlayerLeft) {
      // Set aside rather than put back, so what follows it is still taken.
      HeldLeaveNotices.push_back(CurPacket);
      MainForm& m = Main();
      if ((CurPacket[6] & 15) != PlayerHand[0].SeatMask && !m.TimerKeepAlive.Enabled())
        m.TimerKeepAlive.SetEnabled(true);
    } else {
      Dispatch();
    }
  }
  SlotTicks[1] = UnreadBytes() >= kPacketSize || HeldNoticeDue() ? 1 : 0;
}

void LoginSlot() {
  PostToLobby(LobbyLogin);
  Winsock& socket = Winsock1();
  if (!WaitForConnection(socket)) {
    ConnectionAttemptFailed(socket);
    return;
  }
  LoginSent = -1;
  WriteLoginPacket(socket);
  SlotEnabled[5] = true;
  SlotTicks[5] = 0;
  SlotEnabled[2] = false;
  SlotTicks[2] = 0;
  ReportConnectionToProps(true);
}

void SocketWatchdogSlot() {
  if (Winsock1().State() == sckConnected)
    return;
  ReportConnectionToProps(false);
  if (FindLobby() == 0)
    EndProgram();
  if (ReconnectAllowed != 0) {
    LoggedIn = 0;
    SlotEnabled[5] = false;
    SlotTicks[5] = 0;
    LoadReconnectWindow();
  }
}

void BlinkSlot() {
  MainForm& m = Main();
  if (TileBlinkCount > 0) {
    --TileBlinkCount;
    if (BlinkImage >= 0 && BlinkImage != LastDiscardImage)
      m.MJ_Image[BlinkImage].SetVisible(true);
    if (LastDiscardImage >= 0)
      m.MJ_Image[LastDiscardImage].SetVisible(!m.MJ_Image[LastDiscardImage].Visible());
    BlinkImage = LastDiscardImage;
  } else if (LastDiscardImage >= 0) {
    m.MJ_Image[LastDiscardImage].SetVisible(true);
  }
  const char* face = ButtonGifIds[2].c_str();
  if (ChatBlinkCount > 0) {
    --ChatBlinkCount;
    if (ChatBlinkCount % 2 == 0)
      face = ButtonGifIds[3].c_str();
  }
  LoadGifResource(std::atoi(face), "GIF", m.AnNiu[1]);
}

void BubbleSlot() {
  MainForm& m = Main();
  if (SpeechBubbleShown != 0)
    m.Speak[SpeechBubbleSeat].SetVisible(false);
}

void ResetSlotState() { HeldLeaveNotices.clear(); }

} // namespace dorv
