/*
 * Turns a finished hand into the amount each seat wins or loses and the bytes that describe the
 * result. ScoreHand first gathers patterns into an exponent, then applies the wait and the other
 * doublings to one unit, and from that works out what each loser pays. The helpers above it answer
 * its shape questions, partly by putting altered hands through the win test. A negative winner
 * means a drawn hand, which skips straight to writing the seat fields.
 */
#include "handscore.h"

#include "windetect.h"
#include "wire.h"

#include <algorithm>

namespace tableserver {

namespace {

// Concealed kongs do not count, so they neither spoil a concealed win nor double what a loser
// pays.
int ExposedMelds(const std::vector<Meld> &melds) {
  int n = 0;
  for (const Meld &m : melds)
    n += m.kind != MeldKind::ConcealedKong;
  return n;
}

// Every tile the winner shows at the end: the concealed ones and those of its melds.
Hand AllTiles(const HandEnd &end) {
  Hand all = end.concealed;
  for (const Meld &m : end.melds[end.winner]) {
    if (m.kind == MeldKind::Chi) {
      // A chi is stored by its lowest tile: 0x43 stands for 0x43, 0x44, 0x45.
      for (int k = 0; k < 3; ++k)
        all.push_back(Tile(m.tile + k));
      continue;
    }
    const int copies = m.kind == MeldKind::Peng ? 3 : 4;
    for (int k = 0; k < copies; ++k)
      all.push_back(m.tile);
  }
  return all;
}

// A kind the hand does not hold (and that is not the wild tile): added as a pair or a pung it
// can only be that pair or that pung, which turns "the rest is all sets" into a win test.
Tile UnusedTile(const Hand &hand, Tile wild) {
  for (int kind = 0; kind < kKinds; ++kind) {
    Tile t = KindTile(kind);
    if (t != wild && CountOf(hand, t) == 0)
      return t;
  }
  return 0;
}

// The fillers stand for the set or pair that was taken apart: without melds, 13 waiting tiles less
// two of a run leave 11, and three fillers bring back the 14 of a full hand.
bool RestIsSets(Hand rest, int melds, Tile wild, int missing) {
  Tile filler = UnusedTile(rest, wild);
  for (int k = 0; k < missing; ++k)
    rest.push_back(filler);
  return IsWin(rest, melds, wild);
}

// Pungs and one pair only, the wild tile standing in where needed.
bool AllPungs(const HandEnd &end) {
  for (const Meld &m : end.melds[end.winner])
    if (m.kind == MeldKind::Chi)
      return false;
  std::array<int, kKinds> count{};
  int wilds = 0;
  for (Tile t : end.concealed) {
    if (t == end.wild)
      ++wilds;
    else
      ++count[KindIndex(t)];
  }
  // Wild tiles needed to make every kind a pung, with `pairKind` (-1 for two wild tiles) the pair.
  auto missing = [&](int pairKind) {
    int n = pairKind < 0 ? 2 : 0;
    for (int k = 0; k < kKinds; ++k) {
      int c = count[k];
      if (k == pairKind) {
        n += std::max(0, 2 - c);
        c = std::max(0, c - 2);
      }
      // Tops up to the next multiple of three: 1 needs 2, 2 needs 1, 4 needs 2.
      n += (3 - c % 3) % 3;
    }
    return n;
  };
  for (int pair = -1; pair < kKinds; ++pair) {
    // A pair of a kind not held would be two wild tiles, which -1 already covers.
    if (pair >= 0 && count[pair] == 0)
      continue;
    const int n = missing(pair);
    // Wild tiles left over must form pungs of their own. Two 0x22, three 0x45, two 0x47 and one
    // wild: with 0x22 as the pair, 0x47 lacks one, so n is 1 and the hand passes.
    if (n <= wilds && (wilds - n) % 3 == 0)
      return true;
  }
  return false;
}

bool FullStraight(const Hand &all, Tile wild) {
  // One tile of each number is enough, concealed or melded; the suit that contains the wild tile
  // cannot pass.
  for (int suit : {0x20, 0x40, 0x80}) {
    bool every = true;
    for (int n = 1; n <= 9 && every; ++n)
      every = std::find(all.begin(), all.end(), Tile(suit | n)) != all.end() && Tile(suit | n) != wild;
    if (every)
      return true;
  }
  return false;
}

enum class Wait { None, Edge, Closed, Single };

// The wait the winning tile filled, when it was the hand's only wait and no wild tile blurs it.
Wait WaitOf(const HandEnd &end) {
  if (std::find(end.concealed.begin(), end.concealed.end(), end.wild) != end.concealed.end())
    return Wait::None;
  Hand before = end.concealed;
  if (!RemoveOne(before, end.winningTile))
    return Wait::None;
  const int melds = int(end.melds[end.winner].size());
  // With two or more possible winning tiles there is no wait bonus, whatever shape was filled.
  if (WinningTiles(before, melds, end.wild).size() != 1)
    return Wait::None;
  const Tile t = end.winningTile;
  auto withoutRun = [&](Tile a, Tile b) {
    Hand rest = before;
    return RemoveOne(rest, a) && RemoveOne(rest, b) && RestIsSets(rest, melds, end.wild, 3);
  };
  if (!IsHonour(t)) {
    const int n = Number(t);
    // Edge means a 3 completing 1-2 or a 7 completing 8-9; a 3 between 2 and 4 falls through to
    // Closed.
    if ((n == 3 && withoutRun(Tile(t - 2), Tile(t - 1))) || (n == 7 && withoutRun(Tile(t + 1), Tile(t + 2))))
      return Wait::Edge;
    if (n >= 2 && n <= 8 && withoutRun(Tile(t - 1), Tile(t + 1)))
      return Wait::Closed;
  }
  Hand rest = before;
  if (RemoveOne(rest, t) && RestIsSets(rest, melds, end.wild, 2))
    return Wait::Single;
  return Wait::None;
}

} // namespace

HandScore ScoreHand(const HandEnd &end) {
  HandScore score;
  // Field numbers start at 2, so field 2 is the first byte of a seat's row.
  auto field = [&](int seat, int f) -> uint8_t & { return score.fields[seat][f - 2]; };
  std::array<int64_t, 4> &amount = score.amounts;
  const int64_t base = end.baseStake;

  if (end.winner >= 0) {
    const int w = end.winner;
    const WinShape shape = FindWin(end.concealed, int(end.melds[w].size()), end.wild);
    const Hand all = AllTiles(end);
    int suits = 0;
    bool honours = false;
    for (Tile t : all) {
      if (t == end.wild)
        continue;
      if (IsHonour(t))
        honours = true;
      else
        suits |= Suit(t);
    }
    // suits collects one bit per suit, so a mix such as 2 | 4 = 6 fails, and so does a hand of
    // honours alone, with 0.
    const bool oneSuit = suits == 2 || suits == 4 || suits == 8;

    int exponent = 0;
    uint8_t pattern = 0;
    if (shape.sevenPairs) {
      field(w, FieldSevenPairs) = uint8_t(shape.quads >= 3   ? 8
                                          : shape.quads == 2 ? 4
                                          : shape.quads == 1 ? 2
                                                             : 1);
      exponent += 1 + std::min(shape.quads, 3);
    }
    if (oneSuit && !honours)
      pattern = 8, exponent += 3;
    else if (oneSuit)
      pattern = 4, exponent += 1;
    if (!shape.sevenPairs && FullStraight(all, end.wild)) {
      // A suit pattern keeps the field, but the straight still counts: one suit without honours
      // plus a straight gives pattern 8 and exponent 4.
      pattern = pattern ? pattern : 1;
      exponent += 1;
    }
    if (!shape.sevenPairs && AllPungs(end))
      pattern |= 128, exponent += 1;
    if (pattern == 0 && !shape.sevenPairs)
      pattern = 64;
    field(w, FieldPattern) = pattern;
    field(w, FieldFanExponent) = uint8_t(exponent);

    const Wait wait = WaitOf(end);
    const bool catchFive = wait == Wait::Closed && end.winningTile == 0x45;
    if (catchFive)
      field(w, FieldCatchFive) = 128;
    if (wait == Wait::Edge)
      field(w, FieldEdgeWait) = 1;
    if (wait == Wait::Closed)
      field(w, FieldClosedWait) = 1;
    if (wait == Wait::Single)
      field(w, FieldSingleWait) = 1;
    field(w, FieldWinKind) = end.selfDrawn ? 2 : 0;
    if (!end.selfDrawn && end.discarder >= 0)
      field(end.discarder, FieldWinKind) = 1;
    if (end.selfDrawn && end.kongDraw)
      field(w, FieldKongDraw) = 1;
    if (!end.selfDrawn && end.discardAfterKong)
      field(w, FieldKongDiscard) = 1;
    if (end.firstTurn)
      field(w, FieldFirstTurnWin) = 2;
    if (end.openDeclaration)
      field(w, FieldOpenReady) = 1;
    if (end.declaredFirstTurn)
      field(w, FieldFirstTurnReady) = 2;

    const bool concealed = ExposedMelds(end.melds[w]) == 0 && !shape.sevenPairs;
    int64_t unit = base << exponent;
    unit *= (concealed ? 2 : 1) * (catchFive ? 2 : 1) * (wait != Wait::None ? 2 : 1);
    // Reads the kong fields set above, so it must stay after them.
    unit *=
        (field(w, FieldKongDraw) ? 2 : 1) * (field(w, FieldKongDiscard) ? 2 : 1) * (end.firstTurn ? 4 : 1);
    unit *= (end.openDeclaration ? 2 : 1) * (end.declaredFirstTurn ? 2 : 1);
    for (int s = 0; s < 4; ++s) {
      if (s == w)
        continue;
      // Each loser pays by its own doublings: with unit 40, a discarder showing one exposed meld,
      // neither side being dealer, pays 40 * 2 * 2 = 160.
      const int64_t open = int64_t{1} << std::min(ExposedMelds(end.melds[s]), 4);
      const int64_t pay = unit * open * (end.selfDrawn || s == end.discarder ? 2 : 1) *
                          (s == end.dealer || w == end.dealer ? 2 : 1);
      amount[s] -= pay;
      amount[w] += pay;
    }
    // Kongs and the dealer-following penalty are paid only when somebody wins: a drawn hand
    // pays nothing, so the client shows it as drawn.
    for (int s = 0; s < 4; ++s)
      amount[s] += end.kongAmounts[s];
    if (end.dealerFollowed)
      for (int s = 0; s < 4; ++s) {
        amount[s] += s == end.dealer ? -6 * base : 2 * base;
        field(s, FieldDealerFollowing) = 1;
      }
    // Comes last, so kongs and the following penalty are scaled too.
    for (int64_t &a : amount)
      a *= end.diceFactor;
  }

  for (int s = 0; s < 4; ++s) {
    field(s, FieldExposedMelds) = uint8_t(ExposedMelds(end.melds[s]));
    field(s, FieldDealer) = s == end.dealer ? 1 : 0;
    // Size and sign are written apart, the size low byte first: -300 gives 2C 01 and six zero
    // bytes, with FieldNegative 2.
    const uint64_t magnitude = uint64_t(amount[s] < 0 ? -amount[s] : amount[s]);
    for (int b = 0; b < 8; ++b)
      field(s, FieldAmount + b) = uint8_t(magnitude >> (8 * b));
    field(s, FieldNegative) = amount[s] < 0 ? 2 : 0;
    const std::string title = ToGbk(end.levelTitles[s]);
    // Copies whole byte pairs, at most 16 bytes, so text made of two-byte characters is not split
    // at the limit; an odd last byte is dropped.
    for (size_t b = 0; b + 1 < title.size() && b < 16; b += 2) {
      field(s, FieldLevelTitle + int(b)) = uint8_t(title[b]);
      field(s, FieldLevelTitle + int(b) + 1) = uint8_t(title[b + 1]);
    }
  }
  return score;
}

} // namespace tableserver
