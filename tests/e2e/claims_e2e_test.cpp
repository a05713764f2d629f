// The real client claims at a scripted table: the player's mouse (xdotool on a display of the
// run's own) presses the action buttons and choice pictures the offers bring up, and the server
// sees each claim with the tiles the hand gives. One hand makes a chi, a peng, an exposed, a
// concealed and an added kong and ends in a self-drawn win; another wins on a discard; a third
// declares an open ready hand (潇洒) through the ready-hand choice window, sees the bots declare
// theirs, and wins on it.

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/tablescript.h"
#include "tools/tableserver/scenario.h"

#include <QTimer>

#include <array>
#include <cmath>
#include <vector>

namespace dorv::e2e {
namespace {

namespace ts = tableserver;

constexpr uint8_t kOwn = 8;    // east
constexpr uint8_t kDealer = 4; // south, the seat to the player's left
constexpr uint8_t kOrder[4] = {4, 8, 1, 2};

// Where the table's controls stand on the screen: the table window fills the screen from its
// top left corner, and its table picture fills the window, designed for 1024 x 768.
class Layout {
public:
  explicit Layout(double scale) : s_(scale) {}
  // The centre of action button i (chi, peng, kong, ready hand, win, pass).
  std::pair<double, double> Button(int i) const { return {(358 + 50 * i + 25) * s_, (461 + 35) * s_}; }
  // The centre of chi choice picture i and of kong choice picture k.
  std::pair<double, double> ChiChoice(int i) const {
    return {(358 + 50) * s_ + ChoiceW() * (i % 2 + 0.5),
            461 * s_ - 0.8 * ChoiceH() * (i / 2) + ChoiceH() / 2};
  }
  std::pair<double, double> KongChoice(int k) const {
    return {(358 + 150) * s_ + ChoiceW() / 2, 461 * s_ - 0.8 * ChoiceH() * k + ChoiceH() / 2};
  }
  // The centre of choice button i (0 "潇洒", 1 "暗听") of the ready-hand window, which is not scaled
  // and stands centred over the table window.
  std::pair<double, double> TingChoice(int i, int screenW, int screenH) const {
    return {(screenW - 320) / 2.0 + (i == 0 ? 78 : 184) + 30.5, (screenH - 180) / 2.0 + 112 + 15.5};
  }
  // The centre of the start button.
  std::pair<double, double> StartButton() const { return {(648 + 70 + 30) * s_, (699 + 15) * s_}; }
  // The centre of own concealed entry k.
  std::pair<double, double> OwnTile(int k) const {
    return {Round(19 * s_) + k * Round(48 * s_) + Round(48 * s_) / 2.0,
            Round(564 * s_) + Round(78 * s_) / 2.0};
  }

private:
  static double Round(double v) { return std::nearbyint(v); }
  double ChoiceW() const { return 0.8 * Round(48 * s_); }
  double ChoiceH() const { return 0.8 * Round(78 * s_); }
  double s_;
};

class ClaimRun : public Run, public ::testing::WithParamInterface<ScreenSize> {
protected:
  void SetUp() override {
    Run::SetUp();
    ASSERT_TRUE(screen_.Start(GetParam().width, GetParam().height)) << "no Xvfb";
    qputenv("DORV_E2E_DISPLAY", QByteArray::fromStdString(screen_.Display()));
  }
  void TearDown() override {
    Run::TearDown();
    qunsetenv("DORV_E2E_DISPLAY");
  }
  double Scale() const { return GetParam().width < 1024 ? 0.78125 : 1.0; }

  // Presses the given places in turn every 700 ms while the steps between Start and Stop run, so
  // a press that came before the client showed its picture is simply made again.
  void StartPressing(std::vector<std::pair<double, double>> places) {
    places_ = std::move(places);
    QObject::connect(&presser_, &QTimer::timeout, [this] {
      for (auto [x, y] : places_)
        screen_.Click(x, y);
    });
    presser_.start(700);
  }
  void StopPressing() {
    presser_.stop();
    QObject::disconnect(&presser_, nullptr, nullptr, nullptr);
  }
  // The press steps around an expected client packet.
  void PressUntil(ts::Scenario &s, std::vector<std::pair<double, double>> places, const std::string &what,
                  ts::PacketMatch match) {
    s.Do([this, places] { StartPressing(places); }).Expect(what, std::move(match), 30000).Do([this] {
      StopPressing();
    });
  }

