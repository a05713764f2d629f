#pragma once
// The scheduler's step after its slots while the prop component is polled: every output the
// component has pending is carried out, a hand result held for the prop scores is shown once they
// are in (or passes through the treasure-box round), and the box choice is counted down.

#include "platform/variant.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dorv {

// What one GetSendBuff hands back.
enum PropOutputKind : int {
  SendKindText = 0,   // a line for the chat history and the status lines
  SendKindNotice = 1, // a placed notice
  SendKindPacket = 2, // a packet for the server
  SendKindChatTo = 3, // a private chat to a relative seat 1-3
  SendKindKey = 4,    // a key pressed on the table
  SendKindCard = 5,   // the player card of a relative seat 0-3
};
extern platform::Variant PropOutPicture;
extern std::string PropOutText;
extern platform::Variant PropOutPacket;
extern int PropOutKind;
extern platform::Variant PropOutGeometry;
extern platform::Variant PropOutParams;

// At most this many outputs a tick, whatever count the component reports.
inline constexpr int kPropOutputsPerTick = 64;

// The number a seat or key output's text stands for (leading blanks, a sign, digits and a
// fraction, rounded halves to even); none when the text starts with no number or the value does
// not fit 16 bits. A text with no digits at all reads 0.
std::optional<int> OutputNumber(const std::string &text);

void PropPollingStep();

void ResetPropPolling();

} // namespace dorv
