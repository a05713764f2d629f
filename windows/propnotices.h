#pragma once
// The prop component's text lines and notices: a line goes into the chat history and the table's
// two status lines; a notice is the label LbProp placed, sized and coloured as the component asks,
// taken down again by TimerProp after its repeats. TimerProp also paces the treasure-box reveal.

#include "platform/variant.h"

#include <string>

namespace dorv {

extern int PropNoticeShown; // -1 while a timed notice is up
extern int PropNoticeTicks;
extern int PropNoticeLimit;
extern int PropEffectBusy; // -1 while the treasure-box reveal runs
extern int PropEffectTicks;
extern int PropEffectLimit;

// Display columns: 2 for a double-byte character, 1 for any other.
int TextDisplayWidth(const std::string &text);

// The line in the chat history (wrapped at 44 columns) and, cut to 45 characters, in the status
// lines; `text` is left cut.
void ShowPropMessage(std::string &text);
// The two status lines: an empty second line takes the text unless the first is empty too; a full
// second line moves up and the text goes below it.
void PutInStatusLines(const std::string &text);
// geometry: width, height, left, top; params: interval in ms, repeats, font size, colour,
// alignment. Values out of their range are held at its ends; missing ones read 0.
void ShowPropNotice(const std::string &text, const platform::Variant &geometry,
                    const platform::Variant &params);

void TimerProp_Timer();

void ResetPropNotices();

} // namespace dorv
