/*
 * Puts the prop component's messages into the chat history and two status lines, and its notices
 * into one label. ShowPropNotice starts TimerProp and sets the tick limit; TimerProp_Timer counts
 * up to it and takes the label down. The same timer serves the treasure-box reveal, and while that
 * is busy the notice's count stands still.
 */
#include "windows/propnotices.h"

#include "table/mainform.h"
#include "table/text.h"
#include "windows/Talk.h"
#include "windows/boxround.h"
#include "windows/propvalues.h"

#include <algorithm>

namespace dorv {

using namespace platform;

int PropNoticeShown = 0;
int PropNoticeTicks = 0;
int PropNoticeLimit = 0;
int PropEffectBusy = 0;
int PropEffectTicks = 0;
int PropEffectLimit = 0;

namespace {

constexpr int kMessageColumns = 44;
constexpr int kStatusCharacters = 45;
constexpr int kTimerIntervalMax = 65535;
constexpr int kRepeatsMax = 32767;
constexpr int kFontSizeMax = 72;
constexpr int kColourMax = 0xFFFFFF;

bool IsEmptyLine(ListBox &list) { return list.ListCount() == 0 || list.List(0).empty(); }

void SetLine(ListBox &list, const std::string &text) {
  list.Clear();
  list.AddItem(text);
}

} // namespace

int TextDisplayWidth(const std::string &text) {
  int width = 0;
  // Counts by character, not by byte: two Latin letters and one Chinese character give 1 + 1 + 2 =
  // 4.
  for (std::string_view c : SplitCharacters(text))
    width += IsSingleByteChar(c) ? 1 : 2;
  return width;
}

void PutInStatusLines(const std::string &text) {
  MainForm &m = Main();
  ListBox &first = m.Sysmsg[0];
  ListBox &second = m.Sysmsg[1];
  if (IsEmptyLine(second)) {
    SetLine(IsEmptyLine(first) ? first : second, text);
  } else {
    // The second line must be copied up before it is overwritten: lines A and B with new text C
    // become B and C.
    SetLine(first, second.List(0));
    SetLine(second, text);
  }
}

void ShowPropMessage(std::string &text) {
  AddChatHistoryText(text, kMessageColumns);
  const std::vector<std::string_view> characters = SplitCharacters(text);
  // The history already has the full text. The cut falls where the 46th character starts, so no
  // multi-byte character is split.
  if (characters.size() > kStatusCharacters)
    text = std::string(text.data(), characters[kStatusCharacters].data() - text.data());
  PutInStatusLines(text);
}

void ShowPropNotice(const std::string &text, const Variant &geometry, const Variant &params) {
  MainForm &m = Main();
  Label &notice = m.LbProp;
  notice.SetVisible(false);
  // The geometry array holds size before position, while Move takes position first.
  notice.Move(BoundedEntry(geometry, 2, -kPropMaxPosition, kPropMaxPosition),
              BoundedEntry(geometry, 3, -kPropMaxPosition, kPropMaxPosition),
              BoundedEntry(geometry, 0, 0, kPropMaxSize), BoundedEntry(geometry, 1, 0, kPropMaxSize));
  FontSpec font = notice.Font();
  font.size = BoundedEntry(params, 2, 1, kFontSizeMax);
  notice.SetFont(font);
  notice.SetForeColor(static_cast<Color>(BoundedEntry(params, 3, 0, kColourMax)));
  notice.SetAlignment(BoundedEntry(params, 4, 0, 2));
  notice.SetCaption(text);
  notice.SetVisible(true);
  notice.ZOrder(0);

  const int interval = BoundedEntry(params, 0, 0, kTimerIntervalMax);
  const int repeats = BoundedEntry(params, 1, 0, kRepeatsMax);
  // With an interval or repeat count of 0 no timing is started here, and the label stays until
  // something else hides it.
  if (interval >= 1 && repeats >= 1) {
    m.TimerProp.SetInterval(interval);
    PropNoticeLimit = repeats;
    PropNoticeTicks = 0;
    PropNoticeShown = -1;
    m.TimerProp.SetEnabled(true);
  }
}

void TimerProp_Timer() {
  MainForm &m = Main();
  // The timer is off while a tick is handled, and only a path that needs another tick turns it on
  // again.
  m.TimerProp.SetEnabled(false);
  if (PropNoticeShown != 0 && PropEffectBusy == 0) {
    // An interval of 500 ms with 4 repeats removes the notice on the fourth tick, after about 2
    // seconds.
    if (++PropNoticeTicks >= PropNoticeLimit) {
      m.LbProp.SetCaption("");
      m.LbProp.SetVisible(false);
      PropNoticeShown = 0;
      PropNoticeTicks = 0;
      return;
    }
  }
  if (PropEffectBusy == 0) {
    m.TimerProp.SetEnabled(true);
    return;
  }
  BoxRevealTick();
}

void ResetPropNotices() {
  PropNoticeShown = PropNoticeTicks = PropNoticeLimit = 0;
  PropEffectBusy = PropEffectTicks = PropEffectLimit = 0;
}

} // namespace dorv
