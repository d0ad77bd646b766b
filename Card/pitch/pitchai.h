// The computer player of Pitch: one object that serves every computer seat
// in turn. It estimates, for each suit as trump, the chances of taking high,
// low, jack and game, bids from their sum by its skill, leads and follows by
// fixed lists of rules for its role, and picks the remark a character makes
// on the latest event. Beginners and intermediates misjudge what they have
// seen (voids, cards gone, the points on the table) by the draws of the
// generator it is given, so tests can force them. It keeps nothing between
// decisions but each seat's preferred suit from its bid.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "kivlib/kivobject.h"

class PitchHooks;
class PitchState;
class Random;

// A character's line, as the room hands it to the shell's speech.
using PitchChat = CardRemark;

class PitchAI : public kivObject {
 public:
  PitchAI(PitchState& state, PitchHooks& hooks, Random& random);
  ~PitchAI() override = default;

  void Setup(int seat, int skill);
  int ChooseBid(int seat, int skill);
  CardCode ChooseCard(int seat, int skill);
  // The line a character says about the state's event; false when none.
  bool GetChat(int eventKind, PitchChat& request);

  // --- Skill and imperfect memory ---------------------------------------------
  bool PlaysAsExpert(int seat);
  bool IsBeginner() const { return m_nSkill == 1; }
  bool IsIntermediate() const { return m_nSkill == 2; }
  bool IsExpert() const { return m_nSkill == 3; }
  bool KnowsVoid(int seat, int suit);
  bool KnowsVoidInTrump(int seat) { return KnowsVoid(seat, m_nTrump); }
  bool IsLowerCardGone(CardCode card);

  // --- Counting (double precision; -1 after an assertion on a bad argument) ---
  static double F(int n);
  static double P(int n, int k);
  static double W(int n, int a, int b);
  static double C(int x) { return W(6, 6 - x, x); }
  static double Q(int x) { return W(6, 5 - x, x); }
  double ProbNoneOut(int count, int suit);
  double ProbHigh(CardCode card) { return ProbNoneOut(ACEHIGH - GetRank(card), GetSuit(card)); }
  double ProbLowest(CardCode card) { return ProbNoneOut(GetRank(card) - TWO, GetSuit(card)); }

  // --- The estimates for a suit the hand holds as trump --------------------------
  double KeepLow(int suit);
  double Low1(int suit);
  double Low2(int suit);
  double Jack(int suit);
  double Game(int suit);
  // The bid the estimates give; sets the seat's preferred suit.
  int EstimateBid();
  // The best suit's sum of estimates (0 when no suit has a positive one),
  // and the suit in best.
  double EstimateSums(int& best);
  // The bid for the best sum B, by skill, made valid.
  int BidForEstimate(double best);

  // --- Scores ----------------------------------------------------------------------
  bool IsThreat(int seat);
  bool IsFarBehind(int seat);
  bool IsFarAhead(int seat);

  // --- Own hand ----------------------------------------------------------------------
  int CountOwnInRange(int suit, int low, int high);
  int CountOwnOfSuit(int suit) { return CountOwnInRange(suit, TWO, ACEHIGH); }
  // The n-th highest (lowest) card of the suit in the seat's hand, n from 1;
  // EMPTY_CARD when there are fewer.
  CardCode GetNthHighestCard(int seat, int suit, int n);
  CardCode GetNthLowestCard(int seat, int suit, int n);

  // --- Card play -----------------------------------------------------------------------
  CardCode PickCard();
  CardCode LeadAsBidder();
  CardCode LeadAsDefender();
  CardCode FollowCard();
  CardCode PlayLowOrDiscard();
  CardCode LeadHighSideCard();
  CardCode LeadLowSideCard();
  CardCode PlayRandomCard();
  int WhoWins(CardCode card);
  int GetPositionInTrick();
  int GetPointsOnTable();
  int GetSuitGamePoints(int seat, int suit);

  int32_t m_nSeat = 0;
  int32_t m_nSkill = 2;
  int32_t m_nTrump = 0;
  int32_t m_anPreferredSuit[4] = {};

 private:
  const CardCode* Hand();
  int HandSize();
  bool Holds(int rank, int suit);
  bool Wins(CardCode card) { return card != EMPTY_CARD && WhoWins(card) == m_nSeat; }
  int TrumpsTaken(int rank);
  int CountSideCards(int lowRank);
  bool HoldsTopTrump();
  CardCode AllTrumpsLead();
  CardCode FollowWithTrumps();
  CardCode FollowHigh();
  CardCode DiscardCard();
  bool AnySuitHeadedBelow(int rank);
  // Makes sure the preferred suit is one the hand holds before the first lead.
  void MendPreferredSuit();
  bool Coin() { return Draw(2) == 0; }
  int Draw(int limit);

  PitchState& m_rState;
  PitchHooks& m_rHooks;
  Random& m_rRandom;
  // Seats believed void in trump: all others, and those still to play.
  int m_nVoidOthers = 0;
  int m_nVoidAfter = 0;
};
