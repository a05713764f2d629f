#include "bots.h"
#include "handnotation.h"
#include "table.h"
#include "tests/support/protocol/client.h"
#include "tiles.h"
#include "windetect.h"
#include "wire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>

using namespace tableserver;

namespace {

int Command(const Packet &p) { return p[2] << 8 | p[3]; }
int Word(const Packet &p, int k) { return p[8 + 2 * k] << 8 | p[9 + 2 * k]; }

Packet LoginPacket(const std::string &name) {
  Packet p = Frame(CmdLogin, 0, 0, 0, 0, 0);
  p[14] = 1;
  PutBytes(p, 16, name, 16);
  PutBytes(p, 32, "ticket", 240);
  return p;
}

// A client that plays like the real one does when nobody touches it: it passes every offer,
// discards its last tile when the turn is its own and is ready again after each result. It also
// checks what the server sends against the rules the client holds a server to.
class Client {
public:
  explicit Client(std::string name) : name_(std::move(name)) {}

  std::vector<Packet> Receive(const Packet &p) {
    std::vector<Packet> replies;
    int cmd = Command(p);
    uint8_t seat = p[6];
    received_.push_back(p);
    if (cmd != 29)
      echo_ = {p[260], p[261]};
    switch (cmd) {
    case 3:
      names_.push_back(std::string(reinterpret_cast<const char *>(&p[16])));
      if (names_.size() == 4)
        for (int i = 0; i < 4; ++i)
          if (names_[i] == name_)
            mask_ = uint8_t(1 << i);
      EXPECT_NE(SeatOfMask(seat), -1);
      break;
    case 4:
      counts_.fill(0);
      revealed_.fill(0);
      declaredSeats_.fill(0);
      break;
    case 1:
    case 5: {
      int count = cmd == 1 ? 4 : 1;
      counts_[SeatOfMask(seat)] += count;
      for (int k = 4 - count; k < 4; ++k) {
        int t = Word(p, k);
        if (seat == mask_) {
          EXPECT_TRUE(IsTile(t)) << "dealt " << t;
          hand_.push_back(Tile(t));
        } else {
          EXPECT_EQ(t, 0) << "another seat's tile was sent to the client";
        }
      }
      break;
    }
    case 2:
      lastDiscard_ = Tile(Word(p, 3));
      EXPECT_TRUE(IsTile(lastDiscard_));
      --counts_[SeatOfMask(seat)];
      if (seat != mask_ && (p[16] == 2 || p[16] == 3)) {
        declarations_.push_back({p, counts_[SeatOfMask(seat)], p[16], wild_});
        declaredSeats_[SeatOfMask(seat)] = p[16];
      }
      break;
    case 15: {
      // The client takes a seat's tiles four to a packet, from word 3 down, as many as it counts
      // for the seat: the reveal must give exactly those.
      int s = SeatOfMask(seat);
      for (int k = 3; k >= 0; --k) {
        bool due = revealed_[s] < counts_[s];
        EXPECT_EQ(Word(p, k) != 0, due) << "reveal word " << k << " of seat " << s;
        if (due) {
          EXPECT_TRUE(IsTile(Word(p, k)));
          ++revealed_[s];
        }
      }
      break;
    }
    case 40: {
      // A resumed hand: every seat's concealed count, and the own tiles, come again.
      int s = SeatOfMask(seat);
      counts_[s] = 0;
      if (seat == mask_)
        hand_.clear();
      for (int k = 0; k < 24; ++k) {
        if (p[16 + 2 * k] >> 4 != 1)
          continue;
        ++counts_[s];
        if (seat == mask_)
          hand_.push_back(p[17 + 2 * k]);
      }
      break;
    }
    case 6:
      if (seat == mask_) {
        int offered = Word(p, 0);
        bool discardDue = (hand_.size() - 2) % 3 == 0;
        if (discardDue)
          turns_.push_back({p, hand_, wild_, declared_});
        if (discardDue && holdAt_ && holdAt_(p)) {
          held_ = true; // the test answers this turn itself
          break;
        }
        if (offered & ClaimWin && winOffers_) {
          replies.push_back(Out(CmdClaim, ClaimWin));
          break;
        }
        // Declares a ready hand when offered, as the real client does when its time runs out on
        // the choice: the pass, then the first of the offered discards, both with the mark.
        if (declare_ && p[16] == 1 && discardDue) {
          Tile t = p[20];
          replies.push_back(Out(CmdClaim, ClaimPass, 0, 0, 0, declare_));
          replies.push_back(Out(CmdDiscard, 0, 0, 0, 0x4000 | t, declare_));
          RemoveOne(hand_, t);
          discards_.push_back(t);
          declared_ = declare_;
          break;
        }
        if (greedy_ && Claimed(offered, discardDue, replies))
          break;
        if (offered)
          replies.push_back(Out(CmdClaim, ClaimPass));
        if (discardDue) {
          // A keen player throws its loneliest tile, until it has declared: then the drawn one.
          Tile t = keen_ && !declared_ ? ChooseDiscard(hand_, wild_) : hand_.back();
          discards_.push_back(t);
          replies.push_back(Out(CmdDiscard, 0, 0, 0, 0x4000 | t));
          RemoveOne(hand_, t);
        }
      }
      EXPECT_GE(p[100], 1);
      break;
    case 7: {
      int kind = Word(p, 0);
      int s = SeatOfMask(seat);
      counts_[s] -= kind == ClaimChi || kind == ClaimPeng ? 2
                    : kind == ClaimExposedKong            ? 3
                    : kind == ClaimConcealedKong          ? 4
                    : kind == ClaimAddedKong              ? 1
                                                          : 0;
      EXPECT_TRUE(kind == ClaimChi || kind == ClaimPeng || kind == ClaimExposedKong ||
                  kind == ClaimConcealedKong || kind == ClaimAddedKong || kind == ClaimWin)
          << "claim kind " << kind;
      if (seat == mask_) {
        Tile t = Tile(Word(p, 3));
        if (kind == ClaimWin)
          wins_++;
        if (kind == ClaimChi)
          RemoveOne(hand_, Tile(Word(p, 1))), RemoveOne(hand_, Tile(Word(p, 2)));
        if (kind == ClaimPeng)
          RemoveOne(hand_, t), RemoveOne(hand_, t);
        for (int i = 0; i < (kind == ClaimExposedKong ? 3 : kind == ClaimConcealedKong ? 4 : 0); ++i)
          RemoveOne(hand_, t);
        if (kind == ClaimAddedKong)
          RemoveOne(hand_, t);
        if (kind != ClaimWin)
          claims_.push_back(kind);
      }
      if (declaredSeats_[s])
        declarerClaims_.push_back({p, counts_[s], declaredSeats_[s], wild_});
      break;
    }
    case 9:
      amounts_.push_back(int64_t(p[16]) | int64_t(p[17]) << 8 | int64_t(p[18]) << 16 | int64_t(p[19]) << 24 |
                         int64_t(p[20]) << 32 | int64_t(p[21]) << 40 | int64_t(p[22]) << 48 |
                         int64_t(p[23]) << 56);
      if (amounts_.size() % 4 == 1) {
        for (int k = 0; k < 4; ++k)
          EXPECT_EQ(revealed_[k], counts_[k]) << "seat " << k << " was not revealed whole";
      }
      if (amounts_.size() % 4 == 0) {
        int64_t sum = std::accumulate(amounts_.end() - 4, amounts_.end(), int64_t(0));
        EXPECT_EQ(sum, 0) << "a hand's amounts must add up to 0";
        ++hands_;
        hand_.clear();
        declared_ = 0;
        pengs_.clear();
        replies.push_back(Out(CmdTableStatus, 0, 0, 0, 1));
      }
      break;
    case 16:
      // The player presses the start button once the table is set; later hands start from the
      // ready countdown after each result.
      if (Word(p, 3) == 0 && hands_ == 0 && !started_) {
        started_ = true;
        replies.push_back(Out(CmdTableStatus, 0, 0, 0, 1));
      }
      break;
    case 14:
      wild_ = Tile(Word(p, 2));
      EXPECT_TRUE(IsTile(Word(p, 2)));
      EXPECT_TRUE(IsTile(Word(p, 3)));
      break;
    default: break;
    }
    return replies;
  }

