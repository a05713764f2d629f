#pragma once
// What a component library exports, and the object interface its members are called through.
// docs/components.md describes it for component writers. Component and client are built by the same
// compiler from these headers, so the object is a plain C++ interface behind C entry points.

#include "platform/variant.h"

#include <cstddef>

namespace dorv::platform {

inline constexpr int kComponentAbiVersion = 1;

class ComponentObject {
public:
  virtual ~ComponentObject() = default;
  // Calls the member named `member` (names compare without regard to case) with `count` arguments.
  // Every argument may be written by the member; the caller copies back only those it passed by
  // reference. Returns 0, or the run-time error number the call raises (438: no such member).
  virtual int Invoke(const char *member, Variant *args, size_t count, Variant *result) = 0;
};

} // namespace dorv::platform

extern "C" {
// The version of this interface the library was built against (kComponentAbiVersion).
int DorvComponentAbiVersion();
// The names (ProgIDs) the library serves, ending with a null pointer.
const char *const *DorvComponentProgIds();
// A new object for one of those names, or null.
dorv::platform::ComponentObject *DorvComponentCreate(const char *progId);
// Releases an object the library created.
void DorvComponentDestroy(dorv::platform::ComponentObject *object);
}
