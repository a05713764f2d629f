#pragma once
// The test prop component (tools/propstub) as the table's component: registered in a registry
// folder of the test's own, created with a fresh record of calls, and asked what it was called with.
// Activating it needs a suite built with DORV_PROPSTUB_PATH.

#include "link/propcomponent.h"
#include "platform/components.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace dorv::test {

#ifdef DORV_PROPSTUB_PATH
// The registry folder lives in `registry` for as long as the test keeps it.
inline void ActivateTestProps(std::unique_ptr<QTemporaryDir> &registry, int state = 1) {
  registry = std::make_unique<QTemporaryDir>();
  setenv("DORV_REGISTRY_DIR", registry->path().toLocal8Bit().constData(), 1);
  ASSERT_TRUE(platform::RegisterComponentLibrary(DORV_PROPSTUB_PATH));
  PropComponent = platform::CreateObject(kPropProgId);
  PropComponent->Call("_Reset");
  PropState = state;
}
#endif

// The members called, in order (none without a component).
inline std::vector<std::string> TestPropCalls() {
  std::vector<std::string> names;
  if (PropComponent)
    for (const auto &v : PropComponent->Call("_Calls").ToArray())
      names.push_back(v.ToString());
  return names;
}

// The arguments of call i.
inline platform::VariantArray TestPropCallArgs(int i) {
  return PropComponent->Call("_CallArgs", {platform::Variant(int32_t(i))}).ToArray();
}

} // namespace dorv::test
