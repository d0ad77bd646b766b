/*
 * Carries out the rules of two-seat cribbage on one record, gameState, and leaves display, speech,
 * pacing and the kind of each seat to the hooks. NewDeal empties the record for a deal, DealFrom
 * fills the hands and stock, and CutStarter opens the play. ScorePlay reads the card PlayCard has
 * just laid and leaves its points in pendingPoints, which PegPendingPoints then pegs. Points reach
 * a score through AddPoints, which can end the game by changing the phase, so a step sets its own
 * next phase before it pegs.
 */
#include "Card/cribbage/cribbagestate.h"

#include <algorithm>
#include <cstdlib>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

CribbageState::CribbageState(CribbageHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) {}

// --- Queries ------------------------------------------------------------------

int CribbageState::GetCardValue(CardCode card) { return std::min(GetRank(card), 10); }

// With two human seats this is seat 0, and with none it is also 0, unlike GetComputerSeat, which
// answers -1 for none.
int CribbageState::GetHumanSeat() const {
  for (int s = 0; s < 2; ++s)
    if (m_rHooks.IsPlayerHuman(s)) return s;
  return 0;
}

int CribbageState::GetComputerSeat() const {
  for (int s = 0; s < 2; ++s)
    if (m_rHooks.IsPlayerAI(s)) return s;
  return -1;
}

// Points into the record itself, so writing through it changes the hand. Null when neither seat is
// a computer.
CardCode* CribbageState::GetComputerHand() {
  int seat = GetComputerSeat();
  return seat < 0 ? nullptr : gameState.players[seat].hand;
}

bool CribbageState::IsDealerComputer() const { return m_rHooks.IsPlayerAI(gameState.dealer); }

bool CribbageState::HasComputerPickedCrib() const {
  int seat = GetComputerSeat();
  return seat >= 0 && gameState.players[seat].pickedCribCards != 0;
}

// Looks in dealtCards and not in the hands, because a card leaves the hand when it is played,
// while the deal's list keeps it until the next deal. GetPlayedHand depends on this.
int CribbageState::GetCardOwner(CardCode card) const {
  if (card == EMPTY_CARD) return -1;
  for (int s = 0; s < 2; ++s)
    for (CardCode c : gameState.dealtCards[s])
      if (c == card) return s;
  return -1;
}

// Cards are laid from slot 0 without gaps, so the first empty slot gives the number and also the
// place for the next card.
int CribbageState::NumPlayedCards() const {
  int n = 0;
  while (n < 8 && gameState.playedCards[n] != EMPTY_CARD) ++n;
  return n;
}

// The scan may stop at the first empty slot because SortHand keeps the cards packed at the front.
// At a count of 21 a king still fits (31); at 22 it would make 32 and does not.
bool CribbageState::CanPlay(int seat) const {
  for (CardCode c : gameState.players[seat].hand) {
    if (c == EMPTY_CARD) break;
    if (gameState.count + GetCardValue(c) < 32) return true;
  }
  return false;
}

// Tests the table and the count only, not whose hand holds the card.
bool CribbageState::CanPlayCard(CardCode card) const {
  for (CardCode c : gameState.playedCards)
    if (c == card) return false;
  return gameState.count + GetCardValue(card) < 32;
}

bool CribbageState::IsPlayOver() const { return IsGameWon() || NumPlayedCards() == 8; }

bool CribbageState::IsHumanChoosingCrib() const {
  for (int s = 0; s < 2; ++s)
    if (m_rHooks.IsPlayerHuman(s) && gameState.players[s].choosingCrib) return true;
  return false;
}

bool CribbageState::IsHumanPegging() const {
  for (int s = 0; s < 2; ++s)
    if (m_rHooks.IsPlayerHuman(s) && gameState.players[s].mayPlay) return true;
  return false;
}

// Call only once IsGameWon is true. Both seats cannot have won, since AddPoints pegs nothing after
// the first win.
int CribbageState::GetGameWinner() const {
  if (WonGame(0)) return 0;
  if (WonGame(1)) return 1;
  ASSERT(0);
  return 0;
}

// Works from either seat's turn by finding which score is exactly 121, which holds because
// AddPoints caps the winner there. The loser's score sets the level: 60 or less gives 2, 61 to 90
// gives 1, more gives 0. With no winner it is 0.
int CribbageState::GetSkunkLevel() const {
  int c = gameState.currentPlayer;
  int o = Other(c);
  int sc = gameState.players[c].score;
  int so = gameState.players[o].score;
  if (sc == CRIBBAGE_WIN_SCORE) return so < 61 ? 2 : so < 91 ? 1 : 0;
  if (so == CRIBBAGE_WIN_SCORE) return sc <= 60 ? 2 : sc <= 90 ? 1 : 0;
  return 0;
}

// A skunk adds more than one to gamesWon, so these are credited games and not games played. The
// seven-game match ends on the sum of both seats, so 4 and 3 end it while 4 and 0 do not;
// otherwise the first seat with 2 ends it.
bool CribbageState::IsMatchOver() const {
  int w0 = gameState.players[0].gamesWon;
  int w1 = gameState.players[1].gamesWon;
  if (IsMatchPlay()) return w0 + w1 >= 7;
  return w0 >= 2 || w1 >= 2;
}