  // Takes whatever the offer allows, with the tiles the real client would send.
  bool Claimed(int offered, bool ownTurn, std::vector<Packet> &replies) {
    auto claim = [&](int kind, Tile a, Tile b, Tile c) {
      auto word = [](Tile t) { return t ? 0x2000 | t : 0; };
      replies.push_back(Out(CmdClaim, kind, word(a), word(b), word(c)));
      return true;
    };
    Tile t = lastDiscard_;
    if (ownTurn) {
      if (offered & ClaimConcealedKong)
        for (Tile x : hand_)
          if (CountOf(hand_, x) == 4)
            return claim(ClaimConcealedKong, x, x, x);
      if (offered & ClaimAddedKong)
        for (Tile x : pengs_)
          if (CountOf(hand_, x) > 0)
            return claim(ClaimAddedKong, 0, 0, x);
      return false;
    }
    if (offered & ClaimExposedKong)
      return claim(ClaimExposedKong, t, t, t);
    if (offered & ClaimPeng) {
      pengs_.push_back(t);
      return claim(ClaimPeng, t, t, t);
    }
    if (offered & ClaimChi) {
      Hand sorted = hand_;
      SortHand(sorted);
      for (Tile a : sorted)
        for (Tile b : sorted)
          if (Suit(a) == Suit(t) && Suit(b) == Suit(t) && !IsHonour(t) && a < b) {
            Hand run = {a, b, t};
            SortHand(run);
            if (Number(run[1]) == Number(run[0]) + 1 && Number(run[2]) == Number(run[1]) + 1)
              return claim(ClaimChi, a, b, t);
          }
    }
    return false;
  }

  Packet Out(int cmd, int p0, int p1 = 0, int p2 = 0, int p3 = 0, uint8_t byte16 = 0) const {
    Packet p = Frame(cmd, mask_, p0, p1, p2, p3);
    p[16] = byte16;
    SetSessionEcho(p, echo_[0], echo_[1]);
    return p;
  }

  uint8_t mask_ = 0;
  int hands_ = 0;
  int wins_ = 0;
  bool winOffers_ = true;
  bool greedy_ = false;
  bool keen_ = false; // plays its hand towards a win instead of throwing what it draws
  int declare_ = 0;   // 2 or 3: declares that kind of ready hand whenever it is offered
  int declared_ = 0;
  Tile wild_ = 0;
  // Every own turn with a discard due: the prompt and the hand (drawn tile last) it came to.
  struct Turn {
    Packet prompt;
    Hand hand;
    Tile wild;
    int declared;
  };
  std::vector<Turn> turns_;
  std::function<bool(const Packet &)> holdAt_; // own turns the client leaves to the test
  bool held_ = false;
  // Other seats' declaring discards and the claims of seats that declared, each with the
  // seat's concealed count after it (and the declaration's kind for a claim).
  struct Seen {
    Packet packet;
    int count;
    int kind; // of a declarer's claim: the seat's declaration
    Tile wild;
  };
  std::vector<Seen> declarations_, declarerClaims_;
  std::array<int, 4> declaredSeats_{};
  std::array<int, 4> counts_{};   // concealed tiles per seat, as the client counts them
  std::array<int, 4> revealed_{}; // tiles revealed per seat
  Tile lastDiscard_ = 0;
  Hand pengs_;
  std::vector<int> claims_;
  std::vector<Tile> discards_;
  std::vector<int64_t> amounts_;
  std::vector<Packet> received_;
  Hand hand_;

private:
  std::string name_;
  bool started_ = false;
  std::vector<std::string> names_;
  std::array<uint8_t, 2> echo_{};
};

struct Session {
  Table table;
  Client client{"alice"};
  int64_t now = 0;
  std::vector<std::string> log;

  explicit Session(TableConfig config) : table(config) {}

  void Feed(const Packet &p) {
    table.OnClientPacket(p, now);
    Drain();
  }
  void Drain() {
    for (auto &line : table.TakeLog())
      log.push_back(line);
  }
  // Runs the clock until the client has seen `hands` results (or the time runs out, or the
  // client holds a turn for the test).
  void Play(int hands, int64_t limitMs = 4 * 3600 * 1000) {
    Feed(LoginPacket("alice"));
    Continue(hands, limitMs);
  }
  void Continue(int hands, int64_t limitMs = 4 * 3600 * 1000) {
    while (client.hands_ < hands && now < limitMs && !client.held_ && Step()) {
    }
  }
  // Moves the clock to the table's next wake and hands what is due to the client and its answers
  // back; false when the table waits for nothing.
  bool Step() {
    auto wake = table.NextWake();
    if (!wake)
      return false;
    now = std::max(now, *wake);
    table.OnTime(now);
    for (const Packet &p : table.TakeDue(now))
      for (const Packet &reply : client.Receive(p))
        table.OnClientPacket(reply, now);
    Drain();
    return true;
  }
};

TableConfig Fast(uint64_t seed) {
  TableConfig c;
  c.seed = seed;
  c.firstHandWithoutReady = false;
  return c;
}

bool Logged(const std::vector<std::string> &log, const std::string &part) {
  return std::any_of(log.begin(), log.end(), [&](auto &l) { return l.find(part) != std::string::npos; });
}

} // namespace

TEST(Table, LogsInSeatsAndPlaysHandsToTheirResults) {
  Session run(Fast(7));
  run.Play(4);
  if (getenv("TABLE_LOG"))
    for (auto &l : run.log)
      printf("%s\n", l.c_str());
  EXPECT_EQ(run.client.hands_, 4);
  EXPECT_EQ(run.table.HandsPlayed(), 4);
  EXPECT_NE(run.client.mask_, 0);
  EXPECT_EQ(run.client.mask_, SeatMask(run.table.HumanSeat()));
  // The session opens with the login reply, four seats, four profiles and the next hand's notice.
  const auto &r = run.client.received_;
  ASSERT_GE(r.size(), 10u);
  EXPECT_EQ(Command(r[0]), 18);
  EXPECT_EQ(Word(r[0], 3), 1);
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(Command(r[i]), 3);
  for (int i = 5; i <= 8; ++i)
    EXPECT_EQ(Command(r[i]), 20);
  EXPECT_EQ(std::count_if(r.begin() + 5, r.begin() + 9, [](auto &p) { return p[6] == 15; }), 1)
      << "exactly one profile is the client's own";
  EXPECT_EQ(Command(r[9]), 16);
  EXPECT_EQ(Word(r[9], 3), 0);
  // Nothing the client sent was turned away.
  EXPECT_FALSE(Logged(run.log, "rejected")) << "first rejection in the log";
  EXPECT_FALSE(Logged(run.log, "internal"));
}

