#include "windows/chatfilter.h"

#include <gtest/gtest.h>

namespace dorv {
namespace {

TEST(ChatFilter, Table) {
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"", ""},
      {"你好", "你好"},
      {"婊子养的东西", "东西"}, // the longer word comes first and goes whole
      {"这个婊子", "这个"},     // the shorter one alone
      {"fuck you", " you"},     // case matters
      {"Fuck FUCK fUCK", "Fuck FUCK fUCK"},
      {"shitshit", ""},     // every occurrence
      {"色色情情", "色情"}, // one pass: what a deletion joins stays
      {"他妈的她妈的它妈的", ""},
      {"婊子养的婊子淫色情黄色shitfuck", ""}, // a line of listed words only
      {"黄色的", "的"},
      {"他妈他妈的的", "他妈的"}, // the inner word goes, the joined one stays
  };
  for (const Case &c : cases)
    EXPECT_EQ(FilterChatText(c.in), c.out) << c.in;
}

TEST(ChatFilter, LeavesItsArgumentAlone) {
  const std::string line = "fuck";
  EXPECT_EQ(FilterChatText(line), "");
  EXPECT_EQ(line, "fuck");
}

} // namespace
} // namespace dorv
