// The Spades computer player: one object for every computer seat. Before a
// bid it takes a snapshot of the table as the seat sees it (Init) and reads
// only that, the state's public record (bids, the cards of the tricks and of
// the table, tricks won, scores and bags) and the seat's own hand; never
// another seat's cards. It bids from the hand's winners and nil classes,
// rates side suits for a nil of its own, plays its cards by the goal of each
// trick (its own bid, its own nil, partner's nil, an opponent's nil), and
// picks the characters' remarks.
//
// Skill: 1 beginner, 2 intermediate, 3 expert; a seat with a human partner
// (or a human seat) always thinks as an expert. The lower tiers see counts
// with noise and answer some questions at random, drawn from the generator
// the object was given.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/spades/spadesstate.h"
#include "kivlib/kivobject.h"

class Random;

// GetBid's answer for a double nil (stored as a nil with the blind flag).
constexpr int SPADES_BID_DOUBLE_NIL = 100;
// A packed rating that marks a suit that is no candidate.
constexpr int64_t SPADES_NO_RATING = -1000000;

// The remark ChooseComment picks (the room turns it into a speech request).
using SpadesChat = CardRemark;

// The situations of the characters' lines the table talk uses.
enum SpadesSituation : int32_t {
  SPADES_SIT_BAD_RESULT_FOR_ME = 1046,
  SPADES_SIT_BOTH_TEAMS_SET = 1050,
  SPADES_SIT_ELEVEN = 1057,
  SPADES_SIT_GOOD_RESULT_FOR_ME = 1063,
  SPADES_SIT_GOOD_RESULT_FOR_OPPONENT_HUMAN = 1064,
  SPADES_SIT_ONE = 1108,  // 1107 + a bid of 1..9
  SPADES_SIT_TEN = 1123,
  SPADES_SIT_THIRTEEN = 1124,
  SPADES_SIT_TWELVE = 1127,
  SPADES_SIT_OPPONENTS_MADE_BID = 1135,
  SPADES_SIT_OPPONENTS_SET_YOU = 1136,
  SPADES_SIT_OPPONENTS_SET_YOU_BIG = 1137,
  SPADES_SIT_OPPONENTS_WIN_BARELY = 1138,
  SPADES_SIT_OPPONENTS_WIN_BIG = 1139,
  SPADES_SIT_OPPONENTS_WIN_GAME = 1140,
  SPADES_SIT_PARTNERS_MADE_BID = 1141,
  SPADES_SIT_PARTNERS_SET_THEM = 1142,
  SPADES_SIT_PARTNERS_SET_THEM_BIG = 1143,
  SPADES_SIT_PARTNERS_WIN_BARELY = 1144,
  SPADES_SIT_PARTNERS_WIN_BIG = 1145,
  SPADES_SIT_PARTNERS_WIN_GAME = 1146,
  SPADES_SIT_I_BID_DOUBLE_NIL = 4132,
  SPADES_SIT_I_BID_NIL = 4133,
  SPADES_SIT_WE_EXCEED_BAG_LIMIT = 4134,
  SPADES_SIT_WE_LOST_NIL = 4135,
  SPADES_SIT_WE_MADE_DOUBLE_NIL = 4136,
  SPADES_SIT_WE_MADE_NIL = 4137,
  SPADES_SIT_YOU_LOST_NIL = 4138,
  SPADES_SIT_YOU_MADE_DOUBLE_NIL = 4139,
  SPADES_SIT_YOU_MADE_NIL = 4140,
};

// The goal of a card decision.
constexpr int SPADES_G_AVOID_TRICKS = 0;
constexpr int SPADES_G_TAKE_TRICKS = 1;
constexpr int SPADES_G_MAKE_NIL = 2;   // my own live nil
constexpr int SPADES_G_COVER_NIL = 3;  // partner's live nil
constexpr int SPADES_G_SET_NIL = 4;    // an opponent's live nil
// "avoid", "take", "make nil", "cover nil", "set nil".
const char* GetSpadesGoalName(int goal);

// The events ChooseComment answers.
constexpr int SPADES_EVENT_BID = 1;
constexpr int SPADES_EVENT_TRICK = 3;
constexpr int SPADES_EVENT_HAND_SCORED = 4;

// A seat's winners as its bid counted them: up to 13 groups of cards, each
// group expected to take one trick, worth 0..100 hundredths of a trick, and
// the extra worth of long spades. The card play reads it for the hand.
class SpadesBidThoughts : public kivObject {
 public:
  static constexpr int GROUPS = 13;

