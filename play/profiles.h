#pragma once
// Player profiles: the decoder of the record of each seat's player (table/playerinfo.h), the
// profile command (server command 20) and the watch-mode seat restore from the four stashed
// profiles.

#include "link/packet.h"
#include "table/playerinfo.h"

#include <cstdint>
#include <string>

namespace dorv {


// Watch mode: the first four profile packets, kept whole until the fourth has come.
extern Packet UserInfoStash[4];
extern bool MaleVoiceUsed[6];
extern bool FemaleVoiceUsed[6];
// Dealer mask and dice of the resume state, read by the watch-mode seat restore.
extern int DealerSeat;
extern int Dice2[2];

// Fills the record from a profile packet; VoiceDigit and WatchPermission stay as they are.
// A 64-bit unsigned little-endian body value, held as a double (exact up to 2^53).
double ReadProfileU64(const Packet &packet, int offset);

void ParseUserInfo(PlayerInfoRecord &record, const Packet &packet);


// The relative seat a profile belongs to, from its seat byte (low nibble). -1: the local player's
// own mask (only refreshed), -2: no seat it may fill (ignored). nameShown(i) tells whether seat
// i's name label is filled.
inline constexpr int kOwnRefresh = -1;
inline constexpr int kNoSeat = -2;
int ChooseProfileSeat(int seat, uint8_t ownMask, int seatedCount, const bool nameShown[4]);

// Font size and place of the wealth label for the rate it shows.
struct WealthLabelPlace {
  double fontSize, left, top;
};
WealthLabelPlace ProfileWealthLabelPlace(int32_t shown, float scaleX, float scaleY);
// Shows the wealth-doubling indicator with `value` on its label, at `place`.
void ShowWealthLabel(int32_t value, const WealthLabelPlace &place);

// Voice set and code for each seat by sex, avoiding codes already given while free ones remain.
void AssignVoices();

// The voice file of relative seat `seat` with `suffix` ("04.wav", a discard's "85.wav" ...).
std::string SeatVoiceFile(int seat, const std::string &suffix);

// Server command 20.
void OnPlayerProfile(PacketHeader &header, const Packet &packet);
// Watch mode: the four seats from the four stashed profiles.
void RestoreSeatInfo();

// The table cleared for the coming hand (TableCleared -1).
void ClearTableForHand();
// Once a hand has been played since the login and the three other players all show their ready
// marks: the start button shows "continue" and the table is cleared for the coming hand.
void ClearTableWhenOthersReady();

void ResetProfileState();

} // namespace dorv
