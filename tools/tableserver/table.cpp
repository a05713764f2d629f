#include "table.h"

#include "bots.h"
#include "handscore.h"
#include "windetect.h"

#include <algorithm>
#include <utility>

namespace tableserver {
namespace {

struct BotLook {
  const char *nickname;
  const char *account;
  const char *avatar;
  uint8_t sex;
  const char *location;
  const char *levelTitle;
};
// The fourth plays only at a watched table, where no seat is the client's.
const BotLook kBots[4] = {
    {"阿福", "bot_afu", "m3", 1, "北京", "雀士"},
    {"小梅", "bot_xiaomei", "w2", 0, "上海", "雀豪"},
    {"老王", "bot_laowang", "m7", 1, "广州", "新手"},
    {"小明", "bot_xiaoming", "m4", 1, "南京", "雀士"},
};
// Who takes a seat a bot left, in turn.
const BotLook kNewcomers[3] = {
    {"小杰", "bot_xiaojie", "m5", 1, "成都", "雀士"},
    {"阿芳", "bot_afang", "w6", 0, "杭州", "新手"},
    {"大刘", "bot_dliu", "m9", 1, "武汉", "雀豪"},
};
constexpr int64_t kGiftCoins = 100;
// At a prop table every client plays a treasure-box round before it shows a hand's result (a
// choice of up to 5 seconds, the opening and the reveal of the rewards); nobody can be ready before.
constexpr int kBoxRoundMs = 10000;

// The look of a bot as the table shows it, with coins and counts drawn from the table's seed.
void DressBot(Profile &p, const BotLook &look, Random &random, uint64_t userId) {
  p.nickname = look.nickname;
  p.account = look.account;
  p.avatar = look.avatar;
  p.sex = look.sex;
  p.location = look.location;
  p.levelTitle = look.levelTitle;
  p.title = "平民";
  p.coins = 5000 + 100 * random.Between(0, 50);
  p.points = 100 + random.Between(0, 900);
  p.logins = random.Between(10, 500);
  p.wins = random.Between(0, p.logins);
  p.losses = p.logins - p.wins;
  p.voiceCode = look.sex ? "10" : "20";
  p.userId = userId;
}

std::string KindName(int kind) {
  switch (kind) {
  case ClaimPass: return "pass";
  case ClaimChi: return "chi";
  case ClaimPeng: return "peng";
  case ClaimExposedKong: return "exposed kong";
  case ClaimConcealedKong: return "concealed kong";
  case ClaimAddedKong: return "added kong";
  case ClaimWin: return "win";
  default: return "kind " + std::to_string(kind);
  }
}

// A claimed tile travels as its code with 0x2000 on top; a discard with 0x4000.
std::optional<Tile> Flagged(int word, int flag) {
  if ((word & 0xFF00) != flag || !IsTile(word & 0xFF))
    return std::nullopt;
  return Tile(word & 0xFF);
}

} // namespace

Table::Table(TableConfig config) : config_(config), random_(config.seed) {
  watching_ = config_.watchSeat >= 0;
  if (watching_)
    human_ = config_.watchSeat & 3;
  else
    human_ = config_.humanSeat >= 0 ? config_.humanSeat & 3 : random_.Below(4);
  dealer_ = random_.Below(4);
  echo_[0] = uint8_t(random_.Between(1, 255));
  echo_[1] = uint8_t(random_.Between(1, 255));
  token_ = uint32_t(random_.Next());
  int bot = 0;
  for (int s = 0; s < 4; ++s) {
    SeatState &seat = seats_[s];
    seat.human = Plays(s);
    if (seat.human)
      continue;
    DressBot(seat.profile, kBots[bot++], random_, kBotUserIdBase + uint64_t(s));
  }
}

// --- Scheduling ---------------------------------------------------------------------------------

void Table::Send(Packet p, int pauseMs) {
  if (muted_)
    return;
  SetSessionEcho(p, echo_[0], echo_[1]);
  if (p[3] == 29)
    SetSessionEcho(p, 0, 0); // the client does not take the echo of this reply
  sendAt_ = std::max(sendAt_, now_) + pauseMs;
  out_.push_back({sendAt_, p});
}

void Table::Later(int ms, std::function<void()> step) {
  // The table does one thing at a time: a step is only planned when none is pending.
  if (step_)
    Log("internal: a pending step was replaced");
  step_ = Step{std::max(sendAt_, now_) + ms, std::move(step)};
}

void Table::Log(const std::string &line) { log_.push_back(line); }

void Table::Reject(const ClientPacket &c, const std::string &why) {
  Log("rejected client command " + std::to_string(c.command) + " (words " + std::to_string(c.param[0]) +
      ", " + std::to_string(c.param[1]) + ", " + std::to_string(c.param[2]) + ", " +
      std::to_string(c.param[3]) + "): " + why);
}

std::vector<Packet> Table::TakeDue(int64_t now) {
  std::vector<Packet> due;
  size_t n = 0;
  while (n < out_.size() && out_[n].at <= now)
    due.push_back(out_[n++].packet);
  out_.erase(out_.begin(), out_.begin() + n);
  return due;
}

std::optional<int64_t> Table::NextWake() const {
  std::optional<int64_t> wake;
  if (!out_.empty())
    wake = out_.front().at;
  if (step_ && (!wake || step_->at < *wake))
    wake = step_->at;
  if ((phase_ == Phase::HumanTurn || phase_ == Phase::HumanOffer) && (!wake || humanDeadline_ < *wake))
    wake = humanDeadline_;
  return wake;
}

std::vector<std::string> Table::TakeLog() { return std::exchange(log_, {}); }

void Table::OnTime(int64_t now) {
  now_ = std::max(now_, now);
  if (away_)
    return; // the table stands still while its player is away
  // Steps may schedule further steps; run all that are due.
  while (step_ && step_->at <= now_) {
    auto run = std::move(step_->run);
    step_.reset();
    run();
  }
  if ((phase_ == Phase::HumanTurn || phase_ == Phase::HumanOffer) && now_ >= humanDeadline_)
    HumanTimedOut();
}

void Table::OnDisconnect(int64_t now) {
  now_ = std::max(now_, now);
  if (closed_)
    return;
  if (phase_ == Phase::Login) {
    Log("the client went away before it logged in");
    closed_ = true;
    return;
  }
  if (phase_ == Phase::Over) {
    Log("the client went away after play at the table ended");
    closed_ = true;
    return;
  }
  // What was still queued is lost with the connection; a resume describes the table afresh.
  out_.clear();
  away_ = true;
  awaySince_ = now_;
  Log(inHand_ ? "the client went away during a hand; the table waits for its reconnect"
              : "the client went away; the table waits for its reconnect");
}

// --- Client packets -----------------------------------------------------------------------------

void Table::OnClientPacket(const Packet &packet, int64_t now) {
  now_ = std::max(now_, now);
  if (closed_)
    return;
  ClientPacket c = Decode(packet);
  if (phase_ == Phase::Login) {
    if (c.command == CmdLogin)
      return HandleLogin(packet);
    if (c.command == CmdReconnect)
      return HandleReconnect(packet);
    return Reject(c, "no login yet");
  }
  if (away_) {
    if (c.command == CmdReconnect)
      return HandleReconnect(packet);
    return Reject(c, "the table waits for the reconnect packet");
  }
  bool leave = c.command == CmdTableStatus && c.param[3] != 1;
  if (!leave && (c.echo[0] != echo_[0] || c.echo[1] != echo_[1]))
    return Reject(c, "session echo " + std::to_string(c.echo[0]) + "," + std::to_string(c.echo[1]) +
                         " is not the one the server sent");
  uint8_t own = SeatMask(human_);
  if (c.seat != own && !(c.seat == 0 && (c.command == CmdKeepAlive || c.command == CmdChatMessage)))
    return Reject(c,
                  "seat mask " + std::to_string(c.seat) + " is not the client's seat " + std::to_string(own));
  if (packet[0] || packet[1] || packet[4] || packet[5] || packet[7])
    return Reject(c, "frame bytes 0, 1, 4, 5 or 7 are not 0");

  // A watcher may still leave: its leave packet is no move.
  if (watching_ && !leave && c.command != CmdKeepAlive && c.command != CmdChatMessage)
    return Reject(c, "a watcher makes no moves");
  switch (c.command) {
  case CmdKeepAlive: return;
  case CmdLogin:
  case CmdReconnect: return Reject(c, "already logged in");
  case CmdTableStatus:
    if (leave) {
      Log("the client left the table");
      closed_ = true;
      return;
    }
    if (c.param[0] || c.param[1] || c.param[2])
      return Reject(c, "ready with words 0-2 not 0");
    if (phase_ == Phase::Over)
      return Reject(c, "ready after play at the table ended");
    if (inHand_)
      return Reject(c, "ready during a hand");
    if (!clientReady_)
      Send(ReadyMark(humanAccount_)); // the table sees the player ready
    clientReady_ = true;
    return MaybeStartHand();
  case CmdDiscard:
  case CmdClaim:
    // Byte 16 carries the client's ready-hand declaration: on its discard, and on every claim
    // (the pass it sends before the declaring discard among them).
    if (c.byte16 != 0 && c.byte16 != 2 && c.byte16 != 3)
      return Reject(c, "byte 16 = " + std::to_string(c.byte16) + " is no ready-hand declaration");
    if (c.byte16 != 0 && !(phase_ == Phase::HumanTurn && ready_.offered))
      return Reject(c, "a ready-hand declaration was never offered");
    if (c.byte16 == 3 && !ready_.kindChoice)
      return Reject(c, "a concealed declaration was not offered");
    if (phase_ == Phase::HumanTurn)
      return HumanTurnInput(c);
    if (phase_ == Phase::HumanOffer)
      return HumanOfferInput(c);
    return Reject(c, "not the client's turn and no offer is open");
  case CmdChatMessage: return HandleChat(packet, c);
  case CmdPropPacket: return Reject(c, "this table has no prop service");
  default: return Reject(c, "unknown command");
  }
}

void Table::HandleLogin(const Packet &packet) {
  std::string why;
  auto login = ReadLogin(packet, &why);
  ClientPacket c = Decode(packet);
  if (!login) {
    Reject(c, why);
    Send(LoginReply(0, 0, 3));
    return;
  }
  if (packet[14] != 1)
    Log("login packet byte 14 is " + std::to_string(packet[14]) + ", expected 1");
  humanAccount_ = login->userName;
  if (watching_) {
    Log("login of \"" + login->userName + "\", watching seat " + std::to_string(human_) + " (user id " +
        std::to_string(kBotUserIdBase + uint64_t(human_)) + ")");
    Send(LoginReply(config_.missedTurnLimit, config_.turnSeconds, 1));
    return JoinWatcher();
  }
  Profile &p = seats_[human_].profile;
  p.nickname = login->userName;
  p.account = login->userName;
  p.avatar = "m1";
  p.sex = 1;
  p.location = "本地";
  p.levelTitle = "练习";
  p.title = "玩家";
  p.coins = config_.humanCoins;
  p.points = 100;
  p.userId = 100000;
  Log("login of \"" + login->userName + "\"; seat " + std::to_string(human_) + " (mask " +
      std::to_string(SeatMask(human_)) + ")");
  Send(LoginReply(config_.missedTurnLimit, config_.turnSeconds, 1));
  SeatEveryone();
  BetweenHands();
  if (config_.firstHandWithoutReady) {
    clientReady_ = true;
    MaybeStartHand();
  }
}

void Table::HandleReconnect(const Packet &packet) {
  std::string why;
  auto login = ReadLogin(packet, &why);
  ClientPacket c = Decode(packet);
  if (!away_) {
    Log("reconnect of \"" + (login ? login->userName : std::string("?")) +
        "\" refused: this table holds no earlier session");
    Send(ReconnectReply(false));
    closed_ = true;
    return;
  }
  if (!login)
    why = why.empty() ? "unreadable reconnect packet" : why;
  else if (login->userName != humanAccount_)
    why = "reconnect for another player";
  else if (login->token != token_)
    why = "reconnect token " + std::to_string(login->token) + " is not the table's";
  else if (c.echo[0] != echo_[0] || c.echo[1] != echo_[1])
    why = "reconnect without the session echo";
  else
    why.clear();
  if (!why.empty()) {
    Reject(c, why);
    Send(ReconnectReply(false));
    closed_ = true;
    return;
  }
  Log("the client is back after " + std::to_string((now_ - awaySince_) / 1000) + " s");
  away_ = false;
  // Every pending time moves on by the time the table stood still.
  int64_t shift = now_ - awaySince_;
  if (step_)
    step_->at += shift;
  humanDeadline_ += shift;
  sendAt_ = now_;
  Send(ReconnectReply(true));
  Resume();
}

void Table::Resume() {
  if (!inHand_) {
    // Between hands: the next hand starts once the client is ready again.
    Send(DealerWind(SeatMask(dealer_), token_));
    Send(HandComing());
    return;
  }
  SendHandInProgress();
  if (seats_[human_].declared) {
    // The resume has no word for a declaration: the client comes back to a hand it may play
    // freely, so the table forgets the declaration too rather than turn the client's discards away.
    Log("the resumed hand cannot carry the client's ready-hand declaration; it lapses");
    seats_[human_].declared = 0;
    seats_[human_].waits.clear();
  }
  if (phase_ == Phase::HumanTurn) {
    Send(ActionPrompt(SeatMask(human_), offered_ || ready_.offered ? offered_ | ClaimPass : 0,
                      config_.turnSeconds, ready_));
    humanDeadline_ = sendAt_ + 1000 * int64_t(config_.turnSeconds + config_.graceSeconds);
  } else if (phase_ == Phase::HumanOffer) {
    // The client lost the discard it was offered with the old table: its answer is a pass.
    Log("the open offer lapses with the reconnect; taken as a pass");
    decision_[human_] = 0;
    ResolveClaims();
  }
}

void Table::SendHandInProgress() {
  // The client works the break of the wall out from the dealer's seat as it sees it and these two
  // numbers: the side from the first, the stack from both. The hand start's dice give the side (the
  // first two) and the stack (the last two); a stack that the first number alone passes is reached
  // from the side before, a whole side of 17 stacks further on.
  const int stack = dice_[2] + dice_[3];
  int first = (dice_[0] + dice_[1]) % 4, second = stack - first;
  if (second < 0) {
    first = (first + 1) % 4;
    second = stack + 17 - first;
  }
  Send(ResumeState(SeatMask(dealer_), first, second, wild_, indicator_));
  if (watching_)
    for (int s = 0; s < 4; ++s)
      Send(PlayerProfile(SeatMask(s), seats_[s].profile, false));

  // The snapshot shows every tile taken from the wall (hands, melds, rivers, the indicator) on
  // pictures from the head on, and the wall still standing after the head count: so the head count
  // names every tile taken, from the tail too, and the pictures stay clear of the standing wall.
  // The tail count puts the client's tail where the tail is: an odd count means the tail stack is
  // whole and moves the tail on by the count + 1, an even one that its upper tile is gone, the
  // count - 3. With p stacks gone from the tail that is 135 - 2p, or 4 - 2p with the upper tile of
  // the next one gone too.
  const int headCount = wall_->HeadTaken() + wall_->TailTaken();
  const int gone = wall_->TailTaken() / 2;
  const int tailCount = wall_->TailTaken() % 2 == 0 ? 135 - 2 * gone : (4 - 2 * gone + 136) % 136;
  // Red dragons and wild tiles in a meld show on the client's laid-aside stacks: the snapshot
  // cannot tell them apart. A kong goes as its four tiles; the client lays the fourth on the others.
  for (int i = 0; i < 4; ++i) {
    int s = (human_ + i) & 3;
    const SeatState &seat = seats_[s];
    Hand exposed, concealed;
    for (const Meld &m : seat.melds) {
      if (m.kind == MeldKind::Chi)
        exposed.insert(exposed.end(), {m.tile, Tile(m.tile + 1), Tile(m.tile + 2)});
      else if (m.kind == MeldKind::Peng)
        exposed.insert(exposed.end(), {m.tile, m.tile, m.tile});
      else
        exposed.insert(exposed.end(), {m.tile, m.tile, m.tile, m.tile});
    }
    for (Tile t : seat.hand)
      concealed.push_back(s == human_ ? t : 0);
    Send(SeatSnapshot(SeatMask(s), exposed, concealed, int(seat.river.size()), headCount, tailCount));
  }
}

// The watcher comes to a table in the middle of a hand: the bots play that far unheard, then the
// watcher is shown the hand as it stands and follows it from there.
void Table::JoinWatcher() {
  muted_ = true;
  phase_ = Phase::WaitReady;
  clientReady_ = true;
  firstHand_ = true;
  MaybeStartHand();
  for (int steps = 0; steps < 10000 && step_ && !(inHand_ && discardsThisHand_ >= config_.watchJoinDiscards);
       ++steps) {
    auto run = std::move(step_->run);
    step_.reset();
    run();
  }
  muted_ = false;
  sendAt_ = now_;
  if (step_)
    step_->at = now_ + config_.botThinkMs;
  Log("the watcher joins after " + std::to_string(discardsThisHand_) + " discards of hand " +
      std::to_string(handsPlayed_ + 1));
  SendHandInProgress();
}

void Table::SeatEveryone() {
  for (int s = 0; s < 4; ++s)
    Send(SeatPlayer(SeatMask(s), seats_[s].profile.account));
  for (int s = 0; s < 4; ++s) {
    bool own = s == human_;
    Send(PlayerProfile(own ? 15 : SeatMask(s), seats_[s].profile, !own, config_.props));
  }
  phase_ = Phase::Seated;
}

void Table::BetweenHands() {
  if (!TableEvents())
    return;
  phase_ = Phase::WaitReady;
  Send(HandComing(), firstHand_ ? 0 : 500);
  if (!firstHand_) {
    // A bot is ready as a player would be: once its result is up. A ready mark of all three
    // others clears the client's table, the hand's totals with it, so at a prop table it must not
    // come before the client's round is over.
    int pause = config_.readyMarkMs + (config_.props ? kBoxRoundMs : 0);
    for (int s = 0; s < 4; ++s)
      if (!Plays(s)) {
        Send(ReadyMark(seats_[s].profile.account), pause);
        pause = 600;
      }
  }
  // At a watched table the four bots are ready once their marks are out.
  if (watching_)
    clientReady_ = true;
  MaybeStartHand();
}

void Table::MaybeStartHand() {
  if (phase_ != Phase::WaitReady || !clientReady_)
    return;
  clientReady_ = false;
  phase_ = Phase::Busy;
  // The dealer's wind goes out once the table is ready: a player's ready clears the table, the
  // wind label with it, so a wind sent before it would be gone when the hand starts.
  Send(DealerWind(SeatMask(dealer_), token_));
  StartHand();
}

void Table::HandleChat(const Packet &packet, const ClientPacket &c) {
  std::string text = ReadChatText(packet);
  if (text.empty())
    return Reject(c, "empty chat line");
  int target = c.param[1];
  if (target != 0 && SeatOfMask(uint8_t(target)) < 0)
    return Reject(c, "chat target is no seat");
  // A typed line has words 0, 2 and 3 at 0; a text phrase word 0 = 1 and its number in word 3; a
  // voice phrase word 0 = 2, the letter "a" (97) in word 2 and its number in word 3. The table
  // relays a voice phrase with word 0 = 1, so the others play its voice, and any other line with 0.
  int phrase = 0;
  std::string kind = "chat";
  if (c.param[0] == 2 || c.param[0] == 1) {
    if (c.param[2] != (c.param[0] == 2 ? 97 : 0) || c.param[3] < 1 || c.param[3] > 99)
      return Reject(c, "malformed quick phrase");
    if (c.param[0] == 2)
      phrase = c.param[3];
    kind = c.param[0] == 2 ? "voice phrase " + std::to_string(c.param[3])
                           : "text phrase " + std::to_string(c.param[3]);
  } else if (c.param[0] != 0 || c.param[2] != 0 || c.param[3] != 0) {
    return Reject(c, "chat words not 0");
  }
  Log(kind + (target ? " to seat mask " + std::to_string(target) : std::string()) + ": " + FromGbk(text));
  Send(ChatLine(SeatMask(human_), text, target, phrase));
}

// --- Between hands: players come and go ---------------------------------------------------------

bool Table::TableEvents() {
  const int played = handsPlayed_;
  if (!GoldCheck())
    return false;
  if (played == config_.playersLeaveAfter) {
    Log("the other three leave the table");
    Send(PlayersLeft(SeatMask(human_)), firstHand_ ? 0 : 800);
    phase_ = Phase::Over;
    return false;
  }
  if (played == config_.endNoticeAfter) {
    Log("the table ends play with a notice");
    Send(EndNotice(ToGbk("本桌游戏已结束，欢迎下次光临！")), firstHand_ ? 0 : 800);
    phase_ = Phase::Over;
    return false;
  }
  if (played == config_.botLeavesAfter)
    ReplaceBot((human_ + 1) & 3);
  if (played == config_.giftAfter)
    Gift((human_ + 2) & 3, kGiftCoins);
  return true;
}

// Seats with fewer coins than the room asks for are short of gold: the notice names them (byte 11
// marks those who still hold coins, for whom a cheaper room is the way on). A short bot gives its
// seat up; the player short of gold ends play at the table.
bool Table::GoldCheck() {
  if (config_.minCoins <= 0)
    return true;
  uint8_t shortMask = 0, changeRoom = 0;
  for (int s = 0; s < 4; ++s)
    if (seats_[s].profile.coins < config_.minCoins) {
      shortMask |= SeatMask(s);
      if (seats_[s].profile.coins > 0)
        changeRoom |= SeatMask(s);
    }
  if (!shortMask)
    return true;
  Log("short of gold: seat mask " + std::to_string(shortMask));
  Send(GoldShortage(uint8_t(15 - shortMask), changeRoom), firstHand_ ? 0 : 800);
  if (shortMask & SeatMask(human_)) {
    phase_ = Phase::Over;
    return false;
  }
  for (int s = 0; s < 4; ++s)
    if (shortMask & SeatMask(s))
      ReplaceBot(s);
  return true;
}

void Table::ReplaceBot(int seat) {
  SeatState &bot = seats_[seat];
  Log("bot \"" + bot.profile.account + "\" leaves; seat " + std::to_string(seat) + " is taken by a newcomer");
  Send(PlayerLeft(bot.profile.account), 300);
  const BotLook &look = kNewcomers[newcomers_++ % 3];
  DressBot(bot.profile, look, random_, 910000 + uint64_t(newcomers_));
  bot.profile.coins = std::max(bot.profile.coins, config_.minCoins);
  // Everybody is seated again, as for a new table.
  SeatEveryone();
}

void Table::Gift(int from, int64_t coins) {
  SeatState &giver = seats_[from];
  coins = std::min(coins, giver.profile.coins);
  giver.profile.coins -= coins;
  seats_[human_].profile.coins += coins;
  Log("bot \"" + giver.profile.account + "\" gives the player " + std::to_string(coins) + " coins");
  Send(PlayerGoldChange(true, uint64_t(coins), giver.profile.account), 300);
  Send(OwnGoldChange(false, uint64_t(coins)));
  Send(ChatLine(SeatMask(from),
                ToGbk("系统提示：" + giver.profile.nickname + "送给" + seats_[human_].profile.nickname +
                      std::to_string(coins) + "金币！"),
                0, 0));
}

// --- A hand -------------------------------------------------------------------------------------

void Table::StartHand() {
  inHand_ = true;
  claimed_ = false;
  discardAfterKong_ = false;
  firstDiscards_.clear();
  firstHand_ = false;
  for (auto &seat : seats_) {
    seat.hand.clear();
    seat.melds.clear();
    seat.river.clear();
    seat.handKongAmount = 0;
    seat.declared = 0;
    seat.waits.clear();
    seat.declaredFirstTurn = false;
  }
  for (int &d : dice_)
    d = random_.Between(1, 6);
  auto tiles = ShuffledWall(random_);
  int head = BreakPosition(RelativeSeat(human_, dealer_), dice_[0], dice_[1], dice_[2], dice_[3]);
  wall_.emplace(tiles, head);
  wild_ = 0;
  discarder_ = -1;
  discardsThisHand_ = 0;
  Log("hand " + std::to_string(handsPlayed_ + 1) + ": dealer seat " + std::to_string(dealer_) +
      ", wall break at " + std::to_string(head));
  Send(HandStart(SeatMask(dealer_), dice_[0], dice_[1], dice_[2], dice_[3], config_.diceDoubling), 300);
  if (config_.wildBeforeDeal)
    RevealWild();
  Deal();
  if (!config_.wildBeforeDeal)
    RevealWild();
  std::optional<Tile> last = seats_[dealer_].hand.back();
  for (auto &seat : seats_)
    SortHand(seat.hand);
  Later(config_.botThinkMs, [this, last] { BeginTurn(dealer_, last); });
}

void Table::Deal() {
  // The wall-building and dice animations run first on the client; the deal waits for them.
  int pause = 2500;
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 4; ++i) {
      int s = (dealer_ + i) & 3;
      std::array<Tile, 4> t{};
      for (Tile &x : t)
        x = *wall_->DrawHead();
      for (Tile x : t)
        seats_[s].hand.push_back(x);
      Send(DealTiles(SeatMask(s), s == human_ ? t : std::array<Tile, 4>{}), pause);
      pause = 150;
    }
  for (int i = 0; i <= 4; ++i) {
    int s = (dealer_ + i) & 3;
    Tile x = *wall_->DrawHead();
    seats_[s].hand.push_back(x);
    Send(DrawTile(SeatMask(s), s == human_ ? x : 0), 150);
  }
  Log("dealt; " + std::to_string(wall_->Left()) + " tiles left in the wall");
}

