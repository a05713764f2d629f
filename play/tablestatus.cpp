/*
 * Handles the server's notices between hands, choosing the handler from byte 15. The dealer's wind
 * sets BetweenHands and the next coming-hand notice clears it, so a repeated notice does not
 * prepare the seat change again. Outside watch mode that notice places the seat-change controls
 * and, when byte 13 is 1, shows them; the next dealer's wind hides them.
 */
#include "play/tablestatus.h"

#include "link/loginreply.h"
#include "platform/errors.h"
#include "play/leaving.h"
#include "play/resume.h"
#include "table/mainform.h"
#include "table/services.h"
#include "table/state.h"
#include "table/text.h"
#include "table/tiles.h"

namespace dorv {

int SeatChangeOption = 0;
int ShuffleTextIndex = 0;
std::string ShuffleTexts[4] = {"正在随机换座中..", "正在随机换座中...", "正在随机换座中....",
                               "正在随机换座中....."};

namespace {

// Bytes 16-19 as the 32-bit signed value they are built into; a top byte from 128 on overflows.
int32_t WealthRateOf(const Packet &packet) {
  // A top byte of 128 or more would set the sign bit. Bytes 44, 1, 0, 0 give 44 + 256 = 300.
  if (packet[19] >= 128)
    throw platform::RuntimeError(platform::ErrOverflow);
  return static_cast<int32_t>(ReadLe32(packet, 16));
}

void PrepareSeatChange(const Packet &packet) {
  MainForm &m = Main();
  const double sx = ScaleX, sy = ScaleY;
  if (packet[11] == 1)
    SeatChangeOption = -1;
  // The order matters: Number reads the new place of Time_Img, and LblShuffle and WebBrowser2 read
  // that of ImgShuffle, so each anchor moves first.
  m.Time_Img.Move(m.Imgwealth.Left(), m.Imgwealth.Top() - 200 * sy);
  m.Number.Move(m.Time_Img.Left() + 48 * sx, m.Time_Img.Top() + 5 * sy);
  m.ImgShuffle.Move(136 * sx, 520 * sy);
  m.LblShuffle.Move(m.ImgShuffle.Left(), m.ImgShuffle.Top() + 6 * sy);
  SeatChangePending = -1;
  m.WebBrowser2.Move(m.ImgShuffle.Left(), m.ImgShuffle.Top() + m.ImgShuffle.Height(), m.ImgShuffle.Width(),
                     2 * m.ImgShuffle.Height());
  if (packet[13] == 1)
    ShowSeatChangeDisplay();
}

} // namespace

void ShowSeatChangeDisplay() {
  MainForm &m = Main();
  m.ImgShuffle.SetVisible(true);
  m.ImgShuffle.ZOrder(0);
  m.LblShuffle.SetVisible(true);
  m.LblShuffle.ZOrder(0);
  m.TimerShuffle.SetInterval(300);
  m.TimerShuffle.SetEnabled(true);
  m.LblShuffle.SetCaption(ShuffleTexts[0]);
  ShuffleTextIndex = 0;
  m.WebBrowser2.Navigate(SeatChangeUrl);
  m.WebBrowser2.ZOrder(0);
  m.WebBrowser2.SetVisible(true);
}

void OnTableStatus(PacketHeader &, const Packet &packet) {
  switch (packet[15]) {
  case HandComingCode: OnHandComing(packet); break;
  case PlayersLeftCode: OnPlayersLeft(packet); break;
  case DealerWindCode: OnDealerWind(packet); break;
  default: OnGoldShortage(packet); break;
  }
}

void OnHandComing(const Packet &packet) {
  MainForm &m = Main();
  if (BetweenHands) {
    BetweenHands = 0;
    InGame = 0;
    if (!WatchMode)
      PrepareSeatChange(packet);
  }
  // With byte 13 at 1 the wealth label and the stored rate stay as they are.
  if (packet[13] == 1)
    return;
  // The rate stored before this packet decides: at 0 the label is hidden and bytes 16-19 are not
  // read.
  if (WealthRate == 0) {
    m.Imgwealth.SetVisible(false);
    m.lbwealth.SetVisible(false);
    return;
  }
  WealthRate = WealthRateOf(packet);
  ShowWealthLabel(WealthRate, HandComingWealthPlace(WealthRate, ScaleX, ScaleY));
}

void OnDealerWind(const Packet &packet) {
  MainForm &m = Main();
  const int mask = packet[6] & 15;
  m.Zhuang.SetCaption(DealerWindCaption(mask));
  // Only the first hand with this mask is marked; without a match no flag changes.
  for (auto &hand : PlayerHand)
    if (hand.SeatMask == mask) {
      hand.IsDealer = -1;
      break;
    }
  // A minimised or maximised window returns to normal, unless the boss key is active.
  if (m.WindowState() != 0 && BossKeyActive == 0) {
    m.SetWindowState(0);
    if (Services().MinimizeLobby)
      Services().MinimizeLobby();
    m.SetFocus();
  }
  for (int i = 0; i < 4; ++i)
    ReconnectToken[i] = packet[268 + i];
  m.ImgShuffle.SetVisible(false);
  m.LblShuffle.SetVisible(false);
  m.WebBrowser2.SetVisible(false);
  BetweenHands = -1;
  // A hand joined in progress kept the player's first three buttons off; the next one has them.
  RestoreResumedButtons();
}

std::string DealerWindCaption(int mask) {
  static const char *const kWinds[7] = {"北", "西", "南", "东", "北", "西", "南"};
  return kWinds[BitIndex(static_cast<uint8_t>(mask & 15))];
}

// At scales of 1 a rate of 150 gives 13 at (52, 622); at scales of 0.5 a rate of 20 gives 18 at
// (56 * 0.5 + 8, 620 * 0.5) = (36, 310).
WealthLabelPlace HandComingWealthPlace(int32_t rate, float sx, float sy) {
  const bool big = rate >= 100;
  if (sx >= 1)
    return big ? WealthLabelPlace{13, 52 * sx, 622 * sy} : WealthLabelPlace{18, 56 * sx, 616 * sy};
  return big ? WealthLabelPlace{13, 52 * sx + 10, 619 * sy} : WealthLabelPlace{18, 56 * sx + 8, 620 * sy};
}

void ResetTableStatusState() {
  SeatChangeOption = 0;
  SeatChangePending = 0;
  SeatChangeRunning = 0;
  ShuffleTextIndex = 0;
  for (auto &b : ReconnectToken)
    b = 0;
  BossKeyActive = 0;
}

} // namespace dorv
