// The rules of play and the settlement of the blackjack table: what a hand
// may do, what each action does to the hands and the money, and the order in
// which the seats come.
#include "casino/blackjack/blackjackstate.h"

#include "kivlib/platform/osutil.h"

namespace {

// Both parts change sign together, so $12.50 becomes -12 dollars and -50 cents.
Money Negated(const Money& m) { return MakeMoney(-m.dollars, -m.cents); }

}  // namespace

// --- Legality ------------------------------------------------------------------

// The whole amount, cents too: a bankroll of $24.99 cannot cover a second
// $25 bet even though the dollars alone would say it can.
bool BlackjackState::CanAffordBet(int seat) { return m_rHooks.GetBankroll(seat).Total() >= GetBaseBet(seat).Total(); }

bool BlackjackState::CanDoubleDown(int seat) {
  // After a split the house rule decides, and split aces may not double under any rule.
  if (GetNumHands(seat) > 1 && (!CanDoubleAfterSplit() || HasSplitAces(seat))) return false;
  if (!CanAffordBet(seat) || GetNumCardsPlayerHasInHand(seat) > 2) return false;
  // The soft total counts an ace as eleven, the hard total as one. Under rule 1 an ace and a 9 (20
  // or 10) may double through the hard 10; under rule 0 an ace and a ten (21 or 11) may not,
  // because only the soft total is compared.
  const int soft = GetSoftTotal(seat);
  const int hard = GetHardTotal(seat);
  switch (GetDoubleDownRule()) {
    case 0: return soft == 11;
    case 1: return soft == 11 || soft == 10 || hard == 10;
    case 2: return soft == 11 || soft == 10 || soft == 9 || hard == 10 || hard == 9;
    case 3: return IsHardHand(seat);
    case 4: return true;
    default: Assert("false", __FILE__, __LINE__); return false;
  }
}

bool BlackjackState::CanSplit(int seat, int hand) {
  if (!CanAffordBet(seat) || GetMaxSplits() == 0 || !IsPair(seat, hand)) return false;
  const int hands = GetNumHands(seat);
  if (!CanResplitAces() && GetRank(GetPlayerCard(seat, hand, 0)) == ACELOW && hands > 1) return false;
  // Only limits of one and three splits are served: one allows a single split of the first hand,
  // three allow splitting until the seat has four hands.
  return (GetMaxSplits() == 1 && hands == 1) || (GetMaxSplits() == 3 && hands < 4);
}

bool BlackjackState::CanSurrender(int seat) {
  // Surrender is open only on the first two cards, before any split, so Surrender can work on hand
  // 0 alone.
  return IsSurrenderAllowed() && GetNumHands(seat) == 1 && GetNumCardsPlayerHasInHand(seat, 0) == 2;
}

bool BlackjackState::CanAffordInsurance(int seat) {
  return m_rHooks.GetBankroll(seat).Total() >= GetInsuranceAmount(seat).Total();
}

Money BlackjackState::GetInsuranceAmount(int seat) {
  const Money base = GetBaseBet(seat);
  // Half the bet's whole dollars, with an odd dollar giving 50 cents: a $25 bet insures for
  // $12.50. Cents in the bet are not counted.
  return MakeMoney(base.dollars / 2, base.dollars % 2 != 0 ? 50 : 0);
}

// --- Actions -------------------------------------------------------------------

// A double, a split or insurance is paid from the seat's bankroll and never
// takes it below zero: without the money nothing is staked (the hand then
// plays on as it was).
void BlackjackState::DoubleDown(int seat, int hand) {
  // Checked before anything is written, so a refused double leaves neither the doubled mark nor a
  // changed bet.
  if (!CanAffordBet(seat)) {
    Assert("CanAffordBet(seat)", __FILE__, __LINE__);
    return;
  }
  const int h = HandOf(seat, hand);
  m_aSeats[seat].doubled[h] = 1;
  const Money base = GetBaseBet(seat);
  m_aBets[seat]->AddToBet(&base, h, false);
}

