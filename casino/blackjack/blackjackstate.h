// The model of one blackjack table: four seats of up to four hands each
// (after splits), the dealer's hand, the shoe, one bet per seat, the result of
// every hand, the Hi-Lo card count and whose turn it is, with the rule
// options the user chose; and the rules of play: which actions a hand may
// take, what each does to the hands and the money, insurance, blackjacks,
// busts and the comparison with the dealer, and the seat that comes next in
// each phase. It knows nothing of drawing or timing: the round driver steps
// it, the table's scripts add cards, the computer players read it.
//
// Positions: 0 to 3 the seats, 4 the dealer, -1 none; hands 0 to 3 per seat.
// Cards are aces low (value 1); jacks, queens and kings count 10.
#pragma once

#include <cstdint>
#include <memory>

#include "Card/card.h"
#include "casino/blackjack/blackjackcoach.h"
#include "casino/blackjack/blackjackhooks.h"
#include "casino/blackjack/casinobet.h"
#include "kivlib/kivobject.h"
#include "kivlib/platform/geometry.h"
#include "kivlib/platform/money.h"

class Random;
class RecordStream;

constexpr int BJ_SEATS = 4;
constexpr int BJ_DEALER = 4;
constexpr int BJ_HANDS = 4;
constexpr int BJ_HAND_SLOTS = 22;
constexpr int BJ_DEALER_SLOTS = 15;

// HandResult.
constexpr int BJ_OPEN = -1;
constexpr int BJ_LOST = 0;
constexpr int BJ_WON = 1;
constexpr int BJ_PUSH = 2;
constexpr int BJ_SURRENDERED = 5;
constexpr int BJ_BUST = 6;
constexpr int BJ_BLACKJACK = 7;

// PlayerAction.
constexpr int BJ_STAND = 0;
constexpr int BJ_HIT = 1;
constexpr int BJ_DOUBLE = 2;
constexpr int BJ_SPLIT = 3;
constexpr int BJ_SURRENDER = 4;

// SeatMood.
constexpr int BJ_MOOD_NEUTRAL = 0;
constexpr int BJ_MOOD_PLEASED = 1;
constexpr int BJ_MOOD_DISPLEASED = 2;

// Betting, insurance, play and settlement visit the seats in this order.
extern const int kBlackjackSeatOrder[BJ_SEATS];

// The blackjack block of a player's settings: 56 bytes, little-endian. Bytes
// 0 to 13 the rule options, then two unused bytes and five statistics totals.
struct BlackjackRules {
  static constexpr int SIZE = 56;
  static constexpr int STATISTICS = 5;

  uint8_t preset = 0;          // 0: the rules preset shown on the settings page, 0..3
  uint8_t decks = 2;           // 1: 0, 1, 2, 3 for 1, 2, 4, 6 decks
  uint8_t reshuffle = 80;      // 2: percent of the shoe, 10..80
  uint8_t insurance = 1;       // 3
  uint8_t noSurrender = 0;     // 4: 0 surrender allowed
  uint8_t hitSoft17 = 0;       // 5
  uint8_t splitting = 1;       // 6: 0 one split, 1 resplits to four hands, 2 none
  uint8_t doubleAfterSplit = 1;  // 7
  uint8_t resplitAces = 0;     // 8
  uint8_t doubleRule = 4;      // 9: 0 on 11; 1 on 10, 11; 2 on 9 to 11; 3 any hard hand; 4 any two cards
  uint8_t dealerVoice = 1;     // 10
  uint8_t showTotals = 1;      // 11
  uint8_t showCount = 0;       // 12
  uint8_t continueOn = 1;      // 13
  Money statistics[STATISTICS];  // 16..55, the blackjack room's

  void Sync(RecordStream& stream);
  // The defaults of every option (the statistics are left alone).
  void SetDefaultOptions();
};

class BlackjackState : public kivObject {
 public:
  BlackjackState(BlackjackHooks& hooks, Random& random);
  ~BlackjackState() override;

  // --- Rule options (the user's, fixed in a tournament) ----------------------
  const BlackjackRules& GetRuleOptions(int seat) { return m_rHooks.GetRuleOptions(seat); }
  bool IsTournament() { return m_rHooks.IsTournamentRunning() || m_rHooks.IsTournamentStarting(); }
  int GetRulesPreset();
  int GetNumDecks();
  int GetReshufflePercent();
  bool IsInsuranceOffered();
  bool IsSurrenderAllowed();
  bool DealerHitsSoft17();
  int GetMaxSplits();
  bool CanDoubleAfterSplit();
  bool CanResplitAces();
  int GetDoubleDownRule();
  bool IsDealerVoiceOn();
  bool ShowsHandTotals();
  bool ShowsCardCount();
  bool IsContinueOn();
  void SetContinue(bool on);
  // The deck count the stored option asks for (1, 2, 4 or 6); an option byte
  // out of range reads as the default.
  int GetOptionDecks();

