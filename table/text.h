#pragma once
// Text helpers for the table's list boxes: display columns of a character (a double-byte GBK
// character takes two), padding, and adding a long text in pieces of a display width.
// Texts are UTF-8; a "character" is one code point.

#include "platform/controls.h"

#include <string>
#include <string_view>
#include <vector>

namespace dorv {

// The text cut into characters (an invalid UTF-8 byte counts as one character of its own).
std::vector<std::string_view> SplitCharacters(std::string_view text);

// True when the first character is single-byte in GBK. An empty text raises error 5.
bool IsSingleByteChar(std::string_view text);

// The text followed by blanks up to `width` characters (not columns); longer texts unchanged.
std::string PadRight(const std::string &text, int width);

// The items AddWrappedText adds: pieces of `width` display columns (one more when a double-byte
// character completes a piece), each with a blank in front; the text ends at its first NUL.
std::vector<std::string> WrapText(std::string_view text, int width);
void AddWrappedText(platform::ListBox &list, std::string_view text, int width);

// The decimal text the labels show for an amount.
std::string AmountText(double value);

} // namespace dorv
