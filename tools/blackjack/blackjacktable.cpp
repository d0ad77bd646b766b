/*
 * Drives blackjack rounds with no screen. The state says which seat is next at each stage, the
 * computer players decide for it, and the table hands the decision back to the state, until the
 * state answers -1 and the next stage begins. The hooks keep bankrolls, flags and the house in
 * memory, where both the rules and the table reach them. A finished round ends in Check, which
 * compares cards and money with what the table started from and records differences as faults
 * instead of stopping.
 */
#include "tools/blackjack/blackjacktable.h"

#include <algorithm>
#include <cstdarg>

#include "kivlib/platform/recordstream.h"

namespace {

// Indexed by the action code in PlaySeat, so the order must follow the values of the BJ_ action
// constants.
const char* const kActionNames[] = {"stands", "hits", "doubles", "splits", "surrenders"};
const char* const kSeatNames[BJ_SEATS] = {"Ada", "Bram", "Cleo", "Dov"};

std::string CardText(CardCode card) {
  // Place 0 in both tables is a filler because ranks and suits count from 1: rank 10 with suit 2
  // gives "10D", rank 1 with suit 4 gives "AS".
  static const char* const kRanks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  static const char kSuits[] = "?CDHS";
  const int rank = GetRank(card);
  const int suit = GetSuit(card);
  // Keeps both indexes inside the tables for a code that is no ordinary card.
  if (rank < 1 || rank > 13 || suit < 1 || suit > 4) return "??";
  return std::string(kRanks[rank]) + kSuits[suit];
}

const char* ResultName(int result) {
  switch (result) {
    case BJ_LOST: return "lost";
    case BJ_WON: return "won";
    case BJ_PUSH: return "push";
    case BJ_SURRENDERED: return "surrendered";
    case BJ_BUST: return "bust";
    case BJ_BLACKJACK: return "blackjack";
    default: return "open";
  }
}

}  // namespace

// --- The fake room and players -----------------------------------------------------

BlackjackTableHooks::BlackjackTableHooks() {
  for (int seat = 0; seat < BJ_SEATS; ++seat) seats[seat].name = kSeatNames[seat];
}

void BlackjackTableHooks::AddToBankroll(int seat, const Money& change) {
  seats[seat].bankroll = seats[seat].bankroll.Plus(change.dollars, change.cents);
}

// The result is seen from the player's side: a hand that wins 15 takes 15 from the house, and a
// loss, being negative, adds to it. This is the other half of the bankroll changes, and
// GetMoneyTotal relies on the two cancelling out.
void BlackjackTableHooks::AddHandResult(int /*seat*/, const Money& result) {
  house = house.Minus(result.dollars, result.cents);
}

int BlackjackTableHooks::GetHighestBankroll() {
  int high = 0;
  for (const SeatPlayer& p : seats)
    if (p.type != CASINO_PLAYER_NONE) high = std::max(high, p.bankroll.dollars);
  return high;
}

// Finds the two largest bankrolls in one pass, in whole dollars. With 900, 1200, 1000 and 1100 the
// pair goes 900/0, 1200/900, 1200/1000, 1200/1100, so the margin is 100. Two equal leaders give 0.
int BlackjackTableHooks::GetLeadMargin() {
  int high = 0;
  int second = 0;
  for (const SeatPlayer& p : seats) {
    if (p.type == CASINO_PLAYER_NONE) continue;
    if (p.bankroll.dollars > high) {
      second = high;
      high = p.bankroll.dollars;
    } else if (p.bankroll.dollars > second) {
      second = p.bankroll.dollars;
    }
  }
  return high - second;
}

void BlackjackTableHooks::CommitBet(int seat) {
  seats[seat].flags.betPlaced = 1;
  commits.push_back(seat);
}

void BlackjackTableHooks::ShowMessage(int seat, const char* textSid, const char* captionSid, int number) {
  // A null id is stored as an empty string, since a std::string can't be built from null.
  messages.push_back({seat, textSid ? textSid : "", captionSid ? captionSid : "", number});
}

std::string BlackjackTableHooks::ReadSetting(const char* key) {
  // Uses find rather than the index operator, so asking for an unknown key gives an empty string
  // without adding an entry.
  auto it = settings.find(key ? key : "");
  return it == settings.end() ? std::string() : it->second;
}

