// Pinochle's cards, hands and pack.
#include "Card/pinochle/pinochlecard.h"

#include <algorithm>

#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

namespace {

// Diamonds, clubs, hearts, spades: red and black alternate in a hand.
int SuitOrder(int suit) {
  switch (suit) {
    case DIAMONDS: return 0;
    case CLUBS: return 1;
    case HEARTS: return 2;
    default: return 3;
  }
}

// The ten outranks the king in pinochle, so rank numbers cannot be compared directly to decide a
// trick; this scale runs from 1 for the nine to 6 for the ace. A rank the pack does not contain
// gives 0, which GetStrength asserts against.
int StrengthOf(int rank) {
  switch (rank) {
    case ACEHIGH: return 6;
    case TEN: return 5;
    case KING: return 4;
    case QUEEN: return 3;
    case JACK: return 2;
    case NINE: return 1;
    default: return 0;
  }
}

// Zero acts as a wildcard for either argument, so rank 0 with HEARTS matches the first heart and 0
// with 0 matches whatever card comes first.
bool Matches(const PinochleCard* card, int rank, int suit) {
  return (rank == 0 || card->rank == rank) && (suit == 0 || card->suit == suit);
}

}  // namespace

// --- PinochleCard ---------------------------------------------------------------

void PinochleCard::Init(int cardRank, int cardSuit) {
  // Sets only the face and display state. The owner, the meld group and the used marks are left as
  // they were; ClearMeld resets the meld part.
  priority = 1;
  shown = false;
  rank = static_cast<int16_t>(cardRank);
  suit = static_cast<int16_t>(cardSuit);
  highlighted = false;
  highlightCel = 0;
}

int PinochleCard::GetStrength() const {
  const int strength = StrengthOf(rank);
  ASSERT(strength != 0);
  return strength;
}

PinochleCardCode PinochleCard::GetCode() const { return MakePinochleCode(rank, suit); }

bool PinochleCard::IsUsed(int meldClass) const {
  // Each meld class has its own mark, so a queen of spades already used in a sequence is still
  // free for an around or a special meld, but not for a second sequence. An unknown class reports
  // the card as used, so HasCard will not offer it.
  switch (meldClass) {
    case PIN_SEQUENCE: return sequenceUsed;
    case PIN_AROUND: return aroundUsed;
    case PIN_SPECIAL: return specialUsed;
    default: ASSERT(false); return true;
  }
}

void PinochleCard::SetUsed(int meldClass, bool used) {
  switch (meldClass) {
    case PIN_SEQUENCE: sequenceUsed = used; break;
    case PIN_AROUND: aroundUsed = used; break;
    case PIN_SPECIAL: specialUsed = used; break;
    default: ASSERT(false);
  }
}

void PinochleCard::ClearMeld() {
  meldId = 0;
  sequenceUsed = aroundUsed = specialUsed = false;
}

void PinochleCard::ShowFace(int cardTurn) {
  // A turn of -1 asks for the default. In the two-hand game seat 0 gets 0 and the other seat 2;
  // otherwise the turn is the seat number itself.
  if (cardTurn == -1) {
    if (!owner) cardTurn = 0;
    else if (game && game->IsTwoHand()) cardTurn = owner->seat == 0 ? 0 : 2;
    else cardTurn = owner->seat;
  }
  turn = cardTurn;
  shown = true;
  faceUp = true;
}

void PinochleCard::ShowBack(int cardTurn) {
  // A face-down card gets the turn opposite its seat, so seat 1 gives 3 and seat 3 gives 1.
  if (cardTurn == -1) cardTurn = !owner || (game && game->IsTwoHand()) ? 0 : (owner->seat + 2) % 4;
  turn = cardTurn;
  shown = true;
  faceUp = false;
}

void PinochleCard::SetHighlighted(bool on) {
  if (highlighted != on) ToggleHighlight();
}

void PinochleCard::ToggleHighlight() {
  // The highlight and the selection change together, and FindSelectedCard relies on that to find
  // the cards a player has picked.
  if (highlighted) {
    highlighted = false;
    selected = false;
    return;
  }
  highlightPriority = priority + 1;
  // The frame is turned for the side seats.
  highlightCel = !game || game->IsTwoHand() || !owner ? 0 : owner->seat % 2;
  highlighted = true;
  selected = true;
}