void Table::RevealWild() {
  indicator_ = *wall_->DrawHead();
  wild_ = WildAfter(indicator_);
  Log("indicator " + TileText(indicator_) + ", wild tile " + TileText(wild_));
  Send(WildTileReveal(wild_, indicator_), 1200);
}

void Table::BeginTurn(int seat, std::optional<Tile> drawn) {
  turn_ = seat;
  drawn_ = drawn;
  if (Plays(seat)) {
    offered_ = SelfOptions(seat);
    const SeatState &s = seats_[seat];
    ready_ = {};
    if (drawn && config_.readyOffers && !s.declared) {
      ready_.discards = ReadyDiscards(s.hand, int(s.melds.size()), wild_);
      ready_.offered = !ready_.discards.empty();
      ready_.kindChoice = ready_.offered && config_.readyKindChoice;
      if (ready_.offered)
        Log("the client may declare a ready hand, discarding " + HandText(ready_.discards));
    }
    Send(ActionPrompt(SeatMask(seat), offered_ || ready_.offered ? offered_ | ClaimPass : 0,
                      config_.turnSeconds, ready_));
    phase_ = Phase::HumanTurn;
    humanDeadline_ = sendAt_ + 1000 * int64_t(config_.turnSeconds + config_.graceSeconds);
    return;
  }
  phase_ = Phase::Busy;
  Send(ActionPrompt(SeatMask(seat), 0, config_.turnSeconds));
  Later(config_.botThinkMs, [this, seat] { BotTurn(seat); });
}

