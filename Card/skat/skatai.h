// The computer seats of Skat: how much a hand is worth, how high to bid,
// whether to play hand, which contract to declare with which announcement,
// which two cards to lay away, whether to concede, Kontra and Re. It keeps
// nothing between calls: every decision reads the hand and the public record
// from the rules state, and only the plan made while bidding (the planned
// contract and multipliers) goes back into the state. Each decision's reason
// goes to the debug output.
#pragma once

#include "Card/card.h"
#include "Card/skat/skatstate.h"
#include "kivlib/kivobject.h"

// The skill level between SKILL_POOR and SKILL_EXPERT.
constexpr int SKILL_MIDDLE = 2;

// The bits of a bidding plan.
constexpr int SKATM_HAND = 1;
constexpr int SKATM_SCHNEIDER = 2;
constexpr int SKATM_SCHNEIDER_ANNOUNCED = 4;
constexpr int SKATM_SCHWARZ = 8;
constexpr int SKATM_SCHWARZ_ANNOUNCED = 16;
constexpr int SKATM_OPEN = 32;

class SkatAI : public kivObject {
 public:
  explicit SkatAI(SkatState& state) : m_rState(state) {}
  ~SkatAI() override = default;

  void Init() {}

  // The decisions the game flow asks for a computer seat.
  int DecideBid(int player, int skill);
  bool DecideRamschGrandBid(int player, int skill);
  bool DecideHandGame(int player, int skill);
  // The two cards to lay away; the seat holds twelve.
  void DecideSkatCards(int player, int skill, CardCode* card1, CardCode* card2);
  int DecideContract(int player, int skill);
  int DecideAnnouncement(int player, int skill);
  bool DecideResign(int player, int skill);
  bool DecideKontra(int player, int skill);
  bool DecideRe(int player, int skill);
  // The card to play: the one legal card, else the rule list of the
  // contract, the seat's role and its place in the trick; a list that names
  // no card (or an illegal one) falls back to the first legal card.
  CardCode DecideCard(int player, int skill);
  // How often a rule list named no card since the AI was made, and the name
  // of the last list consulted.
  int FallThroughs() const { return m_iFallThroughs; }
  const char* LastRule() const { return m_pRule; }

  // False (after an assertion) for a seat that is not at the table: every
  // decision then gives its neutral answer (pass, no, none).
  bool SetPlayer(int player, int skill);

  // Hand measures.
  double GetJackValue() const;
  double GetHandStrength() const;
  double GetSideValue(int trumpSuit) const;
  double GetTrumpGameStrength(int suit) const;
  int CountTopCards() const;
  double GetDistributionBonus() const;
  bool IsBadRamschHand() const;
  bool IsGoodTrumpSuit(int suit) const;
  bool IsAcceptableTrumpSuit(int suit) const;
  bool ShouldPlayGrand() const;
  int GetNullSuitRisk(int suit) const;
  int GetNullRiskTotal() const;
  bool IsNullCandidate() const { return GetNullRiskTotal() < 2; }
  bool ShouldPlayNullOpen() const { return GetNullRiskTotal() < 1; }
  bool ShouldPlayNullHand() const;
  int GetNullGameValue() const;
  int GetGameValue(int contract, int multipliers, bool withSkat) const;
  int GetSuitMultipliers(int suit) const;
  int GetGrandMultipliers() const;
  int GetSuitGameValue(int suit) const;
  int GetGrandValue() const;
  int GetBidValue();
  double GetDefenderTrumpStrength() const;
  int GetNullDefenceScore() const;
  bool CanBeatOpenNull() const;

  // Hand game, contract and announcements.
  bool ShouldPlaySuitHand(int suit) const;
  bool ShouldPlayGrandHand() const;
  bool ShouldPushSkatUnseen() const;
  bool IsRamschRiskySuit(int suit) const;
  bool ChooseToPlayHand();
  int ChooseContractType();
  int GetPossibleWinningGame();
  // The announcement the seat makes with the contract (when it makes one).
  int AnnouncementFor(int contract) const;
  // What the contract is worth as the seat would declare it now: hand or
  // not, its announcement when it makes one, the matadors it knows of (the
  // skat's too once it has seen it).
  int GetDeclaredValue(int contract) const;
  // A contract worth the bid, the one that looks likeliest to win; none
  // when no contract is.
  int ChooseGameWorthTheBid();
  bool IsSuitAllTrumps(int suit) const;
  bool IsSuitSchwarzHand(int suit) const;
  bool IsGrandSchneiderHand() const;
  bool IsGrandSchwarzHand() const;
  bool IsGrandOpenHand() const;

