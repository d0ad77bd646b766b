// The blackjack table's record and the player's blackjack block, field by
// field: a damaged record must be refused rather than trusted.
#include <map>
#include <vector>

#include "casino/blackjack/blackjackstate.h"
#include "kivlib/platform/recordstream.h"

namespace {

// One function serves both directions, so the order here is the record's layout for reading and
// writing alike.
void SyncMoney(RecordStream& s, Money& m) {
  s.Sync(m.dollars);
  s.Sync(m.cents);
}

// Dollars and cents each carry a sign, and the signs must agree: 5 and 25 or -5 and -25 pass, 5
// and -25 does not. With zero dollars, cents of either sign are accepted.
bool IsMoney(const Money& m) {
  if (m.cents < -99 || m.cents > 99) return false;
  return !((m.dollars > 0 && m.cents < 0) || (m.dollars < 0 && m.cents > 0));
}

bool IsFlag(uint8_t flag) { return flag <= 1; }

bool IsKnownCard(CardCode card) {
  return GetRank(card) >= ACELOW && GetRank(card) <= KING && GetSuit(card) >= CLUBS && GetSuit(card) <= SPADES;
}

bool IsShoeType(int type) {
  return type == DECK_ACES_LOW || type == DECK_DOUBLE_LOW || type == DECK_FOUR_LOW || type == DECK_SIX_LOW;
}

// The cards of a slot array are known and lie together from slot 0.
bool AreCardsPacked(const CardCode* cards, int slots) {
  // Once an empty slot is met, only empty ones may follow: card, empty, card fails at the third
  // slot. An array without cards passes.
  bool ended = false;
  for (int i = 0; i < slots; ++i) {
    if (cards[i] == EMPTY_CARD) {
      ended = true;
    } else if (ended || !IsKnownCard(cards[i])) {
      return false;
    }
  }
  return true;
}

// Each card's number in a freshly built shoe of the type.
std::map<CardCode, int> CardsOfType(int type) {
  // The numbers come from building a real deck, so they follow whatever Build makes of the type.
  // Both callers test the type with IsShoeType first.
  LogicalDeck deck;
  deck.Build(type);
  std::map<CardCode, int> cards;
  for (int i = 0; i < deck.GetCount(); ++i) ++cards[deck.GetCard(i)];
  return cards;
}

}  // namespace

void BlackjackRules::Sync(RecordStream& s) {
  for (uint8_t* option : {&preset, &decks, &reshuffle, &insurance, &noSurrender, &hitSoft17, &splitting,
                          &doubleAfterSplit, &resplitAces, &doubleRule, &dealerVoice, &showTotals, &showCount,
                          &continueOn})
    s.Sync(*option);
  // The skip after the fourteen options is part of the layout: without it the statistics would be
  // read from the wrong place.
  s.Skip(2);
  for (Money& m : statistics) SyncMoney(s, m);
}

void BlackjackState::Sync(RecordStream& s) {
  for (Seat& seat : m_aSeats) {
    for (auto& hand : seat.cards)
      for (CardCode& card : hand) s.Sync(card);
    for (auto& hand : seat.counted) s.SyncBytes(hand, sizeof hand);
    s.SyncBytes(seat.doubled, sizeof seat.doubled);
    for (int8_t& result : seat.result) s.Sync(result);
    s.SyncBytes(seat.finished, sizeof seat.finished);
    s.Sync(seat.splitAces);
    s.Sync(seat.currentHand);
    s.Sync(seat.insuranceAsked);
    s.Sync(seat.insuranceTaken);
  }
  // The shoe: its type, the next card to deal and every card in order.
  if (!m_pShoe) m_pShoe = std::make_unique<LogicalDeck>();
  // The shoe's values travel through locals: a write takes them from here, while a read replaces
  // them and rebuilds the shoe only after the cards are checked.
  int32_t type = m_pShoe->GetDeckType();
  int32_t top = m_pShoe->GetTop();
  int32_t count = m_pShoe->GetCount();
  s.Sync(type);
  s.Sync(top);
  s.Sync(count);
  // Tested before the vector is sized, since a negative count cast to size_t would ask for an
  // enormous allocation. The range of top is left to IsValid.
  if (s.IsReading() && (!IsShoeType(type) || count < 0 || count > MAX_DECK_SIZE)) {
    s.SetFailed();
    return;
  }
  std::vector<CardCode> cards(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) cards[static_cast<size_t>(i)] = m_pShoe->GetCard(i);
  for (CardCode& card : cards) s.Sync(card);
  for (auto& bet : m_aBets) bet->Sync(s);
  for (Money& m : m_aOpeningBets) SyncMoney(s, m);
  for (CardCode& card : m_aDealerCards) s.Sync(card);
  s.SyncBytes(m_aDealerCounted, sizeof m_aDealerCounted);
  for (int32_t* field : {&m_nCardsDealt, &m_nCurrentSeat, &m_nPendingAction, &m_nCardsSeen, &m_nTrueCount,
                         &m_nRunningCount, &m_nAcesSeen, &m_nPendingEvent, &m_nEventSeat})
    s.Sync(*field);
  for (int32_t& mood : m_aMood) s.Sync(mood);
  if (!s.IsReading() || s.Failed()) return;
  // The shoe read must hold exactly the cards of its type; it is laid out
  // card by card from a freshly built one.
  std::map<CardCode, int> wanted = CardsOfType(type);
  // Each card read uses up one of its kind: where the type holds one, a second takes the number to
  // -1. A code the deck lacks starts at 0 and fails at once.
  for (CardCode card : cards)
    if (--wanted[card] < 0) {
      s.SetFailed();
      return;
    }
  LogicalDeck& shoe = *m_pShoe;
  shoe.Build(type);
  // The loop above finds surplus cards but not absent ones; a shoe one card short passes it and is
  // caught here.
  if (shoe.GetCount() != count) {
    s.SetFailed();
    return;
  }
  for (int pos = count - 1; pos >= 0; --pos) shoe.MoveCardTo(cards[static_cast<size_t>(pos)], pos);
  shoe.SetTop(top);
}