  // --- Hands -----------------------------------------------------------------
  CardCode GetPlayerCard(int position, int hand, int index) const;
  void SetPlayerCard(int position, int hand, int index, CardCode card);
  int GetNumCardsPlayerHasInHand(int position, int hand = -1) const;
  int GetNumHands(int position) const;
  int GetNumCardsOnTable(int position) const;
  bool IsTableEmpty() const;
  void AddCardToHand(int position, CardCode card, int hand = -1);
  int GetCardValue(int position, int hand, int index) const;
  int GetHardTotal(int position, int hand = -1) const;
  int GetSoftTotal(int position, int hand = -1) const;
  int GetHandTotal(int position, int hand = -1) const;
  bool IsBust(int position, int hand = -1) const { return GetHandTotal(position, hand) > 21; }
  bool IsHardHand(int position, int hand = -1) const;
  bool IsPair(int position, int hand = -1) const;
  bool HasBlackjack(int position) const;
  bool DealerHasBlackjack() const { return HasBlackjack(BJ_DEALER); }
  void FinishHand(int seat);
  void SetHandResult(int seat, int hand, int result);
  int GetHandResult(int seat, int hand) const { return m_aSeats[seat].result[hand]; }
  bool IsDoubled(int seat, int hand) const { return m_aSeats[seat].doubled[hand] != 0; }
  bool IsHandFinished(int seat, int hand) const { return m_aSeats[seat].finished[hand] != 0; }
  int GetCurrentHand(int seat) const { return m_aSeats[seat].currentHand; }
  bool HasSplitAces(int seat) const { return m_aSeats[seat].splitAces != 0; }
  bool IsInsuranceAsked(int seat) const { return m_aSeats[seat].insuranceAsked != 0; }
  bool IsInsuranceTaken(int seat) const { return m_aSeats[seat].insuranceTaken != 0; }
  int GetMood(int seat) const { return m_aMood[seat]; }
  void SetMood(int seat, int mood) { m_aMood[seat] = mood; }
  void SetCardCounted(int position, int hand, int index, bool flag);
  bool IsCardCounted(int position, int hand, int index) const;

  // --- Seat, turn and shoe ------------------------------------------------------
  void InitTable();
  void ResetRound();
  void ApplyDeckCount();
  void ShuffleShoe();
  void ReshuffleEmptyShoe();
  bool IsReshuffleDue() const { return m_nCardsDealt >= GetReshufflePoint(); }
  int GetReshufflePoint() const;
  // The next card of the shoe; an emptied shoe is first reshuffled from the
  // discards (the cards on the table stay out of it). The caller puts it on
  // the table with AddCardToHand.
  CardCode DrawCard();
  const LogicalDeck& GetShoe() const { return *m_pShoe; }
  LogicalDeck& GetShoe() { return *m_pShoe; }
  int GetCardsDealt() const { return m_nCardsDealt; }
  void SetCurrentSeat(int seat, bool human);
  int GetCurrentSeat() const { return m_nCurrentSeat; }
  int GetPendingAction() const { return m_nPendingAction; }
  void SetPendingAction(int action) { m_nPendingAction = action; }
  bool IsBettingOpen();
  int GetNextDealSeat();
  int ChooseRemarkSeat(int kind);

  // --- Card counting (Hi-Lo) ---------------------------------------------------
  void CountCard(int position, int hand, int index);
  int ComputeTrueCount();
  int GetAceRichness();
  int GetTrueCount() const { return m_nTrueCount; }
  int GetRunningCount() const { return m_nRunningCount; }
  int GetCardsSeen() const { return m_nCardsSeen; }
  int GetAcesSeen() const { return m_nAcesSeen; }

  // --- Legality ---------------------------------------------------------------
  bool CanAffordBet(int seat);
  bool CanDoubleDown(int seat);
  bool CanSplit(int seat, int hand = -1);
  bool CanSurrender(int seat);
  bool CanAffordInsurance(int seat);
  Money GetInsuranceAmount(int seat);
  Money GetBaseBet(int seat) const { return m_aBets[seat]->GetAmount(seat, 0); }

  // --- Actions ------------------------------------------------------------------
  void DoubleDown(int seat, int hand = -1);
  void Split(int seat, int hand = -1);
  void Surrender(int seat);
  void SetInsurance(int seat, bool taken);
  void ResolveAction(int seat);

  // --- Settlement -----------------------------------------------------------------
  void SettleHand(int seat, int hand, int outcome, int numerator, int denominator);
  void SettleDealerBlackjack(int seat);
  void LoseInsurance(int seat);
  void PayBlackjack(int seat);
  void SettleAgainstDealer(int seat);
  bool IsDealerDone();

