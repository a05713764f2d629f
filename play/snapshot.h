#pragma once
// The seat snapshot (server command 40): one seat of a hand already in progress laid out from
// scratch, its laid-aside red dragons and wild tiles on its two stacks, its melds and its concealed
// tiles, each on the next picture of the wall's head. The fourth packet completes the table
// (play/snapshotcompletion.h).

#include "link/packet.h"

#include <vector>

namespace dorv {

// The tiles of a snapshot packet's 24 pairs (kind, tile) from byte 16: kind 0x2N exposed, 0x1N
// concealed, anything else unused. A fifteenth concealed tile raises error 9.
struct SnapshotTiles {
  std::vector<int> exposed;
  std::vector<int> concealed;
};
SnapshotTiles SplitSnapshotPairs(const Packet &packet);

// Server command 40. Rewrites header.Seat to the relative seat it describes.
void OnSeatSnapshot(PacketHeader &header, const Packet &packet);

} // namespace dorv