// --- PinochleHand ------------------------------------------------------------

bool SortsBefore(const PinochleCard& card, const PinochleCard& other) {
  if (card.suit != other.suit) return SuitOrder(card.suit) > SuitOrder(other.suit);
  return StrengthOf(card.rank) > StrengthOf(other.rank);
}

// Must give the same order as SortsBefore, since both sort the same faces, one as bare codes and
// the other as card objects.
bool CodeSortsBefore(CardCode card, CardCode other) {
  if (::GetSuit(card) != ::GetSuit(other)) return SuitOrder(::GetSuit(card)) > SuitOrder(::GetSuit(other));
  return StrengthOf(::GetRank(card)) > StrengthOf(::GetRank(other));
}

int PinochleHand::IndexOf(const PinochleCard* card) const {
  auto it = std::find(m_aCards.begin(), m_aCards.end(), card);
  return it == m_aCards.end() ? -1 : static_cast<int>(it - m_aCards.begin());
}

void PinochleHand::AddSorted(PinochleCard* card) {
  // The new card goes in front of the first held card that SortsBefore puts ahead of it, so the
  // hand runs from weakest to strongest: diamonds, clubs, hearts, spades, with the nine first in
  // each suit. A king of hearts lands just before the ace of hearts, and a duplicate lands after
  // its twin. Searches that take the first match depend on this order.
  auto it = std::find_if(m_aCards.begin(), m_aCards.end(),
                         [card](const PinochleCard* held) { return SortsBefore(*held, *card); });
  m_aCards.insert(it, card);
}

void PinochleHand::RemoveCard(PinochleCard* card) {
  auto it = std::find(m_aCards.begin(), m_aCards.end(), card);
  if (it != m_aCards.end()) m_aCards.erase(it);
  if (!m_pGame || m_pGame->claimed || !m_pOwner) return;
  // While the two-hand stock lasts, melded cards lie apart as tiles; once it is empty, all cards
  // go back into one row.
  if (m_pGame->IsTwoHand() && m_pGame->deck && m_pGame->deck->GetTopCard() >= 0) LayoutTwoHand();
  else Layout(true);
}

PinochleCard* PinochleHand::HasCard(int cardRank, int cardSuit, int meldClass) const {
  // No wildcards here. When one twin is already used in this class, the search goes on to the
  // other, so duplicate cards can form a second meld of the same kind.
  for (PinochleCard* c : m_aCards)
    if (c->rank == cardRank && c->suit == cardSuit && !c->IsUsed(meldClass)) return c;
  return nullptr;
}

PinochleCard* PinochleHand::FindUsedCard(int cardRank, int cardSuit, int meldClass) const {
  for (PinochleCard* c : m_aCards)
    if (c->rank == cardRank && c->suit == cardSuit && c->IsUsed(meldClass)) return c;
  return nullptr;
}

PinochleCard* PinochleHand::FindUsedUnhighlightedCard(int cardRank, int cardSuit, int meldClass) const {
  // Passing over highlighted cards lets repeated calls reach both twins: once the first is
  // highlighted, the next call returns the second.
  for (PinochleCard* c : m_aCards)
    if (c->rank == cardRank && c->suit == cardSuit && c->IsUsed(meldClass) && !c->highlighted) return c;
  return nullptr;
}

PinochleCard* PinochleHand::FindCard(int cardRank, int cardSuit) const {
  // In a hand built by AddSorted, the first match for a suit with rank 0 is the weakest card of
  // that suit.
  for (PinochleCard* c : m_aCards)
    if (Matches(c, cardRank, cardSuit)) return c;
  return nullptr;
}

PinochleCard* PinochleHand::FindUnmeldedCard(int cardRank, int cardSuit) const {
  for (PinochleCard* c : m_aCards)
    if (Matches(c, cardRank, cardSuit) && c->meldId == 0) return c;
  return nullptr;
}