int Table::SelfOptions(int seat) const {
  const SeatState &s = seats_[seat];
  int bits = 0;
  if (drawn_ && IsWin(s.hand, int(s.melds.size()), wild_))
    bits |= ClaimWin;
  if (drawn_ && wall_->Left() > 0 && config_.meldClaims) {
    if (Tile t = ConcealedKongTile(s.hand, wild_); t && KongKeepsReady(seat, ClaimConcealedKong, t))
      bits |= ClaimConcealedKong;
    for (const Meld &m : s.melds)
      if (m.kind == MeldKind::Peng && CountOf(s.hand, m.tile) > 0 &&
          KongKeepsReady(seat, ClaimAddedKong, m.tile))
        bits |= ClaimAddedKong;
  }
  return bits;
}

bool Table::KongKeepsReady(int seat, int kind, Tile t) const {
  const SeatState &s = seats_[seat];
  if (!s.declared)
    return true;
  Hand rest = s.hand;
  if (kind == ClaimExposedKong) {
    for (int i = 0; i < 3; ++i)
      RemoveOne(rest, t);
  } else {
    // Only the tile just drawn: the declared hand itself stays as it was.
    if (!drawn_ || *drawn_ != t)
      return false;
    for (int i = 0; i < (kind == ClaimConcealedKong ? 4 : 1); ++i)
      RemoveOne(rest, t);
  }
  const int melds = int(s.melds.size()) + (kind == ClaimAddedKong ? 0 : 1);
  return WinningTiles(rest, melds, wild_) == s.waits;
}