int CribbageState::GetMatchWinner() const {
  if (!IsMatchOver()) {
    ASSERT(false);
    return 0;
  }
  return gameState.players[0].gamesWon <= gameState.players[1].gamesWon ? 1 : 0;
}

// True from the first deal of a match until its starter is cut.
bool CribbageState::IsMatchUntouched() const {
  return gameState.starter == EMPTY_CARD && gameState.gameCount == 1 && gameState.dealCount == 1;
}

bool CribbageState::IsLastCardPending(int seat) const {
  return NumPlayedCards() == 8 && gameState.players[seat].lastCard != 0;
}

bool CribbageState::CanSeatSpeak(int seat) const {
  return m_rHooks.IsPlayerHuman(seat) ? m_rHooks.CanSeatSpeak(seat) : true;
}

// Works back from points to the number of separate combinations in the last CountHand. Each
// fifteen is worth 2, so 6 points are three items.
int CribbageState::CountScoringItems() const {
  const CribbageHandScore& h = gameState.handScore;
  int n = h.nobs ? 1 : 0;
  if (h.flush) ++n;
  n += h.fifteens / 2;
  // One pair (2), three alike (6) or four alike (12) is a single item; two pairs (4) or three
  // alike with a pair (8) are two.
  if (h.pairs == 2 || h.pairs == 6 || h.pairs == 12) n += 1;
  else if (h.pairs == 4 || h.pairs == 8) n += 2;
  // Totals above 5 come from duplicated ranks: 6 is two runs of three, 8 two runs of four, 9 three
  // runs of three and 12 four runs of three.
  if (h.runs >= 3 && h.runs <= 5) n += 1;
  else if (h.runs == 6 || h.runs == 8) n += 2;
  else if (h.runs == 9) n += 3;
  else if (h.runs == 12) n += 4;
  return n;
}

// --- Hand, tray and crib ------------------------------------------------------

void CribbageState::SortHand(CardCode* cards) {
  // Only the first six of the hand's ten slots are handled, as a seat is dealt six cards. With
  // sorting 0 the cards keep their order and only the gaps close.
  int sorting = m_rHooks.GetSettings().cardSorting;
  if (sorting == 1) SortCardsByRank(cards, 6);
  else if (sorting == 2) SortCardsByRankDescending(cards, 6);
  // Empty slots to the end, keeping the order of the cards.
  int n = 0;
  for (int i = 0; i < 6; ++i)
    if (cards[i] != EMPTY_CARD) cards[n++] = cards[i];
  while (n < 6) cards[n++] = EMPTY_CARD;
}

void CribbageState::AddToHand(int seat, CardCode card) {
  AddCard(gameState.players[seat].hand, 10, card);
  SortHand(gameState.players[seat].hand);
}

void CribbageState::RemoveFromHand(int seat, CardCode card) {
  RemoveCard(gameState.players[seat].hand, 10, card);
  SortHand(gameState.players[seat].hand);
}

// dealtCards is a second copy of the six cards that playing and discarding leave alone;
// GetCardOwner reads it.
void CribbageState::AddToDealtHand(int seat, CardCode card) { AddCard(gameState.dealtCards[seat], 6, card); }

void CribbageState::ClearDealtHands() { ClearCards(&gameState.dealtCards[0][0], 12); }

void CribbageState::AddToDiscards(CardCode card) { InsertCardByRank(gameState.discards, 2, card); }

void CribbageState::RemoveFromDiscards(CardCode card) { RemoveCard(gameState.discards, 2, card); }

void CribbageState::AddToCrib(CardCode card) { InsertCardByRank(gameState.crib, 5, card); }

void CribbageState::RemoveFromCrib(CardCode card) {
  RemoveCard(gameState.crib, 5, card);
  SortCardsByRank(gameState.crib, 5);
}

// Expects the hands, dealtCards and stock emptied by NewDeal. Even turns go to the pone and odd
// ones to the dealer, so twelve cards give each seat six.
void CribbageState::DealFrom(LogicalDeck& deck) {
  for (int i = 0; i < 12; ++i) {
    int seat = i % 2 == 0 ? Pone() : gameState.dealer;
    CardCode card = deck.DealCard();
    AddToHand(seat, card);
    AddToDealtHand(seat, card);
  }
  // Deck order matters here: the first card left over lands in stock[0], which CutStarter turns
  // up.
  int n = 0;
  while (!deck.IsEmpty() && n < 52) gameState.stock[n++] = deck.DealCard();
  SortHand(gameState.players[0].hand);
  SortHand(gameState.players[1].hand);
  gameState.dealFinished = 1;
  gameState.phase = CRIBBAGE_PHASE_DISCARD;
}

// --- The play -----------------------------------------------------------------

void CribbageState::ClearPlay() {
  ClearCards(gameState.playedCards, 8);
  gameState.count = 0;
  gameState.seriesLength = 0;
  for (int32_t& r : gameState.playedRanks) r = 0;
}

