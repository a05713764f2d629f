/*
 * Copies the hand board to an INI file and back. SaveHandRecord and FillScoreFromRecord walk the
 * same three parts in the same order: four seats, eight lists with their lines, and the colours of
 * the first four lists. Both build their keys with the functions here, so a change to a key's
 * spelling cuts off the records already written.
 */
#include "windows/handrecord.h"

#include "link/leave.h"
#include "platform/app.h"
#include "table/gifresource.h"
#include "table/inifile.h"
#include "table/state.h"
#include "windows/Score.h"
#include "windows/boardframe.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace dorv {

namespace {

std::string Numbered(const char *name, int i) { return std::string(name) + "( " + std::to_string(i) + " )"; }

// The whole-number value of a text the file holds, as the toolkit converts it: blanks around
// allowed, a fraction rounded away; nothing for any other text.
std::optional<long long> WholeNumber(const std::string &text) {
  // " 7.9 " gives 7 and "-1.5" gives -1, while "12a" and a text of blanks give nothing.
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos)
    return std::nullopt;
  size_t e = text.find_last_not_of(' ') + 1;
  double value = 0;
  const char *first = text.data() + b;
  const char *last = text.data() + e;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // The range test is written so that NaN fails it too, and it keeps the cast below within long
  // long.
  if (ec != std::errc() || ptr != last || !(value > -1e18 && value < 1e18))
    return std::nullopt;
  return static_cast<long long>(value);
}

classIniFile HandRecordFile() {
  classIniFile file;
  file.INIFileName(HandRecordPath());
  return file;
}

} // namespace

std::string HandRecordPath() { return platform::AppPath() + "/" + kHandRecordFile; }

std::string HandRecordSection(int hand) { return "juNum:" + std::to_string(hand); }
std::string NameKey(int seat) { return Numbered("name", seat); }
std::string AvatarKey(int seat) { return Numbered("PicIndex", seat); }
std::string CountKey(int list) { return Numbered("count", list); }
std::string LineKey(int list, int line) { return CountKey(list) + "( " + std::to_string(line) + " )"; }
std::string ColourKey(int list) { return CountKey(list) + " ForeColor"; }

void SaveHandRecord(int hand) {
  Score &board = ScoreWindow();
  classIniFile file = HandRecordFile();
  const std::string section = HandRecordSection(hand);
  for (int i = 0; i < 4; ++i) {
    file.WriteIniKey(section, NameKey(i), SeatProfile[i].Nickname);
    file.WriteIniKey(section, AvatarKey(i), SeatProfile[i].AvatarNumber);
  }
  for (int j = 0; j < 8; ++j) {
    const platform::ListBox &list = board.State[j];
    const int count = list.ListCount();
    // This count decides how many lines are read back, so lines left over from a longer save of
    // the same hand are not picked up.
    file.WriteIniKey(section, CountKey(j), std::to_string(count));
    for (int k = 0; k < count; ++k)
      file.WriteIniKey(section, LineKey(j, k), list.List(k));
  }
  for (int k = 0; k < 4; ++k)
    file.WriteIniKey(section, ColourKey(k), std::to_string(static_cast<int32_t>(board.State[k].ForeColor())));
}

void LoadHandRecord(int hand) {
  if (hand == 0)
    return;
  FillScoreFromRecord(hand);
}

void FillScoreFromRecord(int hand) {
  Score &board = ScoreWindow();
  classIniFile file = HandRecordFile();
  const std::string section = HandRecordSection(hand);
  for (int i = 0; i < 4; ++i) {
    board.ID[i].SetCaption(file.GetIniKey(section, NameKey(i)));
    // A damaged avatar number leaves the picture, as an empty one does.
    const int gif = AvatarGifIdOf(file.GetIniKey(section, AvatarKey(i)));
    if (gif >= 0)
      LoadGifResource(gif, "GIF", board.Tou[i]);
  }
  for (int j = 0; j < 8; ++j) {
    const std::string countText = file.GetIniKey(section, CountKey(j));
    // An empty count ends the whole load: this list, the lists after it and all four colours stay
    // as they are.
    if (countText.empty())
      return;
    // A count that is no number is skipped like a damaged value; one out of range is bounded.
    const std::optional<long long> value = WholeNumber(countText);
    if (!value)
      continue;
    const int n = static_cast<int>(std::clamp<long long>(*value, 0, kMaxRecordLines));
    platform::ListBox &list = board.State[j];
    // The list is brought to exactly n rows first, so that SetList below only writes to rows that
    // exist: with 6 rows and n = 4, rows 5 and 4 are removed.
    while (list.ListCount() < n)
      list.AddItem(" ");
    while (list.ListCount() > n)
      list.RemoveItem(list.ListCount() - 1);
    for (int k = 0; k < n; ++k) {
      const std::string line = file.GetIniKey(section, LineKey(j, k));
      list.SetList(k, line.empty() ? " " : line);
    }
  }
  for (int k = 0; k < 4; ++k)
    if (const std::optional<long long> colour = WholeNumber(file.GetIniKey(section, ColourKey(k))))
      board.State[k].SetForeColor(static_cast<platform::Color>(static_cast<int32_t>(*colour)));
}

} // namespace dorv