  SpadesBidThoughts() { Clear(); }
  ~SpadesBidThoughts() override = default;

  void Clear();
  // Stores the buffer as the first free group and empties the buffer; with
  // every group in use one drawn at random is overwritten.
  void AddWinnerGroup(int value, CardCode buffer[SPADES_HAND_SIZE], Random& random);
  void SetSpadeExtra(int value) { spadeExtra = value; }
  int GetSpadeValue() const;
  int GetTotal() const;
  int GetValueOfCard(CardCode card) const;
  void GetGroupCards(int group, CardCode cards[SPADES_HAND_SIZE]) const;
  int GetGroupValue(int group) const;

  CardCode winnerGroups[GROUPS][SPADES_HAND_SIZE];
  int32_t groupValues[GROUPS];
  int32_t spadeExtra = 0;
};

class SpadesAI : public kivObject {
 public:
  SpadesAI(SpadesState& state, SpadesHooks& hooks, Random& random);
  ~SpadesAI() override;

  void CreateBidThoughts();
  const SpadesBidThoughts* GetThoughts(int seat) const;

  // --- Entry points -------------------------------------------------------------
  // 1..13, 0 nil, SPADES_BID_DOUBLE_NIL.
  int GetBid(int seat, int skill);
  // A legal card of the seat's hand (EMPTY_CARD when it holds none).
  CardCode GetPlay(int seat, int skill);
  // Fills chat and answers true when a character should remark on the event
  // (SPADES_EVENT_*): seat is the bidder of event 1; the flags tell for event
  // 4 whether each team's score went down this hand.
  bool ChooseComment(int event, SpadesChat& chat, int seat, bool team0Fell, bool team1Fell);
  void Init(int seat, int skill);

  // --- Tiers ------------------------------------------------------------------
  bool Beginner() const { return skill == 1; }
  bool Intermediate() const { return skill == 2; }
  bool Advanced() const { return skill == 3; }
  bool MoreAdvanced() const { return skill == 3; }

  // --- My hand ------------------------------------------------------------------
  int CountMyCardsInRange(int suit, int low, int high) const;
  int CountMyCardsOfSuit(int suit) const { return CountMyCardsInRange(suit, TWO, ACEHIGH); }
  bool IHaveCard(CardCode card) const;
  bool IHaveRank(int rank, int suit) const;
  int FindMyCard(int rank, int suit) const;
  CardCode GetMyNthHighestCardOfSuit(int n, int suit) const;
  CardCode GetMyNthLowestCardOfSuit(int n, int suit) const;
  CardCode GetMyHighestCardOfSuit(int suit) const { return GetMyNthHighestCardOfSuit(1, suit); }
  CardCode GetMyLowestCardOfSuit(int suit) const { return GetMyNthLowestCardOfSuit(1, suit); }
  CardCode GetMyNthHighestSpade(int n) const { return GetMyNthHighestCardOfSuit(n, SPADES); }
  CardCode GetMyNthLowestSpade(int n) const { return GetMyNthLowestCardOfSuit(n, SPADES); }
  static CardCode GetNthHighestCardOfSuitIn(int n, int suit, int count, const CardCode* cards);
  static CardCode GetNthLowestCardOfSuitIn(int n, int suit, int count, const CardCode* cards);
  int GetMyDealtCountOfSuit(int suit);

  // --- The unplayed cards ---------------------------------------------------------
  bool IsCardUnplayed(CardCode card) const;
  CardCode GetNthHighestUnplayedCard(int n, int suit) const { return NthUnplayedCard(n, suit, true); }
  CardCode GetNthLowestUnplayedCard(int n, int suit) const { return NthUnplayedCard(n, suit, false); }
  int CountUnplayedOfSuit(int suit);
  int GetLiveRankFromTop(CardCode card, bool ignoreAssert) const;
  int GetLiveRankFromBottom(CardCode card, bool ignoreAssert) const;
  CardCode GetTopOfMyRun(CardCode card) const { return EndOfMyRun(card, true); }
  CardCode GetBottomOfMyRun(CardCode card) const { return EndOfMyRun(card, false); }
  bool IsMyNthHighestMthLive(int n, int m, int suit) const;
  int CountOutstandingAbove(int suit, int rank) const;
  int CountOutstandingBelow(int suit, int rank) const;
  int GetLiveRank(CardCode card);
  bool HoldAllRemaining(int suit);

