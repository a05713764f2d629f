/*
 * Checks how a player's profile packet turns into table state. Plain functions are run over tables
 * of cases first; the fixture tests then fill a Profile, build a packet for a seat number with
 * ProfilePacket, hand it to Deliver and read the shared globals and form controls it changed. The
 * local player's seat mask has to be in place before another player's packet arrives, because
 * relative seats are counted from it. In watch mode the seats are built when the fourth packet is
 * in, and the last group repeats deliveries with a test prop component that records its calls.
 */
#include "play/profiles.h"

#include "link/propcomponent.h"
#include "platform/components.h"
#include "table/tiles.h"
#include "tests/support/tablesetupfixture.h"
#include "tests/support/testprops.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace dorv;
using test::Deliver;
using test::Profile;
using test::ProfilePacket;

// The number in the code is one-based and the letter w adds 10, so m10 gives 9 and w3 gives 12.
// Another letter counts like m, which is why x5 gives 4. A number above 10 falls back to the first
// picture of its kind, but a zero or malformed number gives 0 even after w.
TEST(AvatarNumber, CodesGiveTheirPicture) {
  struct Case {
    const char *code;
    int avatar;
  } cases[] = {
      {"m1", 0}, {"m2", 1},  {"m10", 9},  {"w1", 10}, {"w3", 12}, {"w10", 19},
      {"x5", 4}, {"m11", 0}, {"w11", 10}, {"m99", 0}, // above 10: the first picture of the kind
      {"m0", 0}, {"w0", 0},  {"m00", 0},  {"", 0},    {"m", 0},   {"m100", 0},
      {"mx", 0}, {"m-1", 0}, {"w1a", 0},  {"W3", 2}, // the kind letter is compared case-sensitively
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    const int n = AvatarNumber(c.code);
    EXPECT_EQ(n, c.avatar);
    // The result is used as an index into the picture ids, as with AvatarGifIds[12] further down,
    // so a bad code must still give a number from 0 to 19.
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 19);
  }
}

// A seat is a single bit, and the relative seat is the own bit's index minus the other's, modulo
// 4. With own 4 (index 2) and seat 8 (index 3) that is -1, hence 3. Seat 15 means the local
// player, 0 a newly seated one, and values with several other bits, such as 3, 5 or 6, name no
// seat.
TEST(ProfileSeat, ChoiceTable) {
  const bool none[4] = {false, false, false, false};
  const bool left[4] = {false, true, false, false};
  const bool all[4] = {false, true, true, true};
  struct Case {
    int seat;
    uint8_t own;
    int seated;
    const bool *shown;
    int expected;
  } cases[] = {
      {15, 4, 0, none, 0},      {4, 4, 0, none, kOwnRefresh},
      {8, 4, 0, none, 3}, // own south: east to the right
      {2, 4, 0, none, 1}, // west to the left
      {1, 4, 0, none, 2}, // north at the top
      {1, 8, 0, none, 3},       {8, 1, 0, none, 1},
      {0, 4, 0, all, 1}, // the first newly seated player takes the left seat
      {0, 4, 1, left, 2},       {0, 4, 2, all, kNoSeat},
      {3, 4, 0, none, kNoSeat}, {5, 4, 0, none, kNoSeat},
      {6, 4, 0, none, kNoSeat},
  };
  for (const Case &c : cases) {
    // The seat value is printed as a number here; without the int cast the uint8_t mask would
    // appear in the trace as a character.
    SCOPED_TRACE(testing::Message() << c.seat << "/" << int(c.own) << "/" << c.seated);
    EXPECT_EQ(ChooseProfileSeat(c.seat, c.own, c.seated, c.shown), c.expected);
  }
}

// A value of 100 or more gets the smaller font, 13 instead of 18, and a place of its own. The font
// stays the same at both scales while the position moves: at 0.78125 the left edge for 99 is 56 x
// 0.78125 + 8 = 51.75. That scale is 25/32, exact in binary, so the float argument brings no
// rounding error into the comparison.
TEST(ProfileWealthLabel, PlacementTable) {
  struct Case {
    float scale;
    int32_t shown;
    double font, left, top;
  } cases[] = {
      {1, 100, 13, 52, 622},
      {1, 99, 18, 56, 618},
      {0.78125f, 100, 13, 52 * 0.78125 + 10, 623 * 0.78125},
      {0.78125f, 99, 18, 56 * 0.78125 + 8, 620 * 0.78125},
  };
  for (const Case &c : cases) {
    const WealthLabelPlace p = ProfileWealthLabelPlace(c.shown, c.scale, c.scale);
    EXPECT_DOUBLE_EQ(p.fontSize, c.font);
    EXPECT_DOUBLE_EQ(p.left, c.left);
    EXPECT_DOUBLE_EQ(p.top, c.top);
  }
}