// A player's ready clears the table and its dealer's wind: the wind of each hand comes once the
// client is ready (the table shows it ready), right before the hand starts, and names its dealer.
TEST(Table, TheDealersWindComesOnceTheTableIsReady) {
  Session run(Fast(7));
  run.Play(3);
  const auto &r = run.client.received_;
  auto isWind = [](const Packet &p) { return Command(p) == 16 && Word(p, 3) == 2; };
  auto ownReady = [&](const Packet &p) {
    return Command(p) == 23 && std::string(reinterpret_cast<const char *>(&p[16])) == "alice";
  };
  size_t from = 0;
  int starts = 0;
  for (size_t h = 0; h < r.size(); ++h) {
    if (Command(r[h]) != 4)
      continue;
    SCOPED_TRACE("hand " + std::to_string(++starts));
    ASSERT_GE(h, 1u);
    EXPECT_TRUE(isWind(r[h - 1])) << "the packet before the hand start is command " << Command(r[h - 1]);
    EXPECT_EQ(r[h - 1][6], r[h][6]) << "the wind names the hand's dealer";
    EXPECT_EQ(std::count_if(r.begin() + from, r.begin() + h, isWind), 1);
    const auto ready = std::find_if(r.begin() + from, r.begin() + h, ownReady);
    EXPECT_NE(ready, r.begin() + h) << "the client was ready first";
    EXPECT_EQ(std::count_if(r.begin() + from, ready, isWind), 0) << "a wind before the client's ready";
    from = h + 1;
  }
  EXPECT_GE(starts, 3);
}

TEST(Table, ClientDiscardReachesTheTableWithItsTile) {
  Session run(Fast(11));
  run.Play(1);
  ASSERT_FALSE(run.client.discards_.empty());
  Tile first = run.client.discards_.front();
  EXPECT_TRUE(Logged(run.log, "client discards " + TileText(first)));
  // The server announces it to the table as the client's discard.
  bool announced = false;
  for (const Packet &p : run.client.received_)
    if (Command(p) == 2 && p[6] == run.client.mask_ && Word(p, 3) == first)
      announced = true;
  EXPECT_TRUE(announced);
}

TEST(Table, SameSeedSameGame) {
  Session a(Fast(5)), b(Fast(5)), c(Fast(6));
  a.Play(2);
  b.Play(2);
  c.Play(2);
  EXPECT_EQ(a.client.received_, b.client.received_);
  EXPECT_NE(a.client.received_, c.client.received_);
}

TEST(Table, DealerRotatesAndEveryHandHasItsTiles) {
  Session run(Fast(3));
  run.Play(3);
  std::vector<uint8_t> dealers;
  for (const Packet &p : run.client.received_)
    if (Command(p) == 4)
      dealers.push_back(p[6]);
  ASSERT_GE(dealers.size(), 3u);
  for (size_t i = 1; i < dealers.size(); ++i)
    EXPECT_EQ(dealers[i], SeatMask(NextSeat(SeatOfMask(dealers[i - 1]))));
}

TEST(Table, RejectsAndLogsWhatTheClientMayNotSend) {
  Session run(Fast(9));
  run.Feed(LoginPacket("alice"));
  // Play until the client's first own prompt is due and hold the client's answer back.
  run.client.winOffers_ = false;
  while (true) {
    auto wake = run.table.NextWake();
    ASSERT_TRUE(wake);
    run.now = *wake;
    run.table.OnTime(run.now);
    bool ownTurn = false;
    for (const Packet &p : run.table.TakeDue(run.now)) {
      auto replies = run.client.Receive(p);
      if (Command(p) == 6 && p[6] == run.client.mask_ && (run.client.hand_.size() + 1 - 2) % 3 == 0 &&
          !replies.empty()) {
        // Put the tile back: the test sends its own answers.
        run.client.hand_.push_back(run.client.discards_.back());
        ownTurn = true;
      } else {
        for (const Packet &reply : replies)
          run.table.OnClientPacket(reply, run.now);
      }
    }
    run.Drain();
    if (ownTurn)
      break;
  }
  Tile missing = 0;
  for (int kind = 0; kind < kKinds; ++kind)
    if (CountOf(run.client.hand_, KindTile(kind)) == 0)
      missing = KindTile(kind);
  struct {
    Packet packet;
    const char *why;
  } bad[] = {
      {run.client.Out(CmdDiscard, 0, 0, 0, 0x4000 | missing), "is not in the client's hand"},
      {run.client.Out(CmdDiscard, 0, 0, 0, run.client.hand_[0]), "not a tile code with 0x4000"},
      {run.client.Out(CmdClaim, ClaimPeng, 0x2000 | missing, 0x2000 | missing, 0x2000 | missing),
       "was not offered"},
      {run.client.Out(77, 0), "unknown command"},
      {Frame(CmdDiscard, run.client.mask_, 0, 0, 0, 0x4000 | run.client.hand_[0]), "session echo"},
      {run.client.Out(CmdDiscard, 0, 0, 0, 0x4000 | run.client.hand_[0]), "seat mask"},
  };
  bad[5].packet[6] = uint8_t(run.client.mask_ == 8 ? 1 : run.client.mask_ << 1);
  for (auto &b : bad) {
    run.log.clear();
    run.Feed(b.packet);
    EXPECT_TRUE(Logged(run.log, "rejected")) << b.why;
    EXPECT_TRUE(Logged(run.log, b.why)) << (run.log.empty() ? "" : run.log.back());
  }
  // The table still waits for the client's discard, and takes a good one.
  Tile good = run.client.hand_.back();
  run.log.clear();
  run.Feed(run.client.Out(CmdDiscard, 0, 0, 0, 0x4000 | good));
  EXPECT_TRUE(Logged(run.log, "client discards " + TileText(good)));
}

TEST(Table, ServerPlaysForASilentClient) {
  TableConfig config = Fast(13);
  config.firstHandWithoutReady = true;
  Session run(config);
  run.Feed(LoginPacket("alice"));
  // A ready signal without the session echo is turned away.
  run.Feed(Frame(CmdTableStatus, SeatMask(run.table.HumanSeat()), 0, 0, 0, 1));
  EXPECT_TRUE(Logged(run.log, "rejected client command 16"));
  // The client answers nothing at all: the table acts for it when its time is well over and still
  // reaches the hand's end.
  for (int i = 0; i < 5000 && run.table.HandsPlayed() == 0; ++i) {
    auto wake = run.table.NextWake();
    if (!wake)
      break;
    run.now = *wake;
    run.table.OnTime(run.now);
    run.table.TakeDue(run.now);
    run.Drain();
  }
  EXPECT_EQ(run.table.HandsPlayed(), 1);
  EXPECT_TRUE(Logged(run.log, "did not act on its turn") || Logged(run.log, "did not answer the offer"));
}

namespace {

Packet ReconnectPacket(const std::string &name, const Packet &dealerWind, const Packet &last) {
  Packet p = LoginPacket(name);
  p[3] = CmdReconnect;
  SetSessionEcho(p, last[260], last[261]);
  for (int i = 268; i < 272; ++i)
    p[i] = dealerWind[i];
  return p;
}

// Plays until the client has made `discards` discards, then cuts the connection.
void PlayUntilDiscards(Session &run, size_t discards) {
  run.Feed(LoginPacket("alice"));
  while (run.client.discards_.size() < discards) {
    ASSERT_TRUE(run.Step());
  }
  run.table.OnDisconnect(run.now);
  run.Drain();
}

// The first dealer's wind the client was sent, which carries the reconnect token.
const Packet &FirstDealerWind(const std::vector<Packet> &packets) {
  return *std::find_if(packets.begin(), packets.end(),
                       [&](auto &p) { return Command(p) == 16 && Word(p, 3) == 2; });
}

} // namespace

