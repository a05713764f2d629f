#pragma once
// A main-window stand-in with the 136 tile pictures attached, and a clean table state.

#include "platform/controlarray.h"
#include "platform/controls.h"
#include "table/gifresource.h"
#include "table/state.h"
#include "table/tablecontrols.h"
#include "table/tiles.h"

#include <gtest/gtest.h>

namespace dorv::test {

class TableFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ResetTableState();
    InitGifTables();
    for (int i = 1; i < 136; ++i)
      images_.Load(i);
    AttachMJImages(&images_);
  }
  void TearDown() override {
    AttachMJImages(nullptr);
    ResetTableState();
  }

  // Puts tiles into the seat's concealed entries from entry 4 on, each with its own picture.
  static void DealConcealed(int seat, std::initializer_list<int> tiles) {
    PlayerHandRecord &hand = PlayerHand[seat];
    hand.FirstConcealed = 4;
    hand.ConcealedCount = static_cast<int>(tiles.size());
    int k = 4;
    for (int tile : tiles) {
      hand.Entry[k] = {EntryConcealed, tile, 40 + k};
      ++k;
    }
  }

  // Shows the faces of the seat's concealed tiles in `view`.
  static void ShowFaces(int seat, int view) {
    const PlayerHandRecord &hand = PlayerHand[seat];
    for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k)
      ShowTileFace(hand.Entry[k].Image, TileFaceIndex(view, hand.Entry[k].Tile));
  }

  static std::vector<int> ConcealedTiles(int seat) {
    std::vector<int> tiles;
    const PlayerHandRecord &hand = PlayerHand[seat];
    for (int k = hand.FirstConcealed; k < hand.FirstConcealed + hand.ConcealedCount; ++k)
      tiles.push_back(hand.Entry[k].Tile);
    return tiles;
  }

  platform::Form form_{"MainForm"};
  platform::ControlArray<platform::Image> images_{&form_, "MJ_Image"};
};

} // namespace dorv::test
