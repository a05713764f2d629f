#include "mainwindow/propcalls.h"

#include "link/propcomponent.h"
#include "platform/errors.h"

namespace dorv {

using namespace platform;

namespace {

constexpr int kObjectVariableNotSet = 91;

Object& Component() {
  if (!PropComponent)
    throw RuntimeError(kObjectVariableNotSet, "Object variable not set");
  return *PropComponent;
}

} // namespace

void PropSetKeyDown(int& keyCode) {
  Variant key(static_cast<int16_t>(keyCode));
  Component().Call("SetKeyDown", {ByRef(key)});
  if (key.Is<int16_t>() || key.Is<int32_t>())
    keyCode = static_cast<int>(key.ToInteger());
}

void PropSetKeyDown(int&& keyCode) { PropSetKeyDown(keyCode); }

void PropCloseBank() { Component().Call("setbankstate", {Variant(int16_t(2))}); }

} // namespace dorv