PinochleCard* PinochleHand::FindSelectedCard(int cardRank, int cardSuit) const {
  for (PinochleCard* c : m_aCards)
    if (Matches(c, cardRank, cardSuit) && c->selected) return c;
  return nullptr;
}

bool PinochleHand::HasUnmeldedCard(int cardRank, int cardSuit) const {
  for (const PinochleCard* c : m_aCards)
    if (c->rank == cardRank && c->suit == cardSuit && c->meldId == 0) return true;
  return false;
}

bool PinochleHand::HasMeldGroup(int id) const {
  for (const PinochleCard* c : m_aCards)
    if (c->meldId == id) return true;
  return false;
}

bool PinochleHand::HasShownCard(const PinochleCard* card) const {
  // Compares rank and suit, not the object, so a melded twin counts as well.
  for (const PinochleCard* c : m_aCards)
    if (c->rank == card->rank && c->suit == card->suit && c->meldId != 0) return true;
  return false;
}

PinochleCard* PinochleHand::FindCardAbove(int strength, int cardSuit) const {
  // Strictly stronger cards only. In a sorted hand the first hit is also the cheapest: above
  // strength 4, a king, the ten is found before the ace.
  for (PinochleCard* c : m_aCards)
    if (c->suit == cardSuit && c->GetStrength() > strength) return c;
  return nullptr;
}

int PinochleHand::CountSuit(int cardSuit) const { return CountInRange(cardSuit, NINE, ACEHIGH); }

// The bounds are rank numbers, not the strengths of StrengthOf, so a range here does not follow
// trick order.
int PinochleHand::CountInRange(int cardSuit, int lowRank, int highRank) const {
  int n = 0;
  for (const PinochleCard* c : m_aCards)
    if (c->suit == cardSuit && c->rank >= lowRank && c->rank <= highRank) ++n;
  return n;
}

int PinochleHand::GetRank(int index) const { return At(index) ? At(index)->rank : 0; }
int PinochleHand::GetSuit(int index) const { return At(index) ? At(index)->suit : 0; }

PinochleCard* PinochleHand::HighestInSuit(int cardSuit) const {
  PinochleCard* best = nullptr;
  // The walk starts at the end of the hand and replaces the best only on a strictly greater
  // strength, so among equals the card nearest the end wins. With suit 0 a sorted hand gives its
  // last ace.
  for (auto it = m_aCards.rbegin(); it != m_aCards.rend(); ++it)
    if ((cardSuit == 0 || (*it)->suit == cardSuit) && (!best || (*it)->GetStrength() > best->GetStrength()))
      best = *it;
  return best;
}

PinochleCard* PinochleHand::LowestInSuit(int cardSuit) const {
  PinochleCard* best = nullptr;
  // Nine lies above the top strength of 6 and below the assert's limit, so a hand without the suit
  // returns null and still passes the assert.
  int minRank = 9;
  for (auto it = m_aCards.rbegin(); it != m_aCards.rend(); ++it) {
    if (cardSuit != 0 && (*it)->suit != cardSuit) continue;
    const int strength = (*it)->GetStrength();
    if (!best || strength < minRank) {
      best = *it;
      minRank = strength;
    }
  }
  ASSERT(minRank < 10 && minRank > -1);
  return best;
}

bool PinochleHand::IsFaceUp() const {
  return m_pOwner && (m_pGame->PlayerIsHumanAtThisGame(m_pOwner) || m_pGame->showAllHands);
}

int PinochleHand::Position() const { return m_pOwner ? m_pOwner->position : 0; }

void PinochleHand::Layout(bool turnCards) {
  if (!m_pGame || m_pGame->claimed) return;
  const int n = Count();
  const bool up = IsFaceUp();
  const bool reversed = !up || Position() == 2;
  const bool ascending = m_pGame->GetSortAscending();
  for (int i = 0; i < n; ++i) {
    // The spots keep their order and only the choice of card is mirrored: with 12 cards in
    // descending order, spot 0 takes index 11.
    PinochleCard* c = m_aCards[static_cast<size_t>(ascending ? i : n - 1 - i)];
    const PinochleSpot spot = m_pGame->GetHandCardSpot(Position(), i, n, up, reversed);
    c->MoveTo(spot.x, spot.y);
    if (turnCards) {
      if (up) c->ShowFace();
      else c->ShowBack();
    }
    c->priority = 10 + PinochleGame::GetHandCardPriority(i, n, up);
    // The highlight frame's priority is derived from the card's, so it has to be recomputed
    // whenever the card's priority changes.
    if (c->highlighted) c->highlightPriority = c->priority + 1;
  }
}

