/*
 * Turns the loosely typed values of the prop component into plain numbers and text, and holds the
 * output of its last poll. The entry readers go through one lookup that yields null for a
 * non-array or a short one, so each falls back to a default. The PropOut variables are shared
 * state, cleared together by ResetPropPolling.
 */
#include "windows/propvalues.h"

#include <algorithm>
#include <cmath>

namespace dorv {

using platform::Variant;
using platform::VariantArray;

namespace {

// The pointer refers into the array itself, so it is good only while that array lives unchanged.
const Variant *Entry(const Variant &array, size_t index) {
  const VariantArray *items = array.Get<VariantArray>();
  return items && index < items->size() ? &(*items)[index] : nullptr;
}

} // namespace

int32_t BoundedNumber(const Variant &value, int32_t low, int32_t high) {
  // True counts as -1. Clamping happens while the number is still a double, because casting an
  // out-of-range double to int32_t is undefined. With bounds 0 and 100, 1e12 gives 100.
  double number = 0;
  if (const bool *b = value.Get<bool>())
    number = *b ? -1 : 0;
  else if (const int16_t *i = value.Get<int16_t>())
    number = *i;
  else if (const int32_t *i = value.Get<int32_t>())
    number = *i;
  else if (const int64_t *i = value.Get<int64_t>())
    number = static_cast<double>(*i);
  else if (const double *d = value.Get<double>())
    number = std::isfinite(*d) ? std::nearbyint(*d) : 0;
  return static_cast<int32_t>(std::clamp(number, static_cast<double>(low), static_cast<double>(high)));
}

int32_t BoundedEntry(const Variant &array, size_t index, int32_t low, int32_t high) {
  const Variant *entry = Entry(array, index);
  // The default 0 is clamped too: with bounds 1 to 9 a missing entry gives 1.
  return entry ? BoundedNumber(*entry, low, high) : std::clamp<int32_t>(0, low, high);
}

size_t EntryCount(const Variant &array) {
  const VariantArray *items = array.Get<VariantArray>();
  return items ? items->size() : 0;
}

std::string TextEntry(const Variant &array, size_t index) {
  const Variant *entry = Entry(array, index);
  return entry ? TextOf(*entry) : std::string();
}

double CoinsEntry(const Variant &array, size_t index) {
  const Variant *entry = Entry(array, index);
  if (!entry)
    return 0;
  // Fractions are kept, and a Boolean counts as 0 here, unlike in BoundedNumber.
  double coins = 0;
  if (const double *d = entry->Get<double>())
    coins = *d;
  else if (const int16_t *i = entry->Get<int16_t>())
    coins = *i;
  else if (const int32_t *i = entry->Get<int32_t>())
    coins = *i;
  else if (const int64_t *i = entry->Get<int64_t>())
    coins = static_cast<double>(*i);
  return std::isfinite(coins) ? coins : 0;
}

std::string TextOf(const Variant &value) {
  const std::string *text = value.Get<std::string>();
  return text ? *text : std::string();
}

Variant Int16Array(size_t n) { return Variant(VariantArray(n, Variant(int16_t(0)))); }
Variant Int32Array(size_t n) { return Variant(VariantArray(n, Variant(int32_t(0)))); }

Variant PropOutPicture;
std::string PropOutText;
Variant PropOutPacket;
int PropOutKind = -1;
Variant PropOutGeometry;
Variant PropOutParams;

void ResetPropPolling() {
  PropOutPicture = Variant();
  PropOutText.clear();
  PropOutPacket = Variant();
  // -1 lies outside PropOutputKind, as 0 already means text.
  PropOutKind = -1;
  PropOutGeometry = Variant();
  PropOutParams = Variant();
}

} // namespace dorv