TEST(Table, ReconnectResumesTheHandWithASnapshot) {
  Session run(Fast(21));
  PlayUntilDiscards(run, 2);
  ASSERT_TRUE(run.table.Away());
  // Nothing moves while the player is away.
  int handsBefore = run.table.HandsPlayed();
  run.table.OnTime(run.now + 60000);
  EXPECT_TRUE(run.table.TakeDue(run.now + 60000).empty());
  run.now += 60000;

  Packet wind = FirstDealerWind(run.client.received_);
  run.table.OnClientPacket(ReconnectPacket("alice", wind, run.client.received_.back()), run.now);
  run.Drain();
  auto resumed = run.table.TakeDue(run.now + 10000);
  ASSERT_GE(resumed.size(), 6u);
  EXPECT_EQ(Command(resumed[0]), 29);
  EXPECT_EQ(Word(resumed[0], 3), 1);
  EXPECT_EQ(Command(resumed[1]), 41);
  EXPECT_EQ(resumed[1][6], SeatMask(run.table.Dealer()));
  EXPECT_EQ(Word(resumed[1], 2), run.table.WildTile());
  int own = run.table.HumanSeat();
  for (int i = 0; i < 4; ++i) {
    const Packet &snap = resumed[2 + i];
    ASSERT_EQ(Command(snap), 40);
    int seat = SeatOfMask(snap[6]);
    const SeatState &s = run.table.Seat(seat);
    EXPECT_EQ(snap[7], s.river.size()) << "river count of seat " << seat;
    int exposed = 0, concealed = 0;
    for (int k = 0; k < 24; ++k) {
      uint8_t kind = snap[16 + 2 * k] >> 4, tile = snap[17 + 2 * k];
      if (kind == 2)
        ++exposed;
      if (kind == 1) {
        ++concealed;
        if (seat == own)
          EXPECT_TRUE(IsTile(tile));
        else
          EXPECT_EQ(tile, 0) << "a bot's concealed tile was shown";
      }
    }
    EXPECT_EQ(concealed, int(s.hand.size()));
    int kongs = 0;
    for (const Meld &m : s.melds)
      kongs += m.kind != MeldKind::Chi && m.kind != MeldKind::Peng;
    EXPECT_EQ(exposed, 3 * int(s.melds.size()) + kongs) << "a kong goes as its four tiles";
    EXPECT_LE(exposed + concealed, 14 + kongs);
  }
  EXPECT_EQ(run.table.HandsPlayed(), handsBefore);
  // The hand goes on from there to its end.
  for (const Packet &p : resumed)
    for (const Packet &reply : run.client.Receive(p))
      run.table.OnClientPacket(reply, run.now);
  int hands = run.client.hands_;
  while (run.client.hands_ == hands) {
    ASSERT_TRUE(run.Step());
  }
  EXPECT_EQ(run.table.HandsPlayed(), handsBefore + 1);
  EXPECT_FALSE(Logged(run.log, "rejected"));
  EXPECT_FALSE(Logged(run.log, "did not act"));
}

// The resume follows the client's arithmetic: from the dealer's seat and the two numbers the client
// finds where the hand broke the wall; its pictures for every tile shown (hands, melds, rivers and
// the indicator) fill the head count exactly, so they stay clear of the wall still standing; and
// the tail count brings its tail to the wall's tail, kongs' replacement draws and all.
TEST(Table, TheResumeCountsRebuildTheWallAsTheClientReckonsIt) {
  int withKongs = 0;
  for (uint64_t seed = 21; seed <= 44; ++seed) {
    SCOPED_TRACE(seed);
    Session run(Fast(seed));
    run.client.greedy_ = true;
    PlayUntilDiscards(run, 3 + seed % 5);
    ASSERT_TRUE(run.table.Away());
    Packet wind = FirstDealerWind(run.client.received_);
    run.table.OnClientPacket(ReconnectPacket("alice", wind, run.client.received_.back()), run.now);
    run.Drain();
    auto resumed = run.table.TakeDue(run.now + 10000);
    ASSERT_GE(resumed.size(), 6u);
    const Packet &resume = resumed[1];
    ASSERT_EQ(Command(resume), 41);
    const int own = run.table.HumanSeat();
    const int dealer = RelativeSeat(own, SeatOfMask(resume[6] & 15));
    const int n0 = resume[9], n1 = resume[11];
    const int head = (((dealer + 13 - n0) % 4) * 17 + n0 + n1) * 2 % 136;
    int headCount = 0, tailCount = 255, shown = 1; // the indicator
    for (int i = 0; i < 4; ++i) {
      const Packet &snap = resumed[2 + i];
      ASSERT_EQ(Command(snap), 40);
      headCount = std::max<int>(headCount, snap[11]);
      tailCount = std::min<int>(tailCount, snap[15]);
      shown += snap[7];
      for (int k = 0; k < 24; ++k)
        shown += (snap[16 + 2 * k] >> 4) == 1 || (snap[16 + 2 * k] >> 4) == 2;
    }
    const Wall &wall = *run.table.CurrentWall();
    EXPECT_EQ(head, (wall.Head() - wall.HeadTaken() + 136) % 136) << "the break of the wall";
    EXPECT_EQ(shown, headCount) << "one picture for every tile shown, none of the standing wall";
    const int tail0 = (head + 134) % 136;
    const int tail = (tail0 + tailCount + (tailCount % 2 ? 1 : -3) + 136) % 136;
    EXPECT_EQ(tail, wall.Tail());
    EXPECT_EQ((head + headCount) % 136, (wall.Head() + wall.TailTaken()) % 136);
    withKongs += wall.TailTaken() > 0;
  }
  EXPECT_GT(withKongs, 0) << "no resume after a kong's replacement draw was tried";
}

TEST(Table, ReconnectWithAWrongTokenIsRefused) {
  Session run(Fast(22));
  PlayUntilDiscards(run, 1);
  Packet wind = FirstDealerWind(run.client.received_);
  wind[268] ^= 0xFF;
  run.table.OnClientPacket(ReconnectPacket("alice", wind, run.client.received_.back()), run.now);
  run.Drain();
  auto reply = run.table.TakeDue(run.now + 1000);
  ASSERT_EQ(reply.size(), 1u);
  EXPECT_EQ(Command(reply[0]), 29);
  EXPECT_EQ(Word(reply[0], 3), 2);
  EXPECT_TRUE(run.table.Closed());
  EXPECT_TRUE(Logged(run.log, "reconnect token"));
}

TEST(Table, TakesEveryKindOfClaimTheClientMakes) {
  // A client that claims whatever it is offered: chi, peng, the kongs and wins all go through the
  // table's checks, and the table's echo of each claim keeps the client's hand in step.
  std::vector<int> kinds;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Session run(Fast(seed));
    run.client.greedy_ = true;
    run.Play(3);
    EXPECT_EQ(run.client.hands_, 3) << "seed " << seed;
    for (const auto &line : run.log)
      EXPECT_TRUE(line.find("rejected") == std::string::npos && line.find("internal") == std::string::npos)
          << "seed " << seed << ": " << line;
    kinds.insert(kinds.end(), run.client.claims_.begin(), run.client.claims_.end());
  }
  for (int kind : {int(ClaimChi), int(ClaimPeng)})
    EXPECT_NE(std::count(kinds.begin(), kinds.end(), kind), 0) << "no claim of kind " << kind;
}

// Bots claim too: over a few seeds they make every kind of claim, each announced to the client.
TEST(Table, BotsMakeEveryKindOfClaim) {
  std::map<std::string, int> made;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Session run(Fast(seed));
    run.Play(4);
    const std::string human = "seat " + std::to_string(run.table.HumanSeat());
    for (const auto &line : run.log) {
      if (line.rfind("seat ", 0) != 0 || line.rfind(human, 0) == 0)
        continue;
      for (const char *kind : {": chi", ": peng", ": exposed kong", ": concealed kong of", ": added kong of",
                               "wins on its own draw", "wins on the discard"})
        if (line.find(kind) != std::string::npos)
          ++made[kind];
    }
    EXPECT_FALSE(Logged(run.log, "rejected")) << "seed " << seed;
  }
  for (const char *kind : {": chi", ": peng", ": exposed kong", ": concealed kong of", ": added kong of",
                           "wins on its own draw", "wins on the discard"})
    EXPECT_GT(made[kind], 0) << "no bot claim \"" << kind << "\"";
}