  // The deal from the dealer round the table; the other seats' tiles are not shown to the client.
  // The seating; the player presses the start button (so the tiles under the mouse stand up) and
  // the hand starts with the left seat dealing.
  void SeatAndStart(ts::Scenario &s, const Layout &at) {
    SeatThePlayers(s, kOwn, "player", kDealer);
    PressUntil(s, {at.StartButton()}, "ready", ts::IsPacket(ts::CmdTableStatus, kOwn, 0, 0, 0, 1));
    s.Send(ts::HandStart(kDealer, 1, 1, 1, 1));
  }

  static void Deal(ts::Scenario &s, const std::array<ts::Tile, 13> &own) {
    for (int round = 0; round < 3; ++round)
      for (uint8_t mask : kOrder) {
        std::array<ts::Tile, 4> four{};
        if (mask == kOwn)
          for (int k = 0; k < 4; ++k)
            four[k] = own[4 * round + k];
        s.Send(ts::DealTiles(mask, four));
      }
    for (uint8_t mask : kOrder)
      s.Send(ts::DrawTile(mask, mask == kOwn ? own[12] : 0));
    s.Send(ts::DrawTile(kDealer, 0)).Send(ts::WildTileReveal(0x29, 0x28));
  }

  // The hand-start message comes once the wall is built; the deal and the first offer follow
  // within a few seconds.
  void WaitForTheDeal() {
    WaitUntil([this] { return Saw("message 1127 0 0"); }, 30000);
    Pause(3000);
  }

  Screen screen_;
  QTimer presser_;
  std::vector<std::pair<double, double>> places_;
};

INSTANTIATE_TEST_SUITE_P(Screens, ClaimRun, ::testing::Values(ScreenSize{1024, 768}, ScreenSize{800, 600}),
                         ScreenName());

TEST_P(ClaimRun, EveryMeldKindAndASelfDrawnWin) {
  const Layout at(Scale());
  enum { Chi = 0, Peng, Kong, Ting, Win, Pass };
  ts::Scenario s(server);
  SeatAndStart(s, at);
  // Sorted as the client lays it out, in entries 4-16: three 1 dots and two 7 dots, three 3
  // characters, 3 5 6 bamboo, the green and the white dragon.
  Deal(s, {0x81, 0x81, 0x81, 0x87, 0x87, 0x43, 0x43, 0x43, 0x23, 0x25, 0x26, 0x16, 0x17});

  // Chi of the dealer's 4 bamboo: two runs, 3 5 and 5 6; the player takes the first.
  s.Send(ts::Discard(kDealer, 0x24))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimChi | ts::ClaimPass, 30))
      .Do([this] { WaitForTheDeal(); })
      .Do([this] { Shot("offer-chi"); })
      .Do([&] { screen_.Click(at.Button(Chi).first, at.Button(Chi).second); })
      .Wait(1000)
      .Do([this] { Shot("chi-choices"); });
  PressUntil(s, {at.Button(Chi), at.ChiChoice(0)}, "the chi of 3 and 5 bamboo",
             ts::IsPacket(ts::CmdClaim, kOwn, ts::ClaimChi, 0x2023, 0x2025, 0x2024));
  // The turn after the chi runs out: the last tile, the white dragon, goes.
  s.Send(ts::Claim(kOwn, ts::ClaimChi, 0x23, 0x25, 0x24))
      .Send(ts::ActionPrompt(kOwn, 0, 2))
      .Expect("the discard after the chi", ts::IsPacket(ts::CmdDiscard, kOwn, 0, 0, 0, 0x4017), 30000)
      .Send(ts::Discard(kOwn, 0x17));

