/*
 * Plays the local player's answers to an offered claim and checks what is sent, shown and voiced
 * and what becomes of the turn clock. A test deals a hand, opens an offer and clicks; the outcome
 * is read from the sent claims and the shared table globals. Opening an offer clears the answer
 * state, so a case must make its own changes to that state afterwards. Pass, peng and win answer
 * in one click, while a chi or kong with several choices needs a second click on a choice picture.
 */
#include "mainwindow/actionbuttons.h"

#include "link/packet.h"
#include "link/scheduler.h"
#include "table/gifresource.h"
#include "tests/support/claimtable.h"

#include <functional>

namespace {

using namespace dorv;
namespace client = protocol::client;

// The values index the operation buttons, their offer states and their pictures, so the order must
// not change. Each button has three picture ids in a row: Kong, 2, has its grey one at 6 and its
// offered one at 7.
enum { Chi = 0, Peng, Kong, Ting, Win, Pass };

class ActionButtons : public test::ClaimTable {
protected:
  // The discard on offer is 0x24, so 0x22 with 0x23, 0x23 with 0x25, and 0x25 with 0x26 each make
  // a chi. Its picture is number 99, which the ting test uses as a tile in the river.
  void SetUp() override {
    ClaimTable::SetUp();
    RecordSounds();
    LastDiscardTile = 0x24;
    LastDiscardImage = 99;
  }
  // An offer as the action prompt opens it: the offered buttons enabled with their offered
  // pictures, all six shown, the turn clock running.
  void Offer(std::initializer_list<int> buttons, int countdown = 7) {
    MainForm &m = Main();
    // An answer leaves both of these set. Without clearing them, the second round of a looping
    // test would be refused as already answered.
    ActionState = 0;
    ClaimSent = 0;
    for (int i = 0; i <= 5; ++i) {
      OperationState[i] = 0;
      m.Operation[i].SetVisible(true);
      m.Operation[i].SetEnabled(false);
    }
    for (int b : buttons) {
      // The offer itself is recorded here as 2; the enabled flag and the picture are only what the
      // player sees.
      OperationState[b] = 2;
      m.Operation[b].SetEnabled(true);
      LoadGifResource(std::stoi(OpButtonGifIds[3 * b + 1]), "GIF", m.Operation[b]);
    }
    ChoiceCountdown = countdown;
    SlotEnabled[6] = true;
    m.Number.SetVisible(true);
    m.Time_Img.SetVisible(true);
    // Drops whatever was recorded up to here, so that a later look at the played sounds finds only
    // those of the click.
    platform::ClearRecordedSoundCalls();
  }
  static void Click(int button) { Main().Operation.Click(button); }
  // Stopped means all of it together: the timer slot off, the countdown back at the full limit,
  // and both clock pictures hidden.
  static bool ClockStopped() {
    const MainForm &m = Main();
    return !SlotEnabled[6] && ChoiceCountdown == OperateTimeLimit && !m.Number.Visible() && !m.Time_Img.Visible();
  }
  static std::vector<int> VisibleButtons() {
    std::vector<int> shown;
    for (int i = 0; i <= 5; ++i)
      if (Main().Operation[i].Visible())
        shown.push_back(i);
    return shown;
  }
  // Looks at all six buttons, hidden ones too: each must be disabled and show the first of its
  // three pictures.
  static void ExpectAllGrey() {
    for (int i = 0; i <= 5; ++i) {
      EXPECT_FALSE(Main().Operation[i].Enabled()) << i;
      EXPECT_EQ(Main().Operation[i].GetPicture().ResourceId(), std::stoi(OpButtonGifIds[3 * i])) << i;
    }
  }
};

TEST_F(ActionButtons, AButtonTheServerDidNotOfferDoesNothing) {
  Hold({0x22, 0x23, 0x81});
  Offer({Pass});
  for (int b : {Chi, Peng, Kong, Ting, Win}) {
    // Enabling the buttons by hand rules out that a disabled control stops the click. The hand
    // could make a chi with the discard, so what is left to refuse it is the offer state, still 0
    // for these five.
    Main().Operation[b].SetEnabled(true);
    Click(b);
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ActionState, 0);
  EXPECT_EQ(VisibleButtons().size(), 6u);
  EXPECT_TRUE(SlotEnabled[6]);
}

TEST_F(ActionButtons, NothingHappensWhileLoggedOutWatchingOrAfterAnAnswer) {
  struct Case {
    const char *what;
    std::function<void()> arrange;
  } cases[] = {
      {"logged out", [] { LoggedIn = 0; }},
      {"watching", [] { WatchMode = -1; }},
      {"answered", [] { ActionState = 1; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Put back before each case so that one condition alone is responsible for the refusal. The
    // arranging step has to follow the offer, which would otherwise clear the ActionState set by
    // the last case.
    LoggedIn = -1;
    WatchMode = 0;
    Offer({Pass, Peng});
    c.arrange();
    Click(Pass);
    Main().Pic1.MouseUp(2, 0, 10, 10);
    EXPECT_TRUE(Sent().empty());
  }
}

// The pass button and the right-button release on either table picture box.
TEST_F(ActionButtons, ThreePassPathsSendOnePass) {
  struct Path {
    const char *what;
    std::function<void()> pass;
  } paths[] = {
      {"pass button", [] { Click(Pass); }},
      {"right button on Pic1", [] { Main().Pic1.MouseUp(2, 0, 100, 100); }},
      {"right button on Pic2", [] { Main().Pic2.MouseUp(2, 0, 100, 100); }},
  };
  for (const Path &p : paths)
    for (bool discardDue : {false, true}) {
      SCOPED_TRACE(std::string(p.what) + (discardDue ? ", a discard due" : ", another seat's discard"));
      FreshHands();
      // With two concealed tiles the player still has one to throw away; with one tile the turn
      // belongs to another seat. That difference decides whether the clock stops at the end of the
      // round.
      Hold(discardDue ? std::vector<int>{0x22, 0x23} : std::vector<int>{0x22});
      Offer({Pass, Peng});
      p.pass();
      p.pass(); // a second press or release answers nothing more
      const auto sent = Sent();
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].command, client::Claim);
      // A pass names no tiles: its kind stands in word 0 and the other three words are 0.
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(sent[0].words[k], k == 0 ? ClaimPass : 0);
      EXPECT_EQ(ClaimSent, -1);
      EXPECT_EQ(ActionState, 1);
      EXPECT_TRUE(VisibleButtons().empty());
      ExpectAllGrey();
      // While the player still has to discard, the clock keeps running.
      EXPECT_EQ(ClockStopped(), !discardDue);
    }
}

// Each release lacks one condition. The first comes from the wrong mouse button while the pass
// button is visible, the second from the right one after the pass button was hidden.
TEST_F(ActionButtons, ARightButtonReleaseWithoutThePassButtonDoesNothing) {
  Hold({0x22});
  Offer({Pass});
  Main().Pic1.MouseUp(1, 0, 10, 10); // the left button
  Main().Operation[Pass].SetVisible(false);
  Main().Pic1.MouseUp(2, 0, 10, 10);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ActionState, 0);
}

