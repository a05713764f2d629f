#pragma once
// A table laid out for a hand: the local player sits south (mask 4), so west (2) is the left
// seat, north (1) the top seat and east (8) the right seat; the wall is built face down, the dice
// show 1 and 2, and program ends, message boxes and sounds are recorded.

#include "link/dispatcher.h"
#include "platform/sound.h"
#include "play/deal.h"
#include "table/newhand.h"
#include "table/rounding.h"
#include "table/tiles.h"
#include "tests/support/protocol/client.h"
#include "tests/support/protocol/server.h"
#include "tests/support/tablesetupfixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace dorv::test {

class PlayTable : public TableSetup, public ::testing::WithParamInterface<float> {
protected:
  void SetUp() override {
    scale_ = GetParam();
    TableSetup::SetUp();
    ResetDealState();
    ClearTable();
    InitWall();
    ResetHandState();
    for (int rel = 0; rel < 4; ++rel)
      PlayerHand[rel].SeatMask = Mask(rel);
    LoggedIn = -1;
    Dice[0] = 1;
    Dice[1] = 2;
    HeadWallPos = 20;
    TailWallPos = 18;
    IndicatorWallPos = 19;
    IndicatorTile = 0x11;
  }

  static uint8_t Mask(int rel) {
    static const uint8_t kMasks[4] = {protocol::kSouth, protocol::kWest, protocol::kNorth, protocol::kEast};
    return kMasks[rel];
  }
  double s() const { return GetParam(); }
  static int R(double design, double scale) { return RoundToInteger(design * scale); }
  int Sc(double design) const { return R(design, s()); }

  static void Send(const protocol::Bytes &b) {
    Packet p;
    std::copy(b.begin(), b.end(), p.begin());
    Deliver(p);
  }
  static void Deal(int rel, std::array<int, 4> t = {}) {
    Send(protocol::server::DealTiles(Mask(rel), t[0], t[1], t[2], t[3]));
  }
  static void Draw(int rel, int tile = 0) { Send(protocol::server::DrawTile(Mask(rel), tile)); }

  // Deals `count` tiles (4, 4, 4, then singles) to a seat, taking the own codes from `tiles`.
  static void DealHand(int rel, int count, const std::vector<int> &tiles = {}) {
    int k = 0;
    auto code = [&](int i) { return rel == 0 && i < int(tiles.size()) ? tiles[i] : 0; };
    for (; k + 4 <= count && k < 12; k += 4)
      Deal(rel, {code(k), code(k + 1), code(k + 2), code(k + 3)});
    for (; k < count; ++k)
      Draw(rel, code(k));
  }

  static platform::Image &Picture(int i) { return Main().MJ_Image[i]; }
  // The face (0-179) a tile picture shows, -1 when it shows none of them.
  static int Face(int picture) {
    const int id = Picture(picture).GetPicture().ResourceId();
    return id >= 201 && id <= 380 ? id - 201 : -1;
  }
  static std::vector<protocol::client::Decoded> Sent() {
    std::vector<protocol::client::Decoded> out;
    for (const Packet &p : Queued())
      out.push_back(protocol::client::Decode(protocol::FromVector({p.begin(), p.end()})));
    return out;
  }
  static HandEntry &E(int rel, int k) { return PlayerHand[rel].Entry[k]; }
  static int Last(int rel) { return PlayerHand[rel].FirstConcealed + PlayerHand[rel].ConcealedCount - 1; }
};

} // namespace dorv::test