Tile Table::BotDeclarationDiscard(int seat) const {
  const SeatState &s = seats_[seat];
  if (!config_.botsDeclare || s.declared || !drawn_)
    return 0;
  // The least useful tile among those that keep the hand ready; never the wild tile.
  Tile best = 0;
  int bestValue = 0;
  for (Tile t : ReadyDiscards(s.hand, int(s.melds.size()), wild_)) {
    if (t == wild_)
      continue;
    int value = KeepValue(s.hand, t, wild_);
    if (!best || value < bestValue || (value == bestValue && KindIndex(t) > KindIndex(best))) {
      best = t;
      bestValue = value;
    }
  }
  return best;
}

Packet Table::ClaimPacket(int seat, int kind, Tile t1, Tile t2, Tile t3) const {
  const SeatState &s = seats_[seat];
  if (s.declared == 2)
    return Claim(SeatMask(seat), kind, t1, t2, t3, 2, s.hand);
  return Claim(SeatMask(seat), kind, t1, t2, t3);
}

int Table::OfferOptions(int seat, Tile t) const {
  const SeatState &s = seats_[seat];
  Hand with = s.hand;
  with.push_back(t);
  int bits = 0;
  if (IsWin(with, int(s.melds.size()), wild_))
    bits |= ClaimWin;
  if (!config_.meldClaims)
    return bits;
  if (s.declared)
    return CanExposedKong(s.hand, t, wild_) && wall_->Left() > 0 && KongKeepsReady(seat, ClaimExposedKong, t)
               ? bits | ClaimExposedKong
               : bits;
  if (CanExposedKong(s.hand, t, wild_) && wall_->Left() > 0)
    bits |= ClaimExposedKong;
  if (CanPeng(s.hand, t, wild_))
    bits |= ClaimPeng;
  if (seat == NextSeat(discarder_) && t != wild_ && !ChiOptions(s.hand, t).empty())
    bits |= ClaimChi;
  return bits;
}

