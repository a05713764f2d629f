#pragma once
// Watch mode, while the watcher may see the watched hand: a claim of the watched seat takes the
// claimed tiles out of its concealed run by their value and writes the meld entries. The routines
// leave the meld's own pictures and the hand's counters to their caller, and TileW(0) x TileH(0)
// at the own hand size, which the caller lays the meld out at.

namespace dorv {

// Chi with the hand tiles a and b (in the claim's order) and the discard being claimed.
void WatchMeldChi(int a, int b);
// Peng, exposed kong and concealed kong of tile t; the concealed kong's fourth picture becomes
// LastDiscardImage.
void WatchMeldPeng(int t);
void WatchMeldExposedKong(int t);
void WatchMeldConcealedKong(int t);
// The tile t added to a peng: kept in the next meld's first entry for the caller.
void WatchMeldAddedKong(int t);

} // namespace dorv