  // The skat discard: a rating per hand slot, 1 to 7, higher laid away first.
  void RateDiscardsForTrumpGame(int contract);
  void RateDiscardsForNull();
  void RateDiscardsForRamsch();
  void PickTwoDiscards(int contract, int* index1, int* index2) const;
  // In Ramsch no jack goes to the skat: the first other card in hand order
  // that is not the pair's other card takes its place.
  void ReplaceJackDiscards(CardCode* card1, CardCode* card2) const;
  int GetRating(int slot) const { return slot >= 0 && slot < SKAT_HAND_SLOTS ? m_aRatings[slot] : 0; }

  // Counts: the suit's cards, its jack left out unless nullOrder; once play
  // has begun (or in Ramsch) the trump suit's count takes the jacks in.
  int CountMySuit(int suit, bool nullOrder) const;
  bool MyHandHasCard(int rank, int suit) const;

  // ---- Card knowledge: what this seat may know of the cards ----
  // Suits 1 to 4, 5 for the trumps of grand and Ramsch (the jacks). A card
  // in the current trick is played for IsPlayed but still out for the
  // outstanding queries; a known skat card is gone for both.
  bool IsThisASuitGame() const;
  int HowManyTrumpDoIHave() const;
  int HowManyJacksLeft() const;
  int HowManyLeftInSuit(int suit, bool nullOrder) const;
  int HowManyTrumpLeft() const;
  bool AreTrumpsOutstanding() const;
  bool AmIShortOfTrumps() const;
  bool AmIStrongInTrumps() const;
  int CountTopTrumpWinners() const;
  bool IsKnownSkatCard(int rank, int suit) const;
  int GetHighestOutstandingRank(int suit) const;
  int GetLowestOutstandingRank(int suit) const;
  int GetHighestOutstandingJackSuit() const;
  bool IHaveHighestCardInThisSuit(int suit) const;
  bool HoldsLowestOutstanding(int suit) const;
  bool IsVoidIn(int suit, bool nullOrder) const;
  bool IsSafeToLead(int suit) const;
  bool OthersHoldSuit(int suit, bool nullOrder) const;
  bool IsSafeLeadForDeclarer(int suit) const;
  bool IsDeclarerOutOfSuit(int suit, bool nullOrder) const;
  bool IsPartnerOutOfSuit(int suit, bool nullOrder) const;
  bool IsEndHandOutOfSuit(int suit) const;
  bool WillEndHandRuff(int suit) const;
  bool IsSuitSafeFromDeclarer(int suit) const;
  bool WillPartnerRuff(int suit) const;
  bool IsPartnerPlayingSecond() const;
  bool IsPartnerPlayingThird() const;
  bool IsDeclarerLeader() const;
  int GetPartner() const;
  int GetRankOfLeadCard() const;
  int GetPointsOfLeadCard() const;
  int GetSuitOfLeadCard(bool trumpAsSuit) const;
  int GetRankOfMiddleCard() const;
  int GetPointsOfMiddleCard() const;
  int GetSuitOfMiddleCard(bool trumpAsSuit) const;
  bool IsLeadCardWinning() const;
  int GetHighestRankPlayed() const;
  bool MiddlemanTrumpedLead() const;
  bool IsLeadCardHighest() const;

