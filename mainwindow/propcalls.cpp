/*
 * Calls the prop component's methods by name and converts the key code both ways.
 */
#include "mainwindow/propcalls.h"

#include "link/propcomponent.h"
#include "platform/errors.h"

namespace dorv {

using namespace platform;

void PropSetKeyDown(int& keyCode) {
  Variant key(static_cast<int16_t>(keyCode));
  PropObject().Call("SetKeyDown", {ByRef(key)});
  if (key.Is<int16_t>() || key.Is<int32_t>())
    keyCode = static_cast<int>(key.ToInteger());
}

// The named parameter is an lvalue, so this picks the int& overload and does not recurse.
void PropSetKeyDown(int&& keyCode) { PropSetKeyDown(keyCode); }

void PropCloseBank() { PropObject().Call("setbankstate", {Variant(int16_t(2))}); }

} // namespace dorv
