/*
 * Reacts to players leaving the table, to the end of a session and to ready marks. OnPlayerLeft
 * finds the leaver by name, while OnPlayersLeft and OnGoldShortage take the seats from the bits
 * absent in packet byte 6. The three share ClearLeftSeat, which blanks a seat and the message
 * list, so names are collected before it and messages added after it. They also keep SeatedCount,
 * TableCleared and InGame in step, and call EndWatching last because it can end the program.
 */
#include "play/leaving.h"

#include "link/connection.h"
#include "link/leave.h"
#include "link/propcomponent.h"
#include "link/scheduler.h"
#include "link/socket.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/timing.h"
#include "play/profiles.h"
#include "play/seating.h"
#include "play/tablestatus.h"
#include "table/countdownclock.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/propstate.h"
#include "table/services.h"
#include "table/state.h"
#include "table/tiles.h"
#include "windows/frmOtherExit.h"
#include "windows/secondary.h"

#include <QTime>

namespace dorv {

using namespace platform;

namespace {

// Does nothing unless props are running and the service has been set.
void StopProps() {
  if (PropState > 0 && Services().StopProps)
    Services().StopProps(0);
}

void PropClearUser(int r) {
  if (PropState > 0 && PropComponent)
    PropComponent->Call("ClearUser", {Variant(int16_t(r))});
}

// Watch mode: any player leaving ends the watching.
void EndWatching() {
  if (WatchMode != -1)
    return;
  MsgBox("有用户退出，旁观结束！", vbOKOnly);
  EndProgram();
}

// The wealth label after a seat was cleared: the smallest rate of the seats still there, or
// hidden when the rule is off. `place` moves it too.
void RefreshWealthLabel(int r, bool place) {
  MainForm &m = Main();
  if (WealthRate == 0) {
    m.Imgwealth.SetVisible(false);
    m.lbwealth.SetVisible(false);
    return;
  }
  // The rate goes to zero before the smallest is sought, so the cleared seat no longer counts: of
  // 20, 50 and 100, clearing the 20 leaves 50.
  SeatWealthRates[r] = 0;
  const int32_t shown = SmallestPositive();
  if (place) {
    // A player leaving places the label as a profile does.
    ShowWealthLabel(shown, ProfileWealthLabelPlace(shown, ScaleX, ScaleY));
    return;
  }
  // From 100 on, three digits need the smaller font to fit the label.
  const bool big = shown >= 100;
  FontSpec font = m.lbwealth.Font();
  font.size = ScaleX >= 1 ? (big ? 12 : 16) : (big ? 11 : 15);
  m.lbwealth.SetCaption(std::to_string(shown));
  m.lbwealth.SetFont(font);
  m.Imgwealth.SetVisible(true);
  m.lbwealth.SetVisible(true);
}

void TellPropsPlayersChanged() {
  if (PropState <= 0 || HandStarted == 0 || HandSinceLogin == 0 || !PropComponent)
    return;
  // Clearing the flag makes this a single announcement: further calls return above until the flag
  // is set again.
  HandSinceLogin = 0;
  for (int t = 1; t <= 3; ++t) {
    PropComponent->Call("rec_state", {Variant(int16_t(2)), Variant(false), Variant(int16_t(t))});
    Main().Tou[t].SetVisible(true);
  }
  PropComponent->Call("Ainit", {Variant(std::string("newksp") + ".xml")});
}

// The relative seat of a seat bit, from the own mask.
int RelativeSeatOfBit(uint8_t ownMask, int bitIndex) { return (SeatBitIndex(ownMask) + 4 - bitIndex) & 3; }

} // namespace

// The parts are not padded: five minutes and three seconds past nine gives 9:5:3.
std::string TimeOfDayText() {
  const QTime now = QTime::currentTime();
  return std::to_string(now.hour()) + ":" + std::to_string(now.minute()) + ":" + std::to_string(now.second());
}

std::string LeftPlayerName(const Packet &packet) {
  // When byte 8 is 1 the first character arrives one too high: 66 then stands for 65, the letter
  // A. The other bytes are taken unchanged, up to byte 31 or the first zero.
  int first = packet[16];
  if (packet[8] == 1)
    --first;
  // Reached when byte 16 is 0 and byte 8 is 1, as the subtraction then gives -1.
  if (first < 0)
    throw RuntimeError(ErrInvalidProcedureCall);
  std::string bytes(1, static_cast<char>(first));
  for (int i = 17; i <= 31 && packet[i] != 0; ++i)
    bytes += static_cast<char>(packet[i]);
  return SingleByteText(bytes);
}

// Erases both PlayerHand[r].Name and the profile, so a caller that still needs either name must
// copy it first.
void ClearLeftSeat(int r) {
  MainForm &m = Main();
  m.OK[r].SetVisible(false);
  m.Tou[r].SetPicture(Picture());
  m.Nid[r].SetCaption("");
  m.Cash[r].SetCaption("");
  m.Level[r].SetCaption("");
  m.Sysmsg[0].Clear();
  PlayerHand[r].Name.clear();
  ClearSeatProfile(PlayerInfo[r]);
}

void OnPlayerLeft(PacketHeader &, const Packet &packet) {
  MainForm &m = Main();
  m.LblShuffle.SetVisible(false);
  m.ImgShuffle.SetVisible(false);
  SeatChangePending = 0;
  m.WebBrowser2.SetVisible(false);

  const std::string name = LeftPlayerName(packet);
  if (name == PlayerHand[0].Name)
    EndProgram();
  for (int r = 1; r <= 3; ++r) {
    // Cleared seats have an empty name, so without the first test an empty name would match them
    // and lower SeatedCount again.
    if (name.empty() || name != PlayerHand[r].Name)
      continue;
    TableCleared = 0;
    --SeatedCount;
    const std::string nickname = PlayerInfo[r].Name;
    ClearLeftSeat(r);
    m.Sysmsg[0].AddItem(nickname + "退出了游戏 " + TimeOfDayText());
    m.Sysmsg[1].Clear();
    PropClearUser(r);
    RefreshWealthLabel(r, true);
  }
  TellPropsPlayersChanged();
  // All four masks are dropped, the own one included, whether or not a name matched; seats cannot
  // be related to each other until masks are assigned again.
  for (auto &hand : PlayerHand)
    hand.SeatMask = 0;
  if (BetweenHands) {
    BetweenHands = 0;
    ButtonPressed[2] = 0;
    InGame = 0;
    TableCleared = 0;
    // The countdown gets 1 while the boss key is active, otherwise 10 when byte 11 is 1 and 15
    // when it is not.
    if (!WatchMode)
      StartReadyCountdown(BossKeyActive ? 1 : (packet[11] == 1 ? 10 : 15));
  }
  // Set on both paths, so the zero above lasts only while the countdown is started, and a second
  // player leaving takes that branch again.
  BetweenHands = -1;
  if (!m.TimerKeepAlive.Enabled())
    m.TimerKeepAlive.SetEnabled(true);
  EndWatching();
}

void OnEndNotice(PacketHeader &, const Packet &packet) {
  MainForm &m = Main();
  // Both slots go off before the two-second pause, so neither is left running while the session
  // ends.
  SlotEnabled[kWatchdogSlot] = false;
  SlotEnabled[kReadySlot] = false;
  InGame = 0;
  SleepSeconds(2);
  const std::string text = ReadGbkCharacters(packet, 16, 215);
  m.Sysmsg[0].Clear();
  m.Sysmsg[0].AddItem(text, 0);
  for (int i = 0; i < 4; ++i)
    m.Tou[i].SetPicture(Picture());
  StopProps();
  ShowContinueOrLeave(text);
}

void OnReadyMark(PacketHeader &, const Packet &packet) {
  MainForm &m = Main();
  const std::string name = ReadByteText(packet, 16, 16);
  if (packet[15] == 1) {
    for (int t = 0; t < 4; ++t) {
      // Cleared seats have a blank caption, so this test keeps an empty name from marking them.
      if (!m.Nid[t].Caption().empty() && PlayerHand[t].Name == name) {
        m.OK[t].SetVisible(true);
        m.OK[t].ZOrder(0);
      }
    }
  }
  // This check runs for every value of byte 15, not only when a mark was shown.
  ClearTableWhenOthersReady();
}

// Names follow the order of the seat bits, each with a comma after it. With the own seat at bit 1,
// bit 2 is relative seat (1 + 4 - 2) & 3 = 3 and bit 0 is seat 1.
std::string LeftPlayerNames(uint8_t mask, uint8_t ownMask) {
  std::string names;
  for (int i = 0; i < 4; ++i)
    if (mask & (1 << i))
      names += PlayerInfo[RelativeSeatOfBit(ownMask, i)].Name + ",";
  return names;
}

ShortageNames GoldShortageNames(uint8_t shortMask, uint8_t ownMask) {
  ShortageNames out;
  for (int i = 0; i < 4; ++i) {
    const uint8_t bit = static_cast<uint8_t>(1 << i);
    if ((shortMask & bit) && bit != ownMask)
      out.others += PlayerInfo[RelativeSeatOfBit(ownMask, i)].Name + "，";
  }
  // The last separator is cut by its length in bytes, since the full-width comma takes more than
  // one.
  if (!out.others.empty())
    out.others = "玩家" + out.others.substr(0, out.others.size() - std::string("，").size());
  // The own name brings its own comma when others precede it, so that others followed by own reads
  // as one list. The caller also takes a non-empty own part as the sign that the own seat is
  // short.
  if (shortMask & ownMask)
    out.own = (out.others.empty() ? "" : "，") + PlayerHand[0].Name;
  return out;
}

void OnPlayersLeft(const Packet &packet) {
  MainForm &m = Main();
  // The low four bits name the seats still present: 15 means nobody left, and 5 gives 15 - 5 = 10,
  // the seats of bits 1 and 3.
  const uint8_t seat = packet[6] & 15;
  if (seat == 15)
    return;
  const uint8_t left = static_cast<uint8_t>(15 - seat);
  const uint8_t own = PlayerHand[0].SeatMask;
  SlotEnabled[kReadySlot] = false;
  InGame = 0;
  LeaveOnStart = -1;
  SessionOver = -1;
  // The own seat among those that left ends the program, whichever seat is the highest.
  if (left & own) {
    StopProps();
    Winsock1().Close();
    m.Unload();
    EndProgram();
  }
  TableCleared = 0;
  // The names are read now because ClearLeftSeat wipes the profiles they come from.
  const std::string names = LeftPlayerNames(left, own);
  for (int i = 0; i < 4; ++i)
    if (left & (1 << i))
      --SeatedCount;
  // All three other seats are blanked, even those still present, because the session is over;
  // SeatedCount falls only by the number that left.
  for (int r = 1; r <= 3; ++r)
    ClearLeftSeat(r);
  m.Sysmsg[0].Clear();
  m.Sysmsg[1].Clear();
  m.Sysmsg[0].AddItem(names + "退出了游戏！ " + TimeOfDayText());
  m.Sysmsg[1].AddItem(names + "请退出重新开始游戏.");
  if (Form *board = SecondaryForm(SecondaryWindow::Hero)) {
    CentreOverMain(*board);
    board->Show();
    board->ZOrder(0);
  }
  ShowContinueOrLeave("玩家" + names + "退出了游戏！游戏结束！");
  Winsock1().Close();
  SendLeaveTable();
  EndWatching();
}

void OnGoldShortage(const Packet &packet) {
  MainForm &m = Main();
  InGame = 0;
  m.LblShuffle.SetVisible(false);
  m.ImgShuffle.SetVisible(false);
  m.WebBrowser2.SetVisible(false);
  SeatChangePending = 0;
  const uint8_t own = PlayerHand[0].SeatMask;
  const uint8_t shortMask = static_cast<uint8_t>(15 - (packet[6] & 15));
  const ShortageNames names = GoldShortageNames(shortMask, own);
  m.Sysmsg[0].Clear();
  m.Sysmsg[0].AddItem(names.others + names.own + "金币不够，退出游戏！", 0);
  SlotEnabled[kReadySlot] = false;
  if (m.WindowState() != 1) {
    if (Form *board = SecondaryForm(SecondaryWindow::Score)) {
      CentreOverMain(*board);
      board->ZOrder(0);
      board->Show();
    }
  }
  SessionOver = -1;
  // When only others are short this block is skipped: their seats stay filled, the socket stays
  // open and SeatedCount is unchanged.
  if (!names.own.empty()) {
    LeaveOnStart = -1;
    ShowContinueOrLeave((packet[11] & own) ? "您的金币不够，请更换房间或充值后继续游戏！"
                                           : "您的金币不够，请领取低保或充值后继续游戏！");
    // During result phase 1 the stop is only noted as deferred; otherwise the props stop at once.
    if (ResultPhase == 1)
      PropExitDeferred = -1;
    else
      StopProps();
    // The login slot and reconnecting are turned off before the socket closes, so that the close
    // does not lead to a new connection.
    SlotEnabled[kLoginSlot] = false;
    ReconnectAllowed = 0;
    SlotEnabled[kWatchdogSlot] = false;
    Winsock1().Close();
    SlotEnabled[kReadySlot] = false;
    // Every other seat is cleared, short of gold or not, so SeatedCount falls by three.
    for (int r = 1; r <= 3; ++r) {
      TableCleared = 0;
      --SeatedCount;
      ClearLeftSeat(r);
      PropClearUser(r);
      // With false the wealth label is refreshed but keeps its place, unlike in OnPlayerLeft.
      RefreshWealthLabel(r, false);
    }
    if (m.TimerKeepAlive.Enabled())
      m.TimerKeepAlive.SetEnabled(false);
    SendLeaveTable();
  }
  SlotEnabled[kReadySlot] = false;
  InGame = 0;
  TableCleared = 0;
  EndWatching();
}

} // namespace dorv
