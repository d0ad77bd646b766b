// Trick play: legal cards, the trick's winner, voids, the piles, Kontra and
// Re, conceding and finishing a hand early.
#include "Card/skat/skatgame.h"
#include "Card/skat/skatstate.h"
#include "kivlib/platform/osutil.h"

namespace {

bool IsSeat(int p) { return ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS); }

}  // namespace

// Whether the card follows the lead (TRUMPS for a trump lead).
static bool Follows(CardCode card, int leadSuit, int contract) {
  const bool trump = SkatState::IsTrumpIn(card, contract);
  // A trump does not follow its printed suit: with hearts as trumps, the jack of clubs does not
  // answer a club lead.
  return leadSuit == TRUMPS ? trump : !trump && GetSuit(card) == leadSuit;
}

// Any card will do for the leader, before a lead, or when nothing in the hand follows; otherwise
// the card must follow. Whether the player holds the card is left to SetCardPlayed. A leadSuit of
// 0 means the suit on the table.
bool SkatState::IsLegalPlay(int p, CardCode card, int leadSuit) const {
  if (!IsSeat(p)) return false;
  ASSERT(GetGameStage() == SKAT_GS_PLAYING || GetRequestedFinishHandEarly());
  if (!ASSERT_HELD(card != EMPTY_CARD) || !ASSERT_HELD(GetSuit(card) >= CLUBS && GetSuit(card) <= SPADES) ||
      !ASSERT_HELD(GetRank(card) >= SEVEN && GetRank(card) <= ACEHIGH))
    return false;
  if (GetLeader(0) == p) return true;
  if (leadSuit == 0) leadSuit = GetLeadSuit(false, 0);
  if (leadSuit == 0) return true;
  if (Follows(card, leadSuit, current.contract)) return true;
  for (int i = 0; i < SKAT_HAND_SIZE; ++i) {
    const CardCode other = current.players[p].hand[i];
    if (other != EMPTY_CARD && Follows(other, leadSuit, current.contract)) return false;
  }
  return true;
}

// Returns 0 while nothing is led. With a jack led in a hearts game the answer is TRUMPS, the form
// Follows expects, or HEARTS when trumpAsSuit is set. A contract without a trump suit gives TRUMPS
// either way.
int SkatState::GetLeadSuit(bool trumpAsSuit, int trick) const {
  if (trick <= 0) trick = GetTrickNumber();
  if (!ASSERT_HELD(trick > 0 && trick <= SKAT_HAND_SIZE)) return 0;
  const int leader = GetLeader(trick);
  if (leader < 0) return 0;
  const CardCode card = current.players[leader].played[trick - 1];
  if (card == EMPTY_CARD) return 0;
  if (IsTrump(card)) {
    const int trump = GetTrumpSuit(current.contract);
    return trumpAsSuit && trump >= CLUBS && trump <= SPADES ? trump : TRUMPS;
  }
  return GetSuit(card);
}

bool SkatState::PlayCard(int p, CardCode card) {
  if (!IsLegalPlay(p, card, 0)) return false;
  SetCardPlayed(p, card, 0);
  return true;
}

// Moves the card from the hand into the trick's slot. EMPTY_CARD clears the slot without giving a
// card back to the hand. Here 0 means the current trick, while SetTrickWinner and GetTrickWinner
// use -1.
void SkatState::SetCardPlayed(int p, CardCode card, int trick) {
  if (!IsSeat(p) || !ASSERT_HELD(trick >= 0 && trick <= SKAT_HAND_SIZE)) return;
  if (trick == 0) trick = GetTrickNumber();
  if (!ASSERT_HELD(trick > 0 && trick <= SKAT_HAND_SIZE)) return;
  if (card != EMPTY_CARD) {
    if (!ASSERT_HELD(HasCardCode(current.players[p].hand, SKAT_HAND_SIZE, card))) return;
    RemoveCard(current.players[p].hand, SKAT_HAND_SLOTS, card);
  }
  current.players[p].played[trick - 1] = card;
}

CardCode SkatState::GetCardPlayed(int p, int trick) const {
  if (trick == 0) trick = GetTrickNumber();
  if (!IsSeat(p) || !ASSERT_HELD(trick > 0 && trick <= SKAT_HAND_SIZE)) return EMPTY_CARD;
  return current.players[p].played[trick - 1];
}