TEST(Table, DrawnHandPaysNothingAndSendsNoResults) {
  // Search a few seeds for a hand that runs the (shortened) wall out.
  bool found = false;
  for (uint64_t seed = 1; seed <= 40 && !found; ++seed) {
    TableConfig config = Fast(seed);
    config.wallReserve = 60;
    Session run(config);
    run.Play(2);
    if (!Logged(run.log, "a drawn hand"))
      continue;
    found = true;
    // Find the drawn hand's scores: four zero amounts, and no result packets before the next hand.
    const auto &r = run.client.received_;
    for (size_t i = 0; i + 4 < r.size(); ++i) {
      if (Command(r[i]) != 9)
        continue;
      bool zero = true;
      for (size_t k = i; k < i + 4; ++k)
        for (int b = 16; b < 24; ++b)
          zero = zero && r[k][b] == 0;
      if (!zero) {
        i += 3;
        continue;
      }
      for (size_t k = i + 4; k < r.size() && Command(r[k]) != 4; ++k)
        EXPECT_NE(Command(r[k]), 17);
      break;
    }
  }
  EXPECT_TRUE(found) << "no drawn hand in 40 seeds";
}

// The bots are ready as players are, once their result is up: some time after the results, and at
// a prop table after the treasure-box round every client plays before it shows the result (their
// ready marks clear the client's table, the hand's totals with it).
TEST(Table, BotsAreReadyOnceTheResultIsUpTreasureBoxRoundAndAll) {
  for (bool props : {false, true}) {
    SCOPED_TRACE(props ? "props" : "no props");
    TableConfig config = Fast(7);
    config.props = props;
    Session run(config);
    run.Feed(LoginPacket("alice"));
    int64_t lastResult = -1, firstBotReady = -1;
    while (firstBotReady < 0 && run.now < 3600 * 1000) {
      auto wake = run.table.NextWake();
      ASSERT_TRUE(wake);
      run.now = std::max(run.now, *wake);
      run.table.OnTime(run.now);
      for (const Packet &p : run.table.TakeDue(run.now)) {
        if (Command(p) == 17 || Command(p) == 9)
          lastResult = run.now;
        if (Command(p) == 23 && lastResult >= 0 &&
            std::string(reinterpret_cast<const char *>(&p[16])) != "alice")
          firstBotReady = run.now;
        for (const Packet &reply : run.client.Receive(p))
          run.table.OnClientPacket(reply, run.now);
      }
      run.Drain();
    }
    ASSERT_GE(firstBotReady, 0);
    const int64_t wait = config.readyMarkMs + (props ? 10000 : 0);
    EXPECT_GE(firstBotReady - lastResult, wait);
    EXPECT_LT(firstBotReady - lastResult, wait + 1000);
  }
}

// With props the profiles leave them on and every hand's end announces prop scores (46, an empty
// body) just before its amounts; without, every profile turns props off.
TEST(Table, PropScoresAreAnnouncedBeforeEveryHandsAmounts) {
  TableConfig config = Fast(7);
  config.props = true;
  Session run(config);
  run.Play(2);
  const auto &r = run.client.received_;
  int notices = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    if (Command(r[i]) != 46)
      continue;
    ++notices;
    ASSERT_LT(i + 1, r.size());
    EXPECT_EQ(Command(r[i + 1]), 9);
    EXPECT_TRUE(std::all_of(r[i].begin() + 16, r[i].begin() + 260, [](uint8_t b) { return b == 0; }));
  }
  EXPECT_EQ(notices, 2);
  for (const auto &p : r)
    if (Command(p) == 20) {
      EXPECT_EQ(p[255], 0);
    }
  Session plain(Fast(7));
  plain.Play(1);
  for (const auto &p : plain.client.received_) {
    EXPECT_NE(Command(p), 46);
    if (Command(p) == 20) {
      EXPECT_EQ(p[255], 1);
    }
  }
}

// Without meld claims the hands run on draws and discards alone: no chi, peng or kong is offered
// to the client or made by a bot, and a win still ends a hand.
TEST(Table, WithoutMeldClaimsOnlyWinsAreClaimed) {
  TableConfig config = Fast(7);
  config.meldClaims = false;
  Session run(config);
  run.Play(4);
  EXPECT_EQ(run.table.HandsPlayed(), 4);
  for (const Packet &p : run.client.received_) {
    if (Command(p) == 7) {
      EXPECT_EQ(Word(p, 0), 128);
    }
    if (Command(p) == 6 && p[6] == run.client.mask_) {
      EXPECT_EQ(Word(p, 0) & ~(128 | 1), 0) << "offered " << Word(p, 0);
    }
  }
  EXPECT_FALSE(Logged(run.log, "rejected"));
}

namespace {

// The packets the client received from the first one of command `cmd` on.
std::vector<Packet> From(const std::vector<Packet> &received, int cmd) {
  auto at =
      std::find_if(received.begin(), received.end(), [&](const Packet &p) { return Command(p) == cmd; });
  return {at, received.end()};
}

int Count(const std::vector<Packet> &received, int cmd) {
  return int(
      std::count_if(received.begin(), received.end(), [&](const Packet &p) { return Command(p) == cmd; }));
}

Packet ClientChat(const Session &run, const std::string &gbk, int w0, int w1, int w2, int w3) {
  Packet p = run.client.Out(CmdChatMessage, w0, w1, w2, w3);
  PutBytes(p, 16, gbk, 200);
  return p;
}

} // namespace

TEST(TableEvents, TheOthersLeaveAfterTheGivenHands) {
  TableConfig config = Fast(7);
  config.playersLeaveAfter = 2;
  Session run(config);
  run.Play(3);
  EXPECT_EQ(run.client.hands_, 2) << "no third hand";
  const Packet &last = run.client.received_.back();
  EXPECT_EQ(Command(last), 16);
  EXPECT_EQ(Word(last, 3), 1);
  EXPECT_EQ(last[6], run.client.mask_) << "only the player stays";
  run.Feed(run.client.Out(CmdTableStatus, 0, 0, 0, 1));
  EXPECT_TRUE(Logged(run.log, "rejected client command 16")) << "no ready after the end of play";
  run.table.OnDisconnect(run.now);
  EXPECT_TRUE(run.table.Closed()) << "no table waits for a reconnect";
}

TEST(TableEvents, AnEndNoticeEndsPlayUntilTheClientLeaves) {
  TableConfig config = Fast(7);
  config.endNoticeAfter = 0;
  Session run(config);
  run.Play(1, 60000);
  EXPECT_EQ(run.client.hands_, 0);
  auto notice = From(run.client.received_, 22);
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_EQ(FromGbk(reinterpret_cast<const char *>(&notice[0][16])), "本桌游戏已结束，欢迎下次光临！");
  EXPECT_EQ(Count(run.client.received_, 4), 0) << "no hand starts";
  Packet leave = Frame(CmdTableStatus, run.client.mask_, 0, 0, 0, 0);
  run.Feed(leave);
  EXPECT_TRUE(run.table.Closed());
  EXPECT_TRUE(Logged(run.log, "the client left the table"));
}

TEST(TableEvents, ABotWhoLeavesIsReplacedAndPlayGoesOn) {
  TableConfig config = Fast(7);
  config.botLeavesAfter = 1;
  Session run(config);
  run.Play(2);
  EXPECT_EQ(run.client.hands_, 2);
  auto after = From(run.client.received_, 21);
  ASSERT_FALSE(after.empty());
  const int left = (run.table.HumanSeat() + 1) & 3;
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(&after[0][16])), "bot_afu")
      << "the bot of seat " << left;
  ASSERT_GE(after.size(), 9u);
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(Command(after[i]), 3) << "everyone is seated again";
  for (int i = 5; i <= 8; ++i)
    EXPECT_EQ(Command(after[i]), 20);
  EXPECT_EQ(run.table.Seat(left).profile.nickname, "小杰");
  EXPECT_FALSE(Logged(run.log, "rejected"));
}

