/*
 * Checks what a server action prompt does to the table: which operation buttons it enables and
 * shows, the countdown and its clock, and the leave to discard. Each test walks a table of cases,
 * sets the globals a case depends on, sends a prompt and then reads back the globals and the
 * form's controls. That state is shared, so what one case leaves behind is still there for the
 * next unless the loop sets it again.
 */
#include "play/offer.h"

#include "link/scheduler.h"
#include "play/tablestatus.h"
#include "table/gifresource.h"
#include "tests/play/playtable.h"

namespace dorv::test {
namespace {

namespace server = protocol::server;

using Prompt = PlayTable;
INSTANTIATE_TEST_SUITE_P(Scales, Prompt, ::testing::Values(1.0f, 0.78125f));

// The offered look sits at every third index from 1, so button 2 takes index 7; the table holds
// resource ids as text, hence the conversion.
int OfferedPicture(int button) {
  static const int kOffered[6] = {1, 4, 7, 10, 13, 16};
  return std::stoi(OpButtonGifIds[kOffered[button]]);
}

// Which buttons an own prompt offers, and which it shows.
TEST_P(Prompt, TheOfferedButtons) {
  struct Case {
    const char *what;
    int flags, declared;
    bool ting;
    std::vector<int> offered;
    bool shown;
  } cases[] = {
      {"pass and win", 129, 0, false, {4, 5}, true},
      {"2 means nothing", 2, 0, false, {}, true},
      {"chi, peng, kong", 4 | 8 | 16 | 1, 0, false, {0, 1, 2, 5}, true},
      {"the other kongs", 32 | 64, 0, false, {2}, true},
      {"ready-hand offer", 1, 0, true, {3, 5}, true},
      {"declared: chi and peng", 4 | 8 | 1, -1, false, {5}, false},
      {"declared: a kong", 32 | 1, -1, false, {2, 5}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The globals below must come after this fresh SetUp, or its resets could undo them. ClaimSent
    // and ActionState start nonzero so that the zeros expected later prove the prompt wrote them.
    SetUp();
    TingDeclared = c.declared;
    ClaimSent = -1;
    ActionState = 3;
    server::ReadyOffer ready;
    ready.offered = c.ting;
    ready.discards = {0x11, 0x22};
    Send(server::ActionPrompt(Mask(0), c.flags, 9, ready));
    EXPECT_EQ(ClaimSent, 0);
    EXPECT_EQ(ActionState, 0);
    for (int b = 0; b < 6; ++b) {
      SCOPED_TRACE(b);
      const bool offered = std::find(c.offered.begin(), c.offered.end(), b) != c.offered.end();
      EXPECT_EQ(OperationState[b], offered ? 2 : 0);
      EXPECT_EQ(Main().Operation[b].Enabled(), offered);
      if (offered) {
        EXPECT_EQ(Main().Operation[b].GetPicture().ResourceId(), OfferedPicture(b));
      }
      // Showing is one decision for the whole row: flag 2 enables nothing yet shows all six, while
      // a declared hand offered chi and peng keeps button 5 enabled but hidden.
      EXPECT_EQ(Main().Operation[b].Visible(), c.shown);
    }
    // The flags are kept only if bit 16, 32 or 64 is set: 4 | 8 | 16 | 1 is stored as 29, while
    // 129 & 0x70 is 0 and stores 0.
    EXPECT_EQ(ActionFlags, (c.flags & 0x70) ? c.flags : 0);
    if (c.ting) {
      EXPECT_EQ(TingDiscardTiles[0], 0x11);
      EXPECT_EQ(TingDiscardTiles[1], 0x22);
      EXPECT_EQ(TingModeChoice, 0);
    }
  }
}

// The countdown's seconds: byte 100 for an own prompt (8 below 2), unchanged for another seat,
// 1 under the boss key, 0 after a declaration unless a win or kong is offered.
TEST_P(Prompt, CountdownSeconds) {
  struct Case {
    int rel, flags, byte100, boss, declared, seconds;
  } cases[] = {
      {0, 1, 9, 0, 0, 9},  {0, 1, 1, 0, 0, 8},  {0, 1, 0, 0, 0, 8},  {1, 0, 1, 0, 0, 1},   {2, 0, 0, 0, 0, 0},
      {0, 1, 9, -1, 0, 1}, {3, 0, 9, -1, 0, 1}, {0, 4, 9, 0, -1, 0}, {0, 16, 9, 0, -1, 9},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << c.rel << " byte " << c.byte100 << " boss " << c.boss);
    BossKeyActive = c.boss;
    TingDeclared = c.declared;
    // The slot starts stopped at 7 ticks, so the checks show the prompt starting it and counting
    // from zero.
    SlotEnabled[6] = false;
    SlotTicks[6] = 7;
    Main().Number.SetForeColor(255); // red, as the last seconds of the turn before left it
    Send(server::ActionPrompt(Mask(c.rel), c.flags, uint8_t(c.byte100)));
    EXPECT_EQ(ChoiceCountdown, c.seconds);
    EXPECT_EQ(OwnTurnCountdown, c.rel == 0 ? -1 : 0);
    EXPECT_TRUE(SlotEnabled[6]);
    EXPECT_EQ(SlotTicks[6], 0);
    EXPECT_EQ(Main().Number.Caption(), std::to_string(c.seconds));
    EXPECT_EQ(Main().Number.ForeColor(), 65280u);
    EXPECT_TRUE(Main().Number.Visible());
    EXPECT_TRUE(Main().Time_Img.Visible());
  }
  BossKeyActive = 0;
}

TEST_P(Prompt, TheClockStandsBesideTheSeatWhoseTurnItIs) {
  // Positions keep their fractions: at scale 0.78125 the 200 above Imgwealth becomes 156.25 and
  // the number's offset of 48 becomes 37.5.
  MainForm &m = Main();
  struct Case {
    int rel;
    double left, top;
  } cases[] = {
      {0, m.Imgwealth.Left(), m.Imgwealth.Top() - 200 * s()},
      {1, m.Host.Left(), m.Host.Top() + m.Host.Height() + 20 * s()},
      {2, m.Tou[2].Left() - 20 * s(), m.Host.Top() - 40 * s()},
      {3, m.Kesh.Left(), m.Kesh.Top() + m.Kesh.Height()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.rel);
    Send(server::ActionPrompt(Mask(c.rel), 1, 5));
    EXPECT_DOUBLE_EQ(m.Time_Img.Left(), c.left);
    EXPECT_DOUBLE_EQ(m.Time_Img.Top(), c.top);
    EXPECT_DOUBLE_EQ(m.Number.Left(), c.left + 48 * s());
    EXPECT_DOUBLE_EQ(m.Number.Top(), c.top + 5 * s());
    EXPECT_GT(m.Number.ZIndex(), m.Time_Img.ZIndex());
    if (c.rel != 0) {
      EXPECT_EQ(LastHeader.Seat, c.rel) << "another seat's prompt keeps its relative seat";
    }
  }
}

TEST_P(Prompt, ADiscardIsAllowedWhenTheHandHoldsTheExtraTile) {
  // 14 and 11 are counts with the extra tile, 11 being 14 less one meld. At 13 the prompt leaves
  // the value as it was, -1 included, so it grants a discard but does not take one back.
  struct Case {
    int count, before, after;
  } cases[] = {{14, 0, -1}, {13, 0, 0}, {13, -1, -1}, {11, 0, -1}};
  for (const Case &c : cases) {
    PlayerHand[0].ConcealedCount = c.count;
    DiscardAllowed = c.before;
    Send(server::ActionPrompt(Mask(0), 1, 5));
    EXPECT_EQ(DiscardAllowed, c.after) << c.count;
  }
}

} // namespace
} // namespace dorv::test
