// The computer players of Canasta: whether to draw or take the pile, which
// melds to lay (the initial meld, going out, or adding to the partnership's
// melds), which card to discard, the go-out question and its answer, and
// which line a character says after an event. The player reads the state and
// never changes it: it answers with a meld plan and a card. Its searches copy
// plans on the stack and allocate nothing.
#pragma once

#include <cstdint>

#include "Card/canasta/canastastate.h"

class Random;

// The melds a seat means to make and the cards it keeps.
struct CanastaMeldPlan {
  int8_t rows[CANASTA_ROWS][3] = {};  // per row: total cards, deuces, jokers
  CardCode hand[CANASTA_MAX_CARDS] = {};
};

// The spoken situations of Canasta's lines.
enum CanastaSituation {
  CANASTA_SIT_GOOD_FOR_ME = 1063,
  CANASTA_SIT_GOOD_FOR_HUMAN_OPPONENT = 1064,
  CANASTA_SIT_NO = 1106,
  CANASTA_SIT_TIED = 1126,
  CANASTA_SIT_OPPONENTS_WIN_BARELY = 1138,
  CANASTA_SIT_OPPONENTS_WIN_BIG = 1139,
  CANASTA_SIT_OPPONENTS_WIN = 1140,
  CANASTA_SIT_PARTNERS_WIN_BARELY = 1144,
  CANASTA_SIT_PARTNERS_WIN_BIG = 1145,
  CANASTA_SIT_PARTNERS_WIN = 1146,
  CANASTA_SIT_YES = 1149,
  CANASTA_SIT_I_AM_OUT = 4017,
  CANASTA_SIT_I_MAKE_CANASTA = 4018,
  CANASTA_SIT_I_TAKE_DISCARDS = 4019,
  CANASTA_SIT_MAY_I_GO_OUT = 4020,
  CANASTA_SIT_YOU_ARE_OUT = 4021,
  CANASTA_SIT_YOU_MAKE_CANASTA = 4022,
  CANASTA_SIT_YOU_TAKE_DISCARDS = 4023,
};

class CanastaAI : public kivObject {
 public:
  CanastaAI(CanastaState& state, Random& random);
  ~CanastaAI() override = default;

  // --- Decisions -------------------------------------------------------------
  // True to take the discard pile, with the plan of the take.
  bool ChooseDraw(int seat, CanastaMeldPlan& plan, int skill);
  // The same with the stock empty; false ends the hand.
  bool ChooseTakeWithoutStock(int seat, CanastaMeldPlan& plan, int skill);
  bool WantsToAskGoOut(int seat, int skill);
  // The asked partner's answer: 1 yes, 0 no.
  int DecideGoOutAnswer(int seat, int skill);
  // The melds of this turn and the card to discard (EMPTY_CARD: every card
  // is melded).
  CardCode PlanTurn(int seat, CanastaMeldPlan& plan, int skill);
  bool CanSouthGoOut();
  // The line after a pending event; false when nobody speaks.
  bool ChooseChat(int event, CardRemark& chat);

  // --- Plan helpers (public for the tests and the benchmark) ----------------
  void Prepare(int seat, CanastaMeldPlan& plan, int skill);
  int ScorePlan(const CanastaMeldPlan& plan);
  int RateDiscard(CardCode card, const CanastaMeldPlan& plan);
  CardCode ChooseDiscard(const CanastaMeldPlan& plan);
  void ReduceLargeHand(CanastaMeldPlan& plan);
  int GetUrgency() const;
  static int PlanHandCount(const CanastaMeldPlan& plan);
  static int PlanNaturals(const CanastaMeldPlan& plan, int row) {
    return plan.rows[row][0] - plan.rows[row][1] - plan.rows[row][2];
  }
  static int GetPlanValue(const CanastaMeldPlan& plan);
  // Plans scored by ScorePlan since the counter was last cleared.
  long m_nPlansScored = 0;

 private:
  bool AddToPlan(CanastaMeldPlan& plan, int rank, int row);
  void AddWildChecked(CanastaMeldPlan& plan, int kind, int row);
  int CountInPlanHand(const CanastaMeldPlan& plan, int rank) const;
  int CountPlanNaturalCanastas(const CanastaMeldPlan& plan) const;
  int CountPlanMixedCanastas(const CanastaMeldPlan& plan) const;
  bool PlanHasCanasta(const CanastaMeldPlan& plan) const;
  int CountGoodDiscards(const CanastaMeldPlan& plan);
  int ScorePlanCounted(const CanastaMeldPlan& plan);

  void FindInitialMeld(const CanastaMeldPlan& plan, int rank, int pileRank);
  bool RateInitialMeld(const CanastaMeldPlan& plan, int pileRank);
  bool PlaceWildForOpening(CanastaMeldPlan& plan, int kind);
  bool IsOpeningAllowed(const CanastaMeldPlan& plan, bool drawingDiscard) const;
  void FindGoingOut(const CanastaMeldPlan& plan, int rank);
  bool RateGoingOut(const CanastaMeldPlan& plan);
  int FindWildRow(const CanastaMeldPlan& plan, bool allowCanastaRows) const;
  void ImproveMelds(const CanastaMeldPlan& plan, int rank);
  void OfferPlan(const CanastaMeldPlan& plan);
  // The shared shape of the three searches: Visit rates a step and says
  // whether it is accepted (then not searched further).
  enum SearchKind { SEARCH_INITIAL, SEARCH_GOING_OUT, SEARCH_IMPROVE };
  void Search(SearchKind kind, const CanastaMeldPlan& plan, int rank, int pileRank);
  bool Visit(SearchKind kind, const CanastaMeldPlan& plan, int pileRank);
  bool TakeDecision(int seat, CanastaMeldPlan& plan, int skill, bool noStock);
  int DangerLadder(int rank, int p) const;
  int OpponentsRowNaturals(int rank) const;
  int Random(int limit);

  CanastaState& m_rState;
  ::Random& m_rRandom;

  // The decision's context (Prepare).
  int m_nSeat = 0;
  int m_nPartner = 2;
  int m_nLeft = 1;
  int m_nRight = 3;
  int m_nTeam = 0;
  int m_nOpponents = 1;
  int m_nSkill = 2;
  bool m_bFrozen = false;
  int m_nUrgency = 0;
  CanastaMeldPlan m_oBest;
  int m_nBestScore = 0;
  bool m_bFound = false;
  // The hand counts of the plan being scored (none outside ScorePlan).
  const CanastaMeldPlan* m_pCounted = nullptr;
  int m_aCounted[JOKER + 1] = {};
};