  // --- The trick on the table -------------------------------------------------------
  int GetMyPositionInTrick() const;
  bool WouldSeatWinTrickWith(int seat, CardCode card) const;
  bool WouldCardWinTrick(CardCode card) const { return WouldSeatWinTrickWith(me, card); }
  bool WouldRankWinTrick(int rank, int suit) const { return WouldCardWinTrick(MakeCard(rank, suit)); }
  bool CanWinTrickNow();
  int GetTrickWinnerSoFar() const;
  bool IsPartnerWinningTrick() const { return GetTrickWinnerSoFar() == partner; }

  // --- The history of the hand ---------------------------------------------------------
  bool IsPlayerVoid(int seat, int suit);
  int CountTimesSuitLed(int suit) const;
  int CountLedBySeatOfSuit(int seat, int suit);
  int CountLedNextPlayedLower(int seat, int suit) const;
  int CountLedNextPlayedHigher(int seat, int suit) const;
  int CountLedSecondOverThirdOver(int seat, int suit) const;
  int CountLedSecondOverThirdUnder(int seat, int suit) const;
  // The completed tricks the seat led in the suit, the next seat following,
  // whose lead and next two cards pass the test.
  int CountLedTricks(int seat, int suit, bool (*test)(CardCode lead, CardCode second, CardCode third)) const;
  int CountTricksWonWithSuit(int suit) const;
  void GetMyHandBeforeTrick(CardCode cards[SPADES_HAND_SIZE], int trick) const;
  int GetSuitLedInTrick(int trick) const;
  bool WasPlayedBefore(CardCode cardA, CardCode cardB) const;
  bool WasNthHighestWhenPlayed(int n, CardCode card) const;
  int GetHighestUnseenRank(int rank, int seat, int suit) const;
  int GetNilCeiling(int nilSeat, int viewer, int suit);
  int GetMyNilDuckRank(int suit) const;

  // --- Bids, tricks and scores ---------------------------------------------------------
  bool IsNilBidder(int seat) const { return m_rState.GetBid(seat) == 0; }
  bool IsNilBroken(int seat) const { return IsNilBidder(seat) && m_rState.GetTricksTaken(seat) > 0; }
  bool HaveWeMadeOurBid() const;
  bool HaveTheyMadeTheirBid() const;
  int GetPartnerOvertricks() const;
  int GetPartnerBeatenWinners() const;
  int GetPartnerTrickAdjustment() const;
  int GetRemainingWinnerValueOfSuit(int suit, bool checkRuff);
  int GetRemainingSpadeValue() const;
  int GetMyExpectedTricks();
  bool HaveTricksToSpare();
  bool NeedMoreTricks();
  bool CanOpponentsRuff(int suit);
  int GetRawWinnerValue(CardCode card) const;
  int GetWinnerValue(CardCode card);
  bool IsCountedWinner(CardCode card) { return IHaveCard(card) && GetWinnerValue(card) > 0; }
  bool IsBehindBy(int margin);
  bool IsAheadBy(int margin) { return !IsBehindBy(-margin); }
  static int GetBidValue(int bid, bool doubled);

  // --- Choosing -----------------------------------------------------------------------
  CardCode ChooseCardOfSuit(int kind, int n, int suit);
  // The index of the one greatest value of first..last above floor; -1 when
  // none or tied. With clear, every other entry becomes floor.
  static int FindUniqueMaximum(int64_t* values, int first, int last, int64_t floor, bool clear);

  // --- Bidding ------------------------------------------------------------------------
  // hand null: my hand as dealt; bidsSoFar -1: the bids made before mine.
  int ComputeBid(const CardCode* hand, int count, int bidsSoFar);
  bool ShouldBidDoubleNil(const CardCode* hand, int count, int bidsSoFar);
  bool ShouldBidNil(const CardCode* hand, int count, int bidsSoFar);
  int GetSpadeNilClass();
  int GetHighSpadeNilClass();
  int GetSideSuitNilClass(int suit);
  int CountWinners(SpadesBidThoughts& record, const CardCode* hand, int count, int bidsSoFar);
  int AdjustBid(int total, SpadesBidThoughts& record, const CardCode* hand, int count, int bidsSoFar);
  static int RoundBid(int total);
  int GetBidPosition() const;

