/*
 * Seats the four players, starts each hand and places the wild tile's indicator. Names collect in
 * SeatNames until the fourth packet, when the relative seats are dealt out around the local
 * player. The hand start needs those seat masks to find the dealer, and from the dealer's relative
 * seat it works out where the wall is broken. The wild tile reveal goes on from the HeadWallPos,
 * TailWallPos and Dice left by the hand start, so it has to come after it.
 */
#include "play/seating.h"

#include "link/propcomponent.h"
#include "link/rings.h"
#include "link/scheduler.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "play/deal.h"
#include "play/indicator.h"
#include "play/profiles.h"
#include "play/tablestatus.h"
#include "table/animations.h"
#include "table/fatal.h"
#include "table/gifresource.h"
#include "table/handsort.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/services.h"
#include "table/state.h"
#include "table/tiles.h"

namespace dorv {

namespace {

int GifId(const std::string &entry) { return std::stoi(entry); }

void HideReadyMarks() {
  for (int i = 0; i < 4; ++i)
    Main().OK[i].SetVisible(false);
}

// Relative seats run against the order of the seat bits. With the own name at index 1, relative
// seats 0 to 3 take indexes 1, 0, 3, 2 and so the masks 2, 1, 8, 4. When the own name is not among
// the four, the masks and names of the earlier seating stay.
void AssignSeats() {
  const int own = FindOwnSeat(PlayerHand[0].Name, SeatNames);
  if (own < 0)
    return;
  for (int j = 0; j < 4; ++j) {
    PlayerHand[j].SeatMask = static_cast<uint8_t>(PowerOfTwo((own + 4 - j) & 3));
    PlayerHand[j].Name = SeatNames[BitIndex(PlayerHand[j].SeatMask)];
  }
}

// A held packet goes out once, from the own seat.
void ReleaseHeldPacket(Packet &held, int holdFlag) {
  if (held[3] == 0 || holdFlag != 0)
    return;
  // The mask is written at release, not when the packet was held, so it is that of the current
  // seating.
  held[6] = PlayerHand[0].SeatMask;
  Packet packet = held;
  QueueRawPacket(packet);
  held[3] = 0;
}

void ShowRuleMarks(const PacketHeader &h, const Packet &packet) {
  MainForm &m = Main();
  DiceDoubling = packet[18];
  if (packet[18] != 0) {
    for (int i = 0; i < 3; ++i)
      m.lbfont[i].SetVisible(false);
    m.lblDifen.SetCaption(std::to_string(h.Param[2] + h.Param[3]));
    m.lblDifen.SetVisible(true);
    m.imgBeishu.SetVisible(true);
    // Die values 1-6 pick entries 0-5.
    LoadGifResource(GifId(SmallIconGifIds[platform::CheckIndex(h.Param[2] - 1, 0, 5)]), "GIF", m.imgsezi[0]);
    LoadGifResource(GifId(SmallIconGifIds[platform::CheckIndex(h.Param[3] - 1, 0, 5)]), "GIF", m.imgsezi[1]);
    m.imgsezi[0].SetVisible(true);
    m.imgsezi[1].SetVisible(true);
  } else {
    m.lblDifen.SetVisible(false);
    m.imgBeishu.SetVisible(false);
    m.imgsezi[0].SetVisible(false);
    m.imgsezi[1].SetVisible(false);
    for (int i = 0; i < 3; ++i) {
      m.lbfont[i].SetVisible(false);
      m.lbfont[i].ZOrder(0);
    }
  }
  if (WealthRate != 0) {
    // The factor is read back from the label, so the caption must already begin with a number when
    // a hand starts with a wealth rate set; otherwise the type mismatch error is raised.
    const std::string &caption = m.lbwealth.Caption();
    try {
      WealthFactor = static_cast<int32_t>(std::stol(caption));
    } catch (const std::exception &) {
      throw platform::RuntimeError(platform::ErrTypeMismatch);
    }
    m.Imgwealth.SetVisible(true);
    m.lbwealth.SetVisible(true);
  } else {
    m.Imgwealth.SetVisible(false);
    m.lbwealth.SetVisible(false);
  }
}

} // namespace

// The wall is four sides of 17 stacks, two tiles each. For dealer 0 and numbers 3, 4, 2, 5 the
// side is (13 - 7) % 4 = 2, the head (34 + 7) * 2 = 82, and the tail 216 brought back into the 136
// places, 80: the stack just before the head. The second remainder keeps the side within 0-3 even
// when p0 + p1 exceeds dealer + 13.
WallBreakPositions WallBreak(int dealer, int p0, int p1, int p2, int p3) {
  const long long side = (((dealer + 13LL - p0 - p1) % 4) + 4) % 4;
  const int head = WallPosition((side * 17 + p2 + p3) * 2);
  return {head, WallPosition(head + 134LL)};
}

// Searched from the top, so of two equal names the higher index wins.
int FindOwnSeat(const std::string &ownName, const std::string (&seatNames)[4]) {
  for (int i = 3; i >= 0; --i)
    if (seatNames[i] == ownName)
      return i;
  return -1;
}

void OnSeatPlayer(PacketHeader &header, const Packet &packet) {
  MainForm &m = Main();
  SeatChangeOption = 0;
  if (!WatchMode) {
    SlotEnabled[8] = false;
    m.TimerKeepAlive.SetEnabled(false);
  }
  HideReadyMarks();
  // The one place the seat names are written: each seating collects its four afresh, so a seat
  // named twice, or a name left from an earlier seating, never stands in the way of the own one.
  if (SeatBatch == 0)
    for (auto &name : SeatNames)
      name.clear();
  SeatNames[SeatBitIndex(static_cast<uint8_t>(header.Seat))] = ReadByteText(packet, 16, 16);
  ++SeatBatch;
  SeatDrawPending = -1;
  // Until the fourth name is in, the masks and player names keep their old values.
  if (SeatBatch != 4)
    return;
  SeatBatch = 0;
  // The profiles that follow a new seating are counted from zero.
  ProfileBatch = 0;
  LoadGifResource(GifId(ButtonGifIds[6]), "GIF", m.AnNiu[2]);
  ButtonPressed[2] = -1;
  AssignSeats();
  if (PropState >= 1)
    for (int k = 1; k <= 3; ++k)
      PropComponent->Call("ClearUser", {platform::Variant(int16_t(k))});
}

void OnHandStart(PacketHeader &header, const Packet &packet) {
  MainForm &m = Main();
  TableServices &s = Services();
  // Done first, while the hold flags still have the values the last hand left; HoldFlagA is
  // cleared just below.
  ReleaseHeldPacket(HeldPacketA, HoldFlagA);
  ReleaseHeldPacket(HeldPacketB, HoldFlagB);
  HoldFlagA = 0;
  HoldLeaveNotices = 0;
  HandStarted = 1;
  SeatChangeOption = 0;
  HandSinceLogin = -1;
  if (PropState >= 1 && s.HidePropBoxes)
    s.HidePropBoxes();
  // The coins as they stand before this hand changes them.
  for (int k = 0; k < 4; ++k)
    StartCoins[k] = PlayerInfo[k].Coins;
  if (s.UnloadExitDialogIfShown)
    s.UnloadExitDialogIfShown();
  LeaveOnStart = 0;
  // A player's table is cleared by the start button or the ready countdown before its ready goes
  // out; a hand that starts on a table nobody cleared would be dealt over the last hand's records.
  if (WatchMode || TableCleared == 0) {
    ClearTable();
    InitWall();
    ResetHandState();
    TableCleared = -1;
  }
  SlotEnabled[3] = true;
  SlotTicks[3] = 0;
  HandStarted = 1;
  InGame = -1;
  HideReadyMarks();
  HandInProgress = -1;
  ++HandNumber;
  OwnDealUnderWay = 0;

  InitWall();
  // The table may be left while the wall is being built (the lobby's leave request runs in the
  // animation's waits); the hand then goes no further and leaves the empty wall.
  if (!ShowShuffle()) {
    InitWall();
    return;
  }

  bool dealerFound = false;
  for (int t = 0; t < 4; ++t) {
    // Masks are compared whole, so header.Seat must be the bare seat mask, with no other bits set.
    if (PlayerHand[t].SeatMask != header.Seat)
      continue;
    PlayerHand[t].IsDealer = -1;
    const WallBreakPositions wall =
        WallBreak(t, header.Param[0], header.Param[1], header.Param[2], header.Param[3]);
    HeadWallPos = wall.head;
    TailWallPos = wall.tail;
    Dice[0] = 1;
    Dice[1] = 2;
    dealerFound = true;
    break;
  }
  // Without a dealer there is no wall break to deal from, so the program ends instead of going on
  // with old positions.
  if (!dealerFound) {
    platform::MsgBox("有玩家退出，游戏结束！", platform::vbOKOnly);
    FatalExit();
  }

  ShowRuleMarks(header, packet);
  m.ZhiNan.SetVisible(true);
  m.Host.SetVisible(true);
  m.Zhuang.SetVisible(true);
  m.Zhuang.ZOrder(0);
  for (int k = 0; k <= 5; ++k) {
    m.Operation[k].SetVisible(false);
    m.Operation[k].SetEnabled(false);
    // OpButtonGifIds holds three entries a button; the first of each is loaded here.
    LoadGifResource(GifId(OpButtonGifIds[3 * k]), "GIF", m.Operation[k]);
  }
}

void OnWildTileReveal(PacketHeader &header, const Packet &) {
  MainForm &m = Main();
  IndicatorTile = header.Param[3] & 255;
  WildTile = header.Param[2] & 0xFF;
  const int sum = Dice[0] + Dice[1];
  // On an odd sum the indicator is the head tile itself, and the head moves on so that it is not
  // drawn again.
  if (sum % 2 != 0) {
    IndicatorWallPos = WallPosition(HeadWallPos);
    HeadWallPos = WallPosition(HeadWallPos + 1LL);
  } else {
    // The indicator stays in the wall, counted back from the tail.
    IndicatorWallPos = WallPosition(TailWallPos - 2LL * (sum - 1) + 136);
    if (IndicatorWallPos == TailWallPos)
      TailWallPos = WallPosition(TailWallPos + 1LL);
  }
  ShowDice(Dice);
  ShowWildIndicator();
  // The high nibble is a bit for the suit, nine faces each, and the low nibble the rank from 1.
  // Tile 0x23 gives 144 + 9 * 1 + 3 - 1 = 155.
  const int face = 144 + 9 * BitIndex(static_cast<uint8_t>((WildTile & 0xF0) / 16)) + (WildTile & 0xF) - 1;
  LoadGifResource(GifId(TileFaceIds[platform::CheckIndex(face, 0, 179)]), "GIF", m.KS_Image);
  m.KS_Image.SetVisible(true);
  // Sorted only now, since putting wild tiles first needs WildTile set.
  if (!WatchMode)
    SortSeatHandWildFirst(0, PlayerHand[0].ConcealedCount);
}

// SeatNames needs no clearing here: with SeatBatch at 0 the next seat packet empties it.
void ResetSeatingState() {
  SeatBatch = 0;
  HandSinceLogin = 0;
  for (auto &coins : StartCoins)
    coins = 0;
  DiceDoubling = 0;
  WealthFactor = 0;
}

} // namespace dorv