void PinochleHand::LayoutMelds() {
  std::vector<PinochleCard*> row;
  // Collecting by group number keeps the cards of one meld side by side, in hand order within the
  // group; the row stops at 20 cards.
  for (int id = 1; id <= meldGroupCount; ++id)
    for (PinochleCard* c : m_aCards)
      if (c->meldId == id && row.size() < 20) row.push_back(c);
  const int m = static_cast<int>(row.size());
  const bool ascending = m_pGame->GetSortAscending();
  for (int i = 0; i < m; ++i) {
    PinochleCard* c = row[static_cast<size_t>(ascending ? i : m - 1 - i)];
    const PinochleSpot spot = m_pGame->GetHandCardSpot(Position(), i, m, true, Position() == 2);
    c->MoveTo(spot.x, spot.y);
    c->ShowFace();
    c->priority = 10 + 2 * i;
  }
  // Cards outside a meld disappear while the melds are on show; a later layout that turns the
  // cards makes them visible again.
  for (PinochleCard* c : m_aCards)
    if (c->meldId == 0) c->Hide();
}

void PinochleHand::LayoutTwoHand() {
  const bool up = IsFaceUp();
  const bool reversed = !up || Position() == 2;
  std::vector<int> groups;
  for (const PinochleCard* c : m_aCards)
    if (c->meldId != 0 && std::find(groups.begin(), groups.end(), c->meldId) == groups.end())
      groups.push_back(c->meldId);
  // Group numbers may have gaps once melded cards are played, so tiles are placed by rank in this
  // sorted list: groups 1 and 3 become tiles 0 and 1.
  std::sort(groups.begin(), groups.end());
  const int g = static_cast<int>(groups.size());
  for (int j = 0; j < g; ++j) {
    int k = 0;
    for (PinochleCard* c : m_aCards) {
      if (c->meldId != groups[static_cast<size_t>(j)]) continue;
      const PinochleSpot spot = m_pGame->GetMeldTileSpot(Position(), k, j, g);
      c->MoveTo(spot.x, spot.y);
      // Melded cards lie face up for both players, whereas the free cards below follow IsFaceUp.
      c->ShowFace();
      c->priority = 10 + PinochleGame::GetMeldTileOffset(k, j, g);
      if (c->highlighted) c->highlightPriority = c->priority + 1;
      ++k;
    }
  }
  std::vector<PinochleCard*> free;
  for (PinochleCard* c : m_aCards)
    if (c->meldId == 0) free.push_back(c);
  if (!m_pGame->GetSortAscending()) std::reverse(free.begin(), free.end());
  const int u = static_cast<int>(free.size());
  for (int i = 0; i < u; ++i) {
    PinochleCard* c = free[static_cast<size_t>(i)];
    const PinochleSpot spot = m_pGame->GetHandCardSpot(Position(), i, u, up, reversed);
    c->MoveTo(spot.x, spot.y);
    if (up) c->ShowFace();
    else c->ShowBack();
    c->priority = 10 + PinochleGame::GetHandCardPriority(i, u, up);
    if (c->highlighted) c->highlightPriority = c->priority + 1;
  }
}