  // Play goes round from the player to north, west, south. Peng of north's 7 dots; then the green
  // dragon goes, and north plays again.
  s.Send(ts::DrawTile(1, 0))
      .Send(ts::Discard(1, 0x87))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimPeng | ts::ClaimPass, 30));
  PressUntil(s, {at.Button(Peng)}, "the peng of 7 dots",
             ts::IsPacket(ts::CmdClaim, kOwn, ts::ClaimPeng, 0x2087, 0x2087, 0x2087));
  s.Send(ts::Claim(kOwn, ts::ClaimPeng, 0x87, 0x87, 0x87))
      .Send(ts::ActionPrompt(kOwn, 0, 2))
      .Expect("the discard after the peng", ts::IsPacket(ts::CmdDiscard, kOwn, 0, 0, 0, 0x4016), 30000)
      .Send(ts::Discard(kOwn, 0x16));

  // Exposed kong of north's 3 characters: the only candidate goes at once. The replacement tile is
  // a fourth 1 dots; the player throws the 6 bamboo (entry 16) by clicking it.
  s.Send(ts::DrawTile(1, 0))
      .Send(ts::Discard(1, 0x43))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimExposedKong | ts::ClaimPeng | ts::ClaimPass, 30));
  PressUntil(s, {at.Button(Kong)}, "the exposed kong of 3 characters",
             ts::IsPacket(ts::CmdClaim, kOwn, ts::ClaimExposedKong, 0x2043, 0x2043, 0x2043));
  s.Send(ts::Claim(kOwn, ts::ClaimExposedKong, 0x43, 0x43, 0x43))
      .Send(ts::DrawTile(kOwn, 0x81))
      .Send(ts::ActionPrompt(kOwn, 0, 30));
  PressUntil(s, {at.OwnTile(16)}, "the discard of 6 bamboo",
             ts::IsPacket(ts::CmdDiscard, kOwn, 0, 0, 0, 0x4026));
  s.Send(ts::Discard(kOwn, 0x26));

  // The others play their turns round the table (north, west, south), and the player draws the
  // fourth 7 dots: a concealed kong of 1 dots and an added kong of 7 dots are both possible; the player
  // points at a tile, then picks the concealed kong, the second picture.
  s.Send(ts::DrawTile(1, 0))
      .Send(ts::Discard(1, 0x12))
      .Send(ts::DrawTile(2, 0))
      .Send(ts::Discard(2, 0x13))
      .Send(ts::DrawTile(4, 0))
      .Send(ts::Discard(4, 0x14))
      .Send(ts::DrawTile(kOwn, 0x87))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimConcealedKong | ts::ClaimAddedKong | ts::ClaimPass, 30))
      .Wait(2500)
      .Do([&] { screen_.Point(at.OwnTile(14).first, at.OwnTile(14).second); })
      .Wait(700)
      .Do([this] { Shot("raised-tile"); })
      .Do([&] { screen_.Click(at.Button(Kong).first, at.Button(Kong).second); })
      .Wait(1000)
      .Do([this] { Shot("kong-choices"); });
  PressUntil(s, {at.Button(Kong), at.KongChoice(1)}, "the concealed kong of 1 dots",
             ts::IsPacket(ts::CmdClaim, kOwn, ts::ClaimConcealedKong, 0x2081, 0x2081, 0x2081));
  // The replacement red dragon; then the fourth 7 dots goes onto the peng.
  s.Send(ts::Claim(kOwn, ts::ClaimConcealedKong, 0x81, 0x81, 0x81))
      .Send(ts::DrawTile(kOwn, 0x15))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimAddedKong | ts::ClaimPass, 30));
  PressUntil(s, {at.Button(Kong)}, "the added kong of 7 dots",
             ts::IsPacket(ts::CmdClaim, kOwn, ts::ClaimAddedKong, 0, 0, 0x2087));
  // A second red dragon from the tail makes the pair: the player wins on it.
  s.Send(ts::Claim(kOwn, ts::ClaimAddedKong, 0, 0, 0x87))
      .Send(ts::DrawTile(kOwn, 0x15))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimWin | ts::ClaimPass, 30))
      .Wait(2500)
      .Do([this] { Shot("melds"); });
  PressUntil(s, {at.Button(Win)}, "the self-drawn win",
             ts::IsPacket(ts::CmdClaim, kOwn, ts::ClaimWin, 0, 0, 0));
  s.Send(ts::Claim(kOwn, ts::ClaimWin, 0, 0, 0)).Wait(1500).Do([this] { Shot("won"); });

  StartLobby(Direct());
  ASSERT_TRUE(s.Run()) << s.Failure();
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(Boxes().empty());
}

