#pragma once
// The local player's melds on the table. When the server confirms an own claim, these lay the
// meld that the claim's sender prepared in the own hand record's next meld entries into the meld
// row, and shift the concealed entries (with their pictures) so the concealed part starts three
// entries later without gaps. The caller (the claim command) updates the hand counters afterwards.
// Nothing here sends or sounds.
//
// `tiles` are the claim's three tile codes as the server sent them. Entry and picture numbers
// outside their arrays raise error 9.

#include <array>

namespace dorv {

// Chi with own entries a < b (the chosen option).
void LayOwnChi(int a, int b, const std::array<int, 3> &tiles);
// Peng of tiles[0] with the first pair of neighbouring concealed entries holding it. Returns false,
// laying nothing, when the concealed part holds no such pair.
bool LayOwnPeng(const std::array<int, 3> &tiles);
// Exposed kong of three equal concealed entries from a; the claimed discard lies on the middle one.
void LayOwnExposedKong(int a, const std::array<int, 3> &tiles);
// Concealed kong of four equal concealed entries from a: three backs, the fourth face up on top.
void LayOwnConcealedKong(int a, const std::array<int, 3> &tiles);
// Added kong: own entry a held the fourth tile; the concealed entries after it close up.
void LayOwnAddedKong(int a);

} // namespace dorv