bool Table::HasPeng(int seat, Tile t) const {
  for (const Meld &m : seats_[seat].melds)
    if (m.kind == MeldKind::Peng && m.tile == t)
      return true;
  return false;
}

int Table::ExposedMelds(int seat) const {
  int n = 0;
  for (const Meld &m : seats_[seat].melds)
    n += m.kind != MeldKind::ConcealedKong;
  return n;
}

void Table::DrawFor(int seat, bool fromTail) {
  if (!fromTail && wall_->Left() <= config_.wallReserve)
    return DrawnHand();
  std::optional<Tile> t = fromTail ? wall_->DrawTail() : wall_->DrawHead();
  if (!t)
    return DrawnHand();
  seats_[seat].hand.push_back(*t);
  drawnFromTail_ = fromTail;
  Send(DrawTile(SeatMask(seat), seat == human_ ? *t : 0), fromTail ? 300 : 500);
  BeginTurn(seat, t);
}

void Table::BotTurn(int seat) {
  SeatState &s = seats_[seat];
  if (drawn_ && IsWin(s.hand, int(s.melds.size()), wild_))
    return Win(seat, true);
  if (drawn_ && wall_->Left() > 0 && config_.meldClaims) {
    if (Tile t = ConcealedKongTile(s.hand, wild_); t && KongKeepsReady(seat, ClaimConcealedKong, t))
      return SelfKong(seat, ClaimConcealedKong, t);
    for (const Meld &m : s.melds)
      if (m.kind == MeldKind::Peng && CountOf(s.hand, m.tile) > 0 &&
          KongKeepsReady(seat, ClaimAddedKong, m.tile))
        return SelfKong(seat, ClaimAddedKong, m.tile);
  }
  if (s.declared && drawn_)
    return DoDiscard(seat, *drawn_);
  if (Tile t = BotDeclarationDiscard(seat)) {
    // Open or concealed as the seed has it, so a seeded table declares the same way every run.
    const uint64_t pick = config_.seed * 31 + uint64_t(handsPlayed_) * 7 + uint64_t(seat) + discardsThisHand_;
    return DoDiscard(seat, t, pick % 2 ? 2 : 3);
  }
  DoDiscard(seat, ChooseDiscard(s.hand, wild_));
}