void CribbageState::SetCount(int count) {
  ASSERT(count <= 31);
  gameState.count = count;
}

// The card should have passed CanPlayCard first, as SetCount does not clamp the total. The rank is
// stored beside the card because pairs and runs are scored from playedRanks.
void CribbageState::AddPlayedCard(CardCode card) {
  int n = NumPlayedCards();
  if (n >= 8) {
    ASSERT(n < 8);
    return;
  }
  gameState.playedRanks[n] = GetRank(card);
  SetCount(gameState.count + GetCardValue(card));
  gameState.seriesLength += 1;
  gameState.playedCards[n] = card;
}

void CribbageState::PlayCard(int seat, CardCode card) {
  AddPlayedCard(card);
  RemoveFromHand(seat, card);
}

// Starts a new series but leaves the played cards in place, since the count of the hands is
// rebuilt from them. The zero seriesLength is what keeps later pairs and runs from reaching back
// past this point; ClearPlay is the one that empties the table.
void CribbageState::ResetCount() {
  gameState.count = 0;
  gameState.seriesLength = 0;
  m_rHooks.DimPlayedCards();
}

void CribbageState::GetTrickInfo(CribbageTrickInfo& info) const {
  info.count = gameState.count;
  info.seriesLength = gameState.seriesLength;
  info.numCards = NumPlayedCards();
  for (int i = 0; i < 8; ++i) {
    info.cards[i] = gameState.playedCards[i];
    info.ranks[i] = gameState.playedRanks[i];
  }
}

// Compares ranks backwards from the newest card and never past the start of the series. Three
// sevens in one series give 6; if the count was reset after the first of them, seriesLength is 2
// and the same cards give 2.
int CribbageState::ScorePairs(const CribbageTrickInfo& info) {
  int n = info.numCards;
  const int32_t* r = info.ranks;
  if (info.seriesLength < 2 || n < 2 || r[n - 1] != r[n - 2]) return 0;
  if (info.seriesLength > 2 && n > 2 && r[n - 3] == r[n - 1]) {
    if (info.seriesLength > 3 && n > 3 && r[n - 4] == r[n - 1]) return 12;
    return 6;
  }
  return 2;
}

// Seven is the longest run the play allows: ace to seven adds up to 28, while ace to eight would
// be 36, over 31.
bool CribbageState::IsRunOfLast(const CribbageTrickInfo& info, int length) {
  if (length < 3 || length > 7 || length > info.numCards || length > info.seriesLength) return false;
  int ranks[7];
  for (int i = 0; i < length; ++i) ranks[i] = info.ranks[info.numCards - length + i];
  return IsRun(ranks, length);
}

// Tries every length instead of stopping at the first failure, because a longer run can exist
// where a shorter one does not. After 4, 2, 3, 5 the last three are no run, but all four are, so
// the score is 4.
int CribbageState::ScoreRun(const CribbageTrickInfo& info) {
  int best = 0;
  for (int length = 3; length <= info.seriesLength; ++length)
    if (IsRunOfLast(info, length)) best = length;
  return best;
}

CribbagePlayResult CribbageState::EvaluateTrick(const CribbageTrickInfo& info) {
  CribbagePlayResult result;
  auto record = [&result](int kind) {
    if (result.kindCount < 3) result.kinds[result.kindCount++] = kind;
  };
  int base = 0;
  // The last card earns 1 unless it makes 31, whose 2 points replace it. An eighth card that makes
  // 15 therefore starts from 1 + 2 = 3.
  if (info.numCards == 8 && info.count != 31) {
    result.lastCard = true;
    base = 1;
  }
  if (info.count == 15) {
    base += 2;
    result.score.fifteen = 2;
    record(8);
  } else if (info.count == 31) {
    base = 2;
    result.score.thirtyOne = 2;
    record(9);
  }
  int pairs = ScorePairs(info);
  int run = 0;
  // Pairs and runs exclude each other: when the two newest ranks are equal, no run can include
  // both, so runs are tried only when there is no pair.
  if (pairs) {
    result.score.pairs = static_cast<uint8_t>(pairs);
    record(pairs == 2 ? 0 : pairs == 6 ? 1 : 2);
  } else if (info.seriesLength >= 3) {
    run = ScoreRun(info);
    if (run) {
      result.score.run = static_cast<uint8_t>(run);
      record(run); // kinds 3..7 are the run lengths
    }
  }
  result.points = base + pairs + run;
  return result;
}

// currentPlayer must still be the seat that laid the card, since the last-card flag and the
// comment events go to it.
int CribbageState::ScoreTrick(const CribbageTrickInfo& info) {
  CribbagePlayResult result = EvaluateTrick(info);
  if (result.lastCard) gameState.players[gameState.currentPlayer].lastCard = 1;
  for (int i = 0; i < result.kindCount; ++i) RecordPlayScore(result.kinds[i]);
  return result.points;
}