// Two tiles mean a discard is due, so the clock goes on. After a declared ready hand the countdown
// drops from 7 straight to 0 with its timer slot still on, which leaves the player no more time to
// choose.
TEST_F(ActionButtons, ThePassButtonAfterAReadyHandEndsTheTurnAtOnce) {
  Hold({0x22, 0x23});
  TingDeclared = -1;
  Offer({Pass, Win});
  Click(Pass);
  EXPECT_EQ(ChoiceCountdown, 0);
  EXPECT_TRUE(SlotEnabled[6]);
}

// With one option the chi goes at once, and every button goes with it.
TEST_F(ActionButtons, ChiWithOneOptionSendsItAndPutsTheButtonsAway) {
  Hold({0x22, 0x23, 0x81}); // sorted: 0x81, 0x22, 0x23; the 4 is the only chi
  Offer({Pass, Chi, Peng});
  Click(Chi);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].words[0], ClaimChi);
  EXPECT_TRUE(VisibleButtons().empty());
}

TEST_F(ActionButtons, ChiWithSeveralOptionsKeepsItsGreyButtonAndShowsTheChoices) {
  Hold({0x22, 0x23, 0x25, 0x26, 0x81}); // sorted: 0x81, 0x22, 0x23, 0x25, 0x26
  Offer({Pass, Chi, Peng});
  MissedTurns = 2;
  DiscardAllowed = -1;
  Click(Chi);
  // The button that was clicked stays as a grey marker while the choice is open; the others go.
  // ActionState is already 1, so the offer counts as answered although nothing has been sent.
  EXPECT_EQ(VisibleButtons(), std::vector<int>{Chi});
  ExpectAllGrey();
  EXPECT_EQ(ActionState, 1);
  EXPECT_EQ(DiscardAllowed, 0);
  EXPECT_EQ(MissedTurns, 0);
  EXPECT_EQ(Played(), std::vector<std::string>{Voice(0, "01.wav")});
  for (int i = 0; i < 6; ++i) // 2 3, 3 5 and 5 6 around the 4
    EXPECT_TRUE(Main().Chi[i].Visible()) << i;
  // The choice gets half the normal time, counted afresh from the click and not from the 7 left in
  // the offer.
  EXPECT_EQ(ChoiceCountdown, OperateTimeLimit / 2);
  EXPECT_TRUE(Sent().empty());

  // Either picture of the second option sends that option.
  Main().Chi.Click(3);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].words[0], ClaimChi);
  EXPECT_EQ(sent[0].words[1], 0x2023);
  EXPECT_EQ(sent[0].words[2], 0x2025);
  EXPECT_EQ(ChiChoices[0], 6);
  EXPECT_EQ(ChiChoices[1], 7);
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(Main().Chi[i].Visible()) << i;
    EXPECT_FALSE(Main().Chi[i].Enabled()) << i;
  }
  EXPECT_TRUE(VisibleButtons().empty());
  EXPECT_FALSE(SlotEnabled[6]);
}