void BlackjackState::Split(int seat, int hand) {
  const int h = HandOf(seat, hand);
  // Taken before the cards move, this count is also the index of the new hand.
  const int n = GetNumHands(seat);
  if (!CanAffordBet(seat)) {
    Assert("CanAffordBet(seat)", __FILE__, __LINE__);
    return;
  }
  // The new hand would lie past the end of the seat's arrays.
  if (n >= BJ_HANDS) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  Seat& s = m_aSeats[seat];
  // The second card moves to the new hand together with its counted mark, so the record of which
  // cards have been counted stays with the card. Both hands are left with one card.
  s.cards[n][0] = s.cards[h][1];
  s.cards[h][1] = EMPTY_CARD;
  s.counted[n][0] = s.counted[h][1];
  s.counted[h][1] = 0;
  // Play moves to the new hand.
  s.currentHand = static_cast<int8_t>(n);
  const Money base = GetBaseBet(seat);
  // The new hand's stake is charged here and then placed on the table as its own amount.
  m_rHooks.AddToBankroll(seat, Negated(base));
  m_aBets[seat]->SetAmount(base, seat, n);
  // This mark outlasts the split: it bars doubling, ends each ace hand after a hit unless the aces
  // can be split again, and makes the computer player stand.
  if (GetRank(s.cards[n][0]) == ACELOW) s.splitAces = 1;
}

// Half the bet goes back to the bankroll and the other half stays on the table to be seen. A $50
// bet returns $25, leaves $25 showing and records a loss of $25. The result set below keeps
// GetStakes from counting that remainder as money to return.
void BlackjackState::Surrender(int seat) {
  Money half = GetBaseBet(seat);
  half.MultiplyBy(0.5);
  m_rHooks.AddToBankroll(seat, half);
  m_aBets[seat]->SetAmount(half, seat, 0);
  m_rHooks.AddHandResult(seat, Negated(half));
  SetHandResult(seat, 0, BJ_SURRENDERED);
  Flags(seat).settled = 1;
}

void BlackjackState::SetInsurance(int seat, bool taken) {
  if (taken && !CanAffordInsurance(seat)) taken = false;
  // Set for a refusal as well, or GetNextInsuranceSeat would return the same seat again.
  m_aSeats[seat].insuranceAsked = 1;
  m_aSeats[seat].insuranceTaken = taken ? 1 : 0;
  if (taken) {
    const Money amount = GetInsuranceAmount(seat);
    // Insurance lies in amount slot 1, the slot a first split uses for its new hand. It therefore
    // has to be resolved before the seat can split.
    m_aBets[seat]->AddToBet(&amount, 1, false);
  }
}

// Carries out what follows from the action just taken. A hit leaves the turn with the hand unless
// it is bust, has reached 21 or belongs to split aces that cannot be split again; stand, surrender
// and double end the hand at once.
void BlackjackState::ResolveAction(int seat) {
  switch (m_nPendingAction) {
    case BJ_STAND:
    case BJ_SURRENDER: FinishHand(seat); break;
    case BJ_HIT:
      if (IsBust(seat)) {
        SettleHand(seat, GetCurrentHand(seat), BJ_LOST, 1, 1);
        // SettleHand has just written a plain loss, so the bust has to be recorded after it.
        SetHandResult(seat, GetCurrentHand(seat), BJ_BUST);
        FinishHand(seat);
      } else if (GetHandTotal(seat) == 21) {
        FinishHand(seat);
      } else if (HasSplitAces(seat) && !CanSplit(seat)) {
        FinishHand(seat);
      }
      break;
    case BJ_DOUBLE:
      if (IsBust(seat)) {
        SettleHand(seat, GetCurrentHand(seat), BJ_LOST, 1, 1);
        SetHandResult(seat, GetCurrentHand(seat), BJ_BUST);
      }
      FinishHand(seat);
      break;
    default: break;
  }
  // Clearing the action keeps a second call from resolving it again.
  m_nPendingAction = -1;
}

// --- Settlement ----------------------------------------------------------------

void BlackjackState::SettleHand(int seat, int hand, int outcome, int numerator, int denominator) {
  m_aBets[seat]->Settle(seat, hand, outcome, numerator, denominator);
  for (int h = 0; h < GetNumHands(seat); ++h)
    if (IsBust(seat, h)) Flags(seat).settled = 1;
  // From here on the hand no longer counts as open, so HasOpenHand and GetStakes pass over it.
  SetHandResult(seat, hand, outcome);
}

void BlackjackState::SettleDealerBlackjack(int seat) {
  Flags(seat).settled = 1;
  // Insurance wins two to one: with $20 bet and $10 insured, the $20 gained covers the $20 lost on
  // the hand. A seat with blackjack of its own pushes instead of losing.
  if (IsInsuranceTaken(seat)) SettleHand(seat, 1, BJ_WON, 2, 1);
  if (HasBlackjack(seat)) {
    SettleHand(seat, 0, BJ_PUSH, 1, 1);
  } else {
    SettleHand(seat, 0, BJ_LOST, 1, 1);
  }
}

