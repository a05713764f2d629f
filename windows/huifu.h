#pragma once
// huifu: the quick phrases of chat.ini, text phrases in List1 and voice phrases in List2. A
// double-click sends the line as a chat message; a voice phrase also plays the player's own voice
// for it and names the voice file the other players pick.

#include "link/packet.h"
#include "platform/controls.h"
#include "windows/windowslot.h"

#include <string>
#include <vector>

namespace dorv {

class huifu : public platform::Form {
public:
  huifu();

  platform::ListBox List1;
  platform::ListBox List2;

private:
  void Form_Load();
};

extern WindowSlot<huifu> QuickPhraseWindow;

// A count of chat.ini: the leading number of the text rounded halves to even to a 16-bit integer,
// 0 when there is none; a count beyond 32767 raises error 6 (overflow).
int PhraseCount(const std::string &text);
// The highest phrase key ("1", "2" ...) that a section of chat.ini holds, 0 for none.
int HighestPhraseKey(const std::string &iniPath, const std::string &section);
// The phrases of one section of chat.ini ("Phrase1" or "Phrase2"): as many as its count says, up
// to the last phrase key the file holds, so a damaged count cannot make the list endless; a key
// missing below that is an empty line.
std::vector<std::string> ReadPhrases(const std::string &iniPath, const std::string &section);

// The header of quick phrase `index` (from 0) of the text list or the voice list.
PacketHeader QuickPhraseHeader(bool voice, int index, int targetSeat, uint8_t ownSeat);

// Sends line `index` of the text (false) or voice (true) list, as a double-click does.
void SendQuickPhrase(bool voice, int index);

} // namespace dorv
