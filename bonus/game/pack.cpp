/*
 * Builds the pack, shuffles it and hands cards out by kind or by id. SetCardInGame starts a fresh
 * set with ids from 0; jokers and removers then take ids from the running counter, so it must come
 * before them. The end of the array is the top of the pack, where added and returned cards go. The
 * stored card count describes the set made, not the cards still held: taking or returning a card
 * leaves it alone.
 */
#include "bonus/game/pack.h"

#include "bonus/engine/alert.h"
#include "bonus/game/ganalyser.h"
#include "bonus/game/subtractiverandom.h"

namespace {

// The suits of the two-suit packs, selectors 4 to 9.
const int32_t kSuitPairs[6][2] = {
    {SUIT_SPADE, SUIT_CLUBS},  {SUIT_SPADE, SUIT_HEART},   {SUIT_SPADE, SUIT_DIAMOND},
    {SUIT_CLUBS, SUIT_HEART},  {SUIT_CLUBS, SUIT_DIAMOND}, {SUIT_HEART, SUIT_DIAMOND},
};

}  // namespace

void CPack::SetCardInGame(int32_t count, int32_t selector) {
  if (selector > 9) return;
  m_cards.RemoveAll();
  m_nCardCount = count;
  m_nNextId = count;
  if (selector < 0) {
    // Any other count leaves the pack empty, with the card count and next id already set to it.
    if (count != 52 && count != 104) return;
    for (int32_t deck = 0; deck < count / 52; ++deck) {
      for (int32_t n = 0; n < 52; ++n) {
        m_cards.Add(CCard(CCard::SuitOfNumber(n), CCard::ValueOfNumber(n), deck * 52 + n, 0));
      }
    }
    return;
  }
  if (count != 104) {
    ShowAlert(selector < 4 ? "CPack::SetCardInGame ERROR 1" : "CPack::SetCardInGame ERROR 2");
    return;
  }
  const int32_t first = selector < 4 ? selector : kSuitPairs[selector - 4][0];
  const int32_t second = selector < 4 ? selector : kSuitPairs[selector - 4][1];
  // Both ways give 104 cards: 8 rounds of 13 for one suit, 4 rounds of 26 for two.
  const int32_t rounds = selector < 4 ? 8 : 4;
  int32_t id = 0;
  for (int32_t round = 0; round < rounds; ++round) {
    for (int32_t n = 0; n < 52; ++n) {
      const int32_t suit = CCard::SuitOfNumber(n);
      // The id runs on across rounds, so cards of equal suit and value still have ids of their
      // own.
      if (suit == first || suit == second) m_cards.Add(CCard(suit, CCard::ValueOfNumber(n), id++, 0));
    }
  }
}

void CPack::AddJoker() {
  m_cards.Add(CCard(SUIT_SPECIAL, CARD_JOKER, m_nNextId++, 1));
  ++m_nCardCount;
}

// Unlike a joker, a remover does not raise the card count, though it uses up an id.
void CPack::AddRemover() { m_cards.Add(CCard(SUIT_SPECIAL, CARD_REMOVER, m_nNextId++, 1)); }

void CPack::Shuffle() {
  if (!m_pRandom) return;
  const int32_t n = m_cards.GetCount();
  for (int32_t i = 0; i < n; ++i) {
    // One draw for each card held; r is used as an index, so it must stay below n.
    const int32_t r = m_pRandom->Below(n);
    const CCard swapped = m_cards[i];
    m_cards[i] = m_cards[r];
    m_cards[r] = swapped;
  }
}

void CPack::SetAceValue(int32_t value) {
  if (value == 1 || value == 14) m_nAceValue = value;
}

bool CPack::TakeCardOfKind(int32_t kind, CCard& card) {
  // Searches from the end so that the topmost match is the one taken.
  for (int32_t i = m_cards.GetCount() - 1; i >= 0; --i) {
    const CCard& c = m_cards[i];
    const bool match = kind == KIND_PLAIN    ? !c.IsJoker() && !c.IsRemover()
                       : kind == KIND_JOKER  ? c.IsJoker()
                       : kind == KIND_REMOVER ? c.IsRemover()
                                              : false;
    if (match) {
      // The copy must come before RemoveAt, since c refers to the element about to be removed.
      card = c;
      m_cards.RemoveAt(i);
      return true;
    }
  }
  return false;
}

bool CPack::TakeCardById(int32_t id, CCard& card) {
  const bool twoDecks = m_nCardCount > 103;
  for (int32_t i = 0; i < m_cards.GetCount(); ++i) {
    const int32_t cardId = m_cards[i].GetId();
    // In a two-deck pack, asking for id 5 takes 5 or 57, whichever lies lower.
    if (cardId == id || (twoDecks && cardId == id + 52)) {
      card = m_cards[i];
      m_cards.RemoveAt(i);
      return true;
    }
  }
  return false;
}

bool CPack::FlipCard(int32_t id) {
  for (int32_t i = 0; i < m_cards.GetCount(); ++i) {
    if (m_cards[i].GetId() == id) {
      m_cards[i].Flip();
      return true;
    }
  }
  return false;
}

int32_t CPack::GetCardImage(int32_t index) const {
  // An index beyond the cards held reads no card; it gets the picture of an
  // index beyond a two-deck pack.
  if (index > 103 || index < 0 || index >= m_cards.GetCount()) return 52;
  // Rounds down to whole decks because jokers raise the count: 52 cards and one joker make 53,
  // which still counts as 52.
  const int32_t d = m_nCardCount >= 104 ? 104 : m_nCardCount >= 52 ? 52 : m_nCardCount;
  const CCard& card = m_cards[index];
  // Special cards have no face number of their own here and get the deck size, one past the last
  // face of the set.
  if (card.GetValue() > 16 || card.GetSuit() > 3) return d;
  return d == 52 || d == 104 ? card.GetNumber() : 0;
}

bool CPack::RunInitScript() {
  if (!m_pAnalyser) return false;
  return m_pAnalyser->MakeEnterpretation(m_initScript.GetText(), SCRIPT_NO_PILE, -1, SCRIPT_NO_TARGET, 0);
}