// Turns a kind from EvaluateTrick into its play-score byte and event. Kinds 3 to 7 are also the
// run's length, so a run of 5 gives the run3 event plus 2.
void CribbageState::RecordPlayScore(int kind) {
  CribbagePlayScore& p = gameState.playScore;
  int event = -1;
  switch (kind) {
    case 0: p.pairs = 2; event = CRIBBAGE_EVENT_PAIR; break;
    case 1: p.pairs = 6; event = CRIBBAGE_EVENT_PAIR_ROYAL; break;
    case 2: p.pairs = 12; event = CRIBBAGE_EVENT_DOUBLE_PAIR_ROYAL; break;
    case 3: case 4: case 5: case 6: case 7:
      p.run = static_cast<uint8_t>(kind);
      event = CRIBBAGE_EVENT_RUN3 + kind - 3;
      break;
    case 8: p.fifteen = 2; event = CRIBBAGE_EVENT_FIFTEEN; break;
    case 9: p.thirtyOne = 2; event = CRIBBAGE_EVENT_THIRTY_ONE; break;
    default: return;
  }
  int seat = gameState.currentPlayer;
  if (m_rHooks.IsPlayerAI(seat)) PushLineEvent(seat, event);
}

void CribbageState::ScorePlay(int seat, bool cue) {
  CribbageTrickInfo info;
  GetTrickInfo(info);
  // Both must be cleared before ScoreTrick, which fills them for this play.
  ClearLineEvents();
  ClearPlayScore();
  int points = ScoreTrick(info);
  gameState.players[seat].pendingPoints = points;
  if (points) m_rHooks.PlayScored(seat, info);
  // Comes after ScoreTrick because that sets the flag tested here. The event also queues behind
  // any pair, run or fifteen of the same card.
  if (IsLastCardPending(seat)) {
    PushLineEvent(seat, CRIBBAGE_EVENT_LAST_CARD);
    gameState.playScore.lastCard = 1;
  }
  m_rHooks.ShowGoButton(true, false);
  m_rHooks.ShowPegPoints(false, false, -1);
  if (cue) m_rHooks.StepLater(0);
}

void CribbageState::PegPendingPoints() {
  int p = gameState.currentPlayer;
  int points = gameState.players[p].pendingPoints;
  // The phase has to be chosen before AddPoints, which replaces it with the end of the deal when
  // these points win the game. Set afterwards, it would let a finished game go on.
  gameState.phase = CRIBBAGE_PHASE_NEXT_PLAYER;
  if (NumPlayedCards() == 8) {
    // Read again from the settings, so the way of counting follows the option as it stands when
    // the play ends.
    UpdateQuickCountMode();
    gameState.phase = QuickCountMode() ? CRIBBAGE_PHASE_QUICK_START : CRIBBAGE_PHASE_COUNT_PONE;
  }
  if (points) {
    AddPoints(p, points);
    m_rHooks.MovePeg(false, false);
  } else {
    m_rHooks.StepLater(0);
  }
}

void CribbageState::PegGo(int seat) {
  AddPoints(seat, 1);
  m_rHooks.ShowPegPoints(false, true, seat);
  ResetCount();
}

// Decides who acts after a card has been laid by a, the current player; b is the other seat. Its
// saidGo flag also stands for having no cards left, so the turn is not offered to it again in this
// series.
void CribbageState::AfterPlay() {
  int a = gameState.currentPlayer;
  int b = Other(a);
  CribbagePlayerState& pb = gameState.players[b];
  bool bHolds = CountCards(pb.hand) > 0;
  gameState.phase = CRIBBAGE_PHASE_PLAY;
  // At 31 no go is pegged, as ScorePlay has already counted 2 for it. The other seat leads the new
  // series if it holds cards; otherwise it is marked as go and the same player continues.
  if (gameState.count == 31) {
    ResetCount();
    if (bHolds) {
      pb.saidGo = 0;
      gameState.currentPlayer = b;
      m_rHooks.StepLater(m_rHooks.IsPlayerAI(b) ? m_rHooks.GetGamePause() : 0);
    } else {
      pb.saidGo = 1;
      m_rHooks.StepLater(0);
    }
  } else if (bHolds && !pb.saidGo) {
    gameState.currentPlayer = b;
    m_rHooks.StepLater(m_rHooks.IsPlayerAI(a) ? m_rHooks.GetGamePause() : 0);
  } else if (pb.saidGo) {
    // The go is pegged here only when the other hand is empty and this player cannot continue. In
    // the other cases the turn stays with a, who plays on or comes to SayGo, where the point is
    // pegged and the lead passes.
    if (!CanPlay(a) && !bHolds) {
      PegGo(a);
      m_rHooks.MovePeg(false, false);
    } else {
      m_rHooks.StepLater(0);
    }
  } else {
    pb.saidGo = 1;
    m_rHooks.StepLater(0);
  }
}