TEST_F(ActionButtons, AChoiceClickAfterTheTimeOutDoesNothing) {
  Hold({0x22, 0x23, 0x25, 0x26});
  Offer({Chi});
  Click(Chi);
  // A choice is accepted while ActionState is 1, where the chi click left it. At 3 the click is
  // turned down before anything changes, so the pictures are still visible afterwards.
  ActionState = 3;
  Main().Chi.Click(0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Main().Chi[0].Visible());
}

// Both buttons send at once and stop the clock, but they leave different states behind: 1 after a
// peng, 2 after a win.
TEST_F(ActionButtons, PengAndWinSendAtOnceWithTheirVoices) {
  struct Case {
    int button;
    const char *voice;
    int kind;
    int actionState;
  } cases[] = {{Peng, "02.wav", ClaimPeng, 1}, {Win, "09.wav", ClaimWin, 2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.voice);
    FreshHands();
    Hold({0x24, 0x24, 0x81});
    LastDiscardTile = 0x24;
    Offer({Pass, Peng, Win});
    DiscardAllowed = -1;
    Click(c.button);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].words[0], c.kind);
    EXPECT_EQ(Played(), std::vector<std::string>{Voice(0, c.voice)});
    EXPECT_TRUE(VisibleButtons().empty());
    ExpectAllGrey();
    EXPECT_TRUE(ClockStopped());
    EXPECT_EQ(ActionState, c.actionState);
    EXPECT_EQ(DiscardAllowed, 0);
  }
}

TEST_F(ActionButtons, TheKongButtonSortsForAConcealedKongAndOffersTheCandidates) {
  Melded(EntryPeng, 0x13, 60);
  // The four 0x81 are dealt apart on purpose: the click has to sort the hand to bring them
  // together. The two candidates are the concealed kong of 0x81 and the 0x13 that extends the
  // exposed set. No voice is played yet, as the kind is settled only by the choice.
  Hold({0x13, 0x81, 0x44, 0x81, 0x81, 0x81}); // sorted: 0x81 x4, 0x44, 0x13
  Offer({Pass, Kong});
  ActionFlags = ClaimAddedKong | ClaimConcealedKong;
  Click(Kong);
  EXPECT_EQ(ConcealedTiles(), (std::vector<int>{0x81, 0x81, 0x81, 0x81, 0x44, 0x13}));
  EXPECT_EQ(VisibleButtons(), std::vector<int>{Kong});
  EXPECT_TRUE(Main().Gang[0].Visible());
  EXPECT_TRUE(Main().Gang[1].Visible());
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Played().empty());
}

