#include "table/services.h"

namespace dorv {

namespace {
TableServices g_services;
} // namespace

TableServices &Services() { return g_services; }

void ResetServices() { g_services = TableServices{}; }

} // namespace dorv
