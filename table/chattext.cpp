/*
 * Turns the chat box's text into the line to send. ComposeChatLine rejects blank text, then looks
 * for the prefix in the untrimmed text and has the helpers build a private or a public line.
 */
#include "table/chattext.h"

#include <QString>

namespace dorv {

std::string ChatPrefix;
int ChatTargetSeat = 0;

std::string TrimBlanks(const std::string &s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos)
    return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Counts UTF-16 units, not bytes: "你对" is 2 here but 6 bytes in the UTF-8 string.
int BoxLength(const std::string &s) { return static_cast<int>(QString::fromStdString(s).size()); }
std::string DropFirst(const std::string &s, int n) { return QString::fromStdString(s).mid(n).toStdString(); }

std::string WithoutPrefix(const std::string &text, const std::string &prefix) {
  size_t at = text.find(prefix);
  if (prefix.empty() || at == std::string::npos)
    return text;
  return text.substr(0, at) + text.substr(at + prefix.size());
}

std::string PublicChatText(const std::string &ownName, const std::string &text) {
  return ownName + "说道: " + text;
}

std::string PrivateChatText(const std::string &ownName, const std::string &prefix, const std::string &rest) {
  // With prefix "你对A说: ", own name B and rest "hi", the line is "B对A说: hi".
  return ownName + DropFirst(prefix, 1) + rest;
}

std::optional<ComposedChat> ComposeChatLine(const std::string &boxText, const std::string &prefix,
                                            int targetSeat, const std::string &ownName) {
  const std::string trimmed = TrimBlanks(boxText);
  // Both sides are trimmed, so a prefix whose closing blank was deleted still counts as no
  // message.
  if (trimmed.empty() || trimmed == TrimBlanks(prefix))
    return std::nullopt;
  if (!prefix.empty() && boxText.find(prefix) != std::string::npos)
    return ComposedChat{PrivateChatText(ownName, prefix, WithoutPrefix(boxText, prefix)), targetSeat};
  return ComposedChat{PublicChatText(ownName, boxText), 0};
}

} // namespace dorv
