#pragma once
// Script steps the whole-program table runs share: the players and the seating of a table.

#include "tools/tableserver/scenario.h"
#include "tools/tableserver/wire.h"

#include <cstdint>
#include <string>

namespace dorv::e2e {

// A player's profile as the practice table's scripts give it.
tableserver::Profile Player(const std::string &nickname, const std::string &account, uint8_t sex);

// The login, the seating of the lobby's user (account bytes `account`, "player" by default) at east
// (mask 8) with the bots at north (1, next to play), west (2) and south (4), their four profiles
// and the table status naming the dealer `dealer` (0: the player's own seat `own`).
void SeatThePlayers(tableserver::Scenario &s, uint8_t own, const std::string &account = "player", uint8_t dealer = 0);
// The same, then after `pauseMs` the hand start.
void SeatTheTable(tableserver::Scenario &s, uint8_t own, int pauseMs, const std::string &account = "player",
                  uint8_t dealer = 0);

} // namespace dorv::e2e
