/*
 * Polls the prop component from the scheduler and acts on what it returns. TakeOutput copies one
 * output into the PropOut globals, and CarryOut reads them back to pick the action by kind.
 * PropPollingStep drains the outputs before it looks at a held hand result, because an output may
 * shut the component down and the result must then be released without scores.
 */
#include "mainwindow/proppolling.h"

#include "link/packet.h"
#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "mainwindow/chatbox.h"
#include "mainwindow/hotkeys.h"
#include "mainwindow/tooltips.h"
#include "table/propstate.h"
#include "table/services.h"
#include "windows/boxround.h"
#include "windows/propglue.h"
#include "windows/propnotices.h"
#include "windows/propvalues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace dorv {

using namespace platform;

namespace {

// A kind that is no number becomes -1, the value PropPollingStep also sets before each fetch.
int KindOf(const Variant &kind) {
  const bool number = kind.Is<int16_t>() || kind.Is<int32_t>() || kind.Is<int64_t>() || kind.Is<double>();
  return number ? BoundedNumber(kind, INT16_MIN, INT16_MAX) : -1;
}

void CarryOut(int kind) {
  switch (kind) {
  case SendKindText:
    if (!PropOutText.empty()) {
      ShowPropMessage(PropOutText);
      PropOutText.clear();
    }
    break;
  case SendKindNotice:
    // A notice needs exactly four geometry entries; with any other count nothing is shown and the
    // globals keep their values until the next output replaces them.
    if (!PropOutText.empty() && EntryCount(PropOutGeometry) == 4) {
      ShowPropNotice(PropOutText, PropOutGeometry, PropOutParams);
      PropOutText.clear();
      PropOutGeometry = Variant();
      PropOutParams = Variant();
    }
    break;
  case SendKindPacket:
    // The exact size matters: the copy below runs to the end of the component's bytes, and the
    // packet has a fixed length.
    if (const ByteArray *bytes = PropOutPacket.Get<ByteArray>();
        bytes && bytes->size() == static_cast<size_t>(kPacketSize)) {
      Packet packet;
      std::copy(bytes->begin(), bytes->end(), packet.begin());
      QueueRawPacket(packet);
    }
    break;
  case SendKindChatTo:
    // An empty text reads as 0, so it is refused here, while the card output below takes it as
    // seat 0.
    if (const std::optional<int> seat = OutputNumber(PropOutText); seat && *seat >= 1 && *seat <= 3)
      Tou_Click(*seat);
    break;
  case SendKindKey:
    if (std::optional<int> key = OutputNumber(PropOutText)) {
      // The handler may rewrite its argument, so it gets a local copy. The key acts as if pressed
      // on the table: 112 runs the boss key.
      int keyCode = *key;
      Pic1_KeyDown(keyCode, 0);
    }
    break;
  case SendKindCard:
    if (const std::optional<int> seat = OutputNumber(PropOutText); seat && *seat >= 0 && *seat <= 3)
      ShowPlayerCard(*seat);
    break;
  default: break;
  }
}

// One output taken and carried out.
void TakeOutput() {
  // The arguments start with typed defaults, so a text or kind the component leaves untouched
  // reads as empty or -1.
  Variant picture, text{std::string()}, packet{ByteArray()}, kind{int16_t(-1)}, geometry{VariantArray()},
      params{VariantArray()};
  PropObject().Call("GetSendBuff", {ByRef(picture), ByRef(text), ByRef(packet), ByRef(kind), ByRef(geometry),
                                    ByRef(params)});
  // The globals change only after the call has returned; if it raises an error, the previous
  // output's values stay.
  PropOutPicture = std::move(picture);
  PropOutText = TextOf(text);
  PropOutPacket = std::move(packet);
  PropOutKind = KindOf(kind);
  PropOutGeometry = std::move(geometry);
  PropOutParams = std::move(params);
  CarryOut(PropOutKind);
}

// GetScoreInfo fills the three result tables; true once the scores are in.
bool ScoresReady() {
  Variant texts{VariantArray(4, Variant(std::string()))}, coins{VariantArray(4, Variant(0.0))},
      boxes{VariantArray(2, Variant(VariantArray(4, Variant(std::string()))))};
  const Variant ready = PropObject().Call("GetScoreInfo", {ByRef(texts), ByRef(coins), ByRef(boxes)});
  // Null when the component put something other than an array here; the box texts then become
  // empty.
  const VariantArray *rows = boxes.Get<VariantArray>();
  for (int seat = 0; seat < 4; ++seat) {
    PropBonusText[seat] = TextEntry(texts, seat);
    PropBonusCoins[seat] = CoinsEntry(coins, seat);
    for (int row = 0; row < 2; ++row)
      PropBoxData[row][seat] =
          rows && row < static_cast<int>(rows->size()) ? TextEntry((*rows)[row], seat) : "";
  }
  // Only 1 means ready. The tables above are refilled on every call, whatever the answer.
  return BoundedNumber(ready, INT32_MIN, INT32_MAX) == 1;
}

} // namespace

// Reads the number by hand and ignores what follows it: "12abc" gives 12 and " -2.5" gives -2.
std::optional<int> OutputNumber(const std::string &text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    negative = text[i++] == '-';
  double value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    if ((value = value * 10 + (text[i] - '0')) > 1e6)
      return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, scale /= 10)
      value += (text[i] - '0') * scale;
  }
  // Rounding comes before the range test: 32767.4 gives 32767, but 32767.5 becomes 32768 and gives
  // none.
  const double rounded = std::nearbyint(negative ? -value : value);
  if (rounded < INT16_MIN || rounded > INT16_MAX)
    return std::nullopt;
  return static_cast<int>(rounded);
}

void PropPollingStep() {
  if (PropPollEnabled == 0)
    return;
  if (PropState > 0) {
    const int pending = BoundedNumber(PropObject().Call("CheckSendBuff"), 0, kPropOutputsPerTick);
    for (int i = 0; i < pending; ++i) {
      PropOutKind = -1;
      // An earlier output may have shut the component down.
      if (PropState <= 0)
        return;
      TakeOutput();
    }
  }
  if (ResultPending != 0) {
    // With the component down no scores can arrive, so the result is finished even if
    // PropScorePending is still set.
    if (PropState <= 0) {
      ResultPending = 0;
      FinishHeldHandResult();
      return;
    }
    if (PropScorePending == 0) {
      // The flag drops before the result is finished, so an error there does not bring the same
      // result back on the next step.
      ResultPending = 0;
      FinishHeldHandResult();
    } else if (ScoresReady()) {
      PropScorePending = 0;
      ResultPending = 0;
      BoxChosen = 0;
      if (PropState == 2)
        StartBoxRound();
      else
        FinishHeldHandResult();
    }
  }
  if (BoxCountdownActive != 0)
    BoxCountdownStep();
}

void InstallPropGlue() {
  TableServices &s = Services();
  s.LoadPropComponent = LoadPropComponent;
  s.StopProps = StopProps;
  s.HidePropBoxes = HidePropBoxes;
  SetAfterSlotsWork(PropPollingStep);
}

} // namespace dorv
