/*
 * Keeps the money lying on the table by position and hand, and moves it between there and the
 * bankrolls through the hooks. A click passes a zero or negative amount to AddToBet, which applies
 * the limits, adjusts the bankroll and stores the result with SetAmount. SetAmount reports through
 * the virtual OnAmountChanged, which BlackjackBet holds back while an insurance is open. Settle
 * later pays or clears the stored bet. Storing or clearing an amount leaves the bankroll alone, so
 * code that moves money has to do both.
 */
#include "casino/blackjack/casinobet.h"

#include "casino/blackjack/blackjackstate.h"
#include "kivlib/platform/recordstream.h"

namespace {

// Keeps the settlement's sums in range: a win and a bet of at most 1,000,000,000 dollars each add
// up to 2,000,000,000, which still fits a signed 32-bit number.
Money Capped(const Money& m) {
  return m.IsGreater(CASINO_BANKROLL_CEILING, 0) ? MakeMoney(CASINO_BANKROLL_CEILING, 0) : m;
}

Money Sum(const Money& a, const Money& b) { return a.Plus(b.dollars, b.cents); }

Money Difference(const Money& a, const Money& b) { return a.Minus(b.dollars, b.cents); }

bool IsZero(const Money& m) { return m.dollars == 0 && m.cents == 0; }

}  // namespace

const int32_t kCasinoChipDollars[CASINO_DENOMINATIONS] = {100000000, 10000000, 1000000, 500000, 100000, 50000,
                                                          25000,     10000,    5000,    1000,   500,    100,
                                                          50,        25,       10,      5,      1};

int SplitIntoChips(int32_t dollars, int (&chips)[CASINO_STACK_CHIPS]) {
  int n = 0;
  // Negative amounts give an empty stack. 1,175 dollars become the indexes 9, 11, 12 and 13, that
  // is 1,000, 100, 50 and 25.
  int32_t remaining = dollars > 0 ? dollars : 0;
  for (int d = 0; d < CASINO_DENOMINATIONS && n < CASINO_STACK_CHIPS; ++d) {
    // The limit is tested for each chip because it can be reached within a denomination:
    // 999,999,999 has 28 chips after the 500,000 one, so just two of its four 100,000 chips fit
    // and the rest is not shown.
    for (int32_t k = remaining / kCasinoChipDollars[d]; k > 0 && n < CASINO_STACK_CHIPS; --k) chips[n++] = d;
    remaining %= kCasinoChipDollars[d];
  }
  return n;
}

// --- CasinoBet --------------------------------------------------------------------

void CasinoBet::SetAmount(const Money& amount, int position, int hand) {
  Money& stored = m_aAmounts[position][hand];
  const bool changed = !stored.Equals(amount.dollars, amount.cents);
  stored = amount;
  if (changed && amount.dollars != 0) m_rHooks.PlayChipSound();
  // Reported even when the amount is the same as before, unlike the sound.
  OnAmountChanged(position, hand);
}

void CasinoBet::AddToBet(const Money* given, int hand, bool withLimits) {
  const int seat = m_nSeat;
  const bool human = IsHuman();
  const int minimum = m_rHooks.GetMinimumBet();
  const int maximum = m_rHooks.GetMaximumBet();
  const Money cur = m_aAmounts[seat][hand];
  const Money bankroll = m_rHooks.GetBankroll(seat);
  Money amount = given ? *given : Money();
  // Decided before a zero is replaced below, so null and zero both count as putting chips down.
  const bool adding = amount.dollars >= 0;
  auto tell = [&](const char* text, const char* caption, int number) {
    if (human) m_rHooks.ShowMessage(seat, text, caption, number);
  };

  if (IsZero(amount)) {
    amount = m_rHooks.GetCurrentBet(seat);
    if (IsZero(amount)) m_rHooks.SetCurrentBet(seat, MakeMoney(minimum, 0));
  }
  Money updated;
  Money change;
  if (adding) {
    // Raises a first bet that is too small if the bankroll can bear it: with a minimum of 10, an
    // empty hand and a chosen 5, the bet becomes 10 and so does the current bet. A poorer player
    // falls through to the messages below.
    if (withLimits && cur.dollars + amount.dollars < minimum && amount.cents == 0 && bankroll.dollars >= minimum &&
        (IsZero(amount) || IsZero(cur))) {
      amount = MakeMoney(minimum, 0);
      m_rHooks.SetCurrentBet(seat, amount);
    }
    if (withLimits) {
      if (cur.dollars == maximum) {
        tell("SID_CASINO_BETMAXIMUM", "SID_CASINO_MAXBET", 0);
        return;
      }
      if (amount.Total() > bankroll.Total()) {
        tell("SID_CASINO_NOTENOUGHMONEYTOPLACEBET", "SID_CASINO_BANKEXCEEDED", 0);
        return;
      }
      if (amount.dollars < minimum && cur.dollars == 0) {
        tell("SID_CASINO_MINBETAMOUNT_FORMAT", "SID_CASINO_MINBET", minimum);
        return;
      }
    } else if (amount.Total() > bankroll.Total()) {
      tell("SID_CASINO_NOTENOUGHMONEYTOPLACEBET", "SID_CASINO_BANKEXCEEDED", 0);
      return;
    }
    // The bankroll pays what really went down: with a maximum of 500, 450 on the table and 100
    // added, the bet becomes 500 and change is -50.
    updated = withLimits && cur.dollars + amount.dollars > maximum ? MakeMoney(maximum, 0) : Sum(cur, amount);
    change = Difference(cur, updated);
  } else {
    if (cur.dollars == 0) return;
    // A remainder below the minimum may not stay, so the whole bet goes back: 25 less 20 with a
    // minimum of 10 returns all 25, while 25 less 10 leaves 15 and returns 10.
    if (cur.dollars + amount.dollars < minimum) {
      updated = Money();
      change = cur;
    } else {
      updated = Sum(cur, amount);
      change = MakeMoney(-amount.dollars, -amount.cents);
    }
  }
  // The bankroll changes first, so whatever OnAmountChanged sets off finds both sums up to date.
  m_rHooks.AddToBankroll(seat, change);
  SetAmount(updated, seat, hand);
  if (human && !m_rHooks.GetRoundFlags(seat).betPlaced && change.Total() < 0) m_rHooks.CommitBet(seat);
}

