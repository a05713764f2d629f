/*
 * Fills the doubling tips and the player card at the moment the mouse moves over their controls,
 * from the state the table has then, so nothing has to refresh them in between. WireTableTooltips
 * connects the handlers; those of the card pass the control's array index on as the relative seat,
 * so these control arrays must be indexed by seat.
 */
#include "mainwindow/tooltips.h"

#include "mainwindow/windowevents.h"
#include "platform/errors.h"
#include "play/profiles.h"
#include "play/seating.h"
#include "table/fatal.h"
#include "table/mainform.h"
#include "table/state.h"
#include "table/text.h"
#include "windows/Information.h"
#include "windows/secondary.h"

#include <cmath>

namespace dorv {

using namespace platform;

namespace {

void PlaceCard(Information &card, int seat) {
  MainForm &m = Main();
  const double left = m.Left() + m.Pic1.Left();
  const double top = m.Top() + m.Pic1.Top();
  if (seat == 0) {
    card.SetLeft(left);
    card.SetTop(top + (ScaleX < 1 ? 0.3 : 0.42) * m.Pic1.Height());
    return;
  }
  card.SetTop(top + 0.11 * m.Pic1.Height());
  // The product is rounded to a whole number and the integer division then drops the remainder.
  // With Pic1 10000 twips wide, seat 1 is offset by 0, seat 2 by 3333 and seat 3 by 6666.
  const long long across = std::llrint((seat - 1) * m.Pic1.Width());
  card.SetLeft(left + static_cast<double>(across / 3));
}

} // namespace

void ShowDiceDoublingTip() {
  if (DiceDoubling == 0)
    return;
  MainForm &m = Main();
  // The factor is copied from the label's caption, so the tip agrees with the figure on the table.
  const std::string tip = "骰子加倍 ×" + m.lblDifen.Caption();
  m.imgBeishu.SetToolTipText(tip);
  m.lblDifen.SetToolTipText(tip);
}

void ShowWealthDoublingTip() {
  if (WealthRate == 0)
    return;
  MainForm &m = Main();
  const std::string tip = "财富加倍 ×" + m.lbwealth.Caption();
  m.Imgwealth.SetToolTipText(tip);
  m.lbwealth.SetToolTipText(tip);
}

void ShowPlayerCard(int seat) {
  CheckIndex(seat, 0, 3);
  const PlayerInfoRecord &info = PlayerInfo[seat];
  // Mouse moves come in a stream; without the visibility test each one would place, fill and show
  // the card again.
  if (PlayerCardWindow.Visible() || info.Name.empty())
    return;
  Information &card = PlayerCardWindow.Get();
  PlaceCard(card, seat);
  // The order must match the card's Inf labels 0 to 8, since the loop below pairs them by index
  // alone.
  const std::string values[9] = {info.Name,
                                 info.Sex != 0 ? "男" : "女",
                                 info.Location,
                                 AmountText(info.Points),
                                 AmountText(info.MemberLevel),
                                 std::to_string(info.Logins),
                                 std::to_string(info.Disconnects),
                                 std::to_string(info.Wins),
                                 std::to_string(info.Losses)};
  for (int i = 0; i < 9; ++i)
    card.Inf[i].SetCaption(values[i]);
  // A card that appears under a passing mouse must not take the keys from the chat box.
  ShowWithoutFocus(card);
}

void WireTableTooltips(MainForm &form) {
  auto dice = [](int, int, double, double) { EndOnUnhandledError(ShowDiceDoublingTip); };
  auto wealth = [](int, int, double, double) { EndOnUnhandledError(ShowWealthDoublingTip); };
  form.imgBeishu.MouseMove = dice;
  form.lblDifen.MouseMove = dice;
  form.Imgwealth.MouseMove = wealth;
  form.lbwealth.MouseMove = wealth;
  auto card = [](int seat, int, int, double, double) {
    EndOnUnhandledError([seat] { ShowPlayerCard(seat); });
  };
  form.Tou.MouseMove = card;
  form.Nid.MouseMove = card;
  form.Cash.MouseMove = card;
  form.Level.MouseMove = card;
}

} // namespace dorv
