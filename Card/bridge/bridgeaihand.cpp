// Hands of the computer players' model: play order, bags of the played and
// unplayed cards, the distribution and the random redeal of two hands.
#include "Card/bridge/bridgeaihand.h"

#include "kivlib/platform/services.h"

namespace {
using Card = BridgeAICard;
}

// --- Distribution -------------------------------------------------------------------

void BridgeAIHandDistribution::CheckSet() const {
  // Each field has its own check, so the assertion text names the one still unset. The checks only
  // report: a getter that calls this goes on and returns -1 for an unset length.
  BRIDGEAI_CHECK(m_nLongest != -1);
  BRIDGEAI_CHECK(m_nSecondLongest != -1);
  BRIDGEAI_CHECK(m_nThirdLongest != -1);
  BRIDGEAI_CHECK(m_nFourthLongest != -1);
  BRIDGEAI_CHECK(m_nClubs != -1);
  BRIDGEAI_CHECK(m_nDiamonds != -1);
  BRIDGEAI_CHECK(m_nHearts != -1);
  BRIDGEAI_CHECK(m_nSpades != -1);
}

int BridgeAIHandDistribution::GetLongestSize() const {
  CheckSet();
  return m_nLongest;
}

int BridgeAIHandDistribution::GetSecondLongestSize() const {
  CheckSet();
  return m_nSecondLongest;
}

int BridgeAIHandDistribution::GetThirdLongestSize() const {
  CheckSet();
  return m_nThirdLongest;
}

int BridgeAIHandDistribution::GetFourthLongestSize() const {
  CheckSet();
  return m_nFourthLongest;
}

int BridgeAIHandDistribution::GetSuitSize(const Card::Suit& bcs) const {
  CheckSet();
  if (bcs == Card::SpadesSuit) return m_nSpades;
  if (bcs == Card::HeartsSuit) return m_nHearts;
  if (bcs == Card::DiamondsSuit) return m_nDiamonds;
  // Clubs is the fall-through and has no check of its own.
  return m_nClubs;
}

bool BridgeAIHandDistribution::IsBalanced() const {
  CheckSet();
  // A total other than 13 is reported, but the tests below still decide the answer.
  BRIDGEAI_CHECK((GetLongestSize() + GetSecondLongestSize() + GetThirdLongestSize() + GetFourthLongestSize()) == 13);
  if (GetLongestSize() > 5) return false;
  if (GetFourthLongestSize() < 2) return false;
  // With 13 cards, 5-4-2-2 passes the first two tests and fails here on its third suit of 2;
  // 4-4-4-1 has already failed on its shortest suit.
  return GetThirdLongestSize() > 2;
}

// Needs the four suit lengths filled in first, since the getters called at the end check every
// field.
void BridgeAIHandDistribution::UpdateSortedSizes() {
  // Pointers to the fields let the loops sort them in place. Clubs 3, diamonds 5, hearts 1, spades
  // 4 start as 3, 5, 1, 4 and end as 5, 4, 3, 1.
  int32_t* sorted[4] = {&m_nLongest, &m_nSecondLongest, &m_nThirdLongest, &m_nFourthLongest};
  m_nLongest = m_nClubs;
  m_nSecondLongest = m_nDiamonds;
  m_nThirdLongest = m_nHearts;
  m_nFourthLongest = m_nSpades;
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (*sorted[i] < *sorted[j]) {
        const int32_t swap = *sorted[i];
        *sorted[i] = *sorted[j];
        *sorted[j] = swap;
      }
  BRIDGEAI_CHECK(GetLongestSize() >= GetSecondLongestSize());
  BRIDGEAI_CHECK(GetSecondLongestSize() >= GetThirdLongestSize());
  BRIDGEAI_CHECK(GetThirdLongestSize() >= GetFourthLongestSize());
}

// --- Hand -------------------------------------------------------------------------------

bool BridgeAIHand::Append(const BridgeAICard& card) {
  if (CountCards() >= SIZE) return false;
  // The first slot behind all held cards. Played cards fill the front slots, so a card added here
  // counts as unplayed.
  m_bcCards[CountCards()] = card;
  ++m_nUnplayed;
  return true;
}

int BridgeAIHand::AddCard(const BridgeAICard& bcAdd) {
  // Both checks run before either result is used, so a full hand that already holds the card
  // reports both.
  const bool room = BRIDGEAI_CHECK((m_nPlayed + m_nUnplayed) < 13);
  const bool fresh = BRIDGEAI_CHECK(!ContainsCard(bcAdd));
  if (room && fresh) Append(bcAdd);
  return m_nUnplayed;
}