bool CasinoBet::PlaceCurrentBet() {
  if (!CanChangeBet()) return false;
  const Money zero;
  AddToBet(&zero, 0, true);
  // True means that the player was allowed to act; AddToBet may still have refused the bet with a
  // message.
  return true;
}

bool CasinoBet::TakeBackBet() {
  if (!CanTakeBack()) return false;
  Money amount = m_rHooks.GetCurrentBet(m_nSeat);
  // Without this a current bet of zero would reach AddToBet as zero and put chips down instead of
  // taking them back.
  if (amount.dollars == 0) amount = MakeMoney(m_rHooks.GetMinimumBet(), 0);
  const Money back = MakeMoney(-amount.dollars, -amount.cents);
  AddToBet(&back, 0, true);
  return true;
}

bool CasinoBet::HasAmount(int position, int hand) const {
  return m_aAmounts[position][hand].dollars != 0 || m_aAmounts[position][hand].cents != 0;
}

int CasinoBet::CountHandsWithAmount(int position) const {
  int n = 0;
  for (int hand = 0; hand < CASINO_HANDS; ++hand) n += HasAmount(position, hand);
  return n;
}

Money CasinoBet::GetTotal(int position) const {
  Money total;
  for (int hand = 0; hand < CASINO_HANDS; ++hand) total = Sum(total, m_aAmounts[position][hand]);
  return total;
}

void CasinoBet::ClearAll() {
  for (int position = 0; position < CASINO_POSITIONS; ++position)
    for (int hand = 0; hand < CASINO_HANDS; ++hand) ClearAmount(position, hand);
}

void CasinoBet::Sync(RecordStream& stream) {
  for (auto& row : m_aAmounts)
    for (Money& m : row) {
      stream.Sync(m.dollars);
      stream.Sync(m.cents);
    }
}

// --- BlackjackBet ------------------------------------------------------------------

bool BlackjackBet::CanChangeBet() {
  return m_rState.GetCurrentSeat() == m_nSeat && IsHuman() && !m_rHooks.GetRoundFlags(m_nSeat).betPlaced;
}

void BlackjackBet::OnAmountChanged(int position, int hand) {
  // The position test comes first because the dealer's row, 4, is no seat to ask the state about.
  // An open insurance holds back the report for all the seat's hands, though the amount is already
  // stored.
  if (position >= 0 && position < BJ_SEATS && m_rState.IsInsuranceTaken(position) &&
      m_rState.GetHandResult(position, 1) == BJ_OPEN)
    return;
  CasinoBet::OnAmountChanged(position, hand);
}

void BlackjackBet::Settle(int seat, int hand, int outcome, int numerator, int denominator) {
  if (m_rHooks.GetBankroll(seat).dollars >= CASINO_BANKROLL_CEILING) return;
  // A copy, since the stored amount is overwritten below.
  const Money bet = m_aAmounts[seat][hand];
  CasinoRoundFlags& flags = m_rHooks.GetRoundFlags(seat);
  if (outcome == BJ_LOST) {
    // The streak starts over when its sign turns: a loss after three wins gives -1, not 2. A push
    // leaves it alone.
    if (flags.streak > 0) flags.streak = 0;
    --flags.streak;
    m_rHooks.AddHandResult(seat, MakeMoney(-bet.dollars, -bet.cents));
    ClearAmount(seat, hand);
  } else if (outcome == BJ_PUSH) {
    m_rHooks.AddToBankroll(seat, bet);
  } else if (outcome == BJ_WON) {
    if (flags.streak < 0) flags.streak = 0;
    ++flags.streak;
    Money win = bet;
    // The cast keeps the fraction, as 3 / 2 in integers would be 1. A bet of 100 at 3 to 2 wins
    // 150; the bankroll gets 250, the hand result 150.
    win.MultiplyBy(static_cast<double>(numerator) / denominator);
    win = Capped(win);
    const Money total = Capped(Sum(bet, win));
    m_rHooks.AddToBankroll(seat, total);
    m_rHooks.AddHandResult(seat, win);
    // Leaves stake and win on the table to be seen. They are already paid, so they must be cleared
    // later without another payment.
    SetAmount(total, seat, hand);
  }
}