// Called when the current player a cannot lay a card. If b has already said go, a was the last to
// play and pegs 1, and b leads the new series if it still holds cards.
void CribbageState::SayGo() {
  int a = gameState.currentPlayer;
  int b = Other(a);
  CribbagePlayerState& pb = gameState.players[b];
  bool bHolds = CountCards(pb.hand) > 0;
  gameState.phase = CRIBBAGE_PHASE_PLAY;
  if (pb.saidGo) {
    PegGo(a);
    if (bHolds) {
      pb.saidGo = 0;
      m_rHooks.MovePeg(true, false);
    } else {
      m_rHooks.MovePeg(false, false);
    }
    return;
  }
  // What b learns from this go: any card a could have laid would keep the count at 31 or less, so
  // each card a holds is worth at least 32 minus the count. At 24, that is 8 or more.
  pb.opponentMinValue = 32 - gameState.count;
  // With no cards left b cannot play on, so it pegs the go at once for having laid the last card.
  if (!bHolds) {
    PegGo(b);
    m_rHooks.MovePeg(false, true);
    return;
  }
  gameState.players[a].saidGo = 1;
  gameState.currentPlayer = b;
  bool aHuman = m_rHooks.IsPlayerHuman(a);
  if (!aHuman || m_rHooks.CanSeatSpeak(a)) {
    m_rHooks.SpeakComment(CRIBBAGE_EVENT_GO, aHuman);
  } else {
    m_rHooks.StepLater(m_rHooks.IsPlayerAI(b) ? m_rHooks.GetGamePause() : 0);
  }
}

// Needs the stock filled by DealFrom. The phase and the leading seat are set before the jack's 2
// points, because those may win the game for the dealer and AddPoints then overrides the phase.
void CribbageState::CutStarter() {
  gameState.starter = gameState.stock[0];
  gameState.phase = CRIBBAGE_PHASE_PLAY;
  gameState.currentPlayer = Pone();
  if (GetRank(gameState.starter) != JACK) {
    m_rHooks.StepLater(0);
    return;
  }
  int dealer = gameState.dealer;
  AddPoints(dealer, 2);
  m_rHooks.ShowPegPoints(true, false, -1);
  if (m_rHooks.IsPlayerAI(dealer)) PushLineEvent(dealer, CRIBBAGE_EVENT_HEELS);
  m_rHooks.MovePeg(false, true);
}

// --- Counting -----------------------------------------------------------------

int CribbageState::CountFifteens(const CardCode* cards) {
  int values[5];
  for (int i = 0; i < 5; ++i) values[i] = GetCardValue(cards[i]);
  int points = 0;
  // Each bit of mask picks one of the five cards, so the loop tries all 26 choices of two or more.
  // A single card is worth at most 10 and cannot make 15. For 5, 5, 5, J and a 5, the jack with
  // each five and the four sets of three fives make eight fifteens, 16 points.
  for (int mask = 3; mask < 32; ++mask) {
    if ((mask & (mask - 1)) == 0) continue;  // a single card
    int sum = 0;
    for (int i = 0; i < 5; ++i)
      if (mask & (1 << i)) sum += values[i];
    if (sum == 15) points += 2;
  }
  return points;
}

int CribbageState::CountPairs(const CardCode* cards) {
  int same[14] = {};
  for (int i = 0; i < 5; ++i) ++same[GetRank(cards[i])];
  // Three alike score 6 as a whole, and their rank is then left out of the pair loop so that they
  // are not counted twice. 7, 7, 7, 4, 4 gives 6 + 2 = 8.
  int tripleRank = 0;
  for (int r = 1; r <= 13; ++r) {
    if (same[r] == 4) return 12;
    if (same[r] == 3) tripleRank = r;
  }
  int points = tripleRank ? 6 : 0;
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j)
      if (GetRank(cards[i]) == GetRank(cards[j]) && GetRank(cards[i]) != tripleRank) points += 2;
  return points;
}

// Distinct ranks form a run exactly when their distances from the lowest add up to 0 + 1 + ... +
// (n - 1). For 4, 6, 5 that is 15 - 12 = 3, as needed. The test for equal ranks is essential: 4,
// 4, 7 gives the same sum.
bool CribbageState::IsRun(const int* ranks, int n) {
  int sum = 0;
  int low = 99;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j)
      if (ranks[i] == ranks[j]) return false;
    sum += ranks[i];
    low = std::min(low, ranks[i]);
  }
  return sum - n * low == n * (n - 1) / 2;
}

// Looks for the longest runs first and tries shorter ones only when there are none, so parts of a
// longer run do not score again. 3, 4, 5, 6, 6 has two runs of four and gives 8; 3, 3, 4, 5, 5 has
// four runs of three and gives 12.
int CribbageState::CountRuns(const CardCode* cards, int* runCount) {
  int ranks[5];
  for (int i = 0; i < 5; ++i) ranks[i] = GetRank(cards[i]);
  int points = 0;
  int runs = 0;
  if (IsRun(ranks, 5)) {
    points = 5;
    runs = 1;
  } else {
    for (int skip = 0; skip < 5; ++skip) {
      int four[4];
      int n = 0;
      for (int i = 0; i < 5; ++i)
        if (i != skip) four[n++] = ranks[i];
      if (IsRun(four, 4)) {
        points += 4;
        ++runs;
      }
    }
    if (runs == 0) {
      for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
          for (int k = j + 1; k < 5; ++k) {
            int three[3] = {ranks[i], ranks[j], ranks[k]};
            if (IsRun(three, 3)) {
              points += 3;
              ++runs;
            }
          }
    }
  }
  if (runCount) *runCount = runs;
  return points;
}