void BlackjackState::LoseInsurance(int seat) {
  SettleHand(seat, 1, BJ_LOST, 1, 1);
  // Slot 1 and its result are put back to their open, empty state so that a later split can use
  // them for its second hand.
  m_aBets[seat]->ClearAmount(seat, 1);
  m_aSeats[seat].insuranceTaken = 0;
  m_aSeats[seat].result[1] = BJ_OPEN;
}

void BlackjackState::PayBlackjack(int seat) {
  // Pays three to two, so $10 wins $15. SettleHand records an ordinary win, which the blackjack
  // result below then replaces.
  SettleHand(seat, GetCurrentHand(seat), BJ_WON, 3, 2);
  Flags(seat).settled = 1;
  SetHandResult(seat, 0, BJ_BLACKJACK);
  FinishHand(seat);
}

bool BlackjackState::HasOpenHand(int seat) const {
  for (int h = 0; h < GetNumHands(seat); ++h)
    if (m_aSeats[seat].result[h] == BJ_OPEN) return true;
  return false;
}

bool BlackjackState::IsDealerDone() {
  const int total = GetHandTotal(BJ_DEALER);
  if (total >= 18) return true;
  // With ace and 6 the hard total is 7, so the dealer draws on only if the rules say so and a hand
  // is still open. A hard 17 always ends the draw.
  if (total == 17 && (GetHardTotal(BJ_DEALER) == 17 || !DealerHitsSoft17())) return true;
  // Below the standing total the dealer still stops when no seat has an open hand, as no further
  // card could change a result.
  for (int seat = 0; seat < BJ_SEATS; ++seat)
    if (HasOpenHand(seat)) return false;
  return true;
}

// Settles one open hand per call and returns, so a seat with three open hands needs three calls.
// The seat is marked settled here only by a call that finds none open.
void BlackjackState::SettleAgainstDealer(int seat) {
  const int d = GetHandTotal(BJ_DEALER);
  for (int h = 0; h < GetNumHands(seat); ++h) {
    if (GetNumCardsPlayerHasInHand(seat, h) <= 1) Assert("GetNumCardsPlayerHasInHand(p, i) > 1", __FILE__, __LINE__);
    if (m_aSeats[seat].result[h] != BJ_OPEN) continue;
    int outcome = BJ_WON;
    const int total = GetHandTotal(seat, h);
    // A dealer over 21 skips the comparison and the open hand wins. Otherwise 20 against 20 pushes
    // and 20 against 19 loses.
    if (d <= 21 && d >= total) outcome = d == total ? BJ_PUSH : BJ_LOST;
    SettleHand(seat, h, outcome, 1, 1);
    return;
  }
  Flags(seat).settled = 1;
}

// --- The seat that comes next ----------------------------------------------------

int BlackjackState::GetNextBettingSeat() {
  for (int seat : kBlackjackSeatOrder) {
    if (m_rHooks.GetPlayerType(seat) == CASINO_PLAYER_NONE) continue;
    const CasinoRoundFlags& f = Flags(seat);
    if (!f.betPlaced && !f.sittingOut) return seat;
  }
  return -1;
}

int BlackjackState::GetNextInsuranceSeat() {
  // Insurance needs an ace showing and the dealer's first two cards; once a third is drawn the
  // offer is over.
  if (!IsInsuranceOffered() || GetRank(GetPlayerCard(BJ_DEALER, 0, 1)) != ACELOW ||
      GetNumCardsPlayerHasInHand(BJ_DEALER, 0) != 2)
    return -1;
  for (int seat : kBlackjackSeatOrder) {
    const CasinoRoundFlags& f = Flags(seat);
    if (f.betPlaced && CanAffordInsurance(seat) && !IsInsuranceAsked(seat) && !f.settled) return seat;
    // Asking has a side effect: each seat passed over is marked as asked and is not offered
    // insurance later. The seat returned is not marked, so SetInsurance has to be called for it
    // before the search can move on.
    m_aSeats[seat].insuranceAsked = 1;
  }
  return -1;
}

