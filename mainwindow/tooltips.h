#pragma once
// Hover help on the table: the doubling indicators' tooltips with the factor of the moment, and
// the player card beside a seat whose avatar or labels the mouse rests on.

namespace dorv {

class MainForm;

// The tooltip texts while each rule is in force (nothing changes while it is off).
void ShowDiceDoublingTip();
void ShowWealthDoublingTip();
// The card of relative seat `seat` (0-3): nothing while a card is shown or the seat is empty.
void ShowPlayerCard(int seat);

void WireTableTooltips(MainForm &form);

} // namespace dorv
