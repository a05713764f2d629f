#include "play/relays.h"

#include "link/propcomponent.h"
#include "link/rings.h"
#include "play/profiles.h"
#include "table/mainform.h"
#include "table/propstate.h"
#include "table/text.h"

#include <cmath>

namespace dorv {

namespace {

void AddCoins(int r, double amount) {
  PlayerInfoRecord &info = PlayerInfo[r];
  info.Coins += amount;
  if (!(info.Coins >= 0))
    info.Coins = 0;
  Main().Cash[r].SetCaption(AmountText(info.Coins) + "金币");
}

} // namespace

// The line and any prop relay were taken with the packet; a chat packet must not reach the prop
// component a second time.
void OnChatMessage(PacketHeader &) {}

void OnPropRelay(PacketHeader &) {
  if (PropState > 0)
    PropReceive(CurPacket);
}

void OnPropScoreNotice(PacketHeader &) {
  if (PropState <= 0)
    return;
  PropScorePending = -1;
  PropReceive(CurPacket);
}

double GoldChangeAmount(const Packet &packet) {
  double amount = packet[24];
  for (int i = 23; i >= 17; --i)
    amount = amount * 256 + packet[i];
  return packet[16] != 0 ? -amount : amount;
}

std::string GoldChangeAccount(const Packet &packet) {
  std::string bytes;
  for (int i = 25; i <= 41 && packet[i] != 0; ++i) {
    bytes += static_cast<char>(packet[i]);
    if (packet[i] >= 0x80)
      bytes += static_cast<char>(packet[++i]);
  }
  // Profiles keep accounts one character a byte; the same bytes must give the same text here.
  return SingleByteText(bytes);
}

void OnOwnGoldChange(PacketHeader &, const Packet &packet) { AddCoins(0, GoldChangeAmount(packet)); }

void OnPlayerGoldChange(PacketHeader &, const Packet &packet) {
  const double amount = GoldChangeAmount(packet);
  const std::string account = GoldChangeAccount(packet);
  for (int r = 1; r <= 3; ++r) {
    if (PlayerInfo[r].Account == account) {
      AddCoins(r, amount);
      return;
    }
  }
}

} // namespace dorv
