/*
 * Holds the one record of installable callbacks and looks secondary windows up in it by enum
 * value, testing each std::function first because calling an empty one throws.
 */
#include "table/services.h"

#include "platform/controls.h"

namespace dorv {

namespace {
TableServices g_services;

int Slot(SecondaryWindow which) { return static_cast<int>(which); }
} // namespace

TableServices &Services() { return g_services; }

// Assigning a fresh record empties every callback, while references obtained from Services() stay
// valid.
void ResetServices() { g_services = TableServices{}; }

platform::Form *SecondaryForm(SecondaryWindow which) {
  auto &get = g_services.Window[Slot(which)];
  return get ? &get() : nullptr;
}

void HideSecondary(SecondaryWindow which) {
  if (platform::Form *form = SecondaryForm(which))
    form->Hide();
}

void UnloadSecondary(SecondaryWindow which) {
  if (auto &unload = g_services.UnloadWindow[Slot(which)])
    unload();
}

platform::Form *LoadedSecondary(SecondaryWindow which) {
  auto &loaded = g_services.LoadedWindow[Slot(which)];
  return loaded ? loaded() : nullptr;
}

} // namespace dorv