// LoseInsurance clears the mark tested here, so calling the two in turn walks through all insured
// seats.
int BlackjackState::GetNextInsuredSeat() {
  for (int seat : kBlackjackSeatOrder)
    if (IsInsuranceTaken(seat)) return seat;
  return -1;
}

// The settled flag is needed beside the money, because settled amounts can stay on the table to be
// seen.
int BlackjackState::GetNextSeatToSettleAgainstBlackjack() {
  for (int seat : kBlackjackSeatOrder)
    if (HasMoneyOnTable(seat) && !Flags(seat).settled) return seat;
  return -1;
}

// A current hand of -1 means the seat has nothing left to play.
int BlackjackState::GetNextSeatToPlay() {
  for (int seat : kBlackjackSeatOrder)
    if (Flags(seat).betPlaced && GetCurrentHand(seat) != -1) return seat;
  return -1;
}

int BlackjackState::GetNextSeatToSettle() {
  for (int seat : kBlackjackSeatOrder)
    if (HasOpenHand(seat)) return seat;
  return -1;
}

// --- Bets between rounds -------------------------------------------------------------

bool BlackjackState::HasMoneyOnTable(int seat) const { return m_aBets[seat]->GetTotal(seat).Total() > 0; }

bool BlackjackState::IsAnyoneBetting() {
  for (int seat = 0; seat < BJ_SEATS; ++seat)
    if (HasMoneyOnTable(seat) || Flags(seat).betPlaced) return true;
  return false;
}

// A seat without a committed bet records an empty amount, which overwrites whatever an earlier
// round left there.
void BlackjackState::RecordOpeningBets() {
  for (int seat = 0; seat < BJ_SEATS; ++seat) m_aOpeningBets[seat] = Flags(seat).betPlaced ? GetBaseBet(seat) : Money();
}

// A settled hand's amount only stays on the table to be seen: the bankroll
// has had it back (a push) or has been paid (a win), or it is the house's (a
// surrender's kept half). Every other amount is still the seat's stake.
Money BlackjackState::GetStakes(int seat) const {
  Money stakes;
  // Runs over every slot and not just the hands in play, so insurance in slot 1 is counted while
  // its result is open.
  for (int hand = 0; hand < BJ_HANDS; ++hand)
    if (m_aSeats[seat].result[hand] == BJ_OPEN) {
      const Money amount = m_aBets[seat]->GetAmount(seat, hand);
      stakes = stakes.Plus(amount.dollars, amount.cents);
    }
  return stakes;
}

void BlackjackState::ReturnStakes(int seat) {
  // The stakes have to be read before ClearAll empties the amounts they are summed from.
  const Money stakes = GetStakes(seat);
  if (stakes.NotEquals(0, 0)) m_rHooks.AddToBankroll(seat, stakes);
  m_aBets[seat]->ClearAll();
}

void BlackjackState::RepeatPreviousBet(int seat) {
  if (!HasPreviousBet(seat)) return;
  // Money already put down goes back first, so the repeated bet replaces it instead of adding to
  // it and can draw on the full bankroll.
  ReturnStakes(seat);
  const Money amount = m_aOpeningBets[seat];
  m_aBets[seat]->AddToBet(&amount, 0, true);
  // A repeat the bankroll or the table's limits refuse places nothing (the
  // bet has told the person why): the seat is still to bet.
  if (!HasMoneyOnTable(seat)) {
    Flags(seat).betPlaced = 0;
    return;
  }
  Flags(seat).betPlaced = 1;
  m_rHooks.RefreshAndCue();
}

// Returns true when a person short of the minimum is the first of that name in seat order. A later
// seat of the same name is made to sit out and gives false, as do a tournament and a sufficient
// bankroll.
bool BlackjackState::HandleHumanWithoutMoney(int seat) {
  if (IsTournament() || m_rHooks.GetBankroll(seat).dollars >= m_rHooks.GetMinimumBet()) return false;
  const char* name = m_rHooks.GetPlayerName(seat);
  for (int other : kBlackjackSeatOrder) {
    // Reaching the seat itself means no earlier seat had the same name.
    if (other == seat) return true;
    if (m_rHooks.GetPlayerType(other) < CASINO_PLAYER_HUMAN) continue;
    const char* otherName = m_rHooks.GetPlayerName(other);
    if (name && otherName && std::string(name) == otherName) {
      Flags(seat).sittingOut = 1;
      m_rHooks.RefreshAndCue();
      return false;
    }
  }
  return false;
}
