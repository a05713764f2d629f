#include "play/offer.h"

#include "mainwindow/mainform.h"
#include "table/gifresource.h"

#include <string>

namespace dorv {

void GreyActionButtons() {
  MainForm &m = Main();
  for (int i = 0; i <= 5; ++i) {
    m.Operation[i].SetEnabled(false);
    m.Operation[i].SetVisible(false);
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