void Table::HumanTurnInput(const ClientPacket &c) {
  SeatState &s = seats_[human_];
  if (c.command == CmdClaim && c.param[0] == ClaimPass) {
    if (c.param[1] || c.param[2] || c.param[3])
      return Reject(c, "pass with tiles");
    return; // the client passes its own offer before it discards
  }
  if (c.command == CmdDiscard) {
    if (c.param[0] || c.param[1] || c.param[2])
      return Reject(c, "discard with words 0-2 not 0");
    auto t = Flagged(c.param[3], 0x4000);
    if (!t)
      return Reject(c, "discard word is not a tile code with 0x4000");
    if (CountOf(s.hand, *t) == 0)
      return Reject(c, TileText(*t) + " is not in the client's hand");
    const int mark = c.byte16;
    if (mark && CountOf(ready_.discards, *t) == 0)
      return Reject(c, "discarding " + TileText(*t) + " does not leave the hand ready");
    if (s.declared && drawn_ && *t != *drawn_)
      return Reject(c, "after the ready-hand declaration only the drawn " + TileText(*drawn_) +
                           " may be discarded, not " + TileText(*t));
    Log("client discards " + TileText(*t) +
        (mark == 2   ? ", declaring an open ready hand"
         : mark == 3 ? ", declaring a concealed ready hand"
                     : ""));
    phase_ = Phase::Busy;
    return DoDiscard(human_, *t, mark);
  }
  int kind = c.param[0];
  if (!(offered_ & kind) || kind == ClaimPass)
    return Reject(c, KindName(kind) + " was not offered");
  if (kind == ClaimWin) {
    if (c.param[1] || c.param[2] || c.param[3])
      return Reject(c, "win with tiles");
    phase_ = Phase::Busy;
    return Win(human_, true);
  }
  auto t3 = Flagged(c.param[3], 0x2000);
  if (!t3)
    return Reject(c, "claim tile word 3 is not a tile code with 0x2000");
  if (kind == ClaimConcealedKong) {
    if (c.param[1] != c.param[3] || c.param[2] != c.param[3])
      return Reject(c, "kong tiles differ");
    if (CountOf(s.hand, *t3) != 4 || *t3 == wild_)
      return Reject(c, "no four " + TileText(*t3) + " in hand");
    if (!KongKeepsReady(human_, kind, *t3))
      return Reject(c, "the kong of " + TileText(*t3) + " would change the declared hand");
    phase_ = Phase::Busy;
    return SelfKong(human_, kind, *t3);
  }
  if (kind == ClaimAddedKong) {
    if (c.param[1] || c.param[2])
      return Reject(c, "added kong words 1-2 not 0");
    if (!HasPeng(human_, *t3) || CountOf(s.hand, *t3) == 0)
      return Reject(c, "no peng of " + TileText(*t3) + " to add to");
    if (!KongKeepsReady(human_, kind, *t3))
      return Reject(c, "the kong of " + TileText(*t3) + " would change the declared hand");
    phase_ = Phase::Busy;
    return SelfKong(human_, kind, *t3);
  }
  Reject(c, KindName(kind) + " on the client's own turn");
}

