/*
 * Turns a received chat packet into a line on screen. TakeChatLine decodes the text, converts the
 * sender's seat, plays a phrase voice for other players, rewrites the own name, then passes the
 * line through the filter to the history and the two-line strip. The strip's controls are its only
 * storage: each new entry reads both lines back and writes them again.
 */
#include "link/chatline.h"

#include "link/seams.h"
#include "table/mainform.h"
#include "table/playerinfo.h"
#include "table/sound.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

int ChatBlinkCount = 0;

namespace {

constexpr int kChatTextLength = 200; // bytes 16-215
constexpr size_t kStripCharacters = 45;

void ReplaceAll(std::string &s, const std::string &from, const std::string &to) {
  if (from.empty())
    return;
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // replaced again and the loop ends.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

std::string StripLine(int i) {
  auto &list = Main().Sysmsg[i];
  return list.ListCount() > 0 ? list.List(0) : std::string();
}

void SetStripLine(int i, const std::string &text) {
  auto &list = Main().Sysmsg[i];
  list.Clear();
  if (!text.empty())
    list.AddItem(text);
}

void PlayPhraseVoice(int relativeSeat, const PacketHeader &header) {
  const PlayerInfoRecord &sender = PlayerInfo[relativeSeat & 3];
  // Param[2] is a character code and Param[3] a number: 97 and 3 give "a3.wav".
  std::string suffix =
      std::string(1, static_cast<char>(header.Param[2])) + std::to_string(header.Param[3]) + ".wav";
  std::string path = VoiceFileName(sender.VoiceSet, sender.VoiceCode, sender.Sex, sender.VoiceDigit, suffix);
  if (path.empty())
    return;
  PlayReceivedPhraseVoice(path);
}

} // namespace

std::string NameOwnPlayer(const std::string &line, const std::string &title, const std::string &nickname) {
  if (nickname.empty())
    return line;
  std::string out = line;
  ReplaceAll(out, "[" + title + "]" + nickname, "你");
  // At most one bare nickname is replaced: with nickname Ming, "Ming: hi Ming" becomes "你: hi
  // Ming".
  if (out.rfind("系统提示", 0) != 0) {
    if (size_t at = out.find(nickname); at != std::string::npos)
      out.replace(at, nickname.size(), "你");
  }
  return out;
}

std::string FirstCharacters(const std::string &text, size_t count) {
  size_t i = 0;
  // Each round takes one lead byte and its continuation bytes (10xxxxxx), so a character is never
  // split: "你好" with count 1 returns three bytes.
  for (size_t chars = 0; i < text.size() && chars < count; ++chars) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
      ++i;
  }
  return text.substr(0, i);
}

std::pair<std::string, std::string> StripWithEntry(const std::string &line0, const std::string &line1,
                                                   const std::string &entry) {
  // The strip scrolls only when its lower line is filled: (a, b) plus c gives (b, c), (a, empty)
  // gives (a, c), and an empty strip gives (c, empty).
  if (!line1.empty())
    return {line1, entry};
  if (line0.empty())
    return {entry, line1};
  return {line0, entry};
}

void AddStripEntry(const std::string &text) {
  auto [line0, line1] = StripWithEntry(StripLine(0), StripLine(1), FirstCharacters(text, kStripCharacters));
  SetStripLine(0, line0);
  SetStripLine(1, line1);
}

void TakeChatLine(PacketHeader &header, const Packet &packet) {
  std::string line = ReadGbkText(packet, kBodyStart, kChatTextLength);
  // Converted first, because the own-seat test and the voice lookup below both expect 0 to be the
  // local player.
  header.Seat = static_cast<uint8_t>(RelativeSeat(PlayerHand[0].SeatMask, header.Seat));
  bool fromOther = header.Seat != 0;
  if (header.Param[0] == 1 && fromOther)
    PlayPhraseVoice(header.Seat, header);
  line = NameOwnPlayer(line, PlayerInfo[0].Title, PlayerInfo[0].Name);
  if (FilterChatTextHook)
    line = FilterChatTextHook(line);
  if (ChatHistoryHook)
    ChatHistoryHook(line);
  AddStripEntry(line);
  if (fromOther)
    ChatBlinkCount = 8;
}

} // namespace dorv
