#include "play/reveal.h"

#include "tests/play/watchtable.h"

namespace dorv::test {
namespace {

using WatchReveal = WatchTable;
INSTANTIATE_TEST_SUITE_P(Scales, WatchReveal, ::testing::Values(1.0f, 0.78125f));

// The watcher's copy of the watched hand does not follow it (its discards and claims take
// pictures, not tiles): the hand shown at the end is the one the server's reveal names for that
// seat, sorted, every tile face up, whether that seat's packets come before or after the others'.
TEST_P(WatchReveal, TheWatchedHandIsTheOneTheServerReveals) {
  if (!HaveGifResources())
    GTEST_SKIP() << "needs the GIF resources";
  const std::vector<int> shown = {0x11, 0x29, 0x83, 0x45, 0x45, 0x46, 0x47, 0x27, 0x28, 0x81, 0x82, 0x16, 0x29};
  const std::vector<int> sorted = {0x29, 0x29, 0x81, 0x82, 0x83, 0x45, 0x45, 0x46, 0x47, 0x27, 0x28, 0x11, 0x16};
  for (bool watchedFirst : {true, false}) {
    SCOPED_TRACE(watchedFirst);
    ClearTable();
    InitWall();
    ResetHandState();
    HeadWallPos = 20;
    WildTile = 0x29;
    for (int rel = 0; rel < 4; ++rel)
      Hold(rel, 13, std::vector<int>(13, 0x17)); // the watched seat's copy: all wrong
    auto reveal = [&](int rel) {
      for (size_t k = 0; k < shown.size(); k += 4) {
        std::array<int, 4> four{};
        for (size_t j = 0; j < 4 && k + j < shown.size(); ++j)
          four[3 - j] = shown[k + j];
        Send(protocol::server::HandReveal(Mask(rel), four));
      }
    };
    if (watchedFirst)
      reveal(0);
    for (int rel = 1; rel < 4; ++rel)
      reveal(rel);
    if (!watchedFirst)
      reveal(0);
    for (int k = 4; k < 17; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(E(0, k).Tile, sorted[k - 4]);
      EXPECT_EQ(Face(E(0, k).Image), TileFaceIndex(4, sorted[k - 4]));
      EXPECT_EQ(Picture(E(0, k).Image).Width(), Sc(48));
      EXPECT_EQ(Picture(E(0, k).Image).Height(), Sc(60));
      for (int rel = 1; rel < 4; ++rel)
        EXPECT_EQ(Face(E(rel, k).Image), TileFaceIndex(rel, sorted[k - 4])) << "seat " << rel;
    }
  }
}

// A player's own reveal packet changes nothing: the player knows its hand.
TEST_P(WatchReveal, APlayersOwnRevealIsIgnored) {
  WatchMode = 0;
  Hold(0, 13, std::vector<int>(13, 0x17));
  Send(protocol::server::HandReveal(Mask(0), {0x11, 0x12, 0x13, 0x14}));
  for (int k = 4; k < 17; ++k)
    EXPECT_EQ(E(0, k).Tile, 0x17);
}

} // namespace
} // namespace dorv::test
