#include "platform/variant.h"

#include "platform/errors.h"

#include <cmath>

namespace dorv::platform {

int64_t Variant::ToInteger() const {
  if (IsEmpty())
    return 0;
  if (auto *b = Get<bool>())
    return *b ? -1 : 0;
  if (auto *i = Get<int16_t>())
    return *i;
  if (auto *i = Get<int32_t>())
    return *i;
  if (auto *i = Get<int64_t>())
    return *i;
  if (auto *d = Get<double>()) {
    // The limit lies just below 2^63 (about 9.22e18), so the cast cannot overflow.
    if (!std::isfinite(*d) || std::fabs(*d) > 9.2e18)
      throw RuntimeError(ErrOverflow);
    // In the default rounding mode halves go to even: 2.5 gives 2, 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(*d));
  }
  throw RuntimeError(ErrTypeMismatch);
}

double Variant::ToDouble() const {
  if (auto *d = Get<double>())
    return *d;
  return static_cast<double>(ToInteger());
}

bool Variant::ToBool() const {
  // Tested unrounded: 0.4 is true, though ToInteger would make it 0.
  if (auto *d = Get<double>())
    return *d != 0;
  return ToInteger() != 0;
}

std::string Variant::ToString() const {
  if (IsEmpty())
    return {};
  if (auto *s = Get<std::string>())
    return *s;
  if (auto *b = Get<bool>())
    return *b ? "True" : "False";
  if (Is<double>()) {
    std::string s = std::to_string(*Get<double>());
    return s;
  }
  if (Is<int16_t>() || Is<int32_t>() || Is<int64_t>())
    return std::to_string(ToInteger());
  throw RuntimeError(ErrTypeMismatch);
}

ByteArray Variant::ToBytes() && {
  // The cast to const selects the const overload instead of calling this one again; the result is
  // then moved out of the temporary.
  return std::move(const_cast<ByteArray &>(static_cast<const Variant &>(*this).ToBytes()));
}

VariantArray Variant::ToArray() && {
  return std::move(const_cast<VariantArray &>(static_cast<const Variant &>(*this).ToArray()));
}

const ByteArray &Variant::ToBytes() const & {
  if (auto *b = Get<ByteArray>())
    return *b;
  throw RuntimeError(ErrTypeMismatch);
}

const VariantArray &Variant::ToArray() const & {
  if (auto *a = Get<VariantArray>())
    return *a;
  throw RuntimeError(ErrTypeMismatch);
}

} // namespace dorv::platform
