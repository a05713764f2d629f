#pragma once
// The kong choice: which kongs the local player's hand can make for the kinds the server offered,
// and what the kong button does with them.

#include "table/state.h"

#include <vector>

namespace dorv {

// The choice pictures: more candidates than these are never listed.
inline constexpr int kKongChoiceImages = 5;

struct KongCandidate {
  int entry; // the fourth tile (added), the first of three (exposed) or of four (concealed)
  int kind;  // ClaimAddedKong, ClaimExposedKong or ClaimConcealedKong
  bool operator==(const KongCandidate &) const = default;
};

// The candidates of the sorted own hand for the offered ClaimKind bits, in this order: an added
// kong for each own peng whose tile the concealed part holds, then one exposed kong of three
// concealed tiles equal to the discard, then every four equal concealed tiles that are not the
// wild tile. At most kKongChoiceImages.
std::vector<KongCandidate> FindKongCandidates(const PlayerHandRecord &hand, int offered, int discardTile,
                                              int wildTile);

// The kong button: lists the candidates into KongChoices; one is sent at once as a claim of its
// own kind; none or several leave the kong button and show one choice picture a candidate, in a
// column, with the turn clock restarted at half the turn time. A run-time error takes the
// standard fatal exit.
void ChooseKong();

} // namespace dorv
