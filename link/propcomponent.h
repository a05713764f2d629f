#pragma once
// The outside prop component, created by name and called member by member (late-bound).

#include "link/packet.h"
#include "platform/components.h"

#include <memory>

namespace dorv {

inline constexpr const char *kPropProgId = "PropClient.PropDll";

// Above 0 while the component is active (2 when it offers treasure boxes); 0 before it is created
// or after it stopped; -1 while it initialises or once it failed.
extern int PropState;
// The component object; it outlives tables and is released when the window unloads or its
// initialisation fails.
extern std::shared_ptr<platform::Object> PropComponent;

// Hands a whole received packet to the component's Rec_MSG, by reference: what the component
// writes into it stays in `packet`. Does nothing unless the component is active. A failing call
// raises its run-time error to the caller.
void PropReceive(Packet &packet);

// The component for a call; raises error 91 (object variable not set) when there is none.
platform::Object &PropObject();

void ResetPropComponent();

} // namespace dorv
