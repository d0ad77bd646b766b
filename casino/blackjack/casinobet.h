// The money that lies on a casino table, kept apart from the bankrolls: the
// amounts by table position (0 to 3 the seats, 4 the dealer's row) and hand.
// CasinoBet is the one place where chips are put down or taken back under
// the table limits; BlackjackBet adds who may touch the chips and how a hand
// is settled. Both are window-free: the chip sound and the redraw go through
// the hooks (OnAmountChanged), the table's pictures draw the amounts.
#pragma once

#include "casino/blackjack/blackjackhooks.h"
#include "kivlib/kivobject.h"
#include "kivlib/platform/money.h"

class RecordStream;

constexpr int CASINO_POSITIONS = 5;
constexpr int CASINO_HANDS = 4;
// The settlement neither pays nor charges a bankroll of a billion dollars.
constexpr int32_t CASINO_BANKROLL_CEILING = 1000000000;

// The chips' denominations in dollars, largest first (index 0 to 16), and
// the most chips a stack shows.
constexpr int CASINO_DENOMINATIONS = 17;
extern const int32_t kCasinoChipDollars[CASINO_DENOMINATIONS];
constexpr int CASINO_STACK_CHIPS = 30;
// The stack an amount of dollars is drawn as: the denominations' indexes of
// its chips, bottom first, by greedy change-making; at most 30 chips.
int SplitIntoChips(int32_t dollars, int (&chips)[CASINO_STACK_CHIPS]);

class CasinoBet : public kivObject {
 public:
  CasinoBet(BlackjackHooks& hooks, int seat) : m_rHooks(hooks), m_nSeat(seat) {}
  ~CasinoBet() override = default;

  int GetSeat() const { return m_nSeat; }
  BlackjackHooks& GetHooks() const { return m_rHooks; }
  // Whether the current player may put chips on or take chips off now.
  virtual bool CanChangeBet() { return false; }
  virtual bool CanTakeBack() { return CanChangeBet(); }
  // Stores the amount; a changed amount with dollars plays the chip sound.
  virtual void SetAmount(const Money& amount, int position, int hand);
  void ClearAmount(int position, int hand) { SetAmount(Money(), position, hand); }
  virtual void OnAmountChanged(int position, int hand) { m_rHooks.OnAmountChanged(m_nSeat, position, hand); }
  // Puts down (a non-negative amount; zero: the player's current bet) or
  // takes back (negative) chips on the seat's hand; withLimits holds it to
  // the table's minimum and maximum. The bankroll pays or is paid.
  virtual void AddToBet(const Money* amount, int hand, bool withLimits);

  // What a click on the bet area does.
  bool PlaceCurrentBet();
  bool TakeBackBet();
  const Money& GetAmount(int position, int hand) const { return m_aAmounts[position][hand]; }
  bool HasAmount(int position, int hand) const;
  int CountHandsWithAmount(int position) const;
  Money GetTotal(int position) const;
  void ClearAll();

  void Sync(RecordStream& stream);

 protected:
  bool IsHuman() { return m_rHooks.GetPlayerType(m_nSeat) >= CASINO_PLAYER_HUMAN; }

  BlackjackHooks& m_rHooks;
  int m_nSeat;
  Money m_aAmounts[CASINO_POSITIONS][CASINO_HANDS];
};

class BlackjackState;

class BlackjackBet : public CasinoBet {
 public:
  BlackjackBet(BlackjackHooks& hooks, BlackjackState& state, int seat) : CasinoBet(hooks, seat), m_rState(state) {}

  // The seat's turn, a person's, who has not placed the round's bet.
  bool CanChangeBet() override;
  // Redraws, except while the seat holds an insurance bet still open.
  void OnAmountChanged(int position, int hand) override;
  // Settles the (seat, hand) bet: outcome 0 lost, 1 won at numerator to
  // denominator, 2 push.
  void Settle(int seat, int hand, int outcome, int numerator, int denominator);

 private:
  BlackjackState& m_rState;
};