// --- The table ----------------------------------------------------------------------

BlackjackTable::BlackjackTable(std::optional<uint32_t> seed) : m_oRandom(seed) {
  // Characters 19 and 26 take insurance now and then.
  static constexpr int kCharacters[BJ_SEATS] = {19, 3, 26, 7};
  for (int seat = 0; seat < BJ_SEATS; ++seat) m_oHooks.seats[seat].character = kCharacters[seat];
  // The state and the computer players draw from the same generator, so one more draw in either
  // shifts everything that follows for a given seed.
  m_pState = std::make_unique<BlackjackState>(m_oHooks, m_oRandom);
  m_pAI = std::make_unique<BlackjackAI>(*m_pState, m_oRandom);
  m_pState->InitTable();
  // The baseline for the money check. A bankroll changed through Hooks() after this point, with no
  // matching change to the house, shows up as a fault.
  m_dMoneyAtStart = GetMoneyTotal();
}

void BlackjackTable::Log(const char* format, ...) {
  if (!m_pLog) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(m_pLog, format, args);
  va_end(args);
}

std::string BlackjackTable::HandText(int position, int hand) const {
  std::string text;
  const int n = m_pState->GetNumCardsPlayerHasInHand(position, hand);
  for (int i = 0; i < n; ++i) {
    if (i) text += ' ';
    text += CardText(m_pState->GetPlayerCard(position, hand, i));
  }
  return text + " (" + std::to_string(m_pState->GetHandTotal(position, hand)) + ")";
}

std::string BlackjackTable::MoneyText(const Money& m) const {
  char text[40];
  return FormatMoney(m.dollars, m.cents, text, true, true, true);
}

void BlackjackTable::Fault(const std::string& what) {
  // Only the first fault keeps its text, as later ones often follow from it; the rest are counted
  // and logged.
  if (m_oTally.faults++ == 0) m_oTally.firstFault = what;
  Log("FAULT: %s\n", what.c_str());
}

// Counts a card at most once, however often it is revealed.
void BlackjackTable::Reveal(int position, int hand, int index) {
  if (!m_pState->IsCardCounted(position, hand, index)) m_pState->CountCard(position, hand, index);
}

// One card from the shoe to the position's current hand, counted when it
// lies face up (the dealer's hole card waits for its turn).
void BlackjackTable::Deal(int position) {
  BlackjackState& s = *m_pState;
  const CardCode card = s.DrawCard();
  if (card == EMPTY_CARD) {
    Fault("the shoe gave no card");
    return;
  }
  // The dealer has just hand 0; a seat's current hand can change once it has split.
  const int hand = position == BJ_DEALER ? 0 : s.GetCurrentHand(position);
  s.AddCardToHand(position, card, hand);
  const int index = s.GetNumCardsPlayerHasInHand(position, hand) - 1;
  if (position != BJ_DEALER || index != 0) Reveal(position, hand, index);
}

// Takes one step of a seat's turn, not the whole turn: a blackjack paid, a split hand filled up or
// one decision carried out. PlayRound keeps calling until no seat is left to play.
void BlackjackTable::PlaySeat(int seat) {
  BlackjackState& s = *m_pState;
  s.SetCurrentSeat(seat, false);
  if (s.HasBlackjack(seat)) {
    s.PayBlackjack(seat);
    ++m_oTally.blackjacks;
    Log("  %s: blackjack %s, paid %s\n", m_oHooks.GetPlayerName(seat), HandText(seat, 0).c_str(),
        MoneyText(s.GetBet(seat).GetAmount(seat, 0)).c_str());
    return;
  }
  // Read before the action, so the log names the hand the decision was made for even if the
  // current hand moves on.
  const int hand = s.GetCurrentHand(seat);
  // A fresh split hand takes its second card without a decision.
  const bool fresh = s.GetNumCardsPlayerHasInHand(seat) == 1;
  const int action = fresh ? BJ_HIT : m_pAI->GetPlayAction(seat);
  // The state must know the action before it is carried out, and ResolveAction closes the step
  // once the cards are down.
  s.SetPendingAction(action);
  switch (action) {
    case BJ_HIT: Deal(seat); break;
    case BJ_DOUBLE:
      // The bet is doubled before the single card that goes with it is dealt.
      s.DoubleDown(seat);
      Deal(seat);
      break;
    case BJ_SPLIT: s.Split(seat); break;
    case BJ_SURRENDER: s.Surrender(seat); break;
    default: break;
  }
  if (!fresh) Log("  %s hand %d %s: %s\n", m_oHooks.GetPlayerName(seat), hand, kActionNames[action],
                  HandText(seat, hand).c_str());
  s.ResolveAction(seat);
}

