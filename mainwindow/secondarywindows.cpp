/*
 * Finds the secondary windows through a provider and works out their places in twips from the
 * current edges of the main window and Pic1. Looking up, asking and hiding cope with a missing
 * window; the placing functions take a reference, so their caller must already hold an existing
 * one.
 */
#include "mainwindow/secondarywindows.h"

#include "mainwindow/mainform.h"
#include "platform/desktop.h"
#include "table/state.h"

#include <cmath>

namespace dorv {

using namespace platform;

namespace {

struct Place {
  double left, top;
};

Place CentredOverMain(const Form& window) {
  const MainForm& m = Main();
  return {m.Left() + (m.Width() - window.Width()) / 2, m.Top() + (m.Height() - window.Height()) / 2};
}

} // namespace

Form* SecondaryForm(SecondaryWindow which) {
  const auto& provide = Services().Window;
  return provide ? provide(which) : nullptr;
}

bool SecondaryVisible(SecondaryWindow which) {
  Form* window = SecondaryForm(which);
  if (!window)
    return false;
  window->Load();
  return window->Visible();
}

void HideSecondary(SecondaryWindow which) {
  if (Form* window = SecondaryForm(which)) {
    window->Load();
    window->Hide();
  }
}

void MakeTopmost(Form& window) {
  const Place p = CentredOverMain(window);
  // SetWindowPos takes whole pixels while forms keep twips: at 15 twips a pixel, 300 twips become
  // 20.
  auto px = [](double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); };
  SetWindowPos(window.hWnd(), HWND_TOPMOST, px(p.left), px(p.top), 0, 0, SWP_NOSIZE);
}

void CentreOverTable(Form& window) {
  const MainForm& m = Main();
  // Pic1's position is relative to the main window, so the window's own position is added to get
  // screen twips.
  window.Move(m.Pic1.Left() + m.Left() + (m.Pic1.Width() - window.Width()) / 2,
              m.Pic1.Top() + m.Top() + (m.Pic1.Height() - window.Height()) / 2);
}

void CentreOverMainWindow(Form& window) {
  const Place p = CentredOverMain(window);
  window.Move(p.left, p.top);
}

void PlaceTalkWindow(Form& talk) {
  const MainForm& m = Main();
  // The reduced table takes its fractions from the whole window, the full one from Pic1: a Pic1
  // 10000 twips high gives 6600 + 120 = 6720 below its top.
  if (ScaleY < 1.0f) {
    talk.SetTop(m.Top() + m.Pic1.Top() + m.Height() * 0.6 + 120);
    talk.SetLeft(m.Left() + m.Pic1.Left() + m.Width() * 0.27);
  } else {
    talk.SetTop(m.Top() + m.Pic1.Top() + m.Pic1.Height() * 0.66 + 120);
    talk.SetLeft(m.Left() + m.Pic1.Left() + m.Pic1.Width() * 0.3);
  }
}

} // namespace dorv