  // ---- Card pickers: a card of the seat's hand, or EMPTY_CARD ----
  CardCode GetMyHighestCardInThisSuit(int suit, bool nullOrder) const;
  CardCode GetLowestCardInThisSuit(int suit, bool nullOrder) const;
  CardCode GetMyNextLowerCard(CardCode than, bool nullOrder) const;
  CardCode GetMyNextHigherCard(CardCode than, bool nullOrder) const;
  CardCode GetTheLowestCard(bool nullOrder) const;
  CardCode GetLowestCountingTrump() const;
  CardCode GetTheLowestTrumpThatStillWins() const;
  CardCode GetTheHighestCountingCardInThisSuit(int suit, bool byOrder) const;
  CardCode GetTheHighestCountingCard(bool anyCard) const;
  CardCode GetHighestCountingUnsafeTrump() const;
  // The seat's card of the suit that beats the card, by the two preferences.
  CardCode GetMyHighestCountingCardInThisSuitHigherThanThisRank(int suit, CardCode than) const;
  CardCode GetMyLowestCardAbove(int suit, CardCode than) const;
  bool CanBeat(int suit, CardCode than) const;
  bool HasJackHigherThan(int suit) const;
  bool HasJackLowerThan(int suit) const;
  CardCode GetTheLowestJackHigherThanThisSuit(int suit) const;
  CardCode GetHighestJackLowerThan(int suit) const;
  CardCode GetLowestNonTrumpSingleton() const;
  CardCode GetTheLowestSingleton() const;
  CardCode GetDefenderLowCard() const;
  bool HasLowNonTrumpSingleton() const;
  CardCode GetLowestNonTrumpSingletonBelowTen() const;
  int GetLongestSuit() const;
  int GetShortestSuit() const;
  int GetShortSuitWithManyLeft() const;
  int GetTopOfLowRun(int suit) const;
  bool IsWorthSmearing(CardCode card) const;
  CardCode GetTheHighestCountingUnsafeCard() const;

 private:
  const CardCode* Hand() const { return m_pHand; }
  int Jacks() const;
  int Aces() const;
  int Tens() const;
  bool IsForehand() const;
  bool IsRamschOn() const;
  bool IsPoor() const { return m_iSkill < SKILL_MIDDLE; }
  bool IsMiddle() const { return m_iSkill == SKILL_MIDDLE; }
  bool IsExpert() const { return m_iSkill == SKILL_EXPERT; }
  // The suit's cards without its jack plus all the jacks, the jacks once.
  int TrumpCount(int suit) const { return CountPlain(suit) + Jacks(); }
  int CountPlain(int suit) const;
  bool HasSingleTen() const;
  double SideNoAce(int suit, int trumps) const;
  void Thresholds(bool expertLoweringAlways, double* strength, double* trumpStrength) const;
  // The seat's cards of the suit, lowest first: in null order with the jack,
  // else in trump-game order without it.
  int SuitSlots(int suit, bool nullOrder, int slots[SKAT_HAND_SLOTS]) const;
  void Rate(int slot, int rating) { m_aRatings[slot] = rating; }

  // Card knowledge underneath the queries.
  int Trump() const { return SkatState::GetTrumpSuit(m_rState.GetContract()); }
  bool IsNullGame() const { return m_rState.GetContract() == SKATCT_NULL; }
  bool IsGrandGame() const { return m_rState.GetContract() == SKATCT_GRAND; }
  bool IsRamschGame() const { return m_rState.GetContract() == SKATCT_RAMSCH; }
  bool IsOpenOrSchwarz() const { return m_rState.IsOpenAnnounced() || m_rState.IsSchwarzAnnounced(); }
  // Nobody declares in Ramsch, whatever the record keeps.
  bool IsDeclarer() const { return !IsRamschGame() && m_iPlayer == m_rState.GetDeclarer(); }
  bool KnowsSkat() const;
  bool InTrick(CardCode card) const;
  bool IsPlayed(CardCode card) const;
  bool IsGone(CardCode card) const { return IsPlayed(card) || IsKnownSkatCard(GetRank(card), GetSuit(card)); }
  bool IsOutstanding(CardCode card) const;
  bool Belongs(CardCode card, int suit, bool nullOrder) const;
  int Order(CardCode card, bool nullOrder) const;
  bool Mine(CardCode card) const { return card != EMPTY_CARD && MyHandHasCard(GetRank(card), GetSuit(card)); }
  // The seat's cards of the suit, lowest first; the count.
  int MyCards(int suit, bool nullOrder, CardCode out[SKAT_HAND_SLOTS]) const;
  CardCode OutstandingEnd(int suit, bool nullOrder, bool highest) const;
  CardCode HighestOutstanding(int suit, bool nullOrder) const { return OutstandingEnd(suit, nullOrder, true); }
  CardCode LowestOutstanding(int suit, bool nullOrder) const { return OutstandingEnd(suit, nullOrder, false); }
  bool IsPlayerOutOfSuit(int p, int suit, bool nullOrder) const;
  bool IsPlayerOutOfTrumps(int p) const { return IsPlayerOutOfSuit(p, Trump(), false); }
  int Position() const;
  CardCode LeadCard() const;
  CardCode MiddleCard() const;
  CardCode WinningCard() const;
  bool Beats(CardCode a, CardCode b) const;
  int Points(CardCode card) const { return card == EMPTY_CARD ? 0 : SkatState::GetCardPoints(GetRank(card)); }
  int TrickPoints() const;
  bool IsLegal(CardCode card) const;
  CardCode FirstLegal() const;
  CardCode Jack(int suit) const { return MakeCard(JACK, suit); }
  // Writes the step's line to the debug output when it names a card.
  CardCode Say(CardCode card, const char* text) const;

