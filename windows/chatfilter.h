#pragma once
// The word filter every received chat line passes before it is shown.

#include <string>

namespace dorv {

// The text with every occurrence of each listed word deleted, word after word in list order,
// comparing exactly (case matters). Each word is applied once, to what the words before it left;
// a word that a deletion joins together is not searched again.
std::string FilterChatText(const std::string &text);

} // namespace dorv