TEST_P(ClaimRun, AWinOnADiscard) {
  const Layout at(Scale());
  ts::Scenario s(server);
  SeatAndStart(s, at);
  // Ready for the green dragon: three runs, three east winds and a green dragon.
  Deal(s, {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x24, 0x25, 0x26, 0x11, 0x11, 0x11, 0x16});
  s.Send(ts::Discard(kDealer, 0x16))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimWin | ts::ClaimPeng | ts::ClaimPass, 30))
      .Do([this] { WaitForTheDeal(); })
      .Do([this] { Shot("offer-win"); });
  PressUntil(s, {at.Button(4)}, "the win on the green dragon",
             ts::IsPacket(ts::CmdClaim, kOwn, ts::ClaimWin, 0, 0, 0));
  s.Send(ts::Claim(kOwn, ts::ClaimWin, 0, 0, 0)).Wait(1500).Do([this] { Shot("won-on-a-discard"); });

  StartLobby(Direct());
  ASSERT_TRUE(s.Run()) << s.Failure();
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(Boxes().empty());
}

// The player's draw makes a ready hand: the offer lights 潇; the player presses it, picks 潇洒 in
// the choice window and throws one of the raised tiles. The server sees the pass and the discard
// marked 2; the next turn throws the drawn tile by itself; the bots' declarations (north
// concealed, west open) show at their seats; the player wins on the white dragon with 潇洒 in the
// result.
// An open ready hand declared after a peng, then a concealed kong and its replacement draw: the
// claim shows the open hand again in the small faces, the draw's sort brings back the large ones,
// and the pictures show the hand in one size of face at each step.
TEST_P(ClaimRun, AnOpenHandAfterAPengThroughAConcealedKong) {
  const Layout at(Scale());
  enum { Peng = 1, Kong = 2, Ting = 3 };
  ts::Scenario s(server);
  SeatAndStart(s, at);
  // Entries 4-16: 1 2 3 dots, two 7 dots, 4 5 6 characters, three 5 bamboo, east, green.
  Deal(s, {0x81, 0x82, 0x83, 0x87, 0x87, 0x44, 0x45, 0x46, 0x25, 0x25, 0x25, 0x11, 0x16});
  auto marked = [](int command, int word3, int mark) {
    return [=](const ts::Packet &p) {
      return p[3] == command && p[6] == kOwn && (p[14] << 8 | p[15]) == word3 && p[16] == mark;
    };
  };
  s.Send(ts::Discard(kDealer, 0x87))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimPeng | ts::ClaimPass, 30))
      .Do([this] { WaitForTheDeal(); });
  PressUntil(s, {at.Button(Peng)}, "the peng of 7 dots",
             ts::IsPacket(ts::CmdClaim, kOwn, ts::ClaimPeng, 0x2087, 0x2087, 0x2087));
  // After the peng, throwing east or green leaves the hand waiting on the other.
  ts::ReadyOffer offer;
  offer.offered = true;
  offer.kindChoice = true;
  offer.discards = {0x11, 0x16};
  s.Send(ts::Claim(kOwn, ts::ClaimPeng, 0x87, 0x87, 0x87))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimPass, 30, offer))
      .Wait(1500)
      .Do([&] { screen_.Click(at.Button(Ting).first, at.Button(Ting).second); })
      .Wait(1500);
  const auto xiaosa = at.TingChoice(0, GetParam().width, GetParam().height);
  s.Do([&, xiaosa] { screen_.Click(xiaosa.first, xiaosa.second); }).Wait(1000);
  // The green dragon stands last, in entry 17.
  PressUntil(s, {at.OwnTile(17)}, "the pass with the open mark", marked(ts::CmdClaim, 0, 2));
  s.Expect("the discard of the green dragon with the open mark", marked(ts::CmdDiscard, 0x4016, 2), 30000)
      .Send(ts::Discard(kOwn, 0x16, 2, {0x11, 0x25, 0x25, 0x25, 0x44, 0x45, 0x46, 0x81, 0x82, 0x83}))
      .Wait(1500)
      .Do([this] { Shot("open-hand-after-a-peng"); });

  // Round the table to the player, who draws the fourth 5 bamboo and makes the kong.
  s.Send(ts::DrawTile(1, 0))
      .Send(ts::Discard(1, 0x12))
      .Send(ts::DrawTile(2, 0))
      .Send(ts::Discard(2, 0x13))
      .Send(ts::DrawTile(kDealer, 0))
      .Send(ts::Discard(kDealer, 0x14))
      .Send(ts::DrawTile(kOwn, 0x25))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimConcealedKong | ts::ClaimPass, 30));
  PressUntil(s, {at.Button(Kong)}, "the concealed kong of 5 bamboo",
             ts::IsPacket(ts::CmdClaim, kOwn, ts::ClaimConcealedKong, 0x2025, 0x2025, 0x2025));
  s.Send(ts::Claim(kOwn, ts::ClaimConcealedKong, 0x25, 0x25, 0x25, 2,
                   {0x11, 0x44, 0x45, 0x46, 0x81, 0x82, 0x83}))
      .Wait(1000)
      .Do([this] { Shot("concealed-kong"); })
      .Send(ts::DrawTile(kOwn, 0x12))
      .Wait(1500)
      .Do([this] { Shot("after-the-kong-draw"); })
      .Send(ts::ActionPrompt(kOwn, 0, 30))
      .Expect("the drawn south wind thrown by itself", marked(ts::CmdDiscard, 0x4012, 0), 15000)
      .Send(ts::Discard(kOwn, 0x12))
      .Wait(1000)
      .Do([this] { Shot("after-the-discard"); });

  StartLobby(Direct());
  ASSERT_TRUE(s.Run()) << s.Failure();
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(Boxes().empty());
}

