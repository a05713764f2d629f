/*
 * Splits UTF-8 text into characters and uses that split to pad by character count and to wrap by
 * column width, where a character longer than one GBK byte takes two columns. The pieces are views
 * into the caller's text and last only as long as it does.
 */
#include "table/text.h"

#include "platform/errors.h"
#include "platform/gbk.h"

#include <cmath>
#include <cstdio>

namespace dorv {

namespace {

// Length of the UTF-8 sequence that starts with byte b, 1 for a byte that starts none.
size_t SequenceLength(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4)
    return 4;
  if (b >= 0xE0)
    return b <= 0xEF ? 3 : 1;
  // 0xC0 and 0xC1 begin only overlong forms, so they count as single bytes, like stray
  // continuation bytes.
  if (b >= 0xC2)
    return 2;
  return 1;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

} // namespace

std::vector<std::string_view> SplitCharacters(std::string_view text) {
  std::vector<std::string_view> characters;
  size_t i = 0;
  while (i < text.size()) {
    size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
    if (i + length > text.size())
      length = 1;
    // A broken sequence yields its first byte alone, so no byte is lost: C3 41 becomes two
    // entries.
    for (size_t k = 1; k < length; ++k)
      if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) {
        length = 1;
        break;
      }
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

bool IsSingleByteChar(std::string_view text) {
  if (text.empty())
    throw platform::RuntimeError(platform::ErrInvalidProcedureCall);
  return platform::GbkLength(SplitCharacters(text).front()) <= 1;
}

std::string PadRight(const std::string &text, int width) {
  std::string padded = text;
  // The cast keeps a negative width negative; compared as size_t it would be huge and the padding
  // would run on.
  for (size_t n = SplitCharacters(text).size(); static_cast<long long>(n) < width; ++n)
    padded += ' ';
  return padded;
}

std::vector<std::string> WrapText(std::string_view text, int width) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string_view> characters = SplitCharacters(text);
  std::vector<std::string> items;
  std::string piece;
  int columns = 0;
  for (size_t i = 0; i < characters.size(); ++i) {
    piece += characters[i];
    columns += IsSingleByteChar(characters[i]) ? 1 : 2;
    // A wide character may overshoot: at width 5, three wide ones make a 6-column item.
    if (i + 1 == characters.size() || columns >= width) {
      items.push_back(" " + piece);
      piece.clear();
      columns = 0;
    }
  }
  return items;
}

void AddWrappedText(platform::ListBox &list, std::string_view text, int width) {
  for (const std::string &item : WrapText(text, width))
    list.AddItem(item);
}

std::string AmountText(double value) {
  char text[64];
  // Whole numbers below 1e15 print in full; the other branch turns 1e15 into "1E+15" and keeps 2.5
  // as "2.5".
  if (std::fabs(value) < 1e15 && value == std::floor(value))
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.15G", value);
  return text;
}

} // namespace dorv