TEST(TableEvents, ABotsGiftChangesBothPlayersCoins) {
  TableConfig config = Fast(7);
  config.giftAfter = 0;
  Session run(config);
  const int giver = (run.table.HumanSeat() + 2) & 3;
  run.Play(1);
  auto gift = From(run.client.received_, 92);
  ASSERT_GE(gift.size(), 3u);
  EXPECT_EQ(gift[0][16], 1) << "taken from the giver";
  EXPECT_EQ(gift[0][17], 100);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(&gift[0][25])), run.table.Seat(giver).profile.account);
  EXPECT_EQ(Command(gift[1]), 91);
  EXPECT_EQ(gift[1][16], 0) << "given to the player";
  EXPECT_EQ(gift[1][17], 100);
  EXPECT_EQ(Command(gift[2]), 19);
  EXPECT_EQ(FromGbk(reinterpret_cast<const char *>(&gift[2][16])).rfind("系统提示：", 0), 0u);
  EXPECT_TRUE(Logged(run.log, "gives the player 100 coins"));
}

TEST(TableEvents, APlayerShortOfGoldEndsPlay) {
  TableConfig config = Fast(7);
  config.humanCoins = 50;
  config.minCoins = 100;
  Session run(config);
  run.Play(1, 60000);
  auto shortage = From(run.client.received_, 16);
  ASSERT_FALSE(shortage.empty());
  const Packet &p = shortage[0];
  EXPECT_EQ(Word(p, 3), 3);
  EXPECT_EQ(p[6], 15 - run.client.mask_) << "everyone else stays";
  EXPECT_EQ(p[11], run.client.mask_) << "with coins left the player may try a cheaper room";
  EXPECT_EQ(run.client.hands_, 0);
  run.table.OnDisconnect(run.now);
  EXPECT_TRUE(run.table.Closed());
}

TEST(TableEvents, BotsShortOfGoldGiveTheirSeatsUp) {
  TableConfig config = Fast(7);
  config.minCoins = 7600; // bots start with 5000 to 10000 coins
  Session run(config);
  run.Play(1);
  EXPECT_EQ(run.client.hands_, 1);
  ASSERT_TRUE(Logged(run.log, "short of gold"));
  auto shortage = From(run.client.received_, 16);
  ASSERT_FALSE(shortage.empty());
  EXPECT_EQ(Word(shortage[0], 3), 3);
  EXPECT_NE(shortage[0][6] & run.client.mask_, 0) << "the player stays";
  EXPECT_GE(Count(run.client.received_, 21), 1);
  for (int s = 0; s < 4; ++s)
    EXPECT_GE(run.table.Seat(s).profile.coins, 7600 - 2000) << "newcomers bring enough";
  EXPECT_FALSE(Logged(run.log, "rejected"));
}

TEST(TableEvents, ChatLinesAndQuickPhrasesAreRelayed) {
  Session run(Fast(7));
  run.Play(0);
  run.now = 60000; // the seating goes out; the table then waits for the player's ready
  run.table.OnTime(run.now);
  for (const Packet &p : run.table.TakeDue(run.now))
    run.client.Receive(p);
  const std::string line = ToGbk("alice说道: 你好");
  struct Case {
    int w0, w2, w3;
    int relayedW0;
    const char *logged;
  } cases[] = {{0, 0, 0, 0, "chat: "}, {1, 0, 2, 0, "text phrase 2: "}, {2, 97, 3, 1, "voice phrase 3: "}};
  for (const Case &c : cases) {
    run.client.received_.clear();
    run.Feed(ClientChat(run, line, c.w0, 0, c.w2, c.w3));
    run.now += 1000;
    run.table.OnTime(run.now);
    auto due = run.table.TakeDue(run.now);
    ASSERT_EQ(due.size(), 1u) << c.logged;
    EXPECT_EQ(Command(due[0]), 19);
    EXPECT_EQ(Word(due[0], 0), c.relayedW0) << c.logged;
    if (c.relayedW0 == 1) {
      EXPECT_EQ(Word(due[0], 2), 97);
      EXPECT_EQ(Word(due[0], 3), c.w3);
    }
    EXPECT_EQ(due[0][6], run.client.mask_);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(&due[0][16])), line);
    EXPECT_TRUE(Logged(run.log, std::string(c.logged) + "alice说道: 你好")) << c.logged;
  }
  run.Feed(ClientChat(run, line, 1, 0, 97, 1));
  EXPECT_TRUE(Logged(run.log, "malformed quick phrase"));
}

// Every turn opens with the turn prompt for the seat that drew, carrying the turn's seconds: the
// client counts the own turn down and shows the others' beside their seats.
TEST(Table, EveryTurnOpensWithItsCountdown) {
  TableConfig config = Fast(21);
  config.turnSeconds = 7;
  Session run(config);
  run.Play(1);
  const auto &r = run.client.received_;
  int turns = 0;
  bool dealing = false; // the deal's draws open no turn; the wild tile follows the deal
  for (size_t i = 0; i + 1 < r.size(); ++i) {
    if (Command(r[i]) == 4 || Command(r[i]) == 14)
      dealing = Command(r[i]) == 4;
    if (Command(r[i]) != 5 || dealing)
      continue;
    const auto prompt = std::find_if(r.begin() + i + 1, r.end(), [](auto &p) { return Command(p) == 6; });
    ASSERT_NE(prompt, r.end());
    if (std::any_of(r.begin() + i + 1, prompt, [](auto &p) { return Command(p) == 2 || Command(p) == 15; }))
      continue;
    EXPECT_EQ((*prompt)[6], r[i][6]) << "the prompt is for the seat that drew";
    EXPECT_EQ((*prompt)[100], 7);
    ++turns;
  }
  EXPECT_GT(turns, 4);
}

namespace {

// A watcher's session: it logs in and sends nothing more; the table plays on by itself.
struct WatchSession {
  Table table;
  int64_t now = 0;
  std::vector<Packet> received;
  std::vector<std::string> log;
  explicit WatchSession(TableConfig config) : table(config) {}
  void RunUntil(const std::function<bool()> &done, int64_t limitMs = 4 * 3600 * 1000) {
    while (!done() && now < limitMs) {
      for (auto &line : table.TakeLog())
        log.push_back(line);
      auto wake = table.NextWake();
      if (!wake)
        break;
      now = std::max(now, *wake);
      table.OnTime(now);
      for (const Packet &p : table.TakeDue(now))
        received.push_back(p);
    }
    for (auto &line : table.TakeLog())
      log.push_back(line);
  }
  int CountOf(int command) const {
    return int(
        std::count_if(received.begin(), received.end(), [&](auto &p) { return Command(p) == command; }));
  }
};

} // namespace

