/*
 * Drives the turn controller from a single flag: hooks called during a step set it through
 * CueStep, and Run clears it and steps again until it stays clear. The table then waits, either
 * for CloseStandings, which cues the next step, or for PersonActs, which bids or plays a card
 * through the controller. PlayGames alternates these until enough games have ended.
 */
#include "tools/spades/spadessteptable.h"

#include <vector>

#include "tools/common/recordhash.h"

SpadesStepTable::SpadesStepTable(std::optional<uint32_t> seed)
    : m_oRandom(seed), m_oState(*this, m_oRandom), m_oAI(m_oState, *this, m_oRandom),
      m_oGame(m_oState, m_oAI, *this, m_oRandom) {
  answers.random = &m_oRandom;
  m_oState.Init();
  m_oAI.CreateBidThoughts();
}

void SpadesStepTable::CueStep(int ticks) {
  m_bCued = true;
  m_nLastCue = ticks;
}

void SpadesStepTable::Speak(const SpadesChat&) {
  ++speeches;
  events.push_back("speak");
  CueStep(0);
}

void SpadesStepTable::PlayWinAnimation() {
  events.push_back("win");
  CueStep(0);
}

void SpadesStepTable::ShowStandings() {
  events.push_back("standings");
  // Counted before the early return, so a game counts whether or not its standings stay open; a
  // replayed one does not.
  if (m_oState.IsGameOver() && !IsReplayMode()) ++gamesEnded;
  if (keepStandings) {
    standingsOpen = true;
    return;
  }
  CueStep(0);
}

void SpadesStepTable::CloseStandings() {
  if (!standingsOpen) return;
  standingsOpen = false;
  CueStep(0);
}

bool SpadesStepTable::Run(int maxSteps) {
  for (int i = 0; i < maxSteps; ++i) {
    if (!m_bCued) return true;
    // Cleared before the step, since the step may cue the next one and clearing afterwards would
    // lose it.
    m_bCued = false;
    m_oGame.Step();
  }
  return !m_bCued;
}

bool SpadesStepTable::PersonActs() {
  SpadesStateData& r = m_oState.live;
  const int seat = r.currentPlayer;
  if (seat < 0 || seat >= SPADES_NUM_PLAYERS || !IsPlayerHuman(seat)) return false;
  if (m_oState.GetNextBidder() == seat) {
    if (!bidControlsShown) return false;
    // Now and then a double nil before looking; otherwise show the hand and
    // bid nil to six.
    int bid = SPADES_BID_DOUBLE_NIL;
    // Range(n) gives 0 to n - 1, so 1 bid in 25 is double nil, 3 in 25 are nil (24/25 of 1/8) and
    // the rest spread evenly over one to six.
    if (m_oRandom.Range(25) != 0) {
      r.seats[seat].blind = 0;
      bid = m_oRandom.Range(8) == 0 ? 0 : 1 + static_cast<int>(m_oRandom.Range(6));
    }
    m_oGame.SetBid(seat, bid, false);
    HideBidControls();
    m_oGame.SayChat(seat, SPADES_EVENT_BID);
    return true;
  }
  if (m_oState.GetNextPlayerInTrick() != seat) return false;
  std::vector<CardCode> legal;
  for (CardCode card : r.seats[seat].hand)
    if (card != EMPTY_CARD && m_oState.IsLegalPlay(seat, card, nullptr, true)) legal.push_back(card);
  if (legal.empty()) return false;
  m_oGame.StartPlayCard(seat, legal[m_oRandom.Range(static_cast<uint32_t>(legal.size()))]);
  return true;
}

bool SpadesStepTable::PlayGames(int games) {
  const int target = gamesEnded + games;
  if (!m_bCued && m_oState.live.gamesStarted == 0) m_oGame.NewGame();
  for (int rounds = 0; rounds < 100000; ++rounds) {
    if (!Run()) return false;
    // With standings kept open, a finished game is not done until they are closed and the step
    // this cues has run.
    if (gamesEnded >= target && !standingsOpen) return true;
    if (standingsOpen) {
      CloseStandings();
      continue;
    }
    if (!PersonActs()) return false;
  }
  return false;
}

uint64_t SpadesStepTable::StateHash() const { return RecordHash(m_oState.live); }
