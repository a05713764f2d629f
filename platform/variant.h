#pragma once
// Variant: the value a late-bound member call takes and gives back. It holds nothing (Empty), a
// Boolean, a 16-, 32- or 64-bit integer, a Double, a String (UTF-8), a byte array, an array of
// variants (arrays of arrays for more dimensions) or a Picture.

#include "platform/picture.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace dorv::platform {

struct Variant;
using ByteArray = std::vector<uint8_t>;
using VariantArray = std::vector<Variant>;

struct Variant {
  using Value = std::variant<std::monostate, bool, int16_t, int32_t, int64_t, double, std::string, ByteArray,
                             VariantArray, Picture>;
  Value value;

  Variant() = default;
  Variant(bool b) : value(b) {}
  Variant(int16_t i) : value(i) {}
  Variant(int32_t i) : value(i) {}
  Variant(int64_t i) : value(i) {}
  Variant(double d) : value(d) {}
  Variant(const char *s) : value(std::string(s)) {}
  Variant(std::string s) : value(std::move(s)) {}
  Variant(ByteArray bytes) : value(std::move(bytes)) {}
  Variant(VariantArray items) : value(std::move(items)) {}
  Variant(Picture picture) : value(std::move(picture)) {}

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(value); }
  template <class T> bool Is() const { return std::holds_alternative<T>(value); }
  template <class T> const T *Get() const { return std::get_if<T>(&value); }
  template <class T> T *Get() { return std::get_if<T>(&value); }

  // Conversions as the late-bound caller makes them: numbers and Booleans convert into each other
  // (True is -1); text and arrays convert to nothing else and raise error 13 (type mismatch).
  int64_t ToInteger() const;
  double ToDouble() const;
  bool ToBool() const;
  std::string ToString() const;
  // On a temporary (a call's result) these give a copy, so no reference outlives the value.
  const ByteArray &ToBytes() const &;
  ByteArray ToBytes() &&;
  const VariantArray &ToArray() const &;
  VariantArray ToArray() &&;
};

} // namespace dorv::platform