  // --- Card play -------------------------------------------------------------------------
  CardCode ChoosePlay();
  // Marks playWeights (0 not counted, 1 planned winner, 2 sure spade
  // winner); the number of sure spade winners.
  int PlanWinners();
  void RateWinner(int slot, int rank, int suit);
  int ChooseGoal(int sureWinners);
  int ChooseTakeOrAvoid(int sureWinners);
  bool AreOpponentsAboutToWin(bool theyMade, bool theyCanMake, bool weMade, bool weCanMake);
  bool IsNilSafeInSuit(int nilSeat, int suit);
  bool IsNilProbablySafeInSuit(int nilSeat, int suit);
  CardCode LeadCard(int goal);
  CardCode FollowSuit(int goal);
  CardCode PlayWhenVoid(int goal, int sureWinners);
  bool BeatsTable(CardCode card, int suitLed) const;
  // Whether my card would leave a nil-bidding opponent winning the trick (I
  // play last); worked out on a copy of the table.
  bool LeavesNilOpponentWinning(CardCode card) const;
  bool IsTrickTrumped(int suitLed, bool lookAhead);
  bool WillSeatRuff(int seat, int suitLed);

  // --- Partner's nil (EMPTY_CARD when no rule applies: the first legal card
  // is played) ---------------------------------------------------------------------------
  CardCode LeadToCoverNil();
  CardCode FollowToCoverNil();
  CardCode CoverAfterPartner();
  CardCode CoverBeforePartner();
  CardCode TryCoverBeforePartner();
  CardCode CoverWhenVoidNoSpades();
  CardCode CoverWhenVoidWithSpades();
  CardCode DiscardOrRuffForCover();
  int64_t RateCoverVoidSuit(int suit);      // P
  // P's formula, shared with Q.
  int64_t CoverVoidFormula(int suit);
  int64_t RateCoverSafeSuit(int suit);      // Q
  int64_t RateCoverableSuit(int suit);      // R
  int64_t RateCoverStrengthSuit(int suit);  // S
  int64_t RateCoverWeakSuit(int suit);      // T
  int GetOpponentVoidClass(int suit);
  int GetHighCardWeight(int suit);
  bool MayLeadSpades() const;
  bool IsWeakForCover(int suit);
  CardCode ChooseDiscard();
  CardCode ChooseDiscardKeepingWinners();
  CardCode ChooseDiscardSheddingWinners();
  int64_t RateDiscard(CardCode card);
  int64_t RateDiscardKeepingWinners(CardCode card);
  int64_t RateDiscardSheddingWinners(CardCode card);

  // --- An opponent's nil (the expert only) ---------------------------------------------------
  CardCode LeadAgainstNil();
  CardCode FollowAgainstNil();
  int RateLeadAgainstLeftNil(CardCode card);
  int RateLeadAgainstLeftNilBroken(CardCode card);
  int RateLeadAgainstRightNil(CardCode card);
  int RateLeadAgainstRightNilBroken(CardCode card);
  int RateLeadAgainstBothNil(CardCode card);
  int RateFollowLeftNilLeftLed(CardCode card);
  int RateFollowLeftNilRightLed(CardCode card);
  int RateFollowLeftNilPartnerLed(CardCode card);
  int RateFollowRightNilLeftLed(CardCode card);
  int RateFollowRightNilRightLed(CardCode card);
  int RateFollowRightNilPartnerLed(CardCode card);
  int RateFollowBothNilLeftLed(CardCode card);
  int RateFollowBothNilRightLed(CardCode card);
  int RateFollowBothNilPartnerLed(CardCode card);
  // Why the last card was chosen, and its goal (-1 none), for the tools' log.
  const char* GetLastReason() const { return m_pReason; }
  int GetLastGoal() const { return lastGoal; }

  // --- A nil of my own ------------------------------------------------------------------
  CardCode LeadForMyNil();
  CardCode FollowForMyNil();
  CardCode LeadNilSafely();
  CardCode DiscardForMyNil();
  CardCode GetNilExitCard(int suit);
  int64_t RateNilOpeningSuit(int suit);
  // weight (when given) receives the weight of the matching danger row.
  int64_t RateNilDangerSuit(int suit, int* weight = nullptr);
  int64_t RateNilExitSuit(int suit);
  int64_t RateNilLowSuit(int suit);
  int64_t RateNilSafeSuit(int suit);
  bool MatchesNilDangerRow(int suit, int partnerCondition, int length, int top, bool low);
  int CountNilLowCards(int suit, bool skipFirst);
  bool IsSuitNilSafe(int suit) { return IsSuitNilSafeIn(suit, hand); }
  bool IsSuitNilSafeIn(int suit, const CardCode* cards);