bool BlackjackTable::PlayRound() {
  BlackjackState& s = *m_pState;
  // The table is cleared first, so a shuffle never takes back cards that
  // still lie on it.
  s.ResetRound();
  if (s.IsReshuffleDue()) {
    s.ShuffleShoe();
    ++m_oTally.shoes;
    Log("The shoe is shuffled.\n");
  }
  ++m_oTally.rounds;
  Log("Round %lld:\n", m_oTally.rounds);
  for (int seat = s.GetNextBettingSeat(); seat != -1; seat = s.GetNextBettingSeat()) {
    s.SetCurrentSeat(seat, false);
    const int dollars = m_pAI->GetBet(seat);
    // Read before the bet is added, so the log shows what the seat had when it decided.
    const Money bankroll = m_oHooks.GetBankroll(seat);
    CasinoRoundFlags& flags = m_oHooks.GetRoundFlags(seat);
    if (dollars > 0) {
      const Money amount = MakeMoney(dollars, 0);
      s.GetBet(seat).AddToBet(&amount, 0, true);
    }
    // Goes by the bet the state holds, not by the amount asked for. Either way the seat gets one
    // of the two flags.
    if (s.GetBaseBet(seat).dollars > 0) {
      flags.betPlaced = 1;
      Log("  %s (%s) bets %s\n", m_oHooks.GetPlayerName(seat), MoneyText(bankroll).c_str(),
          MoneyText(s.GetBaseBet(seat)).c_str());
    } else {
      flags.sittingOut = 1;
      Log("  %s sits out\n", m_oHooks.GetPlayerName(seat));
    }
  }
  s.SetCurrentSeat(-1, false);
  s.RecordOpeningBets();
  // Leaves before a card is dealt and without Check, though the round is already in the tally.
  if (!s.IsAnyoneBetting()) {
    Log("  nobody bets\n");
    return false;
  }
  while (s.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) < 2) Deal(s.GetNextDealSeat());
  // Card 1 is the dealer's face-up card; card 0 stays hidden.
  Log("  dealer shows %s\n", CardText(s.GetPlayerCard(BJ_DEALER, 0, 1)).c_str());
  for (int seat = s.GetNextInsuranceSeat(); seat != -1; seat = s.GetNextInsuranceSeat()) {
    const bool taken = m_pAI->TakesInsurance(seat);
    s.SetInsurance(seat, taken);
    Log("  %s %s insurance\n", m_oHooks.GetPlayerName(seat), taken ? "takes" : "declines");
  }
  if (s.DealerHasBlackjack()) {
    // The seats never play in this branch, so the hole card is counted here.
    Reveal(BJ_DEALER, 0, 0);
    Log("  dealer has blackjack: %s\n", HandText(BJ_DEALER, 0).c_str());
    for (int seat = s.GetNextSeatToSettleAgainstBlackjack(); seat != -1;
         seat = s.GetNextSeatToSettleAgainstBlackjack())
      s.SettleDealerBlackjack(seat);
  } else {
    for (int seat = s.GetNextInsuredSeat(); seat != -1; seat = s.GetNextInsuredSeat()) s.LoseInsurance(seat);
    for (int seat : kBlackjackSeatOrder)
      if (m_oHooks.GetRoundFlags(seat).betPlaced) Log("  %s holds %s\n", m_oHooks.GetPlayerName(seat), HandText(seat, 0).c_str());
    int steps = 0;
    // The limit turns a turn that never ends into a fault instead of a hang.
    for (int seat = s.GetNextSeatToPlay(); seat != -1 && steps < 1000; seat = s.GetNextSeatToPlay(), ++steps)
      PlaySeat(seat);
    if (steps >= 1000) Fault("a seat never finished its hands");
    s.SetCurrentSeat(-1, false);
    // Counted only now, so no seat's decision could draw on a card it had not seen.
    Reveal(BJ_DEALER, 0, 0);
    while (!s.IsDealerDone()) Deal(BJ_DEALER);
    Log("  dealer: %s\n", HandText(BJ_DEALER, 0).c_str());
    for (int seat = s.GetNextSeatToSettle(); seat != -1; seat = s.GetNextSeatToSettle()) s.SettleAgainstDealer(seat);
  }
  for (int seat : kBlackjackSeatOrder) {
    if (!m_oHooks.GetRoundFlags(seat).betPlaced) continue;
    // A seat that split once adds two hands to the tally. The bankroll printed beside each is the
    // seat's, after all its hands are settled.
    for (int h = 0; h < s.GetNumHands(seat); ++h) {
      ++m_oTally.hands;
      Log("  %s hand %d %s: %s, bankroll %s\n", m_oHooks.GetPlayerName(seat), h, ResultName(s.GetHandResult(seat, h)),
          HandText(seat, h).c_str(), MoneyText(m_oHooks.GetBankroll(seat)).c_str());
    }
  }
  Check("after the round");
  return true;
}

