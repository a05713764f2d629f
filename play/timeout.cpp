#include "play/timeout.h"

#include "platform/errors.h"
#include "platform/msgbox.h"
#include "play/moves.h"
#include "play/offer.h"
#include "play/owndiscard.h"
#include "play/tilesizes.h"
#include "table/fatal.h"
#include "table/state.h"

namespace dorv {

void AutoDiscard() {
  try {
    GreyActionButtons();
    HideClaimChoices();
    PassOnce();
    if (!OwnDiscardDue())
      return; // the time-out was on another seat's discard
    const PlayerHandRecord &hand = PlayerHand[0];
    // The last concealed entry is the drawn tile, whatever the player had raised or pointed at;
    // taking it leaves no gap, so the hand is neither closed up nor sorted.
    DiscardOwnEntry(hand.FirstConcealed + hand.ConcealedCount - 1);
    // The discard lies in the centre at the river size, and so the own view's size stays; the
    // click goes on to close the hand up at the hand size instead.
    SetRiverSize(0);
  } catch (const platform::RuntimeError &) {
    platform::MsgBox("FailFool", platform::vbOKOnly);
    FatalExit();
  }
}

} // namespace dorv
