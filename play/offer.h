#pragma once
// The local player's offer: the six action buttons and the chi and kong choice pictures.

namespace dorv {

// Every action button disabled, hidden and back to its grey picture.
void GreyActionButtons();
// The chi and kong choice pictures disabled and hidden.
void HideClaimChoices();

} // namespace dorv
