#include "link/slots.h"

#include "link/chatline.h"
#include "link/connection.h"
#include "link/dispatcher.h"
#include "link/frmReconnect.h"
#include "link/leave.h"
#include "link/lobbylink.h"
#include "link/packet.h"
#include "link/propcomponent.h"
#include "link/reconnect.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "platform/errors.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/services.h"
#include "table/state.h"

#include <cstdlib>

namespace dorv {

std::deque<HeldLeaveNotice> HeldLeaveNotices;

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
    Services().StopProps(0);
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

// The oldest held notice, once the hold has ended. Packets dispatched since it was set aside
// carried a newer session echo, which it must not put back.
void DispatchHeldNotice() {
  const HeldLeaveNotice held = HeldLeaveNotices.front();
  HeldLeaveNotices.pop_front();
  CurPacket = held.packet;
  if (held.overtaken) {
    CurPacket[kSessionEchoOffset] = SessionEcho[0];
    CurPacket[kSessionEchoOffset + 1] = SessionEcho[1];
  }
  LastHeader = DecodeHeader(CurPacket);
  Dispatch();
}

// A hand start or a login reply ends the hold in its handler; the notices held before it belong
// before it, so the hold ends as it arrives and it waits its turn behind them.
bool EndsTheHold(int command) { return command == SrvHandStart || command == SrvLogin; }

void KeepAliveForOthersNotice() {
  MainForm& m = Main();
  if ((CurPacket[6] & 15) != PlayerHand[0].SeatMask && !m.TimerKeepAlive.Enabled())
    m.TimerKeepAlive.SetEnabled(true);
}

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
    DispatchHeldNotice();
  } else if (UnreadBytes() >= kPacketSize) {
    const int32_t start = RecvRead;
    TakePacket();
    if (HoldLeaveNotices != 0 && LastHeader.Command == SrvPlayerLeft) {
      KeepAliveForOthersNotice();
      if (HeldLeaveNotices.size() < kMaxHeldLeaveNotices)
        HeldLeaveNotices.push_back({CurPacket, false}); // set aside, so what follows it is still taken
      else
        RecvRead = start; // no room aside: it waits at the head of the ring, and all behind it
    } else if (!HeldLeaveNotices.empty() && EndsTheHold(LastHeader.Command)) {
      HoldLeaveNotices = 0;
      RecvRead = start;
    } else {
      // It arrived after every notice still held.
      for (HeldLeaveNotice& held : HeldLeaveNotices)
        held.overtaken = true;
      Dispatch();
    }
  }
  SlotTicks[1] = UnreadBytes() >= kPacketSize || HeldNoticeDue() ? 1 : 0;
}

void LoginSlot() {
  PostToLobby(LobbyLogin);
  Winsock& socket = Winsock1();
  // While this waits, the reconnect window may give up the attempt and start the next (its tick
  // comes every three seconds): the newest attempt has the whole limit of its own.
  bool connected = false;
  for (int attempt = -1; !connected && attempt != ReconnectAttempts;) {
    attempt = ReconnectAttempts;
    connected = WaitForConnection(socket);
  }
  if (!connected) {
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

void DropHeldLeaveNotices() { HeldLeaveNotices.clear(); }

void ResetSlotState() { DropHeldLeaveNotices(); }

} // namespace dorv
