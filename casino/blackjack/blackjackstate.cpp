#include "casino/blackjack/blackjackstate.h"

#include <cmath>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

const int kBlackjackSeatOrder[BJ_SEATS] = {2, 0, 1, 3};

namespace {

// The deck counts of option byte 1.
constexpr int kOptionDecks[4] = {1, 2, 4, 6};

int InRange(int value, int low, int high, int fallback) { return value >= low && value <= high ? value : fallback; }

}  // namespace

void BlackjackRules::SetDefaultOptions() {
  const Money kept[STATISTICS] = {statistics[0], statistics[1], statistics[2], statistics[3], statistics[4]};
  *this = BlackjackRules();
  for (int i = 0; i < STATISTICS; ++i) statistics[i] = kept[i];
}

BlackjackState::BlackjackState(BlackjackHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {
  for (int seat = 0; seat < BJ_SEATS; ++seat) m_aBets[seat] = std::make_unique<BlackjackBet>(hooks, *this, seat);
}

BlackjackState::~BlackjackState() = default;

// --- Rule options ----------------------------------------------------------------

int BlackjackState::GetRulesPreset() { return IsTournament() ? 4 : InRange(GetRuleOptions(-1).preset, 0, 3, 0); }

int BlackjackState::GetOptionDecks() { return kOptionDecks[InRange(GetRuleOptions(-1).decks, 0, 3, 2)]; }

int BlackjackState::GetNumDecks() {
  if (IsTournament()) return m_rHooks.GetTournamentDecks();
  return m_pShoe ? m_pShoe->GetCount() / 52 : GetOptionDecks();
}

int BlackjackState::GetReshufflePercent() { return InRange(GetRuleOptions(-1).reshuffle, 10, 80, 80); }

bool BlackjackState::IsInsuranceOffered() { return IsTournament() || GetRuleOptions(-1).insurance != 0; }

bool BlackjackState::IsSurrenderAllowed() { return !IsTournament() && GetRuleOptions(-1).noSurrender == 0; }

bool BlackjackState::DealerHitsSoft17() { return !IsTournament() && GetRuleOptions(-1).hitSoft17 != 0; }

int BlackjackState::GetMaxSplits() {
  if (IsTournament()) return 3;
  static constexpr int kSplits[3] = {1, 3, 0};
  return kSplits[InRange(GetRuleOptions(-1).splitting, 0, 2, 1)];
}

bool BlackjackState::CanDoubleAfterSplit() { return IsTournament() || GetRuleOptions(-1).doubleAfterSplit != 0; }

bool BlackjackState::CanResplitAces() { return IsTournament() || GetRuleOptions(-1).resplitAces != 0; }

int BlackjackState::GetDoubleDownRule() { return IsTournament() ? 4 : InRange(GetRuleOptions(-1).doubleRule, 0, 4, 4); }

bool BlackjackState::IsDealerVoiceOn() { return GetRuleOptions(-1).dealerVoice != 0; }

bool BlackjackState::ShowsHandTotals() { return GetRuleOptions(-1).showTotals != 0; }

bool BlackjackState::ShowsCardCount() { return GetRuleOptions(-1).showCount != 0; }

bool BlackjackState::IsContinueOn() { return GetRuleOptions(-1).continueOn != 0; }

void BlackjackState::SetContinue(bool on) { m_rHooks.GetRuleOptions(-1).continueOn = on ? 1 : 0; }

// --- Hands -----------------------------------------------------------------------

int BlackjackState::HandOf(int position, int hand) const {
  if (position == BJ_DEALER) return 0;
  return hand < 0 ? m_aSeats[position].currentHand : hand;
}

const CardCode* BlackjackState::HandCards(int position, int hand) const {
  if (position == BJ_DEALER) return m_aDealerCards;
  const int h = HandOf(position, hand);
  return h >= 0 && h < BJ_HANDS ? m_aSeats[position].cards[h] : nullptr;
}

CardCode BlackjackState::GetPlayerCard(int position, int hand, int index) const {
  if (position == BJ_DEALER) return index >= 0 && index < BJ_DEALER_SLOTS ? m_aDealerCards[index] : EMPTY_CARD;
  const CardCode* cards = HandCards(position, hand);
  return cards && index >= 0 && index < BJ_HAND_SLOTS ? cards[index] : EMPTY_CARD;
}

void BlackjackState::SetPlayerCard(int position, int hand, int index, CardCode card) {
  if (position == BJ_DEALER) {
    if (index >= 0 && index < BJ_DEALER_SLOTS) m_aDealerCards[index] = card;
    return;
  }
  const int h = HandOf(position, hand);
  if (h >= 0 && h < BJ_HANDS && index >= 0 && index < BJ_HAND_SLOTS) m_aSeats[position].cards[h][index] = card;
}

int BlackjackState::GetNumCardsPlayerHasInHand(int position, int hand) const {
  const CardCode* cards = HandCards(position, hand);
  if (!cards) return 0;
  const int slots = position == BJ_DEALER ? BJ_DEALER_SLOTS : BJ_HAND_SLOTS;
  int n = 0;
  for (int i = 0; i < slots; ++i) n += cards[i] != EMPTY_CARD;
  return n;
}

int BlackjackState::GetNumHands(int position) const {
  if (position == BJ_DEALER) return 1;
  int n = 0;
  for (int h = 0; h < BJ_HANDS; ++h) n += m_aSeats[position].cards[h][0] != EMPTY_CARD;
  return n;
}

int BlackjackState::GetNumCardsOnTable(int position) const {
  if (position == BJ_DEALER) return GetNumCardsPlayerHasInHand(BJ_DEALER, 0);
  int n = 0;
  for (int h = 0; h < BJ_HANDS; ++h) n += GetNumCardsPlayerHasInHand(position, h);
  return n;
}

bool BlackjackState::IsTableEmpty() const {
  for (int position = 0; position <= BJ_DEALER; ++position)
    if (GetNumCardsOnTable(position) > 0) return false;
  return true;
}

void BlackjackState::AddCardToHand(int position, CardCode card, int hand) {
  const int slots = position == BJ_DEALER ? BJ_DEALER_SLOTS : BJ_HAND_SLOTS;
  const CardCode* cards = HandCards(position, hand);
  ++m_nCardsDealt;
  if (!cards) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  for (int i = 0; i < slots; ++i) {
    if (cards[i] != EMPTY_CARD) continue;
    SetPlayerCard(position, hand, i, card);
    return;
  }
  // A full hand takes no card (the rules never reach it).
  Assert("false", __FILE__, __LINE__);
}

int BlackjackState::GetCardValue(int position, int hand, int index) const {
  const int rank = GetRank(GetPlayerCard(position, hand, index));
  return rank > TEN ? TEN : rank;
}

int BlackjackState::GetHardTotal(int position, int hand) const {
  const int slots = position == BJ_DEALER ? BJ_DEALER_SLOTS : BJ_HAND_SLOTS;
  int total = 0;
  for (int i = 0; i < slots; ++i) total += GetCardValue(position, hand, i);
  return total;
}

int BlackjackState::GetSoftTotal(int position, int hand) const {
  const int slots = position == BJ_DEALER ? BJ_DEALER_SLOTS : BJ_HAND_SLOTS;
  const int hard = GetHardTotal(position, hand);
  for (int i = 0; i < slots; ++i)
    if (GetRank(GetPlayerCard(position, hand, i)) == ACELOW) return hard + 10;
  return hard;
}

int BlackjackState::GetHandTotal(int position, int hand) const {
  const int soft = GetSoftTotal(position, hand);
  return soft < 22 ? soft : GetHardTotal(position, hand);
}

bool BlackjackState::IsHardHand(int position, int hand) const {
  const int soft = GetSoftTotal(position, hand);
  return soft == GetHardTotal(position, hand) || soft > 21;
}

bool BlackjackState::IsPair(int position, int hand) const {
  return GetNumCardsPlayerHasInHand(position, hand) == 2 &&
         GetCardValue(position, hand, 0) == GetCardValue(position, hand, 1);
}

bool BlackjackState::HasBlackjack(int position) const {
  return GetNumHands(position) == 1 && GetNumCardsPlayerHasInHand(position, 0) == 2 &&
         GetHandTotal(position, 0) == 21;
}

void BlackjackState::FinishHand(int seat) {
  Seat& s = m_aSeats[seat];
  if (s.currentHand >= 0 && s.currentHand < BJ_HANDS) s.finished[s.currentHand] = 1;
  int next = -1;
  for (int h = s.currentHand - 1; h >= 0; --h) {
    if (s.cards[h][0] != EMPTY_CARD && !s.finished[h]) {
      next = h;
      break;
    }
  }
  s.currentHand = static_cast<int8_t>(next);
}

void BlackjackState::SetHandResult(int seat, int hand, int result) {
  m_aSeats[seat].result[hand] = static_cast<int8_t>(result);
  if (result == BJ_LOST || result == BJ_SURRENDERED || result == BJ_BUST) {
    m_aMood[seat] = BJ_MOOD_DISPLEASED;
  } else if (result == BJ_WON || result == BJ_PUSH) {
    m_aMood[seat] = BJ_MOOD_PLEASED;
  } else {
    m_aMood[seat] = BJ_MOOD_NEUTRAL;
  }
}

void BlackjackState::SetCardCounted(int position, int hand, int index, bool flag) {
  if (position == BJ_DEALER) {
    if (index >= 0 && index < BJ_DEALER_SLOTS) m_aDealerCounted[index] = flag;
    return;
  }
  const int h = HandOf(position, hand);
  if (h >= 0 && h < BJ_HANDS && index >= 0 && index < BJ_HAND_SLOTS) m_aSeats[position].counted[h][index] = flag;
}

bool BlackjackState::IsCardCounted(int position, int hand, int index) const {
  if (position == BJ_DEALER) return index >= 0 && index < BJ_DEALER_SLOTS && m_aDealerCounted[index];
  const int h = HandOf(position, hand);
  return h >= 0 && h < BJ_HANDS && index >= 0 && index < BJ_HAND_SLOTS && m_aSeats[position].counted[h][index];
}

// --- Seat, turn and shoe ------------------------------------------------------------

int BlackjackState::DeckTypeFor(int decks) const {
  switch (decks) {
    case 1: return DECK_ACES_LOW;
    case 2: return DECK_DOUBLE_LOW;
    case 4: return DECK_FOUR_LOW;
    case 6: return DECK_SIX_LOW;
    default: Assert("false", __FILE__, __LINE__); return DECK_FOUR_LOW;
  }
}

void BlackjackState::BuildShoe(int decks) {
  if (!m_pShoe) m_pShoe = std::make_unique<LogicalDeck>();
  m_pShoe->Build(DeckTypeFor(decks));
  ShuffleShoe();
}

void BlackjackState::InitTable() {
  BuildShoe(IsTournament() ? m_rHooks.GetTournamentDecks() : GetOptionDecks());
  for (int seat = 0; seat < BJ_SEATS; ++seat) m_aOpeningBets[seat] = Money();
  m_nCardsDealt = m_nCardsSeen = m_nRunningCount = m_nTrueCount = m_nAcesSeen = 0;
  ResetRound();
}

void BlackjackState::ApplyDeckCount() {
  if (IsTournament() || !m_pShoe) return;
  if (GetNumDecks() != GetOptionDecks()) BuildShoe(GetOptionDecks());
}

void BlackjackState::ShuffleShoe() {
  m_pShoe->Shuffle(true, &m_rRandom);
  m_nCardsDealt = m_nCardsSeen = m_nRunningCount = m_nAcesSeen = m_nTrueCount = 0;
  m_pShoe->ArrangeFromSettings(5, 2, "Blackjack", true,
                               [this](const char* key) { return m_rHooks.ReadSetting(key); }, 6);
}

int BlackjackState::GetReshufflePoint() const {
  const int percent = m_rHooks.IsTournamentRunning()
                          ? 80
                          : InRange(m_rHooks.GetRuleOptions(-1).reshuffle, 10, 80, 80);
  return m_pShoe ? m_pShoe->GetCount() * percent / 100 : 0;
}

// An emptied shoe takes back the discards, never the cards on the table: the
// table's cards are laid at the top of the shoe, above the next card to deal,
// as dealt cards; the discards below them are shuffled and dealt. With no
// discard left the shoe starts afresh. The count and the cards dealt stay, so
// the next round begins with a full shuffle.
void BlackjackState::ReshuffleEmptyShoe() {
  LogicalDeck& shoe = *m_pShoe;
  int pos = shoe.GetCount() - 1;
  for (int position = 0; position <= BJ_DEALER; ++position) {
    const int hands = position == BJ_DEALER ? 1 : BJ_HANDS;
    const int slots = position == BJ_DEALER ? BJ_DEALER_SLOTS : BJ_HAND_SLOTS;
    for (int h = 0; h < hands; ++h)
      for (int i = 0; i < slots; ++i) {
        const CardCode card = GetPlayerCard(position, h, i);
        if (card != EMPTY_CARD && pos >= 0 && shoe.MoveCardTo(card, pos)) --pos;
      }
  }
  const int discards = pos + 1;
  if (discards <= 0) {
    shoe.Shuffle(true, &m_rRandom);
    return;
  }
  // Fisher-Yates over the discards; MoveCardTo(card at r, j) swaps places r
  // and j (or an equal card's, which is the same).
  for (int j = discards - 1; j >= 1; --j) {
    const int r = static_cast<int>(m_rRandom.Range(static_cast<uint32_t>(j + 1)));
    shoe.MoveCardTo(shoe.GetCard(r), j);
  }
  shoe.SetTop(discards - 1);
}

CardCode BlackjackState::DrawCard() {
  if (m_pShoe->IsEmpty()) ReshuffleEmptyShoe();
  return m_pShoe->DealCard();
}

void BlackjackState::SetCurrentSeat(int seat, bool human) {
  m_nCurrentSeat = seat;
  if (seat < 0) {
    m_rHooks.SetUpSeatMarker(false, -1, false);
  } else {
    m_rHooks.SetUpSeatMarker(true, seat, human);
  }
}

bool BlackjackState::IsBettingOpen() {
  for (int seat = 0; seat < BJ_SEATS; ++seat) {
    if (m_rHooks.GetPlayerType(seat) == CASINO_PLAYER_NONE) continue;
    const CasinoRoundFlags& f = Flags(seat);
    if (!f.betPlaced && !f.sittingOut) return true;
  }
  return false;
}

int BlackjackState::GetNextDealSeat() {
  static constexpr int kScan[BJ_SEATS] = {2, 1, 0, 3};
  const int dealerCards = GetNumCardsPlayerHasInHand(BJ_DEALER, 0);
  int found = BJ_DEALER;
  for (int seat : kScan)
    if (Flags(seat).betPlaced && GetNumCardsOnTable(seat) == dealerCards) found = seat;
  return found;
}

int BlackjackState::ChooseRemarkSeat(int kind) {
  int eligible[BJ_SEATS];
  int n = 0;
  for (int seat = 0; seat < BJ_SEATS; ++seat) {
    if (m_rHooks.GetPlayerType(seat) != CASINO_PLAYER_COMPUTER) continue;
    if (m_aMood[seat] == BJ_MOOD_NEUTRAL || kind != 2) eligible[n++] = seat;
  }
  if (n == 0) return -1;
  return eligible[m_rRandom.Range(static_cast<uint32_t>(n))];
}

void BlackjackState::ResetRound() {
  SetCurrentSeat(-1, false);
  ApplyDeckCount();
  // Bets a round had not settled yet go back to their seats: a reset never
  // takes money that is on the table.
  for (int seat = 0; seat < BJ_SEATS; ++seat) ReturnStakes(seat);
  for (int i = 0; i < BJ_DEALER_SLOTS; ++i) m_aDealerCards[i] = EMPTY_CARD, m_aDealerCounted[i] = 0;
  for (int seat = 0; seat < BJ_SEATS; ++seat) {
    m_aSeats[seat] = Seat();
    CasinoRoundFlags& f = Flags(seat);
    f.settled = f.betPlaced = f.sittingOut = 0;
    m_aMood[seat] = BJ_MOOD_NEUTRAL;
  }
  m_nPendingAction = -1;
}

// --- Card counting ----------------------------------------------------------------

void BlackjackState::CountCard(int position, int hand, int index) {
  int v = GetCardValue(position, hand, index);
  if (v == 1) v = 11;
  ++m_nCardsSeen;
  if (v < 7) {
    ++m_nRunningCount;
  } else if (v > 9) {
    --m_nRunningCount;
  }
  if (v == 11) ++m_nAcesSeen;
  m_nTrueCount = ComputeTrueCount();
  SetCardCounted(position, hand, index, true);
}

int BlackjackState::ComputeTrueCount() {
  const int d = GetNumDecks();
  if (m_nCardsSeen >= 52 * d) return 0;
  double halfDecksLeft = 2.0 * d - m_nCardsSeen / 26.0;
  if (halfDecksLeft < 0.25) halfDecksLeft = 0.25;
  const double t = m_nRunningCount / halfDecksLeft;
  return static_cast<int>(t >= 0 ? t + 0.5 : t - 0.5);
}

int BlackjackState::GetAceRichness() {
  if (m_nCardsSeen == 0) return 0;
  const int decks = GetNumDecks();
  const int acesLeft = 4 * decks - m_nAcesSeen;
  if (acesLeft <= 0) return -1;
  const double x = (52.0 * decks - m_nCardsSeen) / acesLeft;
  if (x >= 19.5) return -1;
  if (x <= 8.67) return 1;
  return 0;
}