void BridgeAIHand::PlayCard(const BridgeAICard& bcPlay) {
  BRIDGEAI_CHECK((m_nPlayed + m_nUnplayed) == 13);
  // The search starts behind the played cards, so a card played earlier is not found and ends in
  // the assertion below.
  for (int slot = m_nPlayed; slot < CountCards() && slot < SIZE; ++slot) {
    if (!m_bcCards[slot].IsSame(bcPlay)) continue;
    // The first unplayed card must move out before its slot is overwritten. With 2 cards played
    // and the wanted card in slot 5, the card in slot 2 goes to slot 5, the wanted one to slot 2,
    // and the played count becomes 3.
    m_bcCards[slot] = m_bcCards[m_nPlayed];
    m_bcCards[m_nPlayed] = bcPlay;
    ++m_nPlayed;
    --m_nUnplayed;
    return;
  }
  BRIDGEAI_CHECK_AS(false, "false");
}

void BridgeAIHand::UnplayAllCards() {
  // The cards stay in their slots, so the former order of play becomes the order of the unplayed
  // cards. The sum must come before the played count is zeroed.
  m_nUnplayed += m_nPlayed;
  m_nPlayed = 0;
}

bool BridgeAIHand::ContainsCard(const BridgeAICard& bc) const {
  for (int slot = 0; slot < CountCards() && slot < SIZE; ++slot)
    if (m_bcCards[slot].IsSame(bc)) return true;
  return false;
}

BridgeAIHandDistribution BridgeAIHand::GetDistribution() const {
  BridgeAIHandDistribution distribution;
  int32_t* bySlot[4] = {&distribution.m_nSpades, &distribution.m_nHearts, &distribution.m_nDiamonds,
                        &distribution.m_nClubs};
  // The lengths start at -1, so counting without this reset would leave each one too low and a
  // void looking unset.
  for (int32_t* length : bySlot) *length = 0;
  // Counts played cards too, so the distribution does not change as the hand is played out.
  for (int slot = 0; slot < CountCards() && slot < SIZE; ++slot) {
    const int suit = Card::Suit(m_bcCards[slot].GetSuitCode()).GetSlot();
    ++*bySlot[suit];
  }
  distribution.UpdateSortedSizes();
  return distribution;
}

BridgeAICardBag BridgeAIHand::GetPlayedCards() const {
  BridgeAICardBag bag;
  for (int slot = 0; slot < m_nPlayed && slot < SIZE; ++slot) bag.AddCard(m_bcCards[slot]);
  return bag;
}

BridgeAICardBag BridgeAIHand::GetUnplayedCards() const {
  BridgeAICardBag bag;
  for (int slot = m_nPlayed; slot < CountCards() && slot < SIZE; ++slot) bag.AddCard(m_bcCards[slot]);
  return bag;
}

BridgeAIRankBag BridgeAIHand::GetUnplayedCardsInSuit(const Card::Suit& bcs) const {
  BridgeAIRankBag bag;
  for (int slot = m_nPlayed; slot < CountCards() && slot < SIZE; ++slot)
    if (m_bcCards[slot].GetSuitCode() == bcs.GetCode()) bag.AddRank(m_bcCards[slot].GetRank());
  return bag;
}

int BridgeAIHand::CountUnplayedCardsInSuit(const Card::Suit& bcs) const {
  int count = 0;
  for (int slot = m_nPlayed; slot < CountCards() && slot < SIZE; ++slot)
    if (m_bcCards[slot].GetSuitCode() == bcs.GetCode()) ++count;
  return count;
}

int BridgeAIHand::CountCardsOfRank(const Card::Rank& bcr) const {
  int count = 0;
  for (int slot = 0; slot < CountCards() && slot < SIZE; ++slot)
    if (m_bcCards[slot].GetRankCode() == bcr.GetCode()) ++count;
  return count;
}

BridgeAICard BridgeAIHand::GetPlayedCard(int nRound) const {
  // Trick numbers start at 1, so trick 1 is slot 0. The second check is skipped when the first
  // fails.
  const bool inRange = BRIDGEAI_CHECK(nRound >= 1) && BRIDGEAI_CHECK(m_nPlayed >= nRound);
  return inRange ? GetSlot(nRound - 1) : BridgeAICard();
}