bool SkatState::IsTrickOver() const {
  ASSERT(GetGameStage() == SKAT_GS_PLAYING || IsHandOver());
  const int trick = GetTrickNumber();
  if (trick < 1 || trick > SKAT_HAND_SIZE) return false;
  for (const SkatPlayerRecord& p : current.players)
    if (p.played[trick - 1] == EMPTY_CARD) return false;
  return true;
}

// Judges against the cards already on the table, so a later player may still beat the card. The
// leader gets false, whatever the card.
bool SkatState::IsWinningCard(int p, CardCode card) const {
  if (!IsSeat(p) || GetLeader(0) == p) return false;
  const int trick = GetTrickNumber();
  if (trick < 1 || trick > SKAT_HAND_SIZE) return false;
  const int lead = GetLeadSuit(false, 0);
  for (int other = 0; other < SKAT_NUM_PLAYERS; ++other) {
    const CardCode played = current.players[other].played[trick - 1];
    if (other != p && played != EMPTY_CARD && !IsHigherCard(card, played, current.contract, lead, false)) return false;
  }
  return true;
}

// Must run after the card is laid and before the current player changes, since it reads both from
// the state.
void SkatState::NoteVoid() {
  const int lead = GetLeadSuit(false, 0);
  const int p = current.currentPlayer;
  if (lead == 0 || p < 0 || p == GetLeader(0)) return;
  const CardCode card = GetCardPlayed(p, 0);
  if (!ASSERT_HELD(card != EMPTY_CARD)) return;
  if (Follows(card, lead, current.contract)) return;
  // The void is filed under the real trump suit, so missing a trump lead in a hearts game marks
  // HEARTS; with no trump suit it marks TRUMPS. The check for a known void keeps the trick in
  // which it first showed.
  const int suit = GetLeadSuit(true, 0);
  if (!IsKnownVoid(p, suit)) SetVoid(p, suit, true, 0);
}

bool SkatState::IsKnownVoid(int p, int suit) const {
  if (!IsSeat(p) || !ASSERT_HELD(suit >= CLUBS && suit <= TRUMPS)) return false;
  return current.voids[p][suit - 1].isVoid != 0;
}

void SkatState::SetVoid(int p, int suit, bool flag, int trick) {
  if (!IsSeat(p) || !ASSERT_HELD(suit >= CLUBS && suit <= TRUMPS)) return;
  current.voids[p][suit - 1].isVoid = flag ? 1 : 0;
  current.voids[p][suit - 1].trick = trick == 0 ? GetTrickNumber() : trick;
}

bool SkatState::IsSuspectedOutOfTrumps(int p) const {
  return IsSeat(p) && current.players[p].suspectedOutOfTrumps != 0;
}

void SkatState::SetSuspectedOutOfTrumps(int p, bool flag) {
  if (IsSeat(p)) current.players[p].suspectedOutOfTrumps = flag ? 1 : 0;
}

void SkatState::SetTrickWinner(int p, int trick) {
  if (trick == -1) trick = GetTrickNumber();
  if (!IsSeat(p) || !ASSERT_HELD(trick > 0 && trick <= SKAT_HAND_SIZE) ||
      !ASSERT_HELD(GetGameStage() >= SKAT_GS_PLAYING))
    return;
  current.trickWinner[trick - 1] = p;
}

int SkatState::GetTrickWinner(int trick) const {
  if (trick == -1) trick = GetTrickNumber();
  if (!ASSERT_HELD(trick > 0 && trick <= SKAT_HAND_SIZE)) return -1;
  return current.trickWinner[trick - 1];
}

int SkatState::GetTrickOfCard(int p, CardCode card) const {
  if (!IsSeat(p) || !ASSERT_HELD(GetGameStage() > SKAT_GS_PLAYING) || card == EMPTY_CARD) return -1;
  for (int t = 0; t < SKAT_HAND_SIZE; ++t)
    if (current.players[p].played[t] == card) return t + 1;
  return -1;
}