// A watcher joins a hand in progress: the login reply, the resume state, the four players' profiles
// (the watched one's with its user id), then a snapshot of each seat; from then on it sees the
// hand and the next ones from the watched seat's side, and never has to be ready.
TEST(Table, AWatcherJoinsAHandInProgressAndWatchesTheNextOnes) {
  TableConfig config = Fast(5);
  config.watchSeat = 1;
  config.watchJoinDiscards = 6;
  WatchSession run(config);
  run.table.OnClientPacket(LoginPacket("watcher"), 0);
  for (const Packet &p : run.table.TakeDue(0))
    run.received.push_back(p);
  ASSERT_GE(run.received.size(), 10u);
  EXPECT_EQ(Command(run.received[0]), 18);
  EXPECT_EQ(Command(run.received[1]), 41);
  std::set<int> masks;
  for (int i = 2; i < 6; ++i) {
    const Packet &profile = run.received[i];
    ASSERT_EQ(Command(profile), 20);
    masks.insert(profile[6]);
    uint64_t id = 0;
    for (int b = 7; b >= 0; --b)
      id = id * 256 + profile[226 + b];
    EXPECT_EQ(id, kBotUserIdBase + SeatOfMask(profile[6]));
  }
  EXPECT_EQ(masks, (std::set<int>{1, 2, 4, 8}));
  for (int i = 6; i < 10; ++i)
    EXPECT_EQ(Command(run.received[i]), 40);
  EXPECT_EQ(run.received[6][6], SeatMask(1)) << "the snapshots start at the watched seat";
  EXPECT_EQ(run.CountOf(3), 0) << "nobody is seated for a watcher";
  EXPECT_EQ(run.CountOf(4), 0) << "the hand was under way";

  // The rest of that hand and two more, without a word from the watcher.
  run.RunUntil([&] { return run.CountOf(9) >= 12; });
  EXPECT_EQ(run.CountOf(9), 12);
  EXPECT_EQ(run.CountOf(4), 2);
  EXPECT_EQ(run.table.HandsPlayed(), 3);
  const auto start =
      std::find_if(run.received.begin(), run.received.end(), [](auto &p) { return Command(p) == 4; });
  int watchedTiles = 0;
  for (auto it = start; it != run.received.end() && Command(*it) != 9; ++it)
    if (Command(*it) == 1)
      for (int k = 0; k < 4; ++k) {
        if ((*it)[6] == SeatMask(1))
          watchedTiles += IsTile(Word(*it, k));
        else
          EXPECT_EQ(Word(*it, k), 0) << "another seat's tile went to the watcher";
      }
  EXPECT_EQ(watchedTiles, 12) << "the watched seat's deal comes with its tiles";
  std::set<int> revealed;
  for (auto it = start; it != run.received.end() && Command(*it) != 9; ++it)
    if (Command(*it) == 15)
      revealed.insert((*it)[6]);
  EXPECT_EQ(revealed, (std::set<int>{1, 2, 4, 8})) << "every hand is revealed, the watched one's too";
  EXPECT_FALSE(Logged(run.log, "rejected"));
  EXPECT_TRUE(Logged(run.log, "the watcher joins after 6 discards of hand 1"));

  // A move from the watcher is turned away.
  Packet discard = Frame(CmdDiscard, SeatMask(1), 0, 0, 0, 0x4011);
  const Packet &last = run.received.back();
  SetSessionEcho(discard, last[260], last[261]);
  run.table.OnClientPacket(discard, run.now);
  run.RunUntil([] { return true; });
  EXPECT_TRUE(Logged(run.log, "a watcher makes no moves"));
}

// A watcher who goes (the lobby closes, or the player quits) sends the leave packet, with the
// watched seat's mask and no echo, like a player: the table takes it as a leave, not as a move.
TEST(Table, AWatchersLeaveIsALeave) {
  TableConfig config = Fast(5);
  config.watchSeat = 2;
  WatchSession run(config);
  run.table.OnClientPacket(LoginPacket("watcher"), 0);
  run.RunUntil([&] { return run.CountOf(2) >= 3; });
  run.table.OnClientPacket(dorv::protocol::client::LeavePacket(SeatMask(2)).Get(), run.now);
  run.RunUntil([] { return true; });
  EXPECT_FALSE(Logged(run.log, "rejected"));
  EXPECT_TRUE(Logged(run.log, "the client left the table"));
  EXPECT_TRUE(run.table.Closed());
}

namespace {

// The discards that leave `hand` one tile from a win, worked out tile by tile with the win test.
Hand ExpectedReadyDiscards(const Hand &hand, Tile wild) {
  Hand out;
  for (int k = 0; k < kKinds; ++k) {
    Tile t = KindTile(k);
    Hand rest = hand;
    if (!RemoveOne(rest, t))
      continue;
    for (int w = 0; w < kKinds; ++w) {
      Hand trial = rest;
      trial.push_back(KindTile(w));
      if (IsWin(trial, 0, wild)) {
        out.push_back(t);
        break;
      }
    }
  }
  SortHand(out);
  return out;
}

Hand BodyTiles(const Packet &p) {
  Hand tiles;
  for (int i = 20; i < 34 && p[i]; ++i)
    tiles.push_back(p[i]);
  return tiles;
}

int Declarations(const Session &run, uint8_t mask, int mark) {
  return int(std::count_if(run.client.received_.begin(), run.client.received_.end(), [&](const Packet &p) {
    return Command(p) == 2 && p[6] == mask && p[16] == mark;
  }));
}

} // namespace

// Every own turn after a draw offers the ready hand exactly when some discard leaves the hand
// ready, with those discards; the table's settings decide the kind choice, or switch it off.
TEST(ReadyHand, OfferedExactlyWhenADiscardLeavesTheHandReady) {
  struct Setting {
    const char *what;
    bool offers, choice;
  } settings[] = {
      {"default", true, true}, {"without the choice", true, false}, {"switched off", false, false}};
  for (const Setting &setting : settings) {
    int offers = 0, plain = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      TableConfig config = Fast(seed);
      config.readyOffers = setting.offers;
      config.readyKindChoice = setting.choice;
      Session run(config);
      run.client.keen_ = true;
      run.Play(2);
      for (const auto &turn : run.client.turns_) {
        const Packet &p = turn.prompt;
        const Hand expected = setting.offers ? ExpectedReadyDiscards(turn.hand, turn.wild) : Hand{};
        SCOPED_TRACE(std::string(setting.what) + ", seed " + std::to_string(seed) + ", hand " +
                     HandText(turn.hand));
        ASSERT_EQ(p[16], expected.empty() ? 0 : 1);
        EXPECT_EQ(p[17], !expected.empty() && setting.choice ? 1 : 0);
        EXPECT_EQ(HandText(BodyTiles(p)), HandText(expected));
        for (int i = 20 + int(expected.size()); i < 34; ++i)
          EXPECT_EQ(p[i], 0);
        if (!expected.empty()) {
          EXPECT_TRUE(Word(p, 0) & ClaimPass) << "the offer can be passed";
        }
        (expected.empty() ? plain : offers) += 1;
      }
      EXPECT_FALSE(Logged(run.log, "rejected"));
    }
    EXPECT_GT(plain, 0) << setting.what;
    if (setting.offers) {
      EXPECT_GT(offers, 0) << setting.what;
    }
  }
}

// The client's declaration goes to the table with its mark (an open hand with its tiles); from
// then on the client only throws what it draws, is offered no chi or peng and no new declaration,
// and an open hand that wins shows 潇洒 in the result.
TEST(ReadyHand, TheClientsDeclarationReachesTheTable) {
  for (int mark : {2, 3}) {
    int declared = 0, openWins = 0;
    for (uint64_t seed = 1; seed <= 30 && (declared < 3 || (mark == 2 && openWins == 0)); ++seed) {
      Session run(Fast(seed));
      run.client.keen_ = true;
      run.client.declare_ = mark;
      run.Play(3);
      SCOPED_TRACE("mark " + std::to_string(mark) + ", seed " + std::to_string(seed));
      EXPECT_FALSE(Logged(run.log, "rejected")) << "a declaring client's moves are all taken";
      const uint8_t own = run.client.mask_;
      bool inDeclaredHand = false;
      Tile wild = 0;
      for (const Packet &p : run.client.received_) {
        if (Command(p) == 4 || Command(p) == 9)
          inDeclaredHand = false;
        if (Command(p) == 14)
          wild = Tile(Word(p, 2));
        if (Command(p) == 2 && p[6] == own && p[16] == mark) {
          ++declared;
          inDeclaredHand = true;
          // The tiles that stay in the client's hand after this discard, as the server holds them.
          if (mark == 2) {
            Hand shown = BodyTiles(p);
            EXPECT_EQ(shown.size() % 3, 1u);
            EXPECT_FALSE(WinningTiles(shown, int(13 - shown.size()) / 3, wild).empty()) << HandText(shown);
          } else {
            EXPECT_TRUE(BodyTiles(p).empty());
          }
        } else if (inDeclaredHand && Command(p) == 6 && p[6] == own) {
          EXPECT_EQ(p[16], 0) << "no second declaration";
          EXPECT_EQ(Word(p, 0) & (ClaimChi | ClaimPeng), 0) << "a declared hand makes no chi or peng";
        }
        if (Command(p) == 17 && p[6] == own && p[32] == 1)
          ++openWins;
      }
      EXPECT_EQ(Declarations(run, own, 5 - mark), 0);
    }
    EXPECT_GE(declared, 3) << "mark " << mark;
    if (mark == 2) {
      EXPECT_GT(openWins, 0) << "no open declaration won in the seeds tried";
    }
  }
}

