#pragma once
// One practice table: a human player's client and three bot seats, from the login to the end of
// each hand and on to the next.
//
// The table is a pure state machine on a clock the caller gives: the caller feeds it the client's
// packets and the time, and takes the packets that are due. That keeps the game testable without
// sockets and makes a seeded run reproducible: the same seed and the same client moves give the
// same packets.

#include "tiles.h"
#include "wall.h"
#include "wire.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tableserver {

// The user id of the bot at seat s is this plus s.
inline constexpr uint64_t kBotUserIdBase = 900000;

struct TableConfig {
  uint64_t seed = 1;
  int humanSeat = -1;      // 0-3, or -1 to let the seed choose
  int turnSeconds = 10;    // the login reply's turn time (0-15)
  int missedTurnLimit = 0; // 0: the client never hides itself after missed turns
  int baseStake = 10;
  int botThinkMs = 700;        // pause before a bot acts
  int handEndPauseMs = 1500;   // between the win and the reveal
  int readyMarkMs = 2500;      // bots' ready marks come this long after the results (and the
                               // treasure-box round at a prop table)
  bool wildBeforeDeal = false; // the wild tile before the deal instead of after it
  bool firstHandWithoutReady = false;
  int wallReserve = 0;    // a normal draw with this many tiles left ends the hand drawn
  int graceSeconds = 15;  // beyond the client's own countdown before the server acts for it
  bool meldClaims = true; // off: nobody claims chi, peng or kong (bots or the client); wins still end hands
  bool diceDoubling = false; // a hand's amounts are multiplied by the sum of its last two dice
  // The player's turn offers the ready-hand declaration when a discard leaves the hand ready;
  // with the kind choice the player picks the open (潇洒) or the concealed (听) kind.
  bool readyOffers = true;
  bool readyKindChoice = true;
  bool botsDeclare = true; // a bot whose discard leaves it ready declares, open or concealed
  // A prop service stands behind the table: the profiles leave props on, and each hand's end
  // announces prop scores (command 46) before its amounts.
  bool props = false;
  int64_t humanCoins = 10000;
  // 0-3: the client only watches, four bots play, and the seat named is the one it watches (its
  // player's user id is kWatchedUserIdBase + the seat). The client joins a hand in progress, after
  // that many discards, and then watches hand after hand.
  int watchSeat = -1;
  int watchJoinDiscards = 8;

  // What can happen to the table between hands, each once that many hands have been played (0:
  // right after the seating, before the first hand); -1 never.
  int botLeavesAfter = -1;    // a bot leaves (command 21) and a new player sits down
  int playersLeaveAfter = -1; // the three others leave together (command 16, players left)
  int endNoticeAfter = -1;    // the server ends play at the table (command 22)
  int giftAfter = -1;         // a bot gives the player coins (commands 92 and 91)
  int64_t minCoins = 0;       // between hands, a seat with fewer coins is short of gold
};

enum class MeldKind { Chi, Peng, ExposedKong, ConcealedKong, AddedKong };
struct Meld {
  MeldKind kind;
  Tile tile; // the lowest tile of a chi, the tile of the others
};

struct SeatState {
  bool human = false;
  Profile profile;
  Hand hand; // concealed tiles
  std::vector<Meld> melds;
  Hand river;
  int64_t handKongAmount = 0;
  // The ready-hand declaration: 0 none, 2 open (the table sees the hand), 3 concealed. A declared
  // hand discards only what it draws, claims nothing but a win, and makes a kong only of its
  // drawn tile or on a discard when the kong leaves it waiting for the same tiles.
  int declared = 0;
  Hand waits;
  bool declaredFirstTurn = false; // declared with the seat's first discard, before any claim
};

class Table {
public:
  explicit Table(TableConfig config);

  // Inputs. `now` is a monotonic time in milliseconds and never goes back.
  void OnClientPacket(const Packet &packet, int64_t now);
  void OnTime(int64_t now);
  // The client's connection closed. A logged-in table waits, frozen, for the client's reconnect
  // packet on a new connection (Away() is then true); anything else ends it.
  void OnDisconnect(int64_t now);
  bool Away() const { return away_; }
  int64_t AwaySince() const { return awaySince_; }

  // Outputs: the packets due by `now`, in order; the time of the next packet or action.
  std::vector<Packet> TakeDue(int64_t now);
  std::optional<int64_t> NextWake() const;
  std::vector<std::string> TakeLog();
  bool Closed() const { return closed_; } // the client left; the server drops the connection

  // For tests and the log.
  const SeatState &Seat(int seat) const { return seats_[seat]; }
  int HumanSeat() const { return human_; }
  int Dealer() const { return dealer_; }
  int HandsPlayed() const { return handsPlayed_; }
  Tile WildTile() const { return wild_; }
  const std::optional<Wall> &CurrentWall() const { return wall_; }
  bool InHand() const { return inHand_; }

private:
  enum class Phase { Login, Seated, WaitReady, HumanTurn, HumanOffer, Busy, Over };