void PinochleHand::PlayToTrick(PinochleCard* card) {
  PinochleHooks& hooks = m_pGame->Hooks();
  // After a claim the card is simply taken out, without motion, sound or a new layout, and the
  // script is cued at once.
  if (m_pGame->claimed) {
    RemoveCard(card);
    hooks.SetNextState(14);
    hooks.CueAfter(0);
    return;
  }
  RemoveCard(card);
  // A hidden card first moves to the spot of a one-card hand, so its way to the trick does not
  // start from its place in the row.
  if (!card->faceUp) {
    const PinochleSpot spot = m_pGame->GetHandCardSpot(Position(), 0, 1, true, true);
    card->MoveTo(spot.x, spot.y);
  }
  card->ShowFace();
  // Priority follows the order of play, so later cards lie over earlier ones: with the leader at
  // position 3, position 1 is third and gets 151 + 2 = 153.
  card->priority = 151 + ((Position() - m_pGame->leader + 4) % 4);
  card->highlightPriority = card->priority + 1;
  hooks.SetNextState(14);
  card->animate = static_cast<int16_t>(hooks.GetGameSpeed(0));
  hooks.PlaySound(4020);
  const PinochleSpot spot = m_pGame->GetTrickSpot(Position());
  card->MoveTo(spot.x, spot.y);
  // A motion's end cues the script; without one the script runs on now.
  card->moving = card->animate != 0;
  if (!card->moving) hooks.CueAfter(0);
}

// --- PinochleDeck ------------------------------------------------------------

PinochleDeck::PinochleDeck(PinochleGame* game, int gameType) : m_pGame(game) {
  // An unknown game type leaves the pack without cards. The double pack drops the nines and holds
  // four copies of 20 cards, 80 in all; the others hold two copies of 24, which is 48.
  if (gameType < PGT_TEAMAUCTION || gameType > PGT_TWOHANDPINOCHLE) return;
  const bool doublePack = gameType == PGT_DOUBLEPACK;
  const int passes = doublePack ? 4 : 2;
  std::vector<std::unique_ptr<PinochleCard>> created;
  for (int pass = 0; pass < passes; ++pass)
    for (int s = CLUBS; s <= SPADES; ++s)
      for (int r = doublePack ? TEN : NINE; r <= ACEHIGH; ++r) {
        auto card = std::make_unique<PinochleCard>();
        card->game = game;
        card->Init(r, s);
        created.push_back(std::move(card));
      }
  // Each card goes to the front: the first created lies at the top.
  for (auto it = created.rbegin(); it != created.rend(); ++it) m_aCards.push_back(std::move(*it));
  m_nTop = Size() - 1;
}

PinochleCard* PinochleDeck::DealCard() {
  if (!ASSERT_HELD(m_nTop >= 0 && m_nTop < Size())) return nullptr;
  // Dealing only lowers the top index. The deck keeps owning the card, so the returned pointer is
  // valid as long as the deck keeps it, and indexes above m_nTop are the cards already dealt.
  return m_aCards[static_cast<size_t>(m_nTop--)].get();
}

void PinochleDeck::Shuffle(Random& generator) {
  const int n = Size();
  // The whole pack is mixed, dealt cards included, and m_nTop is not reset, so shuffling belongs
  // before the deal.
  for (int pass = 0; pass < 5; ++pass)
    for (int i = n - 1; i > 0; --i) {
      const int j = static_cast<int>(generator.Range(static_cast<uint32_t>(i + 1)));
      std::swap(m_aCards[static_cast<size_t>(i)], m_aCards[static_cast<size_t>(j)]);
    }
  // Comes after the mixing, which would otherwise scatter any order set here.
  if (m_pGame) m_pGame->ApplyDebugDeal();
}

PinochleCard* PinochleDeck::FindUnownedCard(int cardRank, int cardSuit) const {
  // Searches from the top of the pack down and goes by the owner, not by m_nTop, so a dealt card
  // that has no owner also qualifies.
  for (int i = Size() - 1; i >= 0; --i) {
    PinochleCard* c = m_aCards[static_cast<size_t>(i)].get();
    if (c->rank == cardRank && c->suit == cardSuit && !c->owner) return c;
  }
  return nullptr;
}

bool PinochleDeck::IsInStock(int cardRank, int cardSuit) const {
  // The stock is the part of the pack from index 0 to m_nTop; once that is -1 the loop does not
  // run and the answer is false.
  for (int i = 0; i <= m_nTop && i < Size(); ++i) {
    const PinochleCard* c = m_aCards[static_cast<size_t>(i)].get();
    if (c->rank == cardRank && c->suit == cardSuit) return true;
  }
  return false;
}
