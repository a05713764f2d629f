#include "play/watchpause.h"

#include "link/rings.h"
#include "play/watchclaim.h"
#include "play/watchdiscard.h"
#include "tests/play/watchtable.h"

namespace dorv::test {
namespace {

namespace server = protocol::server;

class WatchPauses : public WatchTable {};
INSTANTIATE_TEST_SUITE_P(Scales, WatchPauses, ::testing::Values(1.0f, 0.78125f));

// A watcher's discard and claim pauses block the thread, so nothing arrives on the ring while they
// last. Once a whole packet already waits behind the one being shown the pause gives way, and the
// table comes out as it would after the pause; part of a packet is not yet one to take, and the
// pause runs.
TEST_P(WatchPauses, GiveWayWhileAPacketWaitsBehind) {
  const struct Case {
    const char *name;
    int waiting; // bytes in the receive ring as the packet is shown
    bool paused;
  } cases[] = {
      {"nothing waits", 0, true},
      {"part of a packet waits", kPacketSize - 1, true},
      {"a packet waits", kPacketSize, false},
      {"many packets wait", 100 * kPacketSize, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ResetLinkState();
    ClearTable();
    InitWall();
    ResetHandState();
    HeadWallPos = 20;
    Hold(2, 13);
    Hold(3, 13);
    const std::vector<uint8_t> behind(c.waiting, 0);
    ReceiveBytes(behind.data(), behind.size());

    pauses.clear();
    const int discard = E(2, Last(2)).Image;
    const int riverX = PlayerHand[2].RiverX, riverY = PlayerHand[2].RiverY;
    Send(server::Discard(Mask(2), 0x47));
    EXPECT_EQ(pauses, c.paused ? std::vector<double>{1} : std::vector<double>{});
    EXPECT_DOUBLE_EQ(Picture(discard).Left(), riverX) << "the discard lies in its river";
    EXPECT_DOUBLE_EQ(Picture(discard).Top(), riverY);
    EXPECT_EQ(Picture(discard).Width(), Sc(30));

    pauses.clear();
    platform::Image &bubble = Main().Speak[3];
    bool shown = false;
    duringPause = [&] { shown = bubble.Visible(); };
    Send(server::Claim(Mask(3), ClaimPeng, 0x47, 0x47, 0x47));
    duringPause = nullptr;
    EXPECT_EQ(pauses, c.paused ? std::vector<double>{2} : std::vector<double>{});
    EXPECT_EQ(shown, c.paused);
    EXPECT_FALSE(bubble.Visible()) << "the bubble goes with the pause";
    EXPECT_EQ(PlayerHand[3].ConcealedCount, 11) << "the meld is laid all the same";
    EXPECT_EQ(E(3, PlayerHand[3].MeldCursor - 3).Image, discard);
    EXPECT_EQ(UnreadBytes(), c.waiting) << "the pause takes nothing off the ring";
  }
}

} // namespace
} // namespace dorv::test