  // Sending and scheduling.
  void Send(Packet p, int pauseMs = 0);
  void Later(int ms, std::function<void()> step);
  void Log(const std::string &line);
  void Reject(const ClientPacket &c, const std::string &why);

  // Session.
  void HandleLogin(const Packet &packet);
  void HandleReconnect(const Packet &packet);
  void Resume();
  // The hand as it stands, for a client that joins it: the resume state, then one seat snapshot a
  // seat from the client's own round the table (a watcher has the four profiles in between).
  void SendHandInProgress();
  void JoinWatcher();
  // Whether the client plays this seat (a watcher plays none).
  bool Plays(int seat) const { return !watching_ && seat == human_; }
  void SeatEveryone();
  void BetweenHands();
  void MaybeStartHand();
  void HandleChat(const Packet &packet, const ClientPacket &c);
  // The events due between hands; false when play at this table is over.
  bool TableEvents();
  bool GoldCheck();
  void ReplaceBot(int seat);
  void Gift(int from, int64_t coins);

  // A hand.
  void StartHand();
  void Deal();
  void RevealWild();
  void BeginTurn(int seat, std::optional<Tile> drawn);
  void DrawFor(int seat, bool fromTail);
  void BotTurn(int seat);
  void HumanTurnInput(const ClientPacket &c);
  void HumanOfferInput(const ClientPacket &c);
  void HumanTimedOut();
  void DoDiscard(int seat, Tile tile, int mark = 0);
  // The discard that declares a bot's ready hand, or 0 when the bot does not declare now.
  Tile BotDeclarationDiscard(int seat) const;
  // Whether a declared seat may make this kong of `t` (any seat that has not declared may).
  bool KongKeepsReady(int seat, int kind, Tile t) const;
  // A claim as the table sees it, with an open declarer's concealed tiles.
  Packet ClaimPacket(int seat, int kind, Tile t1, Tile t2, Tile t3) const;
  void CollectClaims();
  void ResolveClaims();
  void ApplyClaim(int seat, int kind, std::array<Tile, 3> tiles);
  void SelfKong(int seat, int kind, Tile tile);
  void Win(int seat, bool selfDrawn);
  void DrawnHand();
  void EndHand(int winner, bool selfDrawn);

  int SelfOptions(int seat) const;
  int OfferOptions(int seat, Tile t) const;
  bool HasPeng(int seat, Tile t) const;
  int ExposedMelds(int seat) const;

  TableConfig config_;
  Random random_;
  std::array<SeatState, 4> seats_;
  int newcomers_ = 0; // players who took a seat a bot left
  int human_ = 0;
  std::string humanAccount_;
  uint8_t echo_[2] = {0, 0};
  uint32_t token_ = 0;

  Phase phase_ = Phase::Login;
  int64_t now_ = 0;
  int64_t sendAt_ = 0; // when the last queued packet goes out
  struct Queued {
    int64_t at;
    Packet packet;
  };
  std::vector<Queued> out_;
  struct Step {
    int64_t at;
    std::function<void()> run;
  };
  std::optional<Step> step_;
  std::vector<std::string> log_;
  bool closed_ = false;
  bool watching_ = false;
  bool muted_ = false; // the watched table's play before the watcher joins goes to nobody
  bool away_ = false;
  int64_t awaySince_ = 0;

  // Between hands.
  bool clientReady_ = false;
  bool statusSent_ = false;
  bool firstHand_ = true;
  int handsPlayed_ = 0;

  // The hand in play.
  bool inHand_ = false;
  int dealer_ = 0;
  int dice_[4] = {1, 1, 1, 1};
  std::optional<Wall> wall_;
  Tile wild_ = 0;
  Tile indicator_ = 0;
  int turn_ = 0;
  std::optional<Tile> drawn_; // the tile the player at turn_ drew, if the turn began with a draw
  bool drawnFromTail_ = false;
  bool discardAfterKong_ = false; // the last discard came right after its discarder's kong draw
  bool claimed_ = false;          // a claim or kong happened this hand
  Hand firstDiscards_;            // the first round's discards while nobody claimed
  int discarder_ = -1;
  int discardsThisHand_ = 0;
  Tile discard_ = 0;
  int offered_ = 0;  // ClaimKind bits open to the human
  ReadyOffer ready_; // the ready-hand declaration open to the human on this turn
  std::array<int, 4> decision_{};
  std::array<std::array<Tile, 3>, 4> decisionTiles_{};
  int64_t humanDeadline_ = 0;
};

} // namespace tableserver
