/*
 * Checks the helpers that pad, wrap and format text for display. Padding counts characters, while
 * wrapping counts columns, where a Chinese character takes two.
 */
#include "platform/controls.h"
#include "platform/errors.h"
#include "table/text.h"

#include <gtest/gtest.h>

namespace dorv {
namespace {

using namespace std::string_literals;

// Empty text has no first character and raises an error instead of answering false.
TEST(IsSingleByteChar, FirstCharacterOnly) {
  EXPECT_TRUE(IsSingleByteChar("a"));
  EXPECT_TRUE(IsSingleByteChar("a中"));
  EXPECT_FALSE(IsSingleByteChar("中a"));
  EXPECT_FALSE(IsSingleByteChar("，"));
  EXPECT_THROW(IsSingleByteChar(""), platform::RuntimeError);
}

// A character of two bytes from C2 on (U+00B7 here) counts once, as a Chinese one does.
TEST(PadRight, CountsCharactersNotColumns) {
  struct Case {
    std::string text;
    int width;
    std::string padded;
  };
  // Text that already fills the width comes back whole, and a negative width adds nothing. Two
  // Chinese characters at width 5 get three spaces.
  const Case cases[] = {
      {"ab", 5, "ab   "}, {"abcdef", 5, "abcdef"}, {"中文", 5, "中文   "}, {"中文金币", 4, "中文金币"},
      {"", 2, "  "},      {"x", -3, "x"},          {"a·b", 4, "a·b "},
  };
  for (const Case &c : cases)
    EXPECT_EQ(PadRight(c.text, c.width), c.padded) << c.text;
}

TEST(WrapText, PiecesOfDisplayColumns) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> items;
  };
  // Each piece starts with a space that does not count towards the width. At width 2 the letter a
  // leaves one column, yet the next double-byte character still joins it whole, making three. Text
  // ends at the first NUL, so a leading one gives no pieces.
  const Case cases[] = {
      {"ab中文cd", 4, {" ab中", " 文cd"}},
      {"a中文", 3, {" a中", " 文"}},
      {"a中文", 2, {" a中", " 文"}}, // a double-byte character is never split
      {"abc", 10, {" abc"}},
      {"abcd", 2, {" ab", " cd"}},
      {"", 4, {}},
      {"\0abc"s, 4, {}},
      {"ab\0cd"s, 4, {" ab"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(WrapText(c.text, c.width), c.items) << c.text;
}

TEST(AddWrappedText, AddsAtTheEndOfTheList) {
  platform::Form form("Talk");
  platform::ListBox list(&form, "Text1");
  list.AddItem("earlier");
  AddWrappedText(list, "ab中文cd", 4);
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.List(0), "earlier");
  EXPECT_EQ(list.List(1), " ab中");
  EXPECT_EQ(list.List(2), " 文cd");
}

// Whole amounts show as plain digits, signs kept; an amount with a fraction keeps it.
TEST(AmountText, WholeAmountsAsDigitsFractionsKept) {
  struct Case {
    double value;
    std::string text;
  };
  // Even fifteen digits show without an exponent, and a fraction below one keeps its leading zero.
  const Case cases[] = {
      {0, "0"},     {1234567, "1234567"}, {-250, "-250"},           {999999999999999, "999999999999999"},
      {2.5, "2.5"}, {-0.75, "-0.75"},     {1e6 + 0.5, "1000000.5"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(AmountText(c.value), c.text) << c.value;
}

} // namespace
} // namespace dorv