  // --- The snapshot of Init ---------------------------------------------------------------
  int me = 0;
  int partner = 2;
  const CardCode* hand = nullptr;
  int suitCount[SPADES + 1] = {};
  int opponent1 = 1;
  int opponent2 = 3;
  int ourScore = 0, ourBags = 0;
  int theirScore = 0, theirBags = 0;
  int myBid = -1, partnerBid = -1;
  int ourBid = 0, theirBid = 0, totalBid = 0;
  int myTricks = 0, partnerTricks = 0;
  int opponent1Bid = -1, opponent2Bid = -1;
  int opponent1Tricks = 0, opponent2Tricks = 0;
  CardCode partnerPlay = EMPTY_CARD, opponent1Play = EMPTY_CARD, opponent2Play = EMPTY_CARD;
  CardCode dealtHand[SPADES_HAND_SIZE] = {};
  int leader = 0;
  int leadSuit = 0;
  int timesLeadSuitLed = 0;
  int skill = 3;
  uint8_t decisionFlag = 0;
  int32_t playWeights[SPADES_HAND_SIZE] = {};
  int bidsBefore = 0;
  SpadesBidThoughts* thoughts[SPADES_NUM_PLAYERS] = {};
  int lastGoal = -1;

 private:
  CardCode NthUnplayedCard(int n, int suit, bool fromTop) const;
  // The card's place among the unplayed cards of its suit, 0 when it is not
  // one of them.
  int LiveRankFrom(CardCode card, bool fromTop) const;
  CardCode EndOfMyRun(CardCode card, bool upwards) const;
  void Reason(const char* why) { m_pReason = why; }
  CardCode FirstLegalCard();
  bool IsHandInOrder() const;
  bool IsNilLive(int seat) const;
  // The last suit a rule examines: spades only once broken.
  int HighestSuitExamined() const;
  int ShortestSideSuit() const;
  int Noise(int value);
  // True with a coin's answer in *answer when the tier answers at random.
  bool RandomAnswer(bool& answer);
  int CompletedTricks() const;
  const SpadesTrick& Trick(int trick) const { return m_rState.live.tricks[trick - 1]; }
  bool IsOnTable(CardCode card) const;
  bool IsHumanSeat(int seat) { return m_rHooks.IsPlayerHuman(seat); }
  bool IsComputerSeat(int seat) { return m_rHooks.IsPlayerAI(seat); }
  // The suit (clubs up to last) with the greatest or the smallest valid
  // rating; -1 none or tied.
  static int GreatestRatedSuit(const int64_t ratings[SPADES + 1], int last = HEARTS);
  static int SmallestRatedSuit(const int64_t ratings[SPADES + 1], int last = HEARTS);
  // The five cover ratings of the suits up to last, only the first valid of
  // Q, R, T, S kept for each suit.
  struct CoverRatings {
    int64_t p[SPADES + 1], q[SPADES + 1], r[SPADES + 1], s[SPADES + 1], t[SPADES + 1];
  };
  void RateCoverSuits(int lastSuit, CoverRatings& ratings);
  int CoverCeiling(int suit);
  // The unplayed card next below partner's ceiling card of the suit.
  CardCode CardBelowCeiling(int suit);
  bool IsSecondHighestAWinner(int suit);
  CardCode ChooseDiscardBy(int64_t (SpadesAI::*rate)(CardCode), bool assertEmpty);
  struct CardFacts;
  struct TrickView;
  CardFacts FactsOf(CardCode card);
  TrickView ViewTrick() const;
  int NilBase(int nilSeat, int suit, int rank);
  int RateLeadAgainstOneNil(CardCode card, bool left, bool broken);
  int RateOverOrUnder(const CardFacts& card, int suit, int v, bool h);
  bool IsRightOpponentWinning(const TrickView& trick) const;
  bool CheckAgainstNil(bool& nilL, bool& nilR);
  CardCode ChooseAgainstNil(int (SpadesAI::*rate)(CardCode));
  void RateNilSuits(int64_t a[SPADES + 1], int64_t b[SPADES + 1], int64_t c[SPADES + 1], int64_t d[SPADES + 1]);
  bool ChooseTrickComment(SpadesChat& chat);
  bool ChooseHandComment(SpadesChat& chat, bool team0Fell, bool team1Fell);
  bool ChooseNilMadeComment(SpadesChat& chat, bool doubleNil);

  SpadesState& m_rState;
  SpadesHooks& m_rHooks;
  Random& m_rRandom;
  const char* m_pReason = "";
};