// The declaration is taken only when it was offered, as one of the two kinds, with a tile that
// keeps the hand ready; after it, only the drawn tile may go.
TEST(ReadyHand, RejectsWhatWasNotOffered) {
  int unreadyTried = 0, drawnTried = 0;
  for (bool choice : {true, false}) {
    SCOPED_TRACE(choice ? "with the choice" : "without the choice");
    TableConfig config = Fast(4);
    config.readyKindChoice = choice;
    Session run(config);
    run.client.keen_ = true;
    auto expectRejected = [&](const Packet &p, const std::string &why) {
      run.log.clear();
      run.Feed(p);
      EXPECT_TRUE(Logged(run.log, "rejected") && Logged(run.log, why)) << why;
    };
    // A turn without the offer first: no declaration at all is taken.
    run.client.holdAt_ = [](const Packet &p) { return p[16] == 0; };
    run.Play(5);
    ASSERT_TRUE(run.client.held_);
    Hand hand = run.client.turns_.back().hand;
    expectRejected(run.client.Out(CmdDiscard, 0, 0, 0, 0x4000 | hand.back(), 2), "never offered");
    expectRejected(run.client.Out(CmdClaim, ClaimPass, 0, 0, 0, 3), "never offered");
    run.client.held_ = false;
    run.client.holdAt_ = [](const Packet &p) { return p[16] == 1; };
    run.Feed(run.client.Out(CmdDiscard, 0, 0, 0, 0x4000 | hand.back()));
    RemoveOne(run.client.hand_, hand.back());
    run.client.discards_.push_back(hand.back());

    // Then a turn with it.
    run.Continue(5);
    ASSERT_TRUE(run.client.held_);
    const auto &turn = run.client.turns_.back();
    hand = turn.hand;
    const Hand offered = BodyTiles(turn.prompt);
    ASSERT_FALSE(offered.empty());
    Tile unready = 0;
    for (Tile t : hand)
      if (CountOf(offered, t) == 0)
        unready = t;
    if (unready != 0) {
      expectRejected(run.client.Out(CmdDiscard, 0, 0, 0, 0x4000 | unready, 2),
                     "does not leave the hand ready");
      ++unreadyTried;
    }
    expectRejected(run.client.Out(CmdDiscard, 0, 0, 0, 0x4000 | offered[0], 5),
                   "is no ready-hand declaration");
    if (!choice)
      expectRejected(run.client.Out(CmdDiscard, 0, 0, 0, 0x4000 | offered[0], 3), "concealed declaration");
    // The real declaration: the pass and the discard, both marked.
    run.log.clear();
    run.Feed(run.client.Out(CmdClaim, ClaimPass, 0, 0, 0, 2));
    run.Feed(run.client.Out(CmdDiscard, 0, 0, 0, 0x4000 | offered[0], 2));
    EXPECT_FALSE(Logged(run.log, "rejected"));
    EXPECT_TRUE(
        Logged(run.log, "client discards " + TileText(offered[0]) + ", declaring an open ready hand"));
    RemoveOne(run.client.hand_, offered[0]);
    run.client.discards_.push_back(offered[0]);
    run.client.declared_ = 2;

    // The next own turn in the hand: anything but the drawn tile is turned away.
    const int hands = run.client.hands_;
    run.client.held_ = false;
    run.client.holdAt_ = [](const Packet &) { return true; };
    run.Continue(hands + 1);
    if (!run.client.held_ || run.client.hands_ != hands)
      continue; // the hand ended first
    hand = run.client.turns_.back().hand;
    const Tile drawn = hand.back();
    Tile other = 0;
    for (Tile t : hand)
      if (t != drawn)
        other = t;
    expectRejected(run.client.Out(CmdDiscard, 0, 0, 0, 0x4000 | other), "only the drawn");
    run.log.clear();
    run.Feed(run.client.Out(CmdDiscard, 0, 0, 0, 0x4000 | drawn));
    EXPECT_TRUE(Logged(run.log, "client discards " + TileText(drawn)));
    ++drawnTried;
  }
  EXPECT_GT(unreadyTried, 0);
  EXPECT_GT(drawnTried, 0);
}

// Bots declare too, open and concealed as the seed has it: an open hand comes with its concealed
// tiles (ready, as many as the seat holds), a concealed one with none; a declared bot makes no chi
// or peng, and an open declarer's claims show its tiles again.
TEST(ReadyHand, BotsDeclareOpenAndConcealed) {
  int open = 0, concealed = 0, claims = 0;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    Session run(Fast(seed));
    run.Play(2);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const auto &seen : run.client.declarations_) {
      const Hand shown = BodyTiles(seen.packet);
      if (seen.packet[16] == 2) {
        ++open;
        EXPECT_EQ(int(shown.size()), seen.count);
        EXPECT_FALSE(WinningTiles(shown, (13 - seen.count) / 3, seen.wild).empty()) << HandText(shown);
      } else {
        ++concealed;
        EXPECT_TRUE(shown.empty());
      }
    }
    for (const auto &seen : run.client.declarerClaims_) {
      const int kind = Word(seen.packet, 0);
      EXPECT_NE(kind, ClaimChi);
      EXPECT_NE(kind, ClaimPeng);
      EXPECT_EQ(seen.packet[16], seen.kind == 2 ? 2 : 0);
      if (seen.kind == 2) {
        EXPECT_EQ(int(BodyTiles(seen.packet).size()), seen.count);
        ++claims;
      }
    }
    EXPECT_FALSE(Logged(run.log, "rejected"));
  }
  EXPECT_GT(open, 0);
  EXPECT_GT(concealed, 0);
  EXPECT_GT(claims, 0) << "no open declarer claimed in the seeds tried";
}

// The resume cannot tell the client that it declared: the table lets the declaration lapse, so the
// discards of the client that came back are all taken.
TEST(ReadyHand, AReconnectLetsTheClientsDeclarationLapse) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Session run(Fast(seed));
    run.client.keen_ = true;
    run.client.declare_ = 2;
    run.Feed(LoginPacket("alice"));
    for (int i = 0; i < 100000 && !run.client.declared_ && run.client.hands_ == 0; ++i) {
      ASSERT_TRUE(run.Step());
    }
    if (!run.client.declared_ || !run.table.InHand())
      continue;
    run.table.OnDisconnect(run.now);
    Packet wind = FirstDealerWind(run.client.received_);
    run.table.OnClientPacket(ReconnectPacket("alice", wind, run.client.received_.back()), run.now);
    run.Drain();
    EXPECT_TRUE(Logged(run.log, "it lapses"));
    EXPECT_EQ(run.table.Seat(run.table.HumanSeat()).declared, 0);
    // Back at the table the client throws its loneliest tiles again, and each is taken.
    run.client.declared_ = 0;
    run.client.declare_ = 0;
    for (const Packet &p : run.table.TakeDue(run.now + 10000))
      for (const Packet &reply : run.client.Receive(p))
        run.table.OnClientPacket(reply, run.now);
    run.Continue(1);
    EXPECT_FALSE(Logged(run.log, "rejected"));
    return;
  }
  FAIL() << "no seed gave a declaration in the hand";
}
