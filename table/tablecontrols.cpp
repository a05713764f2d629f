/*
 * Keeps a borrowed pointer to the tile pictures; their owner must detach it before destroying
 * them, since MJ_Image tests only for null.
 */
#include "table/tablecontrols.h"

#include "platform/errors.h"

namespace dorv {

namespace {
platform::ControlArray<platform::Image> *g_mjImages = nullptr;
}

void AttachMJImages(platform::ControlArray<platform::Image> *images) { g_mjImages = images; }

platform::Image &MJ_Image(long long index) {
  if (!g_mjImages)
    throw platform::RuntimeError(platform::ErrObjectRequired);
  return g_mjImages->At(index);
}

} // namespace dorv