// The kind follows from how many equal tiles the hand holds and which kinds were offered. Four
// equal tiles give a concealed kong if that is offered, else an exposed one; three give an exposed
// one. A single tile or a pair goes out as an added kong when that is offered. The pair of 0x44
// has no such offer, so nothing is sent or voiced, yet the buttons still go and the clock still
// stops.
TEST_F(ActionButtons, AKongChoiceSendsTheKindTheHandShows) {
  struct Case {
    const char *what;
    std::vector<int> hand;
    int wild, offered, entry;
    int kind;
    std::vector<std::string> voices;
  } cases[] = {
      {"four equal tiles with added and concealed offered", {0x81, 0x81, 0x81, 0x81, 0x44}, -1,
       ClaimAddedKong | ClaimConcealedKong, 7, ClaimConcealedKong, {"03.wav", "06.wav"}},
      {"a lone tile", {0x81, 0x44, 0x13}, -1, ClaimAddedKong | ClaimConcealedKong, 9, ClaimAddedKong,
       {"03.wav"}},
      {"the red dragon", {0x81, 0x15, 0x15}, -1, ClaimAddedKong, 8, ClaimAddedKong, {"04.wav"}},
      {"the wild tile", {0x81, 0x27, 0x27}, 0x27, ClaimAddedKong, 8, ClaimAddedKong, {"05.wav"}},
      {"three equal to the discard", {0x44, 0x44, 0x44, 0x81}, -1, ClaimExposedKong, 7, ClaimExposedKong,
       {"03.wav"}},
      {"four equal tiles, only the exposed kong offered", {0x44, 0x44, 0x44, 0x44}, -1, ClaimExposedKong, 7,
       ClaimExposedKong, {"03.wav"}},
      {"a pair: nothing", {0x44, 0x44, 0x81}, -1, ClaimExposedKong | ClaimConcealedKong, 7, 0, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    FreshHands();
    WildTile = c.wild;
    Melded(EntryPeng, 0x13, 60); // entries 1-3; the concealed part starts at 7
    Hold(c.hand);
    Offer({Pass, Kong});
    ActionFlags = c.offered;
    // Choices hold entry numbers, counted from 7 for the first tile of the hand: in 0x81, 0x44,
    // 0x13 the last tile is entry 9.
    KongChoices[3] = c.entry;
    // An impossible entry, so the later check proves that the pick was copied from slot 3 into
    // slot 0.
    KongChoices[0] = -5;
    Main().Gang[3].SetVisible(true);
    Main().Gang.Click(3);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), c.kind ? 1u : 0u);
    if (c.kind) {
      EXPECT_EQ(sent[0].words[0], c.kind);
      EXPECT_EQ(KongChoices[0], c.entry);
    }
    std::vector<std::string> voices;
    for (const std::string &v : c.voices)
      voices.push_back(Voice(0, v));
    EXPECT_EQ(Played(), voices);
    for (int k = 0; k < 5; ++k)
      EXPECT_FALSE(Main().Gang[k].Visible()) << k;
    EXPECT_TRUE(VisibleButtons().empty());
    EXPECT_FALSE(SlotEnabled[6]);
  }
}

// Ting sends nothing by itself. It raises the tiles that may be thrown and restarts the countdown
// at the full limit. Where the kind is open, the choice window is opened and the declaration stays
// 0; otherwise it becomes 2 directly.
TEST_F(ActionButtons, TheTingButtonRaisesTheTilesThatKeepTheHandReady) {
  for (bool choice : {false, true}) {
    SCOPED_TRACE(choice ? "with the kind to choose" : "without a choice");
    FreshHands();
    Hold({0x22, 0x23, 0x23, 0x81, 0x44});
    // The entry after the concealed part still names a tile that left the hand, now in the river.
    const int stale = PlayerHand[0].FirstConcealed + 5;
    // This entry names 0x44, one of the tiles to raise, but lies just past the five concealed
    // ones. If the search ran one entry too far, picture 99 in the river would move up from 200.
    PlayerHand[0].Entry[stale] = {EntryConcealed, 0x44, 99};
    Picture(99).Move(300, 200, 36, 50);
    int opened = 0;
    Services().OpenTingChoice = [&] { ++opened; };
    TingModeChoice = choice ? -1 : 0;
    TingDeclaration = 0;
    for (int &t : TingDiscardTiles)
      t = 0;
    // The slots are filled with gaps between them, so the search may not stop at the first 0.
    TingDiscardTiles[3] = 0x23;
    TingDiscardTiles[9] = 0x44;
    Offer({Pass, Ting}, 3);
    Click(Ting);
    EXPECT_EQ(opened, choice ? 1 : 0);
    EXPECT_EQ(TingDeclaration, choice ? 0 : 2);
    EXPECT_TRUE(TingChoosing);
    EXPECT_EQ(ChoiceCountdown, OperateTimeLimit);
    EXPECT_TRUE(SlotEnabled[6]);
    EXPECT_TRUE(VisibleButtons().empty());
    const int y = PlayerHand[0].HandY;
    // 0x23 is held twice and both copies rise, together with 0x44 at the end, each by 10.
    const bool raised[5] = {false, true, true, false, true};
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(Picture(40 + k).Top(), raised[k] ? y - 10 : y) << k;
    EXPECT_EQ(Picture(99).Top(), 200) << "a tile that left the hand";
    EXPECT_TRUE(Sent().empty());
  }
}

} // namespace