bool BlackjackState::IsValid() const {
  if (!m_pShoe || !IsShoeType(m_pShoe->GetDeckType())) return false;
  const LogicalDeck& shoe = *m_pShoe;
  const int count = shoe.GetCount();
  if (shoe.GetTop() < -1 || shoe.GetTop() >= count) return false;
  std::map<CardCode, int> inShoe = CardsOfType(shoe.GetDeckType());
  for (int i = 0; i < count; ++i)
    if (--inShoe[shoe.GetCard(i)] < 0) return false;
  // Every card on the table was dealt from the shoe, none more often.
  std::map<CardCode, int> dealt;
  // The cards above top are the dealt ones: with count 52 and top 49, positions 50 and 51 are gone
  // from the shoe and the table may show no more than those two. A top of -1 means that all are
  // dealt.
  for (int i = shoe.GetTop() + 1; i < count; ++i) ++dealt[shoe.GetCard(i)];
  // Each call uses up a dealt card, so it must run once per slot; seats and dealer draw on the
  // same numbers.
  auto onTable = [&](CardCode card) { return card == EMPTY_CARD || --dealt[card] >= 0; };

  for (int seat = 0; seat < BJ_SEATS; ++seat) {
    const Seat& s = m_aSeats[seat];
    bool handsEnded = false;
    for (int h = 0; h < BJ_HANDS; ++h) {
      if (!AreCardsPacked(s.cards[h], BJ_HAND_SLOTS)) return false;
      // Hands obey the same rule as slots: a hand with cards after an empty hand is refused.
      if (s.cards[h][0] == EMPTY_CARD) {
        handsEnded = true;
      } else if (handsEnded) {
        return false;
      }
      for (CardCode card : s.cards[h])
        if (!onTable(card)) return false;
      for (uint8_t flag : s.counted[h])
        if (!IsFlag(flag)) return false;
      if (!IsFlag(s.doubled[h]) || !IsFlag(s.finished[h])) return false;
      const int r = s.result[h];
      // The codes 3 and 4 are refused whatever the range test says.
      if (r < BJ_OPEN || r > BJ_BLACKJACK || r == 3 || r == 4) return false;
    }
    if (!IsFlag(s.splitAces) || !IsFlag(s.insuranceAsked) || !IsFlag(s.insuranceTaken)) return false;
    if (s.currentHand < -1 || s.currentHand >= BJ_HANDS) return false;
    if (m_aMood[seat] < BJ_MOOD_NEUTRAL || m_aMood[seat] > BJ_MOOD_DISPLEASED) return false;
    if (!IsMoney(m_aOpeningBets[seat])) return false;
    for (int position = 0; position < CASINO_POSITIONS; ++position)
      for (int hand = 0; hand < CASINO_HANDS; ++hand)
        if (!IsMoney(m_aBets[seat]->GetAmount(position, hand))) return false;
  }
  if (!AreCardsPacked(m_aDealerCards, BJ_DEALER_SLOTS)) return false;
  for (int i = 0; i < BJ_DEALER_SLOTS; ++i)
    if (!onTable(m_aDealerCards[i]) || !IsFlag(m_aDealerCounted[i])) return false;
  return m_nCardsDealt >= 0 && m_nCardsSeen >= 0 && m_nAcesSeen >= 0 && m_nCurrentSeat >= -1 &&
         m_nCurrentSeat < BJ_SEATS && m_nPendingAction >= -1 && m_nPendingAction <= BJ_SURRENDER &&
         m_nPendingEvent >= -1 && m_nEventSeat >= -1 && m_nEventSeat <= BJ_DEALER;
}