void Table::HumanOfferInput(const ClientPacket &c) {
  if (c.command != CmdClaim)
    return Reject(c, "a discard while a claim offer is open");
  int kind = c.param[0];
  if (!((offered_ | ClaimPass) & kind) || (kind & (kind - 1)))
    return Reject(c, KindName(kind) + " was not offered");
  const SeatState &s = seats_[human_];
  std::array<Tile, 3> tiles{};
  if (kind == ClaimPass || kind == ClaimWin) {
    if (c.param[1] || c.param[2] || c.param[3])
      return Reject(c, KindName(kind) + " with tiles");
  } else {
    for (int i = 0; i < 3; ++i) {
      auto t = Flagged(c.param[i + 1], 0x2000);
      if (!t)
        return Reject(c, "claim tile word " + std::to_string(i + 1) + " is not a tile code with 0x2000");
      tiles[i] = *t;
    }
    if (kind == ClaimChi) {
      Hand run(tiles.begin(), tiles.end());
      Hand own = s.hand;
      bool fromHand = tiles[2] == discard_ && RemoveOne(own, tiles[0]) && RemoveOne(own, tiles[1]);
      SortHand(run);
      bool isRun = !IsHonour(run[0]) && Suit(run[0]) == Suit(run[2]) && Suit(run[1]) == Suit(run[0]) &&
                   Number(run[1]) == Number(run[0]) + 1 && Number(run[2]) == Number(run[1]) + 1;
      if (!fromHand || !isRun)
        return Reject(c, "chi tiles " + HandText(Hand(tiles.begin(), tiles.end())) +
                             " do not make a run of two own tiles and the discard");
    } else if (tiles[0] != discard_ || tiles[1] != discard_ || tiles[2] != discard_) {
      return Reject(c, KindName(kind) + " tiles are not the discard " + TileText(discard_));
    }
  }
  Log("client answers the offer on " + TileText(discard_) + ": " + KindName(kind));
  decision_[human_] = kind == ClaimPass ? 0 : kind;
  decisionTiles_[human_] = tiles;
  phase_ = Phase::Busy;
  ResolveClaims();
}

void Table::HumanTimedOut() {
  if (phase_ == Phase::HumanTurn) {
    const SeatState &s = seats_[human_];
    Tile t = s.declared && drawn_ ? *drawn_ : ChooseDiscard(s.hand, wild_);
    Log("the client did not act on its turn; the server discards " + TileText(t) + " for it");
    phase_ = Phase::Busy;
    DoDiscard(human_, t);
  } else if (phase_ == Phase::HumanOffer) {
    Log("the client did not answer the offer; taken as a pass");
    decision_[human_] = 0;
    phase_ = Phase::Busy;
    ResolveClaims();
  }
}

void Table::DoDiscard(int seat, Tile tile, int mark) {
  SeatState &s = seats_[seat];
  if (seat == human_)
    ready_ = {};
  RemoveOne(s.hand, tile);
  SortHand(s.hand);
  if (mark) {
    s.declared = mark;
    s.waits = WinningTiles(s.hand, int(s.melds.size()), wild_);
    s.declaredFirstTurn = s.river.empty() && !claimed_;
    Log("seat " + std::to_string(seat) + " declares " + (mark == 2 ? "an open" : "a concealed") +
        " ready hand, waiting for " + HandText(s.waits));
  }
  s.river.push_back(tile);
  discarder_ = seat;
  discardAfterKong_ = drawn_.has_value() && drawnFromTail_;
  if (!claimed_ && firstDiscards_.size() < 4)
    firstDiscards_.push_back(tile);
  discard_ = tile;
  drawn_.reset();
  ++discardsThisHand_;
  Send(Discard(SeatMask(seat), tile, mark, mark == 2 ? s.hand : Hand{}));
  CollectClaims();
}

void Table::CollectClaims() {
  decision_.fill(0);
  offered_ = 0;
  for (int s = 0; s < 4; ++s) {
    if (s == discarder_)
      continue;
    if (Plays(s)) {
      offered_ = OfferOptions(s, discard_);
      continue;
    }
    int bits = OfferOptions(s, discard_);
    // A bot takes the best claim it has; a chi with the first run it finds.
    for (int kind : {int(ClaimWin), int(ClaimExposedKong), int(ClaimPeng), int(ClaimChi)})
      if (bits & kind) {
        decision_[s] = kind;
        decisionTiles_[s] = {discard_, discard_, discard_};
        if (kind == ClaimChi) {
          const auto run = ChiOptions(seats_[s].hand, discard_).front();
          decisionTiles_[s] = {run.first, run.second, discard_};
        }
        break;
      }
  }
  if (offered_) {
    Send(ActionPrompt(SeatMask(human_), offered_ | ClaimPass, config_.turnSeconds));
    phase_ = Phase::HumanOffer;
    humanDeadline_ = sendAt_ + 1000 * int64_t(config_.turnSeconds + config_.graceSeconds);
    return;
  }
  ResolveClaims();
}

void Table::ResolveClaims() {
  phase_ = Phase::Busy;
  std::array<int, 3> order = {NextSeat(discarder_), NextSeat(NextSeat(discarder_)),
                              NextSeat(NextSeat(NextSeat(discarder_)))};
  for (int want : {int(ClaimWin), ClaimExposedKong | ClaimPeng, int(ClaimChi)})
    for (int s : order)
      if (decision_[s] & want) {
        int kind = decision_[s];
        auto tiles = decisionTiles_[s];
        return Later(400, [this, s, kind, tiles] { ApplyClaim(s, kind, tiles); });
      }
  int next = NextSeat(discarder_);
  Later(config_.botThinkMs / 2, [this, next] { DrawFor(next, false); });
}

void Table::ApplyClaim(int seat, int kind, std::array<Tile, 3> tiles) {
  if (kind != ClaimWin)
    claimed_ = true;
  SeatState &s = seats_[seat];
  SeatState &from = seats_[discarder_];
  Log("seat " + std::to_string(seat) + " claims " + TileText(discard_) + ": " + KindName(kind));
  if (kind == ClaimWin)
    return Win(seat, false);
  from.river.pop_back();
  if (kind == ClaimChi) {
    RemoveOne(s.hand, tiles[0]);
    RemoveOne(s.hand, tiles[1]);
    Hand run(tiles.begin(), tiles.end());
    SortHand(run);
    s.melds.push_back({MeldKind::Chi, run[0]});
    // The client's own chi is echoed in the order it sent; a bot's would be shown sorted.
    if (!Plays(seat))
      tiles = {run[0], run[1], run[2]};
    Send(ClaimPacket(seat, kind, tiles[0], tiles[1], tiles[2]));
    return BeginTurn(seat, std::nullopt);
  }
  Tile t = discard_;
  if (kind == ClaimPeng) {
    RemoveOne(s.hand, t);
    RemoveOne(s.hand, t);
    s.melds.push_back({MeldKind::Peng, t});
    Send(ClaimPacket(seat, kind, t, t, t));
    return BeginTurn(seat, std::nullopt);
  }
  // Exposed kong.
  for (int i = 0; i < 3; ++i)
    RemoveOne(s.hand, t);
  s.melds.push_back({MeldKind::ExposedKong, t});
  for (int o = 0; o < 4; ++o)
    seats_[o].handKongAmount += (o == seat ? 30 : -10) * config_.baseStake;
  Send(ClaimPacket(seat, kind, t, t, t));
  DrawFor(seat, true);
}