// The first four cards must share a suit. A hand then scores 4, or 5 if the starter matches too; a
// crib scores only with all five.
int CribbageState::CountFlush(const CardCode* cards, bool isCrib) {
  int suit = GetSuit(cards[0]);
  bool four = GetSuit(cards[1]) == suit && GetSuit(cards[2]) == suit && GetSuit(cards[3]) == suit;
  if (four && GetSuit(cards[4]) == suit) return 5;
  return four && !isCrib ? 4 : 0;
}

// Skips the starter in slot 4: a jack turned up there has already scored for the dealer in
// CutStarter.
int CribbageState::CountNobs(const CardCode* cards) {
  for (int i = 0; i < 4; ++i)
    if (GetRank(cards[i]) == JACK && GetSuit(cards[i]) == GetSuit(cards[4])) return 1;
  return 0;
}

int CribbageState::CountHand(int seat, const CardCode* cards, bool isCrib, int* runCount) {
  // The previous count is overwritten, so CountScoringItems and GetLastRunCount describe the
  // latest hand only. For 5, 5, 5, J and a starting 5 of the jack's suit, the total is 16 + 12 + 1
  // = 29.
  CribbageHandScore& h = gameState.handScore;
  h = CribbageHandScore();
  int runs = 0;
  h.fifteens = static_cast<uint8_t>(CountFifteens(cards));
  h.pairs = static_cast<uint8_t>(CountPairs(cards));
  h.runs = static_cast<uint8_t>(CountRuns(cards, &runs));
  h.flush = static_cast<uint8_t>(CountFlush(cards, isCrib));
  h.nobs = static_cast<uint8_t>(CountNobs(cards));
  m_nLastRunCount = runs;
  if (runCount) *runCount = runs;
  int total = h.fifteens + h.pairs + h.runs + h.flush + h.nobs;
  if (seat >= 0) gameState.players[seat].pendingPoints = total;
  return total;
}

// The hands are used up by the play, so a seat's four cards are picked out of the played ones by
// owner, in the order they were laid. The starter goes in slot 4, where the flush and nobs counts
// expect it.
void CribbageState::GetPlayedHand(int seat, CardCode* out) const {
  int n = 0;
  for (CardCode c : gameState.playedCards) {
    if (c == EMPTY_CARD) break;
    if (n < 4 && GetCardOwner(c) == seat) out[n++] = c;
  }
  while (n < 4) out[n++] = EMPTY_CARD;
  out[4] = gameState.starter;
}

int CribbageState::CountPlayedHand(int seat) {
  CardCode cards[5];
  GetPlayedHand(seat, cards);
  return CountHand(seat, cards, false);
}

int CribbageState::CountCribForClaim() {
  // The crib stays in rank order; the starter goes last for the count.
  CardCode cards[5];
  for (int i = 0; i < 4; ++i) cards[i] = gameState.crib[i];
  cards[4] = gameState.starter;
  return CountHand(-1, cards, true);
}

// Pegs a count directly unless muggins applies, which is only for a human seat. Under muggins
// without quick count nothing is pegged here, and the total waits in pendingPoints.
void CribbageState::ScoreOrSettle(int seat, int total) {
  const CribbageSettings& o = m_rHooks.GetSettings();
  if (!o.muggins || !m_rHooks.IsPlayerHuman(seat)) {
    AddPoints(seat, total);
  } else if (QuickCountMode()) {
    CribbageQuickInfo& q = gameState.quickInfo;
    // A deal of two people has three counts of their own and room for two
    // claims: a count with no claim left is scored as it stands.
    int claim = -1;
    // Claims are used up in counting order through curGuess, and a negative one means that none
    // was made.
    if (q.curGuess >= 0 && q.curGuess < 2) claim = q.claims[q.curGuess];
    if (q.curGuess < 2) ++q.curGuess;
    if (claim < 0) AddPoints(seat, total);
    else SettleClaim(total, claim, false);
  }
}

void CribbageState::CountHandAndPeg() {
  int s = gameState.currentPlayer;
  m_rHooks.DimSeat(Other(s));
  // LogCards may read up to ten slots, while GetPlayedHand fills only the first five.
  CardCode cards[10] = {};
  GetPlayedHand(s, cards);
  LogCards(cards);
  int total = CountHand(s, cards, false);
  ScoreOrSettle(s, total);
}

void CribbageState::CountCribAndPeg() {
  int s = gameState.currentPlayer;
  int total = CountCribForClaim();
  // CountCribForClaim counts for seat -1, which leaves pendingPoints alone, so it is stored here.
  gameState.players[s].pendingPoints = total;
  ScoreOrSettle(s, total);
}