TEST_P(ClaimRun, AnOpenReadyHandDeclaredThroughTheChoiceWindow) {
  const Layout at(Scale());
  enum { Ting = 3, Win = 4 };
  ts::Scenario s(server);
  SeatAndStart(s, at);
  // Sorted as the client lays it out in entries 4-16: 1 2 3 dots, 4 5 6 characters, 4 5 6
  // bamboo, two east winds, the green and the white dragon. The third east wind comes as the
  // draw (entry 17): throwing the green or the white dragon leaves the hand waiting on the other.
  Deal(s, {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x24, 0x25, 0x26, 0x11, 0x11, 0x16, 0x17});
  ts::ReadyOffer offer;
  offer.offered = true;
  offer.kindChoice = true;
  offer.discards = {0x16, 0x17};
  auto marked = [](int command, int word3, int mark) {
    return [=](const ts::Packet &p) {
      return p[3] == command && p[6] == kOwn && (p[14] << 8 | p[15]) == word3 && p[16] == mark;
    };
  };
  s.Send(ts::Discard(kDealer, 0x13))
      .Send(ts::DrawTile(kOwn, 0x11))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimPass, 30, offer))
      .Do([this] { WaitForTheDeal(); })
      .Wait(2500)
      .Do([this] { Shot("ready-offer"); })
      .Do([&] { screen_.Click(at.Button(Ting).first, at.Button(Ting).second); })
      .Wait(1500)
      .Do([this] { Shot("ready-choice-window"); });
  const auto xiaosa = at.TingChoice(0, GetParam().width, GetParam().height);
  s.Do([&, xiaosa] { screen_.Click(xiaosa.first, xiaosa.second); }).Wait(1000).Do([this] {
    Shot("raised-tiles");
  });
  // The green dragon, entry 15, is raised; the pass before the discard carries the mark too.
  PressUntil(s, {at.OwnTile(15)}, "the pass with the open mark", marked(ts::CmdClaim, 0, 2));
  // The table sees the declared hand as the server holds it.
  const ts::Hand declared = {0x11, 0x11, 0x11, 0x17, 0x24, 0x25, 0x26, 0x44, 0x45, 0x46, 0x81, 0x82, 0x83};
  s.Expect("the discard of the green dragon with the open mark", marked(ts::CmdDiscard, 0x4016, 2), 30000)
      .Send(ts::Discard(kOwn, 0x16, 2, declared))
      .Wait(1500)
      .Do([this] { Shot("open-hand"); });

  // North declares a concealed hand, west an open one with its tiles for all to see.
  s.Send(ts::DrawTile(1, 0))
      .Send(ts::Discard(1, 0x12, 3))
      .Wait(1000)
      .Do([this] { Shot("bot-concealed-ready-hand"); })
      .Send(ts::DrawTile(2, 0))
      .Send(ts::Discard(2, 0x14, 2,
                        {0x21, 0x22, 0x23, 0x47, 0x47, 0x47, 0x85, 0x86, 0x87, 0x88, 0x88, 0x15, 0x15}))
      .Wait(1000)
      .Do([this] { Shot("bot-open-ready-hand"); });

  // South passes the turn on; the player draws the 9 dots and, declared, throws it without a touch.
  s.Send(ts::DrawTile(kDealer, 0))
      .Send(ts::Discard(kDealer, 0x42))
      .Send(ts::DrawTile(kOwn, 0x89))
      .Send(ts::ActionPrompt(kOwn, 0, 30))
      .Expect("the drawn 9 dots thrown by itself", marked(ts::CmdDiscard, 0x4089, 0), 15000)
      .Send(ts::Discard(kOwn, 0x89));

  // North throws the white dragon: the player wins on it.
  s.Send(ts::DrawTile(1, 0))
      .Send(ts::Discard(1, 0x17))
      .Send(ts::ActionPrompt(kOwn, ts::ClaimWin | ts::ClaimPass, 30));
  PressUntil(s, {at.Button(Win)}, "the win on the white dragon",
             ts::IsPacket(ts::CmdClaim, kOwn, ts::ClaimWin, 0, 0, 0));
  s.Send(ts::Claim(kOwn, ts::ClaimWin, 0, 0, 0, 2, declared));
  const uint8_t masks[4] = {kOwn, 1, 2, kDealer};
  const int64_t amounts[4] = {160, -80, -40, -40};
  for (int i = 0; i < 4; ++i)
    s.Send(ts::ScoreReport(masks[i], amounts[i]));
  for (int i = 0; i < 4; ++i) {
    std::array<uint8_t, 46> fields{};
    const int64_t amount = amounts[i] < 0 ? -amounts[i] : amounts[i];
    fields[36 - 16] = uint8_t(amount);
    fields[44 - 16] = amounts[i] < 0 ? 2 : 0;
    if (masks[i] == kOwn)
      fields[18 - 16] = 64, fields[32 - 16] = 1; // a plain win, 潇洒
    if (masks[i] == 1)
      fields[20 - 16] = 1; // north threw the winning tile
    if (masks[i] == kDealer)
      fields[27 - 16] = 1;
    s.Send(ts::ResultReport(masks[i], 10, 1, fields, ts::ToGbk("胡牌")));
  }
  s.Wait(3000).Do([this] { Shot("result-with-xiaosa"); });

  StartLobby(Direct());
  ASSERT_TRUE(s.Run()) << s.Failure();
  EXPECT_FALSE(ClientExited());
  EXPECT_TRUE(Boxes().empty());
}

} // namespace
} // namespace dorv::e2e