class Profiles : public test::TableSetup {};

TEST_F(Profiles, ParseFillsEveryField) {
  Profile f;
  f.nickname = "Ab张三";
  f.avatar = "w4";
  f.sex = 0;
  // Coins and user id both exceed 32 bits. Cut to their low four bytes they would read 5 and 3, so
  // a short read cannot pass.
  f.coins = (1ull << 40) + 5;
  f.userId = (1ull << 52) + 3;
  Packet p = ProfilePacket(2, f);
  test::PutGbk(p, 72, "北京");
  // Every number with bytes of its own, so a field read a byte off takes a neighbour's byte.
  const struct {
    int offset;
    uint64_t value;
  } numbers[] = {{80, 0x1112131415161718},  {88, 0x2122232425262728},  {104, 0x3132333435363738},
                 {128, 0x4142434445464748}, {136, 0x5152535455565758}, {144, 0x6162636465666768}};
  // The mask keeps the low 52 bits: 0x1112131415161718 becomes 0x0002131415161718. The record
  // holds these numbers as doubles, which represent integers exactly up to 2^53, so the full
  // pattern could have been rounded.
  for (const auto &n : numbers)
    test::PutU64(p, n.offset, n.value & ((1ull << 52) - 1)); // exact as doubles
  test::PutU32(p, 152, 12);
  test::PutU32(p, 156, 0x71727374);
  test::PutU32(p, 160, 0x01828384);
  // All bits set must come back as -1, which shows that the 32-bit counts are signed in the
  // record.
  test::PutU32(p, 164, 0xFFFFFFFF);
  PlayerInfoRecord r;
  // The voice digit is not part of the packet. The 9 set here has to survive the parse, since
  // AssignVoices is what sets that field.
  r.VoiceDigit = 9;
  ParseUserInfo(r, p);
  EXPECT_EQ(r.Name, "Ab张三");
  EXPECT_EQ(r.AvatarCode, "w4");
  EXPECT_EQ(r.Sex, 0);
  EXPECT_EQ(r.Location, "北京");
  const double *fields[] = {&r.Points,      &r.MemberLevel, &r.ExtraValue1,
                            &r.ExtraValue2, &r.ExtraValue3, &r.ExtraValue4};
  for (int i = 0; i < 6; ++i)
    EXPECT_DOUBLE_EQ(*fields[i], double(numbers[i].value & ((1ull << 52) - 1))) << "at " << numbers[i].offset;
  EXPECT_DOUBLE_EQ(r.Coins, double((1ull << 40) + 5));
  EXPECT_DOUBLE_EQ(r.UserId, double((1ull << 52) + 3));
  EXPECT_EQ(r.Logins, 12);
  EXPECT_EQ(r.Disconnects, 0x71727374);
  EXPECT_EQ(r.Wins, 0x01828384);
  EXPECT_EQ(r.Losses, -1);
  EXPECT_EQ(r.Account, "acc");
  EXPECT_EQ(r.Title, "新手");
  EXPECT_EQ(r.LevelTitle, "长工");
  EXPECT_EQ(r.VoiceSet, "11");
  EXPECT_EQ(r.VoiceCode, "99");
  EXPECT_EQ(r.VoiceDigit, 9);

  // The same record is parsed again, so the default m1 has to replace the w4 left from the first
  // packet; an empty code must not leave the old one standing.
  f.avatar = "";
  ParseUserInfo(r, ProfilePacket(2, f));
  EXPECT_EQ(r.AvatarCode, "m1");
}

