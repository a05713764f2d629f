#pragma once
// A received chat line: naming the local player, the quick-phrase voice, the chat history and the
// two-line message strip.

#include "link/packet.h"

#include <string>
#include <utility>

namespace dorv {

// Blinks left for the chat-window button; the blink slot counts it down.
extern int ChatBlinkCount;

// Takes the chat line of a command-19 packet that carries no prop relay. The header's Seat becomes
// the sender's relative seat.
void TakeChatLine(PacketHeader &header, const Packet &packet);

// The line as the local player reads it: every "[title]nickname" becomes "你", then, unless the
// line is a system notice ("系统提示" at its start), the first remaining nickname too. An empty
// nickname names nobody.
std::string NameOwnPlayer(const std::string &line, const std::string &title, const std::string &nickname);

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string &text, size_t count);

// The message strip after a new entry: the two lines before, the two lines after.
std::pair<std::string, std::string> StripWithEntry(const std::string &line0, const std::string &line1,
                                                   const std::string &entry);
// Puts a text into the strip Sysmsg(0..1) of the table window, cut to 45 characters.
void AddStripEntry(const std::string &text);

} // namespace dorv
