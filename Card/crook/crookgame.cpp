/*
 * Drives a game of Crook in short steps. Step shows the table, takes the snapshot and then deals,
 * settles empty hands or lets the computer player act, and a later cue or a person's move carries
 * the flow on. Capture, Build and Discard test the move against the state, apply it and end the
 * turn through NextTurn, which cues the next step. The end of a round is spread over several
 * steps, with the game state and m_bWinAnimationDone recording how far it has come.
 */
#include "Card/crook/crookgame.h"

#include "Card/crook/crookai.h"
#include "kivlib/platform/osutil.h"

// --- The table at once -----------------------------------------------------------

void CrookTable::Show() { m_rGame.State().SortHands(); }

// Deal leaves the state at CROOK_GS_PICK_A_CARD, so the step cued here goes on to play instead of
// dealing again.
void CrookTable::RunDeal() {
  m_rGame.State().Deal();
  m_rGame.GameHooks().CueNextStep(0);
}

void CrookTable::RunRefill() {
  m_rGame.State().RefillHands();
  m_rGame.GameHooks().CueNextStep(0);
}

void CrookTable::ShowStandings(bool continueFlow) { CloseStandings(continueFlow); }

// Steps directly, not by a cue. With this base table that Step runs nested inside RoundOverStep,
// which must therefore do nothing more after ShowStandings.
void CrookTable::CloseStandings(bool continueFlow) {
  if (continueFlow) m_rGame.Step();
}

// --- The flow ----------------------------------------------------------------------

void CrookGame::Init() {
  m_bWinAnimationDone = false;
  m_rHooks.LoadTutorialTopics();
}

void CrookGame::StartGame() {
  m_bWinAnimationDone = false;
  m_rState.NewGame();
  // NewGame has set the turn count to 0, so this picks the seat after the dealer as the first to
  // play.
  m_rState.NextTurn();
  Step();
}

void CrookGame::RestoreState(const CrookStateData& record) {
  m_rState.live = record;
  // The snapshot is set too, so that saving before the next step gives back the same position.
  m_rState.snapshot = record;
  // The cards inside builds are not part of the record, and the lists in memory belong to the
  // position just replaced.
  m_rState.ForgetBuilds();
  m_bWinAnimationDone = false;
  m_pTable->Show();
  m_rHooks.CueNextStep(0);
}

void CrookGame::Step() {
  // A step cued while the standings wait (a seat taken meanwhile) would
  // deal the next round under them.
  if (m_pTable->IsStandingsOpen()) return;
  m_pTable->Show();
  // A saved game holds the position at the start of this step.
  m_rState.TakeSnapshot();
  if (m_rState.GetGameState() == CROOK_GS_DEAL) {
    m_pTable->RunDeal();
    return;
  }
  if (m_rState.AreHandsEmpty() && !RoundOverStep()) return;
  // After RoundOverStep has prepared a new round the state is CROOK_GS_DEAL, so the step ends here
  // and the cue from NextTurn brings the deal.
  if (m_rState.GetGameState() != CROOK_GS_PICK_A_CARD) return;
  // A person's seat waits for the clicks and buttons.
  if (!m_rState.IsCurrentSeatHuman() && m_pAI) m_pAI->Play();
}

// Entered with all hands empty, and passed through several times: refill while stock remains, then
// score, win animation, standings, and at last the next round or game.
bool CrookGame::RoundOverStep() {
  if (m_rState.CountStockCards() > 0) {
    m_pTable->RunRefill();
    return false;
  }
  // The comparison relies on the order of the state values. Moving on to CROOK_GS_ROUND_SCORED
  // makes the bonus and the statistics happen once per round, and the bonus comes first because it
  // can push a score over the tournament limit.
  if (m_rState.GetGameState() < CROOK_GS_ROUND_SCORED) {
    m_rState.AwardMostCardsBonus();
    m_rState.SetGameState(CROOK_GS_ROUND_SCORED, true);
    m_rHooks.CueNextStep(0);
    if (m_rState.IsGameOver()) {
      RecordStatistics();
      for (int seat = 0; seat < m_rState.live.numPlayers; ++seat) GiveRewards(REWARDS_GAME_END, seat);
    }
    return false;
  }
  const bool gameOver = m_rState.IsGameOver();
  if (gameOver && !m_bWinAnimationDone) {
    // Set before the animation starts, so the step that follows it goes on to the standings.
    m_bWinAnimationDone = true;
    if (m_rState.HumanWon(false)) {
      m_rHooks.PlayWinAnimation();
      return false;
    }
  }
  // The next round is dealt only once the standings are closed: their OK
  // steps the flow on from here.
  if (m_rState.GetGameState() == CROOK_GS_ROUND_SCORED) {
    // The state must change before the standings open: the base table closes them at once and
    // steps again, and in the old state that step would open them without end.
    m_rState.SetGameState(CROOK_GS_STANDINGS, true);
    m_pTable->ShowStandings(true);
    return false;
  }
  if (gameOver) {
    m_rState.NewGame();
    m_bWinAnimationDone = false;
  } else {
    m_rState.NewRound();
  }
  m_rState.NextTurn();
  return true;
}