  // The rule lists.
  CardCode DispatchCard();
  CardCode GetSoloistLeadInSuitGame();
  bool ShouldDrawTrumps() const;
  CardCode GetDefenderLeadWhenSoloistPlaysSecondInSuitGame();
  CardCode GetDefenderLeadWhenSoloistPlaysThirdInSuitGame();
  CardCode GetSoloistPlaysMiddleInSuitGame();
  CardCode GetDefenderPlaysMiddleAndPartnerLedInSuitGame();
  CardCode GetDefenderPlaysMiddleHandAndSoloistLedInSuitGame();
  CardCode GetSoloistPlaysEndInASuitGame();
  CardCode GetDefenderPlaysEndAndSoloistLedInASuitGame();
  CardCode GetDefenderPlaysEndAndPartnerLedInASuitGame();
  CardCode LeadFromLongest(int suit);
  bool KeepsAceBack(int suit, int moreThanLeft) const;

  CardCode GetSoloistLeadInNull();
  CardCode GetDefenderLeadInNull();
  CardCode GetDefenderLeadAgainstOpenNull();
  CardCode GetSoloistPlaysMiddleInNull();
  CardCode GetSoloistPlaysEndInNull();
  CardCode GetDefenderPlaysMiddleAndPartnerLedInNull();
  CardCode GetDefenderPlaysMiddleAndSoloistLedInNull();
  CardCode GetDefenderPlaysEndAndPartnerLedInNull();
  CardCode GetDefenderPlaysEndAndSoloistLedInNull();

  // Null underneath: the declarer's cards of a suit in an open game, the
  // unseen ones (neither the seat's nor the declarer's, not played; none
  // when the partner showed out), lowest first; unplayed ranks under a rank.
  int DeclarerCards(int suit, CardCode out[8]) const;
  int UnseenCards(int suit, CardCode out[8]) const;
  int CountUnplayedBelow(int suit, int rank) const;
  CardCode NullHighestCard() const;
  CardCode GetNullDeclarerDiscard() const;
  CardCode GetNullDefenderDiscard() const;
  CardCode NullUnder(CardCode target) const;

  // Ramsch underneath.
  int RamschRunner() const;
  CardCode GetRamschExitCard() const;
  CardCode GetRamschDiscard() const;
  bool CanDuckInSuit(int suit) const;
  CardCode GetHighestCardLowerThanAllOpponents(int suit) const;
  CardCode RamschChase();
  CardCode GetPlayerLeadInRamschGame();
  CardCode GetPlayerPlaysMiddleInRamschGame();
  CardCode GetPlayerPlaysEndInRamschGame();

  CardCode LeadIntoDeclarerVoid();
  CardCode LeadFromShortest();
  CardCode GetSoloistLeadInGrand();
  CardCode GetSoloistLeadInOpenGrand();
  CardCode GetDefenderLeadWhenSoloistPlaysSecondInGrand();
  CardCode GetDefenderLeadWhenSoloistPlaysThirdInGrand();
  CardCode GetDefenderLeadAgainstOpenGrand();
  CardCode GetSoloistPlaysMiddleInGrand();
  CardCode GetDefenderPlaysMiddleAndSoloistLedInGrand();
  CardCode GetDefenderPlaysMiddleAndPartnerLedInGrand();
  CardCode GetSoloistPlaysEndInGrand();
  CardCode GetDefenderPlaysEndAndSoloistLedInGrand();
  CardCode GetDefenderPlaysEndAndPartnerLedInGrand();

  int m_iFallThroughs = 0;
  // Set while a rule only asks what a picker would give.
  mutable bool m_bQuiet = false;
  const char* m_pRule = "";

  SkatState& m_rState;
  int m_iPlayer = 0;
  int m_iSkill = SKILL_EXPERT;
  const CardCode* m_pHand = nullptr;
  int m_aRatings[SKAT_HAND_SLOTS] = {};
};
