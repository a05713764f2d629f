#pragma once
// The text of a chat line the player sends: public, or private to the player whose avatar click
// put a prefix in front of the chat box's text. The chat box and the quick phrases both send
// such lines; the text helpers count as the chat box does.

#include <optional>
#include <string>

namespace dorv {

// The private-chat prefix at the front of the box ("你对" & name & "说: "); empty when none.
extern std::string ChatPrefix;
// The absolute seat mask of the player the prefix names; 0 once the prefix was taken away.
extern int ChatTargetSeat;

// The line a player's text becomes: a public line names the sender and "说道: "; a private one
// the sender, the prefix without its "你" and the text.
std::string PublicChatText(const std::string &ownName, const std::string &text);
std::string PrivateChatText(const std::string &ownName, const std::string &prefix, const std::string &rest);

struct ComposedChat {
  std::string text; // what the packet carries
  int target = 0;   // the private line's seat mask, else 0
};
// The line the chat box text makes, or nothing when the text is blank or only the prefix. With the
// prefix anywhere in the text the line is private, and the prefix is taken out where it stands.
std::optional<ComposedChat> ComposeChatLine(const std::string &boxText, const std::string &prefix,
                                            int targetSeat, const std::string &ownName);

// Text helpers in the chat box's own units: without its leading and trailing blanks; its length;
// without its first n characters; without the first occurrence of the prefix, wherever it stands.
std::string TrimBlanks(const std::string &s);
int BoxLength(const std::string &s);
std::string DropFirst(const std::string &s, int n);
std::string WithoutPrefix(const std::string &text, const std::string &prefix);

} // namespace dorv