// The nickname field covers bytes 16 to 47. Here 31 letters are followed by 0xB0, the first half
// of a GBK pair, in the last byte. Its second half would lie outside the field, so the reader has
// to drop the lone byte instead of joining it with byte 48.
TEST_F(Profiles, NicknameHighByteAtTheFieldEndIsDropped) {
  Packet p = ProfilePacket(2, Profile{});
  for (int i = 16; i < 47; ++i)
    p[i] = 'a';
  p[47] = 0xB0;
  PlayerInfoRecord r;
  ParseUserInfo(r, p);
  EXPECT_EQ(r.Name, std::string(31, 'a'));
}

// Seat 15 leads to relative seat 0 without any seat mask being set. One packet has to reach the
// player records, the captions, the seat profile and the values recorded for the board, and it
// must set ButtonPressed[2] back from -1 to 0.
TEST_F(Profiles, SeatFifteenFillsTheOwnRecordAndFreesTheStartButton) {
  ButtonPressed[2] = -1;
  Profile f;
  f.avatar = "w3";
  f.account = "me";
  Deliver(ProfilePacket(15, f));
  EXPECT_EQ(PlayerInfo[0].Name, "玩家");
  EXPECT_EQ(PlayerHand[0].Name, "me");
  EXPECT_EQ(ButtonPressed[2], 0);
  MainForm &m = Main();
  EXPECT_EQ(m.Nid[0].Caption(), "[新手] 玩家");
  EXPECT_EQ(m.Cash[0].Caption(), "1000金币");
  EXPECT_EQ(m.Level[0].Caption(), "长工");
  // The picture id can be compared only where the GIF resources are available; the avatar number
  // itself is checked below in either case. Code w3 gives 10 + 3 - 1 = 12.
  if (test::HaveGifResources()) {
    EXPECT_EQ(m.Tou[0].GetPicture().ResourceId(), std::stoi(AvatarGifIds[12]));
  }
  EXPECT_EQ(SeatProfile[0].AvatarNumber, "12");
  EXPECT_EQ(SeatProfile[0].Nickname, "玩家");
  EXPECT_EQ(boardNames[0], "玩家");
  EXPECT_EQ(boardAvatars[0], 12);
}

// A packet whose seat equals the own mask takes the kOwnRefresh path: the wealth rate and its
// label change, while the name already stored stays although the packet carries another one.
TEST_F(Profiles, OwnMaskOnlyRefreshesTheWealthDisplay) {
  PlayerHand[0].SeatMask = 4;
  PlayerInfo[0].Name = "kept";
  Profile f;
  f.nickname = "other";
  f.wealthRate = 20;
  Deliver(ProfilePacket(4, f));
  EXPECT_EQ(PlayerInfo[0].Name, "kept");
  EXPECT_EQ(WealthRate, 20);
  EXPECT_EQ(Main().lbwealth.Caption(), "20");
  EXPECT_TRUE(Main().lbwealth.Visible());
  EXPECT_TRUE(Main().Imgwealth.Visible());
}

TEST_F(Profiles, NewlySeatedPlayersTakeTheFreeSeatsInOrder) {
  PlayerHand[0].SeatMask = 8;
  PlayerInfo[0].Name = "own";
  PlayerHand[0].Name = "ownacc";
  // Packets with seat 0 name no position, so the players fill relative seats 1, 2 and 3 in order
  // of arrival. The minimise counter must stay at 0 for the first two and move once, when the
  // third completes the table.
  for (int i = 1; i <= 3; ++i) {
    Profile f;
    f.nickname = "p" + std::to_string(i);
    f.account = "a" + std::to_string(i);
    Deliver(ProfilePacket(0, f));
    EXPECT_EQ(PlayerInfo[i].Name, f.nickname);
    EXPECT_EQ(PlayerHand[i].Name, f.account);
    EXPECT_EQ(minimises, i == 3 ? 1 : 0);
  }
  EXPECT_EQ(SeatedCount, 3);
  EXPECT_EQ(TableCleared, -1);
  EXPECT_EQ(Main().Sysmsg[0].List(0), "游戏将在15秒内开始");

  // A fourth one finds no free seat: the local player's record stays.
  Profile intruder;
  intruder.nickname = "intruder";
  intruder.account = "x";
  Deliver(ProfilePacket(0, intruder));
  // Seat 5 has two bits set and names no seat, so it must be ignored just as the surplus newcomer
  // is. Falling back to seat 0 would overwrite the local player.
  Deliver(ProfilePacket(5, intruder));
  EXPECT_EQ(PlayerInfo[0].Name, "own");
  EXPECT_EQ(PlayerHand[0].Name, "ownacc");
  for (int i = 1; i <= 3; ++i)
    EXPECT_NE(PlayerInfo[i].Name, "intruder");
}