bool SkatState::IsCardPlayed(int rank, int suit) const {
  const CardCode card = MakeCard(rank, suit);
  for (const SkatPlayerRecord& p : current.players)
    if (HasCardCode(p.played, SKAT_HAND_SIZE, card)) return true;
  return false;
}

bool SkatState::CanReviewTricks() const { return GetGameStage() == SKAT_GS_PLAYING && GetTrickNumber() > 1; }

int SkatState::GetTrickPoints(int trick) const {
  if (!ASSERT_HELD(trick > 0 && trick <= SKAT_HAND_SIZE) || !ASSERT_HELD(trick <= GetTrickNumber())) return 0;
  int points = 0;
  for (const SkatPlayerRecord& p : current.players)
    if (p.played[trick - 1] != EMPTY_CARD) points += GetCardPoints(GetRank(p.played[trick - 1]));
  return points;
}

int SkatState::GetSkatPoints() const {
  int points = 0;
  for (CardCode card : current.skat)
    if (card != EMPTY_CARD) points += GetCardPoints(GetRank(card));
  return points;
}

int SkatState::GetPlayerCardCount(int p) const {
  if (!IsSeat(p)) return 0;
  int cards = 0;
  // Tricks below the current number count, so a trick just won is left out until the number
  // advances. Four tricks give 12 cards; the skat is not among them.
  for (int t = 1; t < GetTrickNumber() && t <= SKAT_HAND_SIZE; ++t)
    if (current.trickWinner[t - 1] == p) cards += SKAT_NUM_PLAYERS;
  return cards;
}

int SkatState::GetPlayerPoints(int p, bool includeSkat) const {
  if (!IsSeat(p)) return 0;
  int points = includeSkat ? GetSkatPoints() : 0;
  for (int t = 1; t < GetTrickNumber() && t <= SKAT_HAND_SIZE; ++t)
    if (current.trickWinner[t - 1] == p) points += GetTrickPoints(t);
  return points;
}

int SkatState::GetPileCardCount(int pile) const {
  int defenders = 0;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (p != current.declarer) defenders += GetPlayerCardCount(p);
  if (pile == SKAT_OPPONENT_PILE) return defenders;
  // After a concession the declarer gets whatever the defenders have not taken, unplayed cards and
  // skat included: two defender tricks leave 32 - 6 = 26.
  if (HaveDefendersConceded()) return SKAT_NUM_CARDS - defenders;
  return GetPlayerCardCount(current.declarer);
}

int SkatState::GetPilePoints(int pile, bool includeSkat) const {
  int defenders = 0;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (p != current.declarer) defenders += GetPlayerPoints(p, false);
  if (pile == SKAT_OPPONENT_PILE) return defenders + (includeSkat ? GetSkatPoints() : 0);
  // The same rule for points, out of 120, and includeSkat no longer matters. Defenders with 30
  // leave the declarer 90, which is Schneider in GetGameValue.
  if (HaveDefendersConceded()) return 120 - defenders;
  return GetPlayerPoints(current.declarer, includeSkat);
}

int SkatState::GetKontraMultiplier() const {
  return SkatSettings::GetKontraAllowed(m_rHooks) || current.contract == SKATCT_RAMSCH ? current.kontraMultiplier : 1;
}

void SkatState::MultiplyKontra(int factor) {
  current.kontraMultiplier = factor > 1 ? current.kontraMultiplier * factor : 1;
}

bool SkatState::CanKontraNow(bool forComputer) const {
  if (GetGameStage() != SKAT_GS_PLAYING || !SkatSettings::GetKontraAllowed(m_rHooks)) return false;
  if (!(IsCurrentPlayerHuman() || forComputer) || current.contract == SKATCT_RAMSCH) return false;
  const int c = current.currentPlayer;
  if (c < 0) return false;
  const int m = current.kontraMultiplier;
  // Kontra belongs to a defender at multiplier 1 and Re to the declarer at 2. Once it is 4, nobody
  // can raise it.
  if (!((c != current.declarer && m == 1) || (c == current.declarer && m == 2))) return false;
  if (SkatSettings::GetKontraOnlyOnBid18(m_rHooks) && !current.players[c].saidBid) return false;
  // Kontra ends with the first trick, but Re stays open into the second, so a declarer who had
  // already played when Kontra came can still answer. In both cases the player's own card for the
  // trick must not be down yet.
  if (!(GetTrickNumber() == 1 || (GetTrickNumber() == 2 && m == 2))) return false;
  return GetCardPlayed(c, 0) == EMPTY_CARD;
}

