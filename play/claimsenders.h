#pragma once
// The local player's claims (command 7). Each sender but SendWin first writes the meld into the
// own hand record's next three meld entries (the tiles stay in the concealed part too, until the
// server's echo of the claim lays the meld out), then queues the claim and marks the offer as
// answered (ClaimSent -1). Claimed tiles go out as their code with 0x2000 on top; body byte 16
// carries the pending ready-hand declaration. A watching client sends nothing and changes nothing.
//
// Entry numbers are own hand entries; one outside the record raises error 9.

namespace dorv {

// Chi of the last discard with own entries a and b (a below b): the two own tiles, then the discard.
void SendChi(int a, int b);
// Peng of `tile` with the first pair of neighbouring concealed entries holding it. Without such a
// pair nothing is written or sent.
void SendPeng(int tile);
// Exposed kong of the last discard with three equal concealed entries from a.
void SendExposedKong(int a);
// Concealed kong of four equal concealed entries from a.
void SendConcealedKong(int a);
// Added kong: own entry a is the fourth tile of an own peng (or a lone red dragon or wild tile).
void SendAddedKong(int a);
// The win; it leaves ClaimSent as it is.
void SendWin();

} // namespace dorv
