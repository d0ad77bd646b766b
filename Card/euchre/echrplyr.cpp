/*
 * Keeps one seat's state and finds its partner and next player through the game by table position,
 * so these lookups can give null. Points are written to both partners at once, while tricks stay
 * per seat and are summed on demand. Status text is stored here first, then pushed to the plaque
 * through the hooks.
 */
#include "Card/euchre/echrplyr.h"

#include <cstdio>
#include <cstring>

#include "Card/euchre/echrgame.h"
#include "kivlib/platform/osutil.h"

void EuchrePlayer::InitSeat() {
  if (!m_pHand) m_pHand = std::make_unique<EuchreHand>(m_pGame);
  m_pHand->Init(m_nSeat);
  SetStatusText("");
}

int EuchrePlayer::GetSeatOfPosition() const {
  switch (m_nPosition) {
    case EUCHRE_TOP: return 2;
    case EUCHRE_BOTTOM: return 0;
    case EUCHRE_RIGHT: return 3;
    case EUCHRE_LEFT: return 1;
    default: return -1;
  }
}

// The cycle top, right, bottom, left is seats 2, 3, 0, 1, so the turn passes to the next higher
// seat and 3 wraps to 0.
int EuchrePlayer::NextPosition(int position) {
  switch (position) {
    case EUCHRE_TOP: return EUCHRE_RIGHT;
    case EUCHRE_RIGHT: return EUCHRE_BOTTOM;
    case EUCHRE_BOTTOM: return EUCHRE_LEFT;
    case EUCHRE_LEFT: return EUCHRE_TOP;
    default: ASSERT(false); return position;
  }
}

EuchrePlayer* EuchrePlayer::GetNextPlayer() const { return m_pGame->PlayerAtPosition(NextPosition(m_nPosition)); }

EuchrePlayer* EuchrePlayer::GetPartner() const {
  switch (m_nPosition) {
    case EUCHRE_TOP: return m_pGame->PlayerAtPosition(EUCHRE_BOTTOM);
    case EUCHRE_BOTTOM: return m_pGame->PlayerAtPosition(EUCHRE_TOP);
    case EUCHRE_RIGHT: return m_pGame->PlayerAtPosition(EUCHRE_LEFT);
    case EUCHRE_LEFT: return m_pGame->PlayerAtPosition(EUCHRE_RIGHT);
    default: return nullptr;
  }
}

int EuchrePlayer::IsComputer() const { return m_pGame->Hooks().IsComputer(m_nSeat); }

// A seat whose partner is a person gets 3 whatever the settings say.
int EuchrePlayer::GetSkill() const {
  const EuchrePlayer* partner = GetPartner();
  if (partner && partner->IsHuman()) return 3;
  return m_pGame->Settings().skill;
}

// The stored total can pass the target: 9 plus 2 with 10 needed returns 10 here, while m_nScore
// keeps 11.
int EuchrePlayer::GetScore() const {
  const int needed = m_pGame->GetPointsNeededToWin();
  return m_nScore > needed ? needed : m_nScore;
}

void EuchrePlayer::AddPoints(int points) {
  m_nLastPoints = points;
  m_nScore += points;
  // The partner's score is overwritten with this seat's total, not increased, so calling this for
  // both partners would count the points twice.
  if (EuchrePlayer* partner = GetPartner()) {
    partner->m_nLastPoints = points;
    partner->m_nScore = m_nScore;
  }
}

int EuchrePlayer::GetTeamTricks() const {
  const EuchrePlayer* partner = GetPartner();
  return m_nTricks + (partner ? partner->m_nTricks : 0);
}

void EuchrePlayer::AddTrick() {
  ++m_nTricks;
  ShowTricksWon();
}

void EuchrePlayer::ShowTricksWon() {
  char text[sizeof m_szStatus];
  std::snprintf(text, sizeof text, m_pGame->Hooks().GetString("SID_EUCHRE_TRICKSWON_FORMAT"), m_nTricks);
  SetStatusText(text);
}

// Text longer than 29 characters is cut to leave room for the terminator, and null becomes an
// empty line.
void EuchrePlayer::SetStatusText(const char* text) {
  std::snprintf(m_szStatus, sizeof m_szStatus, "%s", text ? text : "");
  RefreshStatusText();
}

void EuchrePlayer::RefreshStatusText() {
  if (IsComputer() >= 0) m_pGame->Hooks().SetPlaqueText(m_nSeat, m_szStatus);
}

bool EuchrePlayer::IsOnDeclaringTeam() const {
  const EuchrePlayer* declarer = m_pGame->GetDeclarer();
  return declarer && (declarer == this || declarer == GetPartner());
}

void EuchrePlayer::MarkVoid(int suit) {
  if (suit >= 0 && suit < 4) m_aVoid[suit] = true;
}

// A suit outside 0 to 3, such as -1 for none, counts as void.
bool EuchrePlayer::IsVoid(int suit) const { return suit >= 0 && suit < 4 ? m_aVoid[suit] : true; }

void EuchrePlayer::ResetForHand() {
  if (m_pGame->IsNewGamePending()) m_nScore = 0;
  if (m_pHand) m_pHand->Clear();
  for (bool& flag : m_aVoid) flag = false;
  m_nTricks = 0;
  m_nLastPoints = 0;
  m_bDiscarded = false;
}