void SkatState::SetKontraTrick(int p, int trick) {
  if (trick == -1) trick = GetTrickNumber();
  if (!IsSeat(p) || !ASSERT_HELD(trick >= 0 && trick <= SKAT_HAND_SIZE)) return;
  current.players[p].kontraTrick = trick;
}

int SkatState::GetKontraTrick(int p) const { return IsSeat(p) ? current.players[p].kontraTrick : 0; }

// A kontraTrick above 0 marks a seat that has spoken; on a defender it means Kontra, on the
// declarer Re. No seat is reported before the second trick.
int SkatState::GetKontraPlayer() const {
  if (GetGameStage() <= SKAT_GS_CHOOSE_CONTRACT || GetTrickNumber() <= 1 || current.contract == SKATCT_RAMSCH)
    return -1;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (p != current.declarer && current.players[p].kontraTrick > 0) return p;
  return -1;
}

int SkatState::GetRePlayer() const {
  if (GetGameStage() <= SKAT_GS_CHOOSE_CONTRACT || GetTrickNumber() <= 1 || current.contract == SKATCT_RAMSCH)
    return -1;
  return current.players[current.declarer].kontraTrick > 0 ? current.declarer : -1;
}

void SkatState::SetConceder(int p) {
  if (!ASSERT_HELD(p >= -1 && p < SKAT_NUM_PLAYERS)) return;
  current.conceder = p;
}

// One conceder field serves both sides, and comparing it with the declarer tells which side gave
// up. The test for a seat of at least 0 matters: with -1 stored in both fields the comparison
// would hold.
bool SkatState::HasDeclarerResigned() const {
  return GetGameStage() >= SKAT_GS_CHOOSE_CONTRACT && GetRamschStage() == RAMSCH_GS_NONE && current.conceder >= 0 &&
         current.conceder == current.declarer;
}

bool SkatState::HaveDefendersConceded() const {
  return GetGameStage() >= SKAT_GS_CHOOSE_CONTRACT && GetRamschStage() == RAMSCH_GS_NONE && current.conceder >= 0 &&
         SkatSettings::GetSchenkenAllowed(m_rHooks) && current.conceder != current.declarer;
}

// Not in a Ramsch round, nor in the Grand played to avoid one: a concession
// there would not count (the hand is judged as played), so it is not
// offered.
bool SkatState::CanSchenkenNow() const {
  return GetGameStage() == SKAT_GS_PLAYING && SkatSettings::GetSchenkenAllowed(m_rHooks) && IsCurrentPlayerHuman() &&
         current.currentPlayer != current.declarer && current.contract != SKATCT_RAMSCH &&
         GetRamschStage() == RAMSCH_GS_NONE;
}

bool SkatState::CanFinishHandEarly(int p) const {
  if (!IsSeat(p) || !SkatSettings::GetFinishEarly(m_rHooks) || GetRequestedFinishHandEarly()) return false;
  if (GetLeader(0) != p || GetCardPlayed(p, 0) != EMPTY_CARD) return false;
  if (GetTrickNumber() < 6 || GetTrickNumber() > 9) return false;
  return HoldsAllWinners(p);
}

// Compares with the cards the others really hold, as if each card of the player were led. An ace
// of hearts fails in a clubs game while an opponent still has a trump.
bool SkatState::HoldsAllWinners(int p) const {
  if (!IsSeat(p) || !ASSERT_HELD(GetCardPlayed(p, 0) == EMPTY_CARD)) return false;
  for (CardCode card : current.players[p].hand) {
    if (card == EMPTY_CARD) continue;
    const int lead = IsTrump(card) ? TRUMPS : GetSuit(card);
    for (int other = 0; other < SKAT_NUM_PLAYERS; ++other) {
      if (other == p) continue;
      for (CardCode theirs : current.players[other].hand)
        if (theirs != EMPTY_CARD && !IsHigherCard(card, theirs, current.contract, lead, false)) return false;
    }
  }
  return true;
}

