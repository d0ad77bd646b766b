#include "Card/crook/crookgame.h"

#include "kivlib/platform/osutil.h"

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
  GiveRewards(REWARDS_CAPTURE_START, seat);
  m_rState.CaptureSelected(seat);
  if (m_rState.SubsetSumExists(value)) {
    // The card stays selected and must take the next set too.
    m_rState.live.captureLocked = 1;
  } else {
    m_rState.FinishCapture(seat);
    if (m_rState.CountTableCards() == 0) hooks.PlayGameSound(CROOK_SOUND_CLEARED);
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