void Table::SelfKong(int seat, int kind, Tile tile) {
  claimed_ = true;
  SeatState &s = seats_[seat];
  Log("seat " + std::to_string(seat) + ": " + KindName(kind) + " of " + TileText(tile));
  if (kind == ClaimConcealedKong) {
    for (int i = 0; i < 4; ++i)
      RemoveOne(s.hand, tile);
    SortHand(s.hand);
    s.melds.push_back({MeldKind::ConcealedKong, tile});
    for (int o = 0; o < 4; ++o)
      seats_[o].handKongAmount += (o == seat ? 15 : -5) * config_.baseStake;
    Send(ClaimPacket(seat, kind, tile, tile, tile));
  } else {
    RemoveOne(s.hand, tile);
    for (Meld &m : s.melds)
      if (m.kind == MeldKind::Peng && m.tile == tile)
        m.kind = MeldKind::AddedKong;
    for (int o = 0; o < 4; ++o)
      seats_[o].handKongAmount += (o == seat ? 30 : -10) * config_.baseStake;
    SortHand(s.hand);
    Send(ClaimPacket(seat, kind, 0, 0, tile));
  }
  DrawFor(seat, true);
}

void Table::Win(int seat, bool selfDrawn) {
  phase_ = Phase::Busy;
  Log("seat " + std::to_string(seat) +
      (selfDrawn ? " wins on its own draw" : " wins on the discard of seat " + std::to_string(discarder_)));
  Send(ClaimPacket(seat, ClaimWin, 0, 0, 0));
  if (!Plays(seat))
    Send(ChatLine(SeatMask(seat), ToGbk(seats_[seat].profile.nickname + "说道: 胡了，承让！"), 0, 0), 300);
  Later(config_.handEndPauseMs, [this, seat, selfDrawn] { EndHand(seat, selfDrawn); });
}

void Table::DrawnHand() {
  phase_ = Phase::Busy;
  Log("the wall is used up: a drawn hand");
  Later(config_.handEndPauseMs, [this] { EndHand(-1, false); });
}

void Table::EndHand(int winner, bool selfDrawn) {
  inHand_ = false;
  // The reveal: every hand in the order the players hold it; a self-drawn winner's drawn tile
  // last, where the client keeps it apart. The first packet also shows the next wall tiles.
  std::array<Tile, 5> peek{};
  for (int k = 0; k < 5; ++k) {
    peek[k] = k < 2 ? wall_->PeekTail(k) : wall_->PeekHead(k - 2);
    if (peek[k] == 0)
      break;
  }
  bool first = true;
  for (int i = 1; i <= 4; ++i) {
    int s = (human_ + i) & 3;
    Hand shown = seats_[s].hand;
    SortHand(shown);
    if (s == winner && selfDrawn && drawn_ && RemoveOne(shown, *drawn_))
      shown.push_back(*drawn_);
    for (size_t k = 0; k < shown.size(); k += 4) {
      std::array<Tile, 4> four{};
      for (size_t j = 0; j < 4 && k + j < shown.size(); ++j)
        four[j] = shown[k + j];
      Send(HandReveal(SeatMask(s), four, first ? peek : std::array<Tile, 5>{}), first ? 0 : 100);
      first = false;
    }
  }

  HandEnd end;
  end.winner = winner;
  end.selfDrawn = selfDrawn;
  end.discarder = discarder_;
  end.dealer = dealer_;
  end.wild = wild_;
  end.baseStake = config_.baseStake;
  end.diceFactor = config_.diceDoubling ? dice_[2] + dice_[3] : 1;
  for (int s = 0; s < 4; ++s) {
    end.melds[s] = seats_[s].melds;
    end.kongAmounts[s] = seats_[s].handKongAmount;
    end.levelTitles[s] = seats_[s].profile.levelTitle;
  }
  if (winner >= 0) {
    end.concealed = seats_[winner].hand;
    end.winningTile = selfDrawn && drawn_ ? *drawn_ : discard_;
    if (!selfDrawn)
      end.concealed.push_back(discard_);
    end.kongDraw = selfDrawn && drawnFromTail_;
    end.discardAfterKong = !selfDrawn && discardAfterKong_;
    end.firstTurn = !claimed_ && seats_[winner].river.empty();
    end.openDeclaration = seats_[winner].declared == 2;
    end.declaredFirstTurn = seats_[winner].declared != 0 && seats_[winner].declaredFirstTurn;
    end.dealerFollowed = firstDiscards_.size() == 4 &&
                         std::count(firstDiscards_.begin(), firstDiscards_.end(), firstDiscards_[0]) == 4;
  }
  const HandScore score = ScoreHand(end);
  const std::array<int64_t, 4> &amount = score.amounts;
  for (int s = 0; s < 4; ++s) {
    SeatState &seat = seats_[s];
    seat.profile.coins = std::max<int64_t>(0, seat.profile.coins + amount[s]);
    seat.profile.points = std::max<int64_t>(1, seat.profile.points + amount[s]);
    if (winner >= 0)
      (s == winner ? seat.profile.wins : seat.profile.losses) += 1;
  }
  if (config_.props)
    Send(PropScoreNotice(), 600);
  for (int i = 1; i <= 4; ++i) {
    int s = (human_ + i) & 3;
    Send(ScoreReport(SeatMask(s), amount[s]), i == 1 && !config_.props ? 600 : 100);
  }
  if (winner >= 0) {
    std::string text = ToGbk(selfDrawn ? "自摸" : "胡牌");
    for (int i = 1; i <= 4; ++i) {
      int s = (human_ + i) & 3;
      Send(ResultReport(SeatMask(s), config_.baseStake, 1, score.fields[s], text), 100);
    }
  }
  std::string summary = "hand " + std::to_string(handsPlayed_ + 1) + " over; amounts";
  for (int s = 0; s < 4; ++s)
    summary += " " + std::to_string(amount[s]);
  Log(summary);
  ++handsPlayed_;
  dealer_ = NextSeat(dealer_);
  BetweenHands();
}

} // namespace tableserver