// The counting seat gets the smaller of claim and count, and the other seat gets the difference.
// For a hand of 8, a claim of 6 pegs 6 and 2, and a claim of 10 pegs 8 and 2. The counting seat
// pegs first, so if it wins, the other seat's points no longer count. The result is negative for a
// claim too low.
int CribbageState::SettleClaim(int actual, int claimed, bool record) {
  int p = gameState.currentPlayer;
  int o = Other(p);
  int own = claimed == actual ? actual : std::min(claimed, actual);
  int theirs = claimed == actual ? 0 : std::abs(claimed - actual);
  AddPoints(p, own);
  if (theirs) AddPoints(o, theirs);
  gameState.lastPegged = own;
  if (record) {
    int g = gameState.quickInfo.curGuess;
    ASSERT(g < 2);
    if (g >= 0 && g < 2) {
      gameState.quickInfo.results[g][p] = own;
      gameState.quickInfo.results[g][o] = theirs;
    }
  }
  return claimed - actual;
}

// Takes a snapshot of hands, crib, scores and turn before the quick count, so that
// RestoreQuickScores can return to this point.
void CribbageState::QuickStart() {
  CribbageQuickInfo& q = gameState.quickInfo;
  UpdateQuickCountMode();
  DebugPrintf("QuickStart\n");
  gameState.lastPegged = 0;
  q.reserved = 0;
  for (int s = 0; s < 2; ++s) {
    CopyCards(q.hands[s], gameState.players[s].hand, 6);
    q.startScores[s] = gameState.players[s].score;
  }
  bool empty = gameState.crib[0] == EMPTY_CARD;
  for (int i = 0; i < 4; ++i) q.crib[i] = empty ? -1 : gameState.crib[i];
  q.finalScoreCount = 0;
  for (int i = 0; i < CRIBBAGE_QUICK_COUNTS; ++i) q.finalSeats[i] = q.finalPoints[i] = -1;
  // Zero is a possible claim, so -1 marks one not yet made.
  q.claims[0] = q.claims[1] = -1;
  q.curGuess = 0;
  for (auto& row : q.results) row[0] = row[1] = 0;
  q.startPlayer = static_cast<uint8_t>(gameState.currentPlayer);
}

namespace {
// Adds a line to the list of final counts without pegging it.
void AddQuickScore(CribbageQuickInfo& q, int seat, int points) {
  ASSERT(q.finalScoreCount < 5);
  if (q.finalScoreCount >= CRIBBAGE_QUICK_COUNTS) return;
  q.finalSeats[q.finalScoreCount] = seat;
  q.finalPoints[q.finalScoreCount] = points;
  ++q.finalScoreCount;
}
}  // namespace

// Although nothing is pegged, CountPlayedHand still overwrites handScore and the seat's
// pendingPoints.
void CribbageState::AddQuickHandScore(int seat) { AddQuickScore(gameState.quickInfo, seat, CountPlayedHand(seat)); }

void CribbageState::AddQuickCribScore() {
  AddQuickScore(gameState.quickInfo, gameState.dealer, CountCribForClaim());
}

void CribbageState::RestoreQuickScores() {
  CribbageQuickInfo& q = gameState.quickInfo;
  for (int s = 0; s < 2; ++s) gameState.players[s].score = q.startScores[s];
  gameState.currentPlayer = q.startPlayer;
  // Back to the first claim, so that ScoreOrSettle goes through them in order again.
  q.curGuess = 0;
  gameState.lastPegged = 0;
}

void CribbageState::UpdateQuickCountMode() { gameState.quickCountMode = m_rHooks.GetSettings().quickCount ? 1 : 0; }

// --- Scores and lifecycle -----------------------------------------------------

void CribbageState::AddPoints(int seat, int points) {
  // A game ends the moment a seat passes 120: nothing more is pegged in it,
  // so the won game is counted once.
  if (IsGameWon()) return;
  CribbagePlayerState& p = gameState.players[seat];
  // The cap at 121 matters beyond display, as GetSkunkLevel compares with exactly that score.
  p.score = std::min(p.score + points, CRIBBAGE_WIN_SCORE);
  if (WonGame(seat)) {
    // A win is worth one game plus the skunk level: against an opponent at 75 the level is 1, so 2
    // games are added.
    SetGamesWon(seat, p.gamesWon + GetSkunkLevel() + 1);
    gameState.showCrib = 1;
    m_rHooks.RefreshCrib();
    gameState.phase = CRIBBAGE_PHASE_END_DEAL;
  }
}

void CribbageState::SetGamesWon(int seat, int numGamesWon) {
  if (numGamesWon < 0) {
    ASSERT(numGamesWon >= 0);
    numGamesWon = 0;
  }
  gameState.players[seat].gamesWon = std::min(numGamesWon, CRIBBAGE_MAX_GAMES_WON);
}

// NewDeal sets turnCount to 0 and calls this itself, so the first turn stays with the pone. Each
// later call passes the turn to the other seat.
void CribbageState::NextTurn() {
  gameState.turnCount += 1;
  if (gameState.turnCount > 1) AdvanceSeat();
  gameState.reserved27 = 0;
  gameState.computerPaused = 0;
}

