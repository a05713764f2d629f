/*
 * Holds the one prop component and its state, passes received packets through it, and raises error
 * 91 when a call needs it and there is none.
 */
#include "link/propcomponent.h"

#include "platform/errors.h"

#include <algorithm>

namespace dorv {

namespace {
constexpr int kObjectVariableNotSet = 91;
}

int PropState = 0;
std::shared_ptr<platform::Object> PropComponent;

void PropReceive(Packet &packet) {
  if (PropState < 1 || !PropComponent)
    return;
  // The component works on a copy, so a call that raises, or a result of another type or size,
  // leaves the packet unchanged.
  platform::Variant bytes(platform::ByteArray(packet.begin(), packet.end()));
  PropComponent->Call("Rec_MSG", {platform::ByRef(bytes)});
  // Only a packet of the same size can go back into the caller's buffer.
  if (auto *b = bytes.Get<platform::ByteArray>(); b && b->size() == packet.size())
    std::copy(b->begin(), b->end(), packet.begin());
}

platform::Object &PropObject() {
  if (!PropComponent)
    throw platform::RuntimeError(kObjectVariableNotSet, "Object variable not set");
  return *PropComponent;
}

void ResetPropComponent() {
  PropState = 0;
  PropComponent.reset();
}

} // namespace dorv
