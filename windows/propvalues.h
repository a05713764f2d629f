#pragma once
// Reading what the prop component hands back. Its arrays may be short, hold other kinds of value
// or carry numbers no window can use: an entry that is missing or no number reads as 0, and every
// value is held within the bounds its use allows, so nothing the component returns can index
// outside an array, overflow a 16-bit field or stop a timer.

#include "platform/variant.h"

#include <cstdint>
#include <string>

namespace dorv {

// Positions and sizes on the screen, in pixels.
inline constexpr int32_t kPropMaxPosition = 8192;
inline constexpr int32_t kPropMaxSize = 4096;

// The value held within [low, high]; numbers and Booleans count, anything else is 0.
int32_t BoundedNumber(const platform::Variant &value, int32_t low, int32_t high);
// Entry `index` of an array the component filled, bounded the same way; 0 when it has none.
int32_t BoundedEntry(const platform::Variant &array, size_t index, int32_t low, int32_t high);
// The number of entries of an array, 0 for anything else.
size_t EntryCount(const platform::Variant &array);
// Entry `index` as text, "" when it is missing or no text.
std::string TextEntry(const platform::Variant &array, size_t index);
// Entry `index` as a number of coins: 0 when it is missing, no number or not finite.
double CoinsEntry(const platform::Variant &array, size_t index);
// The value as text, "" when it is no text.
std::string TextOf(const platform::Variant &value);

// A zero-filled array of n 16-bit or 32-bit integers, for the component to fill.
platform::Variant Int16Array(size_t n);
platform::Variant Int32Array(size_t n);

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
// Back to no output read.
void ResetPropPolling();

} // namespace dorv
