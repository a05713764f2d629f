#include "windows/chatfilter.h"

#include <string_view>

namespace dorv {

namespace {

// Five words a deployment names for its own audience (people and a movement) come first; this
// build ships none, and an empty entry deletes nothing.
constexpr std::string_view kLocalWords[5] = {};

constexpr std::string_view kWords[10] = {"他妈的", "她妈的", "它妈的", "婊子养的", "婊子",
                                         "淫",     "色情",   "黄色",   "shit",     "fuck"};

// One left-to-right pass: what a deletion joins is behind the scan and stays.
void DeleteAll(std::string &text, std::string_view word) {
  if (word.empty())
    return;
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, from)) {
    out.append(text, from, at - from);
    from = at + word.size();
  }
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

} // namespace

std::string FilterChatText(const std::string &text) {
  std::string out = text;
  for (std::string_view word : kLocalWords)
    DeleteAll(out, word);
  for (std::string_view word : kWords)
    DeleteAll(out, word);
  return out;
}

} // namespace dorv
