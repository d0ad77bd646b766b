/*
 * Gives the euchre cards their trump-dependent rank and suit, builds, shuffles and deals the pack,
 * and supplies plain table hooks. A card asks the game for trump and the bowers at each call, so
 * its answers change as the hand's trump is settled. The deck owns its cards and deals by moving
 * an index down the list, so dealt cards stay in it and can still be found by index.
 */
#include "Card/euchre/echrcard.h"

#include <cstdio>

#include "Card/euchre/echrgame.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"

int EuchreCard::GetTrickRank(bool withBowers) const {
  if (!withBowers || !m_pGame) return m_nRank;
  const EuchreCard* right = m_pGame->GetRightBower();
  const EuchreCard* left = m_pGame->GetLeftBower();
  if (!right || !left) return m_nRank;
  // Bowers are matched by object, not by rank and suit, so a copy of the card would count as
  // plain. With the ace at 14, 15 and 16 beat every plain rank.
  if (this == right) return 16;
  if (this == left) return 15;
  return m_nRank;
}

int EuchreCard::GetEffectiveSuit() const {
  if (m_pGame && m_pGame->GetLeftBower() == this && m_pGame->GetTrump() >= 0) return m_pGame->GetTrump();
  return m_nSuit;
}

// The edges are inclusive: a card at x 100 has its right edge at 170, not 171.
void EuchreCard::GetBounds(EuchreRect& out) const {
  out.left = m_nX;
  out.top = m_nY;
  out.right = m_nX + WIDTH - 1;
  out.bottom = m_nY + HEIGHT - 1;
}

void EuchreCard::ResetCard() {
  m_bMarked = false;
  m_bMoving = false;
}

Euchre_Deck::Euchre_Deck(Euchre_Game* game) {
  // Each new card goes in front, so the last made (the ace of hearts) is
  // index 0 and the first (the nine of spades) index 23.
  for (int suit = OLD_SPADES; suit <= OLD_HEARTS; ++suit)
    for (int rank = 9; rank <= ACEHIGH; ++rank) {
      auto* card = new EuchreCard(game);
      card->SetRank(rank);
      card->SetSuit(suit);
      card->ResetCard();
      m_aCards.insert(m_aCards.begin(), card);
    }
}

Euchre_Deck::~Euchre_Deck() {
  for (EuchreCard* card : m_aCards) delete card;
}

int Euchre_Deck::IndexOf(const EuchreCard* card) const {
  for (int i = 0; i < Size(); ++i)
    if (m_aCards[static_cast<size_t>(i)] == card) return i;
  return -1;
}

// Only the pointers change places, so a card's index differs afterwards. The deal position is left
// alone and must be set separately.
void Euchre_Deck::Shuffle() {
  const int n = Size();
  for (int pass = 0; pass < 5; ++pass)
    for (int i = n - 1; i >= 1; --i) {
      const int j = RandomNumber(i + 1);
      std::swap(m_aCards[static_cast<size_t>(i)], m_aCards[static_cast<size_t>(j)]);
    }
}

EuchreCard* Euchre_Deck::DealCard() {
  // The position stays at -1 once index 0 is dealt, until SetTop starts another deal.
  if (m_nTop < 0) return nullptr;
  return m_aCards[static_cast<size_t>(m_nTop--)];
}

// The order of these calls is the record's layout; reordering them would misread existing records.
void EuchreSettings::Sync(RecordStream& s) {
  s.Sync(skill);
  s.Sync(winningScore);
  s.Sync(cardSorting);
  s.Sync(stickTheDealer);
  s.Sync(leftAlwaysLeads);
  s.Sync(gamesPlayed);
  s.Sync(gamesWon);
}

int EuchreHooks::Random(int limit) { return RandomNumber(limit); }

const char* EuchreHooks::GetPlayerName(int seat) {
  static const char* const names[] = {"South", "West", "North", "East"};
  // The mask wraps the seat into the table: 5 gives West.
  return names[seat & 3];
}

void EuchreHooks::MoveCard(EuchreCard* card, int x, int y, EuchreScript script) {
  card->MoveTo(x, y);
  if (script != EUCHRE_NO_SCRIPT) Cue(script, 0);
}

void EuchreHooks::GetCharacterPoint(int seat, int& x, int& y) {
  static const EuchrePoint points[] = {{346, 502}, {98, 276}, {318, 91}, {666, 276}};
  x = points[seat & 3].x;
  y = points[seat & 3].y;
}

void EuchreHooks::GetDebugString(const char* key, char* out, int size) {
  // Leaves an empty string when there are no settings to read.
  if (size > 0) out[0] = 0;
  if (gApp && gApp->m_poSettings) gApp->m_poSettings->GetString(key, "", out, size);
}

int EuchreHooks::GetDebugInt(const char* key, int def) {
  return gApp && gApp->m_poSettings ? gApp->m_poSettings->GetInt(key, def) : def;
}
