#pragma once
// A table that joins a hand in progress: the resume state, then one snapshot packet per seat, each
// listing its exposed and concealed tiles.

#include "play/profiles.h"
#include "tests/play/playtable.h"

#include <vector>

namespace dorv::test {

class SnapshotTable : public PlayTable {
protected:
  static constexpr int kWild = 0x29; // the nine of bamboo
  static constexpr int kRed = 0x15;

  void SetUp() override {
    PlayTable::SetUp();
    PlayerInfo[0].WatchPermission = 1;
  }

  // The resume state; afterwards the head of the wall is put at `head`, the tail two before it.
  static void Resume(int head = 20, int wild = kWild, int indicator = 0x28) {
    Send(protocol::server::ResumeState(Mask(1), 1, 2, wild, indicator));
    HeadWallPos = head;
    TailWallPos = WallPosition(head + 134LL);
  }

  struct SeatTiles {
    std::vector<int> exposed;
    std::vector<int> concealed;
    int river = 0;
    int head = 60;
    int tail = 135; // no tile drawn from the tail yet
  };
  static void Snapshot(int rel, const SeatTiles &t) {
    std::vector<protocol::server::SnapshotTile> pairs;
    for (int tile : t.exposed)
      pairs.push_back({0x20, static_cast<uint8_t>(tile)});
    for (int tile : t.concealed)
      pairs.push_back({0x10, static_cast<uint8_t>(tile)});
    Send(protocol::server::SeatSnapshot(Mask(rel), static_cast<uint8_t>(t.river), static_cast<uint8_t>(t.head),
                                        static_cast<uint8_t>(t.tail), pairs));
  }
  // Four snapshot packets, seats 0-3 in that order.
  static void SnapshotAll(const SeatTiles (&seats)[4]) {
    for (int rel = 0; rel < 4; ++rel)
      Snapshot(rel, seats[rel]);
  }
  static std::vector<int> ConcealedOf(int rel) {
    std::vector<int> tiles;
    for (int k = PlayerHand[rel].FirstConcealed; k <= Last(rel); ++k)
      tiles.push_back(E(rel, k).Tile);
    return tiles;
  }
};

} // namespace dorv::test