// Fills in the remaining tricks for a player who wins them all. No winner is worked out, so
// HoldsAllWinners must be true for the current player beforehand.
void SkatState::PlayOutRest() {
  const int claimant = current.currentPlayer;
  if (!IsSeat(claimant)) return;
  // The loop uses up the hands, and they are put back at the end, so afterwards they still show
  // what was held at the claim.
  CardCode kept[SKAT_NUM_PLAYERS][SKAT_HAND_SLOTS];
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) CopyCards(kept[p], current.players[p].hand, SKAT_HAND_SLOTS);
  for (int k = GetTrickNumber(); k >= 1 && k <= SKAT_HAND_SIZE; ++k) {
    const CardCode lead = current.players[claimant].hand[0];
    if (lead == EMPTY_CARD) break;
    const int leadSuit = IsTrump(lead) ? TRUMPS : GetSuit(lead);
    current.players[claimant].played[k - 1] = lead;
    RemoveCard(current.players[claimant].hand, SKAT_HAND_SLOTS, lead);
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
      if (p == claimant) continue;
      CardCode* hand = current.players[p].hand;
      int j = 0;
      while (j < SKAT_HAND_SIZE && (hand[j] == EMPTY_CARD || !Follows(hand[j], leadSuit, current.contract))) ++j;
      if (j == SKAT_HAND_SIZE) j = 0;  // nothing follows: any card will do
      if (!ASSERT_HELD(j < SKAT_HAND_SIZE && hand[j] != EMPTY_CARD)) continue;
      current.players[p].played[k - 1] = hand[j];
      RemoveCard(hand, SKAT_HAND_SLOTS, hand[j]);
    }
    current.trickWinner[k - 1] = claimant;
    // The number moves on before the copy, so snapshot k + 1 shows the start of that trick, with
    // hands already reduced: finishing trick 7 fills snapshot 8. The finish request is cleared in
    // the copy alone, and the live state keeps its own.
    current.trickNumber = static_cast<int8_t>(k + 1);
    if (k < SKAT_HAND_SIZE && !IsReplaying()) {
      m_aSnapshots[k + 1] = current;
      m_aSnapshots[k + 1].finishEarlyRequested = 0;
    }
  }
  // Point and card counts take in tricks below the trick number, so it has to stand one past the
  // last to include the final trick.
  current.trickNumber = SKAT_HAND_SIZE + 1;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) CopyCards(current.players[p].hand, kept[p], SKAT_HAND_SLOTS);
}

// Finds the winner of a full trick, gives that seat the lead, and may note that the last player
// looks short of trumps. The trick number is left as it is.
void SkatGame::TakeTrick() {
  SkatState& s = m_rState;
  if (!ASSERT_HELD(s.IsTrickOver())) return;
  const int trick = s.GetTrickNumber();
  const CardCode c[SKAT_NUM_PLAYERS] = {s.GetCardPlayed(0, 0), s.GetCardPlayed(1, 0), s.GetCardPlayed(2, 0)};
  const int contract = s.GetContract();
  const int lead = s.GetLeadSuit(false, 0);
  int w = SkatState::IsHigherCard(c[0], c[1], contract, lead, false) ? 0 : 1;
  if (!SkatState::IsHigherCard(c[w], c[2], contract, lead, false)) w = 2;
  s.SetTrickWinner(w, trick);
  // The last player has to be read before the winner takes over as current player.
  const int last = s.GetCurrentPlayer();
  s.SetCurrentPlayer(w);
  if (contract == SKATCT_NULL || contract == SKATCT_RAMSCH || last < 0) return;
  const CardCode lastCard = c[last];
  const int without = s.GetTrickPoints(trick) - SkatState::GetCardPoints(GetRank(lastCard));
  const bool followed = lead >= CLUBS && lead <= SPADES && GetSuit(lastCard) == lead;
  // A player who lets 10 or more points go to the other side, neither trumping nor following suit,
  // is suspected: ace and ten on the table make 21. A defender whose partner wins the trick is
  // not, since then neither seat is the declarer.
  if (without >= 10 && last != w && !s.IsTrump(lastCard) && !followed &&
      (last == s.GetDeclarer() || w == s.GetDeclarer()))
    s.SetSuspectedOutOfTrumps(last, true);
}
