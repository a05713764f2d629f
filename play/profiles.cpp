/*
 * Takes a player's profile packet to its seat: the packet is parsed into PlayerInfo, shown in the
 * seat's labels and handed to the prop component. OnPlayerProfile picks the relative seat; a
 * profile carrying the own seat mask just refreshes the wealth display, while other seated ones go
 * through ApplyProfile. In watch mode the first three packets are only stashed, and the fourth
 * lets RestoreSeatInfo place them around the watched seat. While a seat draw is pending, profiles
 * are also counted, and the fourth one shows the draw and assigns the voices.
 */
#include "play/profiles.h"

#include "link/propcomponent.h"
#include "platform/errors.h"
#include "platform/gbk.h"
#include "play/resume.h"
#include "play/seating.h"
#include "play/tablestatus.h"
#include "table/animations.h"
#include "table/gifresource.h"
#include "table/launchvalues.h"
#include "table/mainform.h"
#include "table/newhand.h"
#include "table/propstate.h"
#include "table/random.h"
#include "table/services.h"
#include "table/sound.h"
#include "table/state.h"
#include "table/text.h"
#include "table/tiles.h"

#include <cmath>
#include <cstdio>

namespace dorv {

Packet UserInfoStash[4];
bool MaleVoiceUsed[6];
bool FemaleVoiceUsed[6];
int DealerSeat = 0;
int Dice2[2] = {0, 0};

namespace {

// Two bytes a character, ending at a pair whose first byte is 0.
std::string DoubleByteText(const Packet &p, int from, int to) {
  std::string gbk;
  // The pair must fit whole, so bytes 72-79 give at most four characters and an odd last byte is
  // ignored.
  for (int i = from; i + 1 <= to && p[i] != 0; i += 2) {
    gbk += static_cast<char>(p[i]);
    gbk += static_cast<char>(p[i + 1]);
  }
  return platform::FromGbk(gbk);
}

// Mixed single- and double-byte: a high byte before the field's last one takes the next with it.
std::string MixedText(const Packet &p, int from, int to) {
  std::string gbk;
  for (int i = from; i <= to && p[i] != 0; ++i) {
    gbk += static_cast<char>(p[i]);
    // A high byte in the last place is taken alone, so the field's end is never passed.
    if (p[i] >= 0x80 && i < to)
      gbk += static_cast<char>(p[++i]);
  }
  return platform::FromGbk(gbk);
}

int AvatarGifId(int n) { return std::stoi(AvatarGifIds[platform::CheckIndex(n, 0, 19)]); }

std::string SeatCaption(const PlayerInfoRecord &info) { return "[" + info.Title + "] " + info.Name; }

void ShowSeatLabels(int r, int avatar) {
  MainForm &m = Main();
  const PlayerInfoRecord &info = PlayerInfo[r];
  LoadGifResource(AvatarGifId(avatar), "GIF", m.Tou[r]);
  m.Nid[r].SetCaption(SeatCaption(info));
  m.Cash[r].SetCaption(AmountText(info.Coins) + "金币");
  m.Level[r].SetCaption(info.LevelTitle);
  if (Services().ShowBoardSeat)
    Services().ShowBoardSeat(r, info.Name, avatar);
  SeatProfile[r].AvatarNumber = std::to_string(avatar);
  SeatProfile[r].Nickname = info.Name;
}

void PropsOff() { PropState = -1; }
bool PropComponentExists() { return PropComponent != nullptr; }

// Both callers make sure that PropComponent exists. A false result turns the props off as a whole,
// not just for this seat.
void RegisterWithProps(int r, int seatMask) {
  const PlayerInfoRecord &info = PlayerInfo[r];
  using platform::Variant;
  const bool ok =
      PropComponent
          ->Call("SetUserinfo", {Variant(info.Name), Variant(PlayerHand[r].Name), Variant(int16_t(seatMask)),
                                 Variant(int16_t(r)), Variant(info.MemberLevel != 0),
                                 Variant(int16_t(info.Sex)), Variant(info.Title), Variant(info.AvatarCode)})
          .ToBool();
  if (!ok) {
    if (Services().StopProps)
      Services().StopProps(0);
    PropsOff();
  }
  Main().Tou[r].SetVisible(false);
  Main().Tou[r].SetEnabled(false);
}

void ShowProfileWealth(int r) {
  MainForm &m = Main();
  if (WealthRate == 0) {
    m.Imgwealth.SetVisible(false);
    m.lbwealth.SetVisible(false);
    return;
  }
  m.lbfont[1].SetVisible(true);
  m.lbfont[2].SetVisible(true);
  SeatWealthRates[r] = WealthRate;
  const int32_t shown = SmallestPositive();
  ShowWealthLabel(shown, ProfileWealthLabelPlace(shown, ScaleX, ScaleY));
}

void RefreshOwnSeat(const Packet &packet) {
  MainForm &m = Main();
  // PlayerInfo[0] is not parsed anew here, so the registration uses the name and coins already
  // held.
  if (PropComponentExists() && PlayerInfo[0].Coins > 0)
    RegisterWithProps(0, PlayerHand[0].SeatMask);
  WealthRate = static_cast<int32_t>(ReadLe32(packet, 234));
  if (WealthRate != 0) {
    SeatWealthRates[0] = WealthRate;
    m.lbwealth.SetCaption(std::to_string(SmallestPositive()));
    m.lbwealth.SetVisible(true);
    m.Imgwealth.SetVisible(true);
  } else {
    m.lbwealth.SetVisible(false);
    m.Imgwealth.SetVisible(false);
  }
}

void EndSeatChangeDisplay() {
  MainForm &m = Main();
  if (m.TimerShuffle.Enabled() || m.LblShuffle.Visible() || SeatChangePending) {
    m.TimerShuffle.SetEnabled(false);
    m.LblShuffle.SetVisible(false);
    m.ImgShuffle.SetVisible(false);
    SeatChangePending = 0;
    SeatChangeRunning = 0;
  }
  m.WebBrowser2.SetVisible(false);
}

void BringWindowUp() {
  MainForm &m = Main();
  m.SetWindowState(0);
  if (Services().MinimizeLobby)
    Services().MinimizeLobby();
  m.SetFocus();
}

void FourthProfileCheck() {
  // ProfileBatch must be exactly 4, and 5 then marks the draw as shown. AssignVoices waits for
  // this moment because it goes by the Sex of all four records.
  if (SeatDrawPending != -1 || ProfileBatch != 4)
    return;
  SeatDrawPending = 0;
  ProfileBatch = 5;
  ShowSeatDraw(SeatBitIndex(PlayerHand[0].SeatMask));
  ShowCompass();
  ButtonPressed[5] = 0;
  ButtonPressed[6] = 0;
  AssignVoices();
}

// The ordinary handling of a profile for relative seat r (steps after the seat choice).
void ApplyProfile(int r, const std::string &account, const Packet &packet) {
  MainForm &m = Main();
  PlayerHand[r].Name = account;
  // The ready mark must be up before ClearTableWhenOthersReady looks at the three marks, or the
  // last ready player's profile would not clear the table.
  if (packet[208] == 1) {
    m.OK[r].SetVisible(true);
    m.OK[r].ZOrder(0);
  }
  ParseUserInfo(PlayerInfo[r], packet);

  const bool propsEnabled = PropsEnabled == 1;
  // Only PropState 0 leads to loading; once PropsOff has set -1, later profiles no longer load the
  // component here.
  if (packet[255] == 0 && propsEnabled) {
    if (PropState == 0 && Services().LoadPropComponent)
      Services().LoadPropComponent();
  } else {
    PropsOff();
  }
  if (PropComponentExists() && PlayerInfo[r].Coins > 0) {
    // Until the seat has a mask, one is made from the relative number, 4 for seat 2.
    RegisterWithProps(r, PlayerHand[r].SeatMask != 0 ? PlayerHand[r].SeatMask : PowerOfTwo(r));
    PropComponent->Call(
        "rec_state", {platform::Variant(int16_t(2)), platform::Variant(true), platform::Variant(int16_t(r))});
  }

  ClearTableWhenOthersReady();

  const int avatar = AvatarNumber(PlayerInfo[r].AvatarCode);
  ShowSeatLabels(r, avatar);

  // The third arrival fills the table. TableCleared keeps a table that was just cleared, perhaps a
  // few lines above, from being cleared again.
  if (SeatedCount == 3 && TableCleared == 0) {
    ClearTableForHand();
    m.Sysmsg[0].Clear();
    m.Sysmsg[0].AddItem("游戏将在15秒内开始");
  }

  WealthRate = static_cast<int32_t>(ReadLe32(packet, 234));
  m.lbfont[0].SetVisible(packet[238] != 0);
  ShowProfileWealth(r);
}

// Watch mode: keeps the packet in the first free stash slot. True once the fourth was kept (or
// the stash was full already, in which case the packet updates its seat like any later profile).
bool StashProfile(const Packet &packet) {
  for (int slot = 0; slot < 4; ++slot) {
    // A nonzero byte 3 marks a slot as taken.
    if (UserInfoStash[slot][3] != 0)
      continue;
    UserInfoStash[slot] = packet;
    if (slot < 3)
      return false;
    // The fourth packet is also handled as an ordinary profile afterwards, once the seats have
    // been restored.
    RestoreSeatInfo();
    return true;
  }
  return true;
}

} // namespace

void ClearTableForHand() {
  ClearTable();
  InitWall();
  ResetHandState();
  TableCleared = -1;
}

void ClearTableWhenOthersReady() {
  MainForm &m = Main();
  // A hand result still held for the prop component's scores (the treasure-box round may run for
  // seconds while quick players are ready) keeps its table: clearing it now would show the board
  // with the hand's totals and fans gone. The start press or the ready countdown clears it then.
  if (ResultPending != 0 || DrawnHandPending != 0)
    return;
  // With HandStarted at 0 this does nothing; ApplyProfile clears the table then, when the third
  // player sits down.
  if (m.OK[1].Visible() && m.OK[2].Visible() && m.OK[3].Visible() && HandStarted > 0) {
    LoadGifResource(std::stoi(ButtonGifIds[6]), "GIF", m.AnNiu[2]);
    ClearTableForHand();
  }
}

double ReadProfileU64(const Packet &p, int offset) {
  platform::CheckIndex(offset, 0, kPacketSize - 8);
  double value = 0;
  // Little-endian, so the highest byte goes first: 10 27 hex and six zeros give 39 * 256 + 16 =
  // 10000. A double holds whole numbers exactly up to 2^53; larger ones may be rounded.
  for (int i = 7; i >= 0; --i)
    value = value * 256 + p[offset + i];
  return value;
}

// Overwrites the fields read here and leaves VoiceDigit to AssignVoices.
void ParseUserInfo(PlayerInfoRecord &r, const Packet &p) {
  r.Name = MixedText(p, 16, 47);
  r.AvatarCode = ReadByteText(p, 48, 16);
  if (r.AvatarCode.empty())
    r.AvatarCode = "m1";
  r.Sex = p[64];
  r.Location = DoubleByteText(p, 72, 79);
  r.Points = ReadProfileU64(p, 80);
  r.MemberLevel = ReadProfileU64(p, 88);
  r.Coins = ReadProfileU64(p, 96);
  r.ExtraValue1 = ReadProfileU64(p, 104);
  r.LevelTitle = DoubleByteText(p, 112, 127);
  r.ExtraValue2 = ReadProfileU64(p, 128);
  r.ExtraValue3 = ReadProfileU64(p, 136);
  r.ExtraValue4 = ReadProfileU64(p, 144);
  r.Logins = static_cast<int32_t>(ReadLe32(p, 152));
  r.Disconnects = static_cast<int32_t>(ReadLe32(p, 156));
  r.Wins = static_cast<int32_t>(ReadLe32(p, 160));
  r.Losses = static_cast<int32_t>(ReadLe32(p, 164));
  r.Account = ReadByteText(p, 168, 16);
  r.Title = DoubleByteText(p, 184, 207);
  r.VoiceSet = ReadByteText(p, 210, 8);
  r.VoiceCode = ReadByteText(p, 218, 8);
  r.UserId = ReadProfileU64(p, 226);
}

int ChooseProfileSeat(int seat, uint8_t ownMask, int seatedCount, const bool nameShown[4]) {
  switch (seat) {
  case 15: return 0;
  case 1:
  case 2:
  case 4:
  case 8:
    if (seat == ownMask)
      return kOwnRefresh;
    // Relative seats run against the bit order: with own mask 2, seat 1 gives (1 + 4 - 0) % 4 = 1,
    // seat 8 gives 2 and seat 4 gives 3. Adding 4 keeps the difference from going negative.
    return (BitIndex(ownMask) + 4 - BitIndex(static_cast<uint8_t>(seat))) % 4;
  case 0:
    // A player without a seat mask takes seat 1 when first, otherwise the lowest seat whose label
    // is empty.
    if (seatedCount < 1)
      return 1;
    for (int i = 1; i <= 3; ++i)
      if (!nameShown[i])
        return i;
    return kNoSeat;
  default: return kNoSeat;
  }
}

void ShowWealthLabel(int32_t value, const WealthLabelPlace &place) {
  MainForm &m = Main();
  m.lbwealth.SetCaption(std::to_string(value));
  platform::FontSpec font = m.lbwealth.Font();
  font.size = place.fontSize;
  m.lbwealth.SetFont(font);
  m.lbwealth.Move(place.left, place.top);
  m.Imgwealth.SetVisible(true);
  m.lbwealth.SetVisible(true);
}

WealthLabelPlace ProfileWealthLabelPlace(int32_t shown, float sx, float sy) {
  // Three digits get a smaller font and their own place. Below full scale a fixed offset is added
  // to the left edge: at sx 0.8, 120 stands at 52 * 0.8 + 10 = 51.6.
  const bool big = shown > 99;
  if (sx >= 1)
    return big ? WealthLabelPlace{13, 52 * sx, 622 * sy} : WealthLabelPlace{18, 56 * sx, 618 * sy};
  return big ? WealthLabelPlace{13, 52 * sx + 10, 623 * sy} : WealthLabelPlace{18, 56 * sx + 8, 620 * sy};
}

void AssignVoices() {
  // Slots 4 and 5 repeat the codes of 0 and 1, so two different slots can still give the same
  // voice code.
  static const char *const kCodes[6] = {"10", "20", "30", "40", "10", "20"};
  for (int k = 0; k < 6; ++k)
    MaleVoiceUsed[k] = FemaleVoiceUsed[k] = false;
  RandomizeFromClock();
  for (int i = 0; i < 4; ++i) {
    PlayerInfoRecord &info = PlayerInfo[i];
    if (info.Sex == 1 || info.Sex == 0) {
      const int choices = info.Sex == 1 ? 5 : 6;
      bool *used = info.Sex == 1 ? MaleVoiceUsed : FemaleVoiceUsed;
      int k = RandomBelow(choices);
      // A taken slot gives way to the lowest free one. Four seats cannot use up five or six slots,
      // so one is always free.
      if (used[k])
        for (int free = 0; free < choices; ++free)
          if (!used[free]) {
            k = free;
            break;
          }
      used[k] = true;
      info.VoiceSet = "27";
      info.VoiceCode = kCodes[k];
    }
    // A Sex other than 0 or 1 keeps the voice set and code its profile brought.
    SeatVoiceCodes[i] = info.VoiceCode;
    info.VoiceDigit = info.Sex != 0 ? 3 : 2;
  }
}

void OnPlayerProfile(PacketHeader &header, const Packet &packet) {
  MainForm &m = Main();
  header.Seat &= 15;
  LeaveOnStart = 0;
  if (WatchMode && !StashProfile(packet))
    return;

  EndSeatChangeDisplay();

  const std::string account = ReadByteText(packet, 168, 16);
  // Counted before the seat is chosen, so profiles that refresh the own seat or find none count
  // too.
  if (SeatDrawPending == -1)
    ++ProfileBatch;

  bool nameShown[4];
  for (int i = 0; i < 4; ++i)
    nameShown[i] = !m.Nid[i].Caption().empty();
  const int r = ChooseProfileSeat(header.Seat, PlayerHand[0].SeatMask, SeatedCount, nameShown);
  if (r == kOwnRefresh) {
    RefreshOwnSeat(packet);
  } else if (r != kNoSeat) {
    if (header.Seat == 15)
      ButtonPressed[2] = 0;
    if (header.Seat == 0) {
      // Raised after ChooseProfileSeat, which must see the count without this player, and before
      // ApplyProfile, which tests for the third.
      ++SeatedCount;
      if (SeatedCount == 3 && HandStarted == 0)
        BringWindowUp();
    }
    ApplyProfile(r, account, packet);
  }
  FourthProfileCheck();
}

void RestoreSeatInfo() {
  PlayerInfoRecord records[4];
  for (int k = 0; k < 4; ++k)
    ParseUserInfo(records[k], UserInfoStash[k]);

  for (int k = 0; k < 4; ++k) {
    // The own record is found by UserId, which PlayerInfo[0] must already hold. Without a match
    // the seats stay as they are, yet the labels and StartCoins below are still written.
    if (records[k].UserId != PlayerInfo[0].UserId)
      continue;
    const int u = UserInfoStash[k][6] & 15;
    PlayerHand[0].SeatMask = static_cast<uint8_t>(u);
    PlayerHand[0].Name = records[k].Account;
    ShowCompass();
    PlayerInfo[0] = records[k];
    for (int j = 0; j < 4; ++j) {
      UserInfoStash[j][6] &= 15;
      const int mask = UserInfoStash[j][6];
      int seat = -1;
      // With u = 2, mask 4 is seat 3, 8 is seat 2 and 1 is seat 1, the same turn as in
      // ChooseProfileSeat; the own mask matches nothing and is skipped.
      if (mask == 2 * u || (mask == 1 && u == 8))
        seat = 3;
      else if (mask == 4 * u || u == 4 * mask)
        seat = 2;
      else if (u == 2 * mask || (mask == 8 && u == 1))
        seat = 1;
      if (seat < 0)
        continue;
      // Each placed seat keeps its mask too, so a dealer at any seat can be found.
      PlayerHand[seat].SeatMask = static_cast<uint8_t>(mask);
      PlayerHand[seat].Name = records[j].Account;
      PlayerInfo[seat] = records[j];
    }
    break;
  }

  MarkResumedDealer();

  // The watcher joins a hand whose start it never saw. Coins change only at a hand's end, so the
  // profiles' coins are the seats' coins at that start, which the hand's result board shows.
  for (int r = 0; r < 4; ++r) {
    StartCoins[r] = PlayerInfo[r].Coins;
    ShowSeatLabels(r, AvatarNumber(PlayerInfo[r].AvatarCode));
  }
}


void ResetProfileState() {
  for (auto &info : PlayerInfo)
    info = PlayerInfoRecord{};
  // A zeroed slot counts as free, so watch mode gathers four profiles again.
  for (auto &stash : UserInfoStash)
    stash.fill(0);
  for (int k = 0; k < 6; ++k)
    MaleVoiceUsed[k] = FemaleVoiceUsed[k] = false;
  SeatedCount = 0;
  ProfileBatch = 0;
  for (auto &code : SeatVoiceCodes)
    code.clear();
  DealerSeat = 0;
  Dice2[0] = Dice2[1] = 0;
}

std::string SeatVoiceFile(int seat, const std::string &suffix) {
  const PlayerInfoRecord &info = PlayerInfo[platform::CheckIndex(seat, 0, 3)];
  return VoiceFileName(info.VoiceSet, info.VoiceCode, info.Sex, info.VoiceDigit, suffix);
}

} // namespace dorv