  // --- The seat that comes next (-1 none) --------------------------------------------
  int GetNextBettingSeat();
  int GetNextInsuranceSeat();
  int GetNextInsuredSeat();
  int GetNextSeatToSettleAgainstBlackjack();
  int GetNextSeatToPlay();
  int GetNextSeatToSettle();

  // --- Bets between rounds --------------------------------------------------------------
  BlackjackBet& GetBet(int seat) { return *m_aBets[seat]; }
  const BlackjackBet& GetBet(int seat) const { return *m_aBets[seat]; }
  bool HasMoneyOnTable(int seat) const;
  // What the seat has at stake: the amounts of its hands not yet settled
  // (bets, doubles, splits, an open insurance).
  Money GetStakes(int seat) const;
  // The seat's stakes go back to its bankroll and its amounts leave the
  // table (a seat change, a reset of the round, a bet placed again).
  void ReturnStakes(int seat);
  bool IsAnyoneBetting();
  void RecordOpeningBets();
  const Money& GetOpeningBet(int seat) const { return m_aOpeningBets[seat]; }
  bool HasPreviousBet(int seat) const { return m_aOpeningBets[seat].dollars > 0; }
  void RepeatPreviousBet(int seat);
  bool HandleHumanWithoutMoney(int seat);

  // --- The strategy coach (topics of the tutorial panel) ---------------------------
  // Before the person bets: what the true count says of the shoe and of
  // betting (topic 1).
  BlackjackCoachTopic ShowCountAdvice(int trueCount);
  // The actions the current seat's hand may take (topic 0).
  BlackjackCoachTopic ShowActionChoices();
  // The hand, the dealer's card, the advised action and why, with the
  // strategy chart and its cell (topic 1).
  BlackjackCoachTopic ShowHandAdvice();
  // The advised action's text and its chart; the action is the computer
  // players' own choice for the current seat.
  int GetAdvisedAction(BlackjackCoachText& text, int32_t& chart);
  // Why the advice holds, by total, dealer's card (an ace 11) and softness.
  BlackjackCoachText GetActionExplanation(int total, int dealerValue, bool soft);
  // The cell's top-left corner in the chart (before the chart's offset);
  // the pairs chart's top row is only for a pair of aces.
  static kivPoint GetStrategyChartCell(int32_t chart, int total, int dealerValue, bool pairOfAces = false);

  BlackjackHooks& GetHooks() { return m_rHooks; }
  Random& GetRandom() { return m_rRandom; }

  // --- The record ---------------------------------------------------------------------
  // Both directions: every field, the shoe and the bets; a short record fails
  // the stream.
  void Sync(RecordStream& stream);
  // Every card known and in the shoe's cards of its type, none on the table
  // more often than the shoe has dealt it, every index and flag in range.
  bool IsValid() const;

 private:
  struct Seat {
    CardCode cards[BJ_HANDS][BJ_HAND_SLOTS] = {};
    uint8_t counted[BJ_HANDS][BJ_HAND_SLOTS] = {};
    uint8_t doubled[BJ_HANDS] = {};
    int8_t result[BJ_HANDS] = {-1, -1, -1, -1};
    uint8_t finished[BJ_HANDS] = {};
    uint8_t splitAces = 0;
    int8_t currentHand = 0;
    uint8_t insuranceAsked = 0;
    uint8_t insuranceTaken = 0;
  };

  int HandOf(int position, int hand) const;
  const CardCode* HandCards(int position, int hand) const;
  CasinoRoundFlags& Flags(int seat) { return m_rHooks.GetRoundFlags(seat); }
  bool HasOpenHand(int seat) const;
  int DeckTypeFor(int decks) const;
  void BuildShoe(int decks);

  BlackjackHooks& m_rHooks;
  Random& m_rRandom;
  Seat m_aSeats[BJ_SEATS];
  std::unique_ptr<LogicalDeck> m_pShoe;
  std::unique_ptr<BlackjackBet> m_aBets[BJ_SEATS];
  Money m_aOpeningBets[BJ_SEATS];
  CardCode m_aDealerCards[BJ_DEALER_SLOTS] = {};
  uint8_t m_aDealerCounted[BJ_DEALER_SLOTS] = {};
  int32_t m_nCardsDealt = 0;
  int32_t m_nCurrentSeat = -1;
  int32_t m_nPendingAction = -1;
  int32_t m_nCardsSeen = 0;
  int32_t m_nTrueCount = 0;
  int32_t m_nRunningCount = 0;
  int32_t m_nAcesSeen = 0;
  int32_t m_nPendingEvent = -1;
  int32_t m_nEventSeat = -1;
  int32_t m_aMood[BJ_SEATS] = {};
};
