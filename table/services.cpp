#include "table/services.h"

#include "platform/errors.h"

namespace dorv {

namespace {
TableServices g_services;
} // namespace

TableServices &Services() { return g_services; }

void ResetServices() { g_services = TableServices{}; }

void StandardFatalExit() {
  if (g_services.RestoreLobby)
    g_services.RestoreLobby();
  platform::EndProgram();
}

} // namespace dorv