void CribbageState::ChooseFirstDealer() {
  switch (m_rHooks.GetSettings().firstDealer) {
    case CRIBBAGE_FIRST_DEALER_SOUTH: gameState.dealer = 0; break;
    case CRIBBAGE_FIRST_DEALER_NORTH: gameState.dealer = 1; break;
    // Any stored value other than south or north also ends in the random choice.
    default: gameState.dealer = static_cast<int32_t>(m_rRandom.Range(2)); break;
  }
}

void CribbageState::Init() {
  gameState.matchCount = 0;
  ChooseFirstDealer();
  gameState.players[0].track = 0;
  gameState.players[0].pegColour = 0;
  gameState.players[1].track = 1;
  gameState.players[1].pegColour = 1;
  gameState.board = 0;
}

void CribbageState::NewMatch() {
  gameState.matchCount += 1;
  // Zero because NewGame adds one before play; the first game is number 1, as IsMatchUntouched
  // expects. NewGame does the same with the deal counters for NewDeal.
  gameState.gameCount = 0;
  for (CribbagePlayerState& p : gameState.players) {
    p.reserved100 = 0;
    p.gamesWon = 0;
  }
  gameState.matchEndHandled = 0;
  NewGame();
  m_rHooks.ClearRewardsBlocked();
}

void CribbageState::NewGame() {
  gameState.dealFinished = 0;
  m_rHooks.HidePegPoints();
  gameState.gameCount += 1;
  gameState.reserved36 = 1;
  UpdateQuickCountMode();
  gameState.dealCount2 = 0;
  gameState.dealCount = 0;
  gameState.reserved24 = 0;
  for (CribbagePlayerState& p : gameState.players) {
    p.score = 0;
    for (int32_t& hole : p.pegHoles) hole = -1;
    p.pendingPoints = 0;
  }
  m_rHooks.ResetPegs();
  NewDeal();
}

void CribbageState::NewDeal() {
  ClearLineEvents();
  gameState.handScore = CribbageHandScore();
  gameState.playScore = CribbagePlayScore();
  gameState.dealCount += 1;
  gameState.dealCount2 += 1;
  gameState.turnCount = 0;
  // The dealer is not changed by a new match, game or deal, so PassDeal has to come before this
  // call for the right seat to lead.
  gameState.currentPlayer = Pone();
  ClearPlay();
  ClearDealtHands();
  ClearCards(gameState.discards, 2);
  ClearCards(gameState.crib, 5);
  ClearCards(gameState.stock, 52);
  gameState.starter = EMPTY_CARD;
  gameState.lastPegged = 0;
  gameState.handClaimed = 0;
  gameState.cribClaimed = 0;
  gameState.showCrib = 0;
  gameState.dealFinished = 0;
  for (CribbagePlayerState& p : gameState.players) {
    // One, the lowest card value, means nothing is known yet about the opponent's cards; SayGo
    // raises it.
    p.opponentMinValue = 1;
    p.saidGo = 0;
    p.choosingCrib = 0;
    p.mayPlay = 0;
    p.pickedCribCards = 0;
    p.lastCard = 0;
    p.reserved160 = 0;
    ClearCards(p.hand, 10);
    ClearCards(p.reservedCards, 10);
    p.reserved68[0] = p.reserved68[1] = -1;
    p.cribRanks[0] = p.cribRanks[1] = 0;
  }
  NextTurn();
  m_rHooks.ClearTable();
  gameState.phase = CRIBBAGE_PHASE_DEAL;
}

// --- Comment events -----------------------------------------------------------

void CribbageState::ClearLineEvents() {
  for (CribbagePlayerState& p : gameState.players) {
    for (int32_t& e : p.lineEvents) e = -1;
    p.lineEventCount = 0;
  }
}

// Events queue in the order they happen, and one that finds the ten slots full is dropped.
void CribbageState::PushLineEvent(int seat, int event) {
  CribbagePlayerState& p = gameState.players[seat];
  if (p.lineEventCount > 2) Assert("gameState.players[p].lineEventCount <= 2", __FILE__, __LINE__);
  if (p.lineEventCount < 0 || p.lineEventCount >= CRIBBAGE_LINE_EVENTS) return;  // full: dropped
  p.lineEvents[p.lineEventCount++] = event;
}

// Takes the oldest event and moves the rest forward, filling the freed slot with -1. An empty
// queue also answers -1.
int CribbageState::PopLineEvent(int seat) {
  CribbagePlayerState& p = gameState.players[seat];
  if (p.lineEventCount <= 0) return -1;
  int event = p.lineEvents[0];
  for (int i = 0; i + 1 < CRIBBAGE_LINE_EVENTS; ++i) p.lineEvents[i] = p.lineEvents[i + 1];
  p.lineEvents[CRIBBAGE_LINE_EVENTS - 1] = -1;
  --p.lineEventCount;
  return event;
}

// Stops at the first empty slot or after ten, so a shorter array must contain an empty slot.
void CribbageState::LogCards(const CardCode* cards) {
  char code[8];
  for (int i = 0; i < 10 && cards[i] != EMPTY_CARD; ++i) {
    FormatCardCode(code, GetRank(cards[i]), GetSuit(cards[i]), false);
    DebugPrintf("%s ", code);
  }
  DebugPrintf("\n");
}