// A newcomer who is ready already shows the mark, a seat change on its way is over, and a title
// that fills its 24 bytes ends before the ready byte.
TEST_F(Profiles, ANewcomersProfileShowsItsReadyMarkAndEndsTheSeatChange) {
  MainForm &m = Main();
  PlayerHand[0].SeatMask = 8;
  SeatChangePending = -1;
  m.LblShuffle.SetVisible(true);
  m.OK[1].SetVisible(false);
  Profile f;
  f.ready = true;
  f.title = "一二三四五六七八九十百千"; // 12 characters, 24 bytes in GBK
  Deliver(ProfilePacket(0, f));
  EXPECT_TRUE(m.OK[1].Visible());
  EXPECT_EQ(PlayerInfo[1].Title, f.title);
  EXPECT_EQ(SeatChangePending, 0);
  EXPECT_FALSE(m.LblShuffle.Visible());
  // The second newcomer goes to relative seat 2 and is not ready, so its mark must stay hidden;
  // the mark follows the packet's ready byte and not the mere arrival.
  f.ready = false;
  m.OK[2].SetVisible(false);
  Deliver(ProfilePacket(0, f));
  EXPECT_FALSE(m.OK[2].Visible());
}

// The rates arrive falling, 150, 40 and 0, from three different seats, and the label has to follow
// each time. 150 uses the three-digit placement of the table above, 40 the larger font.
TEST_F(Profiles, WealthRateShowsTheSmallestSeatRate) {
  PlayerHand[0].SeatMask = 8;
  Profile f;
  f.wealthRate = 150;
  Deliver(ProfilePacket(4, f)); // relative seat 1
  MainForm &m = Main();
  EXPECT_EQ(m.lbwealth.Caption(), "150");
  EXPECT_DOUBLE_EQ(m.lbwealth.Font().size, 13);
  EXPECT_DOUBLE_EQ(m.lbwealth.Left(), 52);
  EXPECT_DOUBLE_EQ(m.lbwealth.Top(), 622);
  f.wealthRate = 40;
  Deliver(ProfilePacket(2, f)); // relative seat 2
  EXPECT_EQ(m.lbwealth.Caption(), "40");
  EXPECT_DOUBLE_EQ(m.lbwealth.Font().size, 18);
  EXPECT_DOUBLE_EQ(m.lbwealth.Top(), 618);
  EXPECT_TRUE(m.lbfont[1].Visible());
  EXPECT_TRUE(m.Imgwealth.Visible());
  // A rate of 0 means there is nothing to show, so label and picture are hidden instead of
  // displaying a zero.
  f.wealthRate = 0;
  Deliver(ProfilePacket(1, f));
  EXPECT_FALSE(m.lbwealth.Visible());
  EXPECT_FALSE(m.Imgwealth.Visible());
}

TEST_F(Profiles, AnySeatCanSwitchPropsOff) {
  PropsEnabled = 1;
  int loads = 0;
  // The hook is replaced by a counter, so the test sees the load request without a real component
  // being created.
  Services().LoadPropComponent = [&] { ++loads; };
  PlayerHand[0].SeatMask = 8;
  Deliver(ProfilePacket(4, Profile{}));
  EXPECT_EQ(loads, 1);
  Profile off;
  // The first profile allowed props and caused one load. A single later player without them is
  // enough to set the state to -1 for the table.
  off.noProps = true;
  Deliver(ProfilePacket(2, off));
  EXPECT_EQ(PropState, -1);
}

