/*
 * Appends the opening steps of a table to a scenario: the login expected from the client, then the
 * replies that seat four players. Nothing is sent until the caller runs the scenario.
 */
#include "tests/e2e/tablescript.h"

namespace dorv::e2e {

namespace ts = tableserver;

ts::Profile Player(const std::string &nickname, const std::string &account, uint8_t sex) {
  ts::Profile p;
  p.nickname = nickname;
  p.account = account;
  p.avatar = sex ? "m2" : "w4";
  p.sex = sex;
  p.location = "本地";
  p.levelTitle = "新手";
  p.title = "平民";
  p.coins = 5000;
  p.points = 100;
  return p;
}

// `own` only stands in for a zero `dealer`: own 8 with dealer 0 names 8, with dealer 2 names 2.
// The account is seated at mask 8 either way.
void SeatThePlayers(ts::Scenario &s, uint8_t own, const std::string &account, uint8_t dealer) {
  s.Expect("the login", ts::IsCommand(ts::CmdLogin))
      .Send(ts::LoginReply(0, 8, 1))
      .Send(ts::SeatPlayer(1, "bot_a"))
      .Send(ts::SeatPlayer(2, "bot_b"))
      .Send(ts::SeatPlayer(4, "bot_c"))
      .Send(ts::SeatPlayer(8, account))
      .Send(ts::PlayerProfile(15, Player("player", account, 1), false))
      .Send(ts::PlayerProfile(1, Player("阿福", "bot_a", 1), true))
      .Send(ts::PlayerProfile(2, Player("小梅", "bot_b", 0), true))
      .Send(ts::PlayerProfile(4, Player("老王", "bot_c", 1), true))
      .Send(ts::DealerWind(dealer ? dealer : own, 0x01020304))
      .Send(ts::HandComing());
}

void SeatTheTable(ts::Scenario &s, uint8_t own, int pauseMs, const std::string &account, uint8_t dealer) {
  SeatThePlayers(s, own, account, dealer);
  // Picks the dealer by the same rule as the seating, so both packets name the same seat.
  s.Wait(pauseMs).Send(ts::HandStart(dealer ? dealer : own, 1, 1, 1, 1));
}

} // namespace dorv::e2e