void CrookGame::SelectHandCard(int index) {
  if (m_rState.GetGameState() != CROOK_GS_PICK_A_CARD) {
    Assert("crookState->GetGameState() == CROOK_GS_PICK_A_CARD", __FILE__, __LINE__);
    return;
  }
  m_rState.SelectHandCard(index);
  m_rState.Hooks().Refresh();
}

// A seat that can only discard has no table cards to pick.
void CrookGame::ToggleTableCard(int slot) {
  if (m_rState.CanDiscard() || m_rState.GetSelectedHandCard() == EMPTY_CARD) return;
  m_rState.ToggleTableCard(slot);
  m_rState.Hooks().Refresh();
}

void CrookGame::Capture() {
  CrookHooks& hooks = m_rState.Hooks();
  if (!m_rState.IsCaptureValid()) {
    hooks.PlayGameSound(CROOK_SOUND_REFUSED);
    return;
  }
  const int seat = m_rState.GetCurrentSeat();
  const int value = CrookState::GetCardValue(m_rState.GetSelectedHandCard());
  // The red take is judged by the selected table cards, which CaptureSelected removes, so this has
  // to come first.
  GiveRewards(REWARDS_CAPTURE_START, seat);
  m_rState.CaptureSelected(seat);
  // With a 7 played on 3, 4 and 7, taking 3 and 4 leaves the 7, so the card is locked until that
  // is taken as well.
  if (m_rState.SubsetSumExists(value)) {
    // The card stays selected and must take the next set too.
    m_rState.live.captureLocked = 1;
  } else {
    m_rState.FinishCapture(seat);
    if (m_rState.CountTableCards() == 0) hooks.PlayGameSound(CROOK_SOUND_CLEARED);
    // Must precede NextTurn, which resets the count of cards taken that this reward reads.
    GiveRewards(REWARDS_CAPTURE_DONE, seat);
    m_rState.NextTurn();
  }
  hooks.Refresh();
  hooks.PlayGameSound(CROOK_SOUND_MOVE);
}

void CrookGame::Build() {
  CrookHooks& hooks = m_rState.Hooks();
  if (!m_rState.CanBuild()) {
    hooks.PlayGameSound(CROOK_SOUND_REFUSED);
    return;
  }
  m_rState.Build(m_rState.GetCurrentSeat());
  m_rState.NextTurn();
  hooks.Refresh();
  hooks.PlayGameSound(CROOK_SOUND_MOVE);
}

void CrookGame::Discard() {
  CrookHooks& hooks = m_rState.Hooks();
  if (!m_rState.CanDiscard()) {
    hooks.PlayGameSound(CROOK_SOUND_REFUSED);
    return;
  }
  m_rState.Discard(m_rState.GetCurrentSeat());
  m_rState.NextTurn();
  hooks.Refresh();
  hooks.PlayGameSound(CROOK_SOUND_MOVE);
}

// A tie shared by the person counts as won; ties themselves are not counted.
void CrookGame::RecordStatistics() {
  if (!m_rState.IsGameOver()) {
    Assert("crookState->IsGameOver()", __FILE__, __LINE__);
    return;
  }
  CrookHooks& hooks = m_rState.Hooks();
  CrookSettings& stats = hooks.GetSettings();
  ++stats.gamesPlayed;
  if (m_rState.HumanWon(true)) ++stats.gamesWon;
  hooks.SaveUser();
}

void CrookGame::GiveRewards(int kind, int seat) {
  CrookHooks& hooks = m_rState.Hooks();
  if (!hooks.AreRewardsEnabled() || hooks.IsTutorialActive() || hooks.IsShowingStandings() || hooks.IsPlayerAI(seat))
    return;
  switch (kind) {
    case REWARDS_CAPTURE_START:
      if (m_rState.IsRedTakeSelected()) hooks.GiveReward(seat, CROOK_REWARD_RED_TAKE);
      return;
    case REWARDS_CAPTURE_DONE: {
      if (m_rState.CountTableCards() != 0) return;
      const int taken = m_rState.live.cardsTakenThisTurn;
      // The ids for 4 to 7 cards are consecutive, so 6 cards give 275 + 2 = 277. The count covers
      // table cards, not the card played.
      hooks.GiveReward(seat, taken <= 3 ? CROOK_REWARD_SMALL_TAKE
                             : taken >= 8 ? CROOK_REWARD_TAKE_8
                                          : CROOK_REWARD_TAKE_4 + (taken - 4));
      return;
    }
    case REWARDS_GAME_END:
      if (!m_rState.IsTie() && seat == m_rState.GetWinner()) hooks.GiveReward(seat, CROOK_REWARD_GAME_WON);
      return;
    default: return;
  }
}