// Sex 0 draws from the female codes and sex 1 from the male ones, each with its own array of used
// flags. Two players of one sex must therefore leave two flags set in their array; a repeated code
// would leave one.
TEST_F(Profiles, VoicesWithAFixedSeed) {
  const int sexes[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i)
    PlayerInfo[i].Sex = static_cast<uint8_t>(sexes[i]);
  AssignVoices();
  // The codes are copied because the second AssignVoices call overwrites the records they are
  // compared with.
  const std::string first[4] = {PlayerInfo[0].VoiceCode, PlayerInfo[1].VoiceCode, PlayerInfo[2].VoiceCode,
                                PlayerInfo[3].VoiceCode};
  int femaleTaken = 0, maleTaken = 0;
  for (int k = 0; k < 6; ++k) {
    femaleTaken += FemaleVoiceUsed[k];
    maleTaken += MaleVoiceUsed[k];
  }
  EXPECT_EQ(femaleTaken, 2); // the two women got different code indexes
  EXPECT_EQ(maleTaken, 2);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PlayerInfo[i].VoiceSet, "27");
    EXPECT_EQ(SeatVoiceCodes[i], PlayerInfo[i].VoiceCode);
    EXPECT_EQ(PlayerInfo[i].VoiceDigit, sexes[i] ? 3 : 2);
  }
  AssignVoices(); // the same seed gives the same voices
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(PlayerInfo[i].VoiceCode, first[i]);

  // Another sex keeps the profile's own voice.
  PlayerInfo[1].Sex = 2;
  PlayerInfo[1].VoiceSet = "11";
  PlayerInfo[1].VoiceCode = "99";
  AssignVoices();
  EXPECT_EQ(PlayerInfo[1].VoiceSet, "11");
  // The digit is still set for a player who keeps the profile's own voice: sex 2 gets 3 as sex 1
  // does, while sex 0 gives 2.
  EXPECT_EQ(PlayerInfo[1].VoiceDigit, 3);
}

// All seats are women here, and the flags set must add up to four, so no code is given twice while
// others are free. Twenty seeds are tried because a repeat could stay hidden with a single lucky
// draw.
TEST_F(Profiles, SixWomenTakeEveryFreeCodeFirst) {
  for (int seed = 1; seed <= 20; ++seed) {
    SetFixedRandomSeed(seed);
    for (auto &info : PlayerInfo)
      info.Sex = 0;
    AssignVoices();
    int taken = 0;
    for (bool used : FemaleVoiceUsed)
      taken += used;
    EXPECT_EQ(taken, 4) << seed;
  }
}

// A seating leaves the draw pending at -1, and the fourth profile after it must run the draw and
// clear the flag. Three rounds show that the count of profiles starts afresh with each seating.
TEST_F(Profiles, EverySeatingRunsItsSeatDrawAtTheFourthProfile) {
  const std::array<std::string, 4> names = {"n", "w", "s", "e"};
  for (int seating = 0; seating < 3; ++seating) {
    SCOPED_TRACE(seating);
    Seat("s", names);
    EXPECT_EQ(SeatDrawPending, -1);
    for (int mask : {15, 2, 1, 8}) {
      Profile f;
      // The account has to match the name seated at that position. Seat 15 is the local player in
      // the south, so it is looked up as mask 4, index 2, which gives "s"; mask 8 gives index 3
      // and "e".
      f.account = names[BitIndex(static_cast<uint8_t>(mask == 15 ? 4 : mask))];
      Deliver(ProfilePacket(mask, f));
    }
    EXPECT_EQ(SeatDrawPending, 0);
    EXPECT_EQ(PlayerInfo[0].VoiceSet, "27");
    EXPECT_EQ(BatchCount, 0); // the seat snapshot's count is left to the snapshots
    // The voice set is emptied so that the next round's "27" must come from a new draw and cannot
    // be left over from this one.
    PlayerInfo[0].VoiceSet.clear();
  }
}

// Watching starts with the watched player's user id known and their seat unknown. The seat is
// learned from the packet that carries the id 42, which is why no seat mask is set here.
class WatchProfiles : public test::TableSetup {
protected:
  void SetUp() override {
    test::TableSetup::SetUp();
    WatchMode = -1;
    PlayerInfo[0].UserId = 42;
  }
};

