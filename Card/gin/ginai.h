// The computer seat of Gin Rummy: whether to take the up-card or the top
// discard, what to discard and whether to knock, how low an expert's knock
// target goes, and what the computer character says after an event. It knows
// only what a player at the table may know: its own hand, the discard pile,
// the up-card and what the opponent took from and threw on the pile.
#pragma once

#include "Card/card.h"
#include "kivlib/kivobject.h"

class GinState;
class Random;

// Situations of the characters' spoken lines.
constexpr int GIN_SAY_PASSED = 1084;
constexpr int GIN_SAY_TOOK_DISCARD = 4056;
constexpr int GIN_SAY_OPPONENT_TOOK_DISCARD = 4058;
constexpr int GIN_SAY_GENERIC_GOOD = 1063;
constexpr int GIN_SAY_GIN = 4054;
constexpr int GIN_SAY_UNDERCUT = 4057;
constexpr int GIN_SAY_WON_CLOSE = 1090;
constexpr int GIN_SAY_WON_BIG = 1089;
constexpr int GIN_SAY_WON = 1088;
constexpr int GIN_SAY_LOST_GIN = 1164;
constexpr int GIN_SAY_WAS_UNDERCUT = 4059;
constexpr int GIN_SAY_GENERIC_BAD = 1046;
constexpr int GIN_SAY_LOST_CLOSE = 1166;
constexpr int GIN_SAY_LOST_BIG = 1165;
constexpr int GIN_SAY_LOST = 1164;
constexpr int GIN_SAY_WON_MATCH = 1091;
constexpr int GIN_SAY_LOST_MATCH = 1167;

// The expert's knock target by how much the opponent has shown (0 to 15).
int GetGinKnockTargetForIndex(int index);

class GinAI : public kivObject {
 public:
  GinAI(GinState& state, Random& random);
  ~GinAI() override = default;

  bool ShouldITakeUpCard(int seat);
  // The card to discard from the seat's eleven; knock tells whether it is a
  // knock.
  CardCode ChooseDiscard(int seat, bool& knock);
  int GetKeepValue(int seat, CardCode card, const CardCode* deadwoodCards, const CardCode* grouping);
  int GetDanger(int seat, CardCode card, const CardCode* deadwoodCards, const CardCode* grouping);
  void UpdateKnockTarget(int seat);
  bool GetChat(int event, int seat, CardRemark& line);

 private:
  bool IsOnDiscardPile(int rank, int suit) const;
  bool IsInHand(int seat, int rank, int suit) const;

  GinState& m_rState;
  Random& m_rRandom;
};