bool BlackjackTable::PlayShoe() {
  // The first round shuffles a used shoe; the shoe's rounds end when the next
  // shuffle is due.
  do {
    if (!PlayRound()) return false;
  } while (!m_pState->IsReshuffleDue());
  return true;
}

std::vector<int> BlackjackTable::GetDeck() const {
  LogicalDeck deck;
  // A newly built deck of the shoe's type serves as the reference for Check.
  deck.Build(m_pState->GetShoe().GetDeckType());
  std::vector<int> cards;
  for (int i = 0; i < deck.GetCount(); ++i) cards.push_back(deck.GetCard(i));
  return cards;
}

// The shoe holds every card (dealt or not); the cards on the table are the
// dealt ones, so they are counted from the shoe's dealt places.
std::vector<int> BlackjackTable::GetCardsInPlay() const {
  std::vector<int> cards;
  const LogicalDeck& shoe = m_pState->GetShoe();
  for (int i = 0; i < shoe.GetCount(); ++i) cards.push_back(shoe.GetCard(i));
  return cards;
}

double BlackjackTable::GetMoneyTotal() const {
  double total = m_oHooks.house.Total();
  for (const auto& p : m_oHooks.seats) total += p.bankroll.Total();
  return total;
}

// Only a strictly larger bankroll takes the lead, so a tie goes to the lower seat.
int BlackjackTable::GetLeader() const {
  int leader = 0;
  for (int seat = 1; seat < BJ_SEATS; ++seat)
    if (m_oHooks.seats[seat].bankroll.Total() > m_oHooks.seats[leader].bankroll.Total()) leader = seat;
  return leader;
}

void BlackjackTable::Check(const char* when) {
  std::vector<int> deck = GetDeck();
  std::vector<int> inPlay = GetCardsInPlay();
  // Sorting takes the shuffle out of the comparison while repeats still count: a shoe with one
  // card twice and another missing differs from the deck.
  std::sort(deck.begin(), deck.end());
  std::sort(inPlay.begin(), inPlay.end());
  if (deck != inPlay) Fault(std::string("a card was lost or made ") + when);
  if (!m_pState->IsValid()) Fault(std::string("the state is not sound ") + when);
  if (GetMoneyTotal() != m_dMoneyAtStart) Fault(std::string("the money does not add up ") + when);
  for (int seat = 0; seat < BJ_SEATS; ++seat)
    if (m_oHooks.seats[seat].bankroll.Total() < 0) Fault(std::string("a bankroll went below zero ") + when);
}

// The order of these calls is the record's layout for writing and reading alike, and
// pellor-blackjack hashes the bytes, so moving or adding a field changes its state hash. Names,
// characters and limits are not written here; the table read into must already have them.
void SyncBlackjackTable(RecordStream& stream, BlackjackTable& table) {
  table.State().Sync(stream);
  BlackjackTableHooks& hooks = table.Hooks();
  for (auto& p : hooks.seats) {
    stream.Sync(p.bankroll.dollars);
    stream.Sync(p.bankroll.cents);
    stream.Sync(p.flags.betPlaced);
    stream.Sync(p.flags.sittingOut);
    stream.Sync(p.flags.settled);
    stream.Sync(p.flags.streak);
  }
  stream.Sync(hooks.house.dollars);
  stream.Sync(hooks.house.cents);
}