TEST_F(WatchProfiles, TheFourthProfileBuildsEverySeat) {
  const int masks[4] = {8, 4, 2, 1};
  for (int k = 0; k < 4; ++k) {
    Profile f;
    f.nickname = "p" + std::to_string(masks[k]);
    f.account = "a" + std::to_string(masks[k]);
    f.avatar = "w" + std::to_string(k + 1);
    f.userId = masks[k] == 2 ? 42 : 100 + k;
    Deliver(ProfilePacket(masks[k], f));
    // The first three packets are only kept. Nothing may be shown yet, and the own mask stays 0
    // even after the third packet, which is the watched player's.
    if (k < 3) {
      EXPECT_EQ(Main().Nid[1].Caption(), "") << k;
      EXPECT_EQ(PlayerHand[0].SeatMask, 0) << k;
    }
  }
  // Watched player at west (2): south (4) to the right, east (8) at the top, north (1) to the left.
  EXPECT_EQ(PlayerHand[0].SeatMask, 2);
  EXPECT_EQ(PlayerInfo[0].Name, "p2");
  EXPECT_EQ(PlayerInfo[3].Name, "p4");
  EXPECT_EQ(PlayerInfo[2].Name, "p8");
  EXPECT_EQ(PlayerInfo[1].Name, "p1");
  EXPECT_EQ(PlayerHand[2].Name, "a8");
  EXPECT_EQ(Main().Nid[3].Caption(), "[新手] p4");
  // Names and avatars are held in several places, and the late build has to bring all of them into
  // line with the player records.
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(SeatProfile[r].Nickname, PlayerInfo[r].Name);
    EXPECT_EQ(SeatProfile[r].AvatarNumber, std::to_string(AvatarNumber(PlayerInfo[r].AvatarCode)));
    EXPECT_EQ(boardNames[r], PlayerInfo[r].Name);
    EXPECT_EQ(boardAvatars[r], AvatarNumber(PlayerInfo[r].AvatarCode));
  }
  EXPECT_TRUE(Main().ZhiNan.Visible());

  // A later profile updates its seat and the program goes on.
  Profile later;
  later.nickname = "newname";
  later.account = "a4";
  Deliver(ProfilePacket(4, later));
  EXPECT_EQ(Ends(), 0);
  EXPECT_EQ(PlayerInfo[3].Name, "newname");
  EXPECT_EQ(SeatProfile[3].Nickname, "newname");
}

// The watched player's profile may come in any of the four packets, and each other packet goes to
// the seat its mask names from the watched one; a packet of no seat takes none.
TEST_F(WatchProfiles, TheWatchedPlayerIsFoundInAnyOfTheFourPackets) {
  struct Case {
    const char *what;
    int masks[4];
    int own;              // the packet of the watched player
    const char *names[4]; // relative seats 0-3
  } cases[] = {
      {"east, first", {8, 4, 2, 1}, 0, {"p8", "p4", "p2", "p1"}},
      {"north, last", {8, 4, 2, 1}, 3, {"p1", "p8", "p4", "p2"}},
      {"east, last", {4, 2, 1, 8}, 3, {"p8", "p4", "p2", "p1"}},
      {"south, with a packet of no seat", {4, 0, 2, 1}, 0, {"p4", "p2", "p1", ""}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The packets kept from the case before have to go first, or they would count towards this
    // case's four. The id and the empty mask are then set again, so each case has to find the
    // watched seat itself.
    ResetProfileState();
    PlayerInfo[0].UserId = 42;
    PlayerHand[0].SeatMask = 0;
    for (int k = 0; k < 4; ++k) {
      Profile f;
      f.nickname = "p" + std::to_string(c.masks[k]);
      f.userId = k == c.own ? 42 : 100 + k;
      Deliver(ProfilePacket(c.masks[k], f));
    }
    EXPECT_EQ(PlayerHand[0].SeatMask, c.masks[c.own]);
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(PlayerInfo[r].Name, c.names[r]) << "seat " << r;
  }
}

TEST_F(WatchProfiles, RestoreMarksTheDealerAndBreaksTheWall) {
  // Dealer and dice have to be set before the packets, since the fourth delivery both builds the
  // seats and places the wall from them.
  DealerSeat = 8;
  Dice2[0] = 3;
  Dice2[1] = 4;
  const int masks[4] = {8, 4, 2, 1};
  for (int k = 0; k < 4; ++k) {
    Profile f;
    f.userId = masks[k] == 4 ? 42 : 1;
    Deliver(ProfilePacket(masks[k], f));
  }
  // Own south; east is relative seat 3: ((3 + 13 - 3) mod 4) x 17 + 7 = 24, x 2.
  EXPECT_EQ(PlayerHand[3].IsDealer, -1);
  EXPECT_EQ(HeadWallPos, 48);
  EXPECT_EQ(TailWallPos, 46);

  // Dice far out of range still give a wall position.
  Dice2[0] = 200;
  Dice2[1] = 255;
  // The restore is run directly, with no new packets. The wall has 136 positions, so even dice of
  // 200 and 255 must be brought back into 0 to 135 for both ends.
  RestoreSeatInfo();
  EXPECT_GE(HeadWallPos, 0);
  EXPECT_LE(HeadWallPos, 135);
  EXPECT_GE(TailWallPos, 0);
  EXPECT_LE(TailWallPos, 135);
}

} // namespace

