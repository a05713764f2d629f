/*
 * Turns an action prompt into buttons and a running countdown, and takes the buttons away again. A
 * prompt for the own seat first zeroes OperationState, then the claim bits and the ready-hand byte
 * set their buttons' entries to 2, and after a ready-hand declaration those entries decide whether
 * the buttons become visible. A prompt for another seat only moves the clock and restarts the
 * count. Both paths place Time_Img before ShowCountdown, which sets the number beside it.
 */
#include "play/offer.h"

#include "link/scheduler.h"
#include "play/owndiscard.h"
#include "play/tablestatus.h"
#include "table/gifresource.h"
#include "table/mainform.h"
#include "table/state.h"
#include "table/tiles.h"

#include <string>

namespace dorv {

namespace {

constexpr int kPassButton = 5, kChiButton = 0, kPengButton = 1, kKongButton = 2, kTingButton = 3,
              kWinButton = 4;
constexpr int kTingOfferOffset = 16;
constexpr int kTingChoiceOffset = 17;
constexpr int kTingDiscardsOffset = 20;
constexpr int kCountdownOffset = 100;
constexpr int kShortestOwnCountdown = 2;
constexpr int kDefaultOwnCountdown = 8;
constexpr platform::Color kCountdownGreen = 65280;

// The pictures come in threes per button: 3 * button is the grey one and 3 * button + 1 the
// offered one, so kong (2) passes 7. The button is not made visible here, since OwnPrompt decides
// on that.
void Offer(int button, int picture) {
  platform::Image &b = Main().Operation[button];
  b.SetEnabled(true);
  LoadGifResource(std::stoi(OpButtonGifIds[picture]), "GIF", b);
  OperationState[button] = 2;
}

void OfferClaims(int flags, int word) {
  for (int bit = 1; bit <= 128; bit *= 2) {
    if ((flags & bit) == 0)
      continue;
    switch (bit) {
    case ClaimPass: Offer(kPassButton, 16); break;
    case ClaimChi:
      if (TingDeclared == 0)
        Offer(kChiButton, 1);
      break;
    case ClaimPeng:
      if (TingDeclared == 0)
        Offer(kPengButton, 4);
      break;
    case ClaimExposedKong:
    case ClaimConcealedKong:
    case ClaimAddedKong:
      Offer(kKongButton, 7);
      // ActionFlags keeps the whole word, because the one button stands for three kinds of kong
      // and OperationState does not tell which was offered.
      ActionFlags = word;
      break;
    case ClaimWin: Offer(kWinButton, 13); break;
    default: break; // 2 means nothing to the client
    }
  }
}

// Without a 1 in byte 16 the ready-hand choice and its discard list keep their earlier values;
// otherwise bytes 20-33 replace the fourteen entries.
void OfferTing(const Packet &packet) {
  if (packet[kTingOfferOffset] != 1)
    return;
  TingModeChoice = packet[kTingChoiceOffset] == 1 ? -1 : 0;
  Offer(kTingButton, 10);
  for (int k = 0; k < 14; ++k)
    TingDiscardTiles[k] = packet[kTingDiscardsOffset + k];
}

// The countdown shown beside the clock, counted down by the turn slot from now.
void ShowCountdown() {
  MainForm &m = Main();
  m.Number.SetLeft(m.Time_Img.Left() + 48 * ScaleX);
  m.Number.SetTop(m.Time_Img.Top() + 5 * ScaleY);
  m.Number.SetCaption(std::to_string(ChoiceCountdown));
  m.Number.SetForeColor(kCountdownGreen);
  m.Number.SetVisible(true);
  m.Time_Img.SetVisible(true);
  m.Time_Img.ZOrder(0);
  m.Number.ZOrder(0);
  SlotEnabled[6] = true;
  SlotTicks[6] = 0;
}

void OwnPrompt(const PacketHeader &header, const Packet &packet) {
  MainForm &m = Main();
  const int flags = header.Param[0] & 0xFF;
  // Reopens the answer, so PassOnce can send a pass for this prompt.
  ClaimSent = 0;
  ActionState = 0;
  for (int &state : OperationState)
    state = 0;
  OfferClaims(flags, header.Param[0]);
  OfferTing(packet);
  // After a ready-hand declaration only a win or a kong brings the buttons up.
  const bool winOrKong = OperationState[kWinButton] == 2 || OperationState[kKongButton] == 2;
  for (int k = 0; k <= 5; ++k)
    if (TingDeclared == 0 || winOrKong) {
      m.Operation[k].SetVisible(true);
      m.Operation[k].ZOrder(0);
    }
  if (OwnDiscardDue())
    DiscardAllowed = -1;
  if (TingDeclared != 0 && !winOrKong) {
    ChoiceCountdown = 0; // the turn ends by itself at the next step of the countdown
  } else if (BossKeyActive) {
    ChoiceCountdown = 1;
  } else {
    const int seconds = packet[kCountdownOffset];
    // 0 and 1 become 8 seconds, while 2 and more are taken as sent.
    ChoiceCountdown = seconds < kShortestOwnCountdown ? kDefaultOwnCountdown : seconds;
  }
  OwnTurnCountdown = -1;
  m.Time_Img.SetLeft(m.Imgwealth.Left());
  m.Time_Img.SetTop(m.Imgwealth.Top() - 200 * ScaleY);
  ShowCountdown();
}

void OtherSeatPrompt(PacketHeader &header, const Packet &packet) {
  MainForm &m = Main();
  const int seat = RelativeSeat(PlayerHand[0].SeatMask, header.Seat);
  // The caller's header holds the relative seat from here on, no longer the seat mask.
  header.Seat = static_cast<uint8_t>(seat);
  ChoiceCountdown = BossKeyActive ? 1 : packet[kCountdownOffset];
  OwnTurnCountdown = 0;
  switch (seat) {
  case 1:
    m.Time_Img.SetLeft(m.Host.Left());
    m.Time_Img.SetTop(m.Host.Top() + m.Host.Height() + 20 * ScaleY);
    break;
  case 2:
    m.Time_Img.SetLeft(m.Tou[2].Left() - 20 * ScaleX);
    m.Time_Img.SetTop(m.Host.Top() - 40 * ScaleY);
    break;
  default:
    m.Time_Img.SetLeft(m.Kesh.Left());
    m.Time_Img.SetTop(m.Kesh.Top() + m.Kesh.Height());
    break;
  }
  ShowCountdown();
}

} // namespace

void OnActionPrompt(PacketHeader &header, const Packet &packet) {
  if ((header.Seat & 0x0F) == (PlayerHand[0].SeatMask & 0x0F))
    OwnPrompt(header, packet);
  else
    OtherSeatPrompt(header, packet);
}

void GreyActionButtons() {
  MainForm &m = Main();
  for (int i = 0; i <= 5; ++i) {
    m.Operation[i].SetEnabled(false);
    m.Operation[i].SetVisible(false);
    // Back to the first of the button's three pictures. OperationState is left alone; the next own
    // prompt zeroes it.
    LoadGifResource(std::stoi(OpButtonGifIds[3 * i]), "GIF", m.Operation[i]);
  }
}

void HideClaimChoices() {
  MainForm &m = Main();
  for (int i = 0; i <= 4; ++i) {
    m.Gang[i].SetEnabled(false);
    m.Gang[i].SetVisible(false);
  }
  for (int i = 0; i <= 5; ++i) {
    m.Chi[i].SetEnabled(false);
    m.Chi[i].SetVisible(false);
  }
}

} // namespace dorv