BridgeAICard BridgeAIHand::GetUnplayedCard(int nIndex) const {
  const bool inRange = BRIDGEAI_CHECK(nIndex >= 1) && BRIDGEAI_CHECK(m_nUnplayed >= nIndex);
  // With 4 cards played, index 1 is slot 4. PlayCard swaps slots, so an index may name a different
  // card after a play.
  return inRange ? GetSlot(m_nPlayed + nIndex - 1) : BridgeAICard();
}

// --- Voids and the redeal -----------------------------------------------------------------

int BridgeAIHandWithVoids::VoidSlot(const Card::Suit& bcs) {
  // This order is the reverse of Suit::GetSlot, so the two slot numbers must not be mixed.
  if (bcs == Card::ClubsSuit) return 0;
  if (bcs == Card::DiamondsSuit) return 1;
  if (bcs == Card::HeartsSuit) return 2;
  return 3;
}

void BridgeAIHandWithVoids::SetVoid(const Card::Suit& bcsSet, bool bVoid) {
  const int slot = VoidSlot(bcsSet);
  if (slot == 3) BRIDGEAI_CHECK(bcsSet == BridgeAICard::SpadesSuit);
  m_bVoids[slot] = bVoid;
}

bool BridgeAIHandWithVoids::IsVoid(const Card::Suit& bcsGet) const {
  const int slot = VoidSlot(bcsGet);
  if (slot == 3) BRIDGEAI_CHECK(bcsGet == BridgeAICard::SpadesSuit);
  return m_bVoids[slot];
}

bool BridgeAIHandWithVoids::IsVoidCode(int suitCode) const { return m_bVoids[VoidSlot(Card::Suit(suitCode))]; }

void BridgeAIHandWithVoids::RedealUnplayedCards(BridgeAIHandWithVoids& bhOther) {
  BridgeAIHandWithVoids& a = *this;
  BridgeAIHandWithVoids& b = bhOther;
  // Every unplayed card of both hands; each goes back to exactly one of them.
  BridgeAICard pool[2 * SIZE];
  int n = 0;
  for (BridgeAIHandWithVoids* hand : {&a, &b}) {
    // The cards are copied out before the count drops to 0, because Append then reuses the slots
    // right behind the played cards.
    for (int slot = hand->m_nPlayed; slot < hand->CountCards() && slot < SIZE; ++slot) pool[n++] = hand->m_bcCards[slot];
    hand->m_nUnplayed = 0;
  }
  // Cards of a suit one hand is void in go to the other. A card that finds
  // no room there (void marks that do not fit the cards) stays a free card.
  for (int i = n - 1; i >= 0; --i) {
    // Forced cards are placed before free ones, which could otherwise take up the room they need.
    // Walking down from the end means the card moved into a gap has already been looked at.
    const int suit = pool[i].GetSuitCode();
    // This hand's voids are tested first, so a card of a suit both are void in goes to the other
    // hand.
    BridgeAIHandWithVoids* target = a.IsVoidCode(suit) ? &b : b.IsVoidCode(suit) ? &a : nullptr;
    if (!target) continue;
    if (!BRIDGEAI_CHECK_AS(target->Append(pool[i]), "(m_nPlayed + m_nUnplayed) < 13")) continue;
    pool[i] = pool[n - 1];
    --n;
  }
  // Free cards: at random while both hands have room.
  while (n > 0) {
    --n;
    // Once one hand is full the rest go to the other without a draw. Only the limit of 13 stops a
    // hand, so hands that start with fewer cards may come out with different counts.
    if (a.CountCards() >= SIZE) {
      b.Append(pool[n]);
    } else if (b.CountCards() >= SIZE) {
      a.Append(pool[n]);
    } else {
      const int nTotalUnplayedCount = n + 1;
      BRIDGEAI_CHECK(nTotalUnplayedCount > 0);
      // The result indexes the pool, so it must lie in 0..n. The card is drawn before the side;
      // swapping the two calls would change the deal a given random sequence produces.
      const int r = RandomNumber(n + 1);
      BridgeAIHandWithVoids& side = RandomNumber(2) == 0 ? a : b;
      side.Append(pool[r]);
      // The last card fills the gap, keeping the remaining cards in slots 0..n-1. With n at 4 and
      // r at 1, pool[4] moves to slot 1 and the next round uses slots 0..3.
      pool[r] = pool[n];
    }
  }
}