namespace {

using namespace dorv;

// The fixture holds the temporary directory for the whole test, because QTemporaryDir deletes its
// folder when it is destroyed. Calls and Args read back what the code under test asked of the
// component, in order.
class PropProfiles : public test::TableSetup {
protected:
  void SetUp() override {
    test::TableSetup::SetUp();
    test::ActivateTestProps(registry_);
  }
  static std::vector<std::string> Calls() { return test::TestPropCalls(); }
  static platform::VariantArray Args(int i) { return test::TestPropCallArgs(i); }
  std::unique_ptr<QTemporaryDir> registry_;
};

TEST_F(PropProfiles, ASeatWithCoinsIsRegistered) {
  // The answer has to be set before the delivery, which registers the player at once and acts on
  // what the component returns.
  PropComponent->Call("_SetResult", {platform::Variant("SetUserinfo"), platform::Variant(true)});
  PropsEnabled = 1;
  PlayerHand[0].SeatMask = 8;
  test::Profile f;
  f.nickname = "nick";
  f.account = "acc2";
  f.avatar = "w2";
  f.sex = 0;
  test::Deliver(test::ProfilePacket(4, f)); // relative seat 1, whose mask is not known yet
  // This check ends the test on a mismatch, so the two argument lists read below are known to
  // exist.
  ASSERT_EQ(Calls(), (std::vector<std::string>{"SetUserinfo", "rec_state"}));
  const platform::VariantArray a = Args(0);
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a[0].ToString(), "nick");
  EXPECT_EQ(a[1].ToString(), "acc2");
  EXPECT_EQ(a[2].ToInteger(), 2); // PowerOfTwo(1) while the seat's mask is 0
  EXPECT_EQ(a[3].ToInteger(), 1);
  EXPECT_FALSE(a[4].ToBool());
  EXPECT_EQ(a[5].ToInteger(), 0);
  EXPECT_EQ(a[6].ToString(), "新手");
  EXPECT_EQ(a[7].ToString(), "w2");
  const platform::VariantArray state = Args(1);
  ASSERT_EQ(state.size(), 3u);
  EXPECT_EQ(state[0].ToInteger(), 2);
  EXPECT_TRUE(state[1].ToBool());
  EXPECT_EQ(state[2].ToInteger(), 1);
  // After the registration the form's own picture for this seat is hidden and disabled, while the
  // prop state becomes 1.
  EXPECT_FALSE(Main().Tou[1].Visible());
  EXPECT_FALSE(Main().Tou[1].Enabled());
  EXPECT_EQ(PropState, 1);
}

// When the component answers false, props are stopped once and the state becomes -1. The profile
// itself must still be stored, so the refusal may not cut its handling short.
TEST_F(PropProfiles, ARefusedRegistrationStopsProps) {
  PropComponent->Call("_SetResult", {platform::Variant("SetUserinfo"), platform::Variant(false)});
  int stops = 0;
  Services().StopProps = [&](int) { ++stops; };
  PlayerHand[0].SeatMask = 8;
  test::Deliver(test::ProfilePacket(2, test::Profile{}));
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(PropState, -1);
  EXPECT_EQ(PlayerInfo[2].Name, "玩家"); // still shown
}

// A new seating clears relative seats 1 to 3 in the component, in that order; seat 0, the local
// player, is left out.
TEST_F(PropProfiles, ASeatingClearsTheOtherSeats) {
  Seat("s", {"n", "w", "s", "e"});
  ASSERT_EQ(Calls(), (std::vector<std::string>{"ClearUser", "ClearUser", "ClearUser"}));
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(Args(k)[0].ToInteger(), k + 1);
}

} // namespace
