#pragma once
// The table window's two calls into the prop component: a key it wants to see and the request to
// put its prop store away. Callers check that the component is active (PropState above 0); a
// failing call raises its run-time error.

namespace dorv {

// SetKeyDown with the key code by reference: a code the component writes back stays in `keyCode`.
void PropSetKeyDown(int& keyCode);
// SetKeyDown with a fixed key (the boss key's 112).
void PropSetKeyDown(int&& keyCode);
// setbankstate(2).
void PropCloseBank();

} // namespace dorv
