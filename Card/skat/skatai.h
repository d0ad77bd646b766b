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
  // The first legal card for now.
  CardCode DecideCard(int player, int skill);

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

  SkatState& m_rState;
  int m_iPlayer = 0;
  int m_iSkill = SKILL_EXPERT;
  const CardCode* m_pHand = nullptr;
  int m_aRatings[SKAT_HAND_SLOTS] = {};
};
