#pragma once
// frmTing: the choice between the two kinds of ready-hand declaration, over the disabled table
// window. "潇洒" declares kind 2, "暗听" kind 3 (also what the turn countdown running out gives).

#include "platform/controlarray.h"
#include "platform/controls.h"
#include "windows/windowslot.h"

namespace dorv {

class frmTing : public platform::Form {
public:
  frmTing();

  platform::Label Label1;
  platform::ControlArray<platform::Image> imgTing;

  void imgTing_Click(int index);
};

extern WindowSlot<frmTing> TingChoiceWindow;

// Loads the dialog, makes it topmost over the centre of the table window, shows it and disables
// the table window.
void OpenTingChoice();
// The turn countdown ran out first: the table window answers again, the dialog goes, and without a
// choice the declaration is kind 3.
void CloseTingChoiceOnTimeout();

} // namespace dorv
