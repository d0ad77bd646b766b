/*
 * Runs Rummy as a chain of short steps over flags kept in the state's block. Continue does one
 * thing per call: it speaks a remark, starts a deal, moves a finished hand along or gives the
 * computer one step of its turn. It then returns, having cued the next step or left that to the
 * table. Moves go to the table to be played out, and the rules, statistics and rewards are checked
 * around them.
 */
#include "Card/rummy/rummygame.h"

#include "Card/rummy/rummyai.h"
#include "Card/rummy/rummystate.h"
#include "Card/rummy/rummytable.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

// Stores the pointers unchecked, so it must run before any other method that uses the state, the
// computer player or the table.
void RummyGame::Attach(RummyState* state, RummyAI* ai, RummyTable* table) {
  m_pState = state;
  m_pAI = ai;
  m_pTable = table;
}

void RummyGame::LoadTutorialTopics() { m_rHooks.LoadTutorialTopics("SID_RUMMY_RUMMY", "SID_RUMMY"); }

void RummyGame::StartGame() {
  m_pState->NewGame();
  CueNextStep(0);
}

void RummyGame::NewGame() {
  m_pTable->StopAnimations();
  m_pState->ChooseDealer();
  StartGame();
}

// --- The controller step ------------------------------------------------------------

void RummyGame::Continue() {
  RummyBlock& b = m_pState->block;
  // The event is cleared before the remark is spoken, so it is handled once. If the character has
  // nothing to say, the same call goes on with the game.
  if (b.pendingEvent != RUMMY_EVENT_NONE) {
    CardRemark remark;
    const bool says = m_pAI->GetComment(b.pendingEvent, b.eventSeat, remark);
    b.pendingEvent = RUMMY_EVENT_NONE;
    b.eventSeat = -1;
    if (says) {
      m_rHooks.Speak(remark);
      return;
    }
  }
  m_pTable->Refresh();
  b.turnCharacter = -1;
  if (b.dealPending) {
    b.dealPending = 0;
    m_pTable->RunDeal();
    return;
  }
  if (m_pState->IsHandOver()) {
    HandOverStep();
    return;
  }
  const int seat = b.currentSeat;
  b.turnCharacter = seat;
  if (m_rHooks.IsPlayerHuman(seat) || !m_rHooks.IsPlayerAI(seat)) return;  // the table moves the game on
  if (!b.computerWaited) {
    // The think delay, once a turn before the draw.
    b.computerWaited = 1;
    CueNextStep(m_rHooks.GetGameSpeed(2));
    return;
  }
  // TakeTurn makes a single step (draw, melds or discard), so a turn needs several passes through
  // here.
  m_pAI->TakeTurn();
}

// Entered repeatedly for one finished hand. Each flag is set before its stage runs, so the next
// call goes on to the following stage: hand remark, game end, results, new hand.
void RummyGame::HandOverStep() {
  RummyBlock& b = m_pState->block;
  if (!b.scores.bComputedScores) m_pState->ComputeScores();
  const RummyScores& scores = b.scores;
  const bool gameOver = scores.gameOver != 0;
  if (scores.handWinner >= 0 && !b.handEndDone) {
    // A tied hand has no remark and earns nothing.
    b.handEndDone = 1;
    CheckRewards(RUMMY_CHECK_HAND_OVER);
    b.pendingEvent = gameOver ? RUMMY_EVENT_GAME_OVER : RUMMY_EVENT_HAND_OVER;
    b.eventSeat = gameOver ? scores.gameWinner : scores.handWinner;
    CueNextStep(0);
    return;
  }
  if (gameOver && !b.gameEndDone) {
    b.gameEndDone = 1;
    RecordStatistics();
    CheckRewards(RUMMY_CHECK_GAME_OVER);
    // Only a human win ends the step here; otherwise the results are shown in this same call.
    if (scores.gameWinner >= 0 && m_rHooks.IsPlayerHuman(scores.gameWinner)) {
      m_rHooks.PlayWinAnimation(scores.gameWinner);
      return;
    }
  }
  if (!b.standingsShown) {
    b.standingsShown = 1;
    m_pTable->ShowResults();
    return;
  }
  m_pState->CommitScores();
  b.handEndDone = b.gameEndDone = b.standingsShown = 0;
  m_pState->NewHand();
  // gameOver was copied on entry, so it still describes the finished game whatever the calls above
  // did to the scores.
  if (gameOver) m_pState->NewGame();
  m_pState->ResetScores();
  CueNextStep(0);
}

// --- Moves ------------------------------------------------------------------------------

void RummyGame::DrawFromStock(int seat) { m_pTable->RunDrawFromStock(seat); }

void RummyGame::StartTakeDiscards(int seat, int index) { m_pTable->RunTakeDiscards(seat, index); }

void RummyGame::StartMelds(int seat, const RummyMove* moves, int count) { m_pTable->RunMelds(seat, moves, count); }

// False means the discard was refused and nothing was started.
bool RummyGame::Discard(int seat, CardCode card, int x, int y) {
  RummyState& state = *m_pState;
  if (!state.AreAllMeldsValid()) {
    m_rHooks.ShowRuleMessage(RUMMY_TITLE_INVALID_MELDS, RUMMY_MESSAGE_INVALID_MELDS);
    return false;
  }
  if (!state.IsMustMeldSatisfied()) {
    if (m_rHooks.IsPlayerHuman(seat)) {
      m_rHooks.ShowRuleMessage(RUMMY_TITLE_MUST_MELD, RUMMY_MESSAGE_MUST_MELD);
      return false;
    }
    DebugPrintf("warning: discard starter not in melds!\n");
  }
  // An empty card means the hand ran out through melding, so there is nothing to animate.
  if (card == EMPTY_CARD) CueNextStep(m_rHooks.GetGameSpeed(2));
  else m_pTable->RunDiscard(seat, card, x, y);
  return true;
}

// --- Statistics and rewards ---------------------------------------------------------------

void RummyGame::RecordStatistics() {
  if (!m_pState->block.scores.gameOver) return;
  RummySettings& settings = m_rHooks.GetSettings();
  settings.gamesPlayed += 1;
  // A game without a winner counts as played but not won.
  if (m_pState->block.scores.gameWinner == 0) settings.gamesWon += 1;
  m_rHooks.SaveUser();
}

void RummyGame::CheckRewards(int kind) {
  // Rewards need a human at seat 0 and no human at seat 1.
  if (!m_rHooks.AreRewardsEnabled() || m_rHooks.IsTutorialActive() || m_rHooks.IsShowingStandings() ||
      !m_rHooks.AllowsRewards() || !m_rHooks.IsPlayerHuman(0) || m_rHooks.IsPlayerHuman(1))
    return;
  const RummyBlock& b = m_pState->block;
  switch (kind) {
    case RUMMY_CHECK_GAME_OVER:
      if (b.scores.gameWinner == 0) m_rHooks.GiveReward(0, RUMMY_REWARD_GAME_WON);
      break;
    case RUMMY_CHECK_TURN: {
      const RummyMoveList& moves = b.turnMoves;
      if (moves.HasAceSet()) m_rHooks.GiveReward(0, RUMMY_REWARD_ACE_SET);
      if (moves.HasLongMeld()) m_rHooks.GiveReward(0, RUMMY_REWARD_LONG_MELD);
      const CardCode* discarded = b.seat[1].discarded;
      const int count = CountRummyCards(discarded, RUMMY_FULL_HAND_SIZE);
      if (count > 0) {
        const CardCode last = discarded[count - 1];
        // Looks for the card seat 1 discarded last among the turn's kept moves; the break gives
        // the reward once.
        for (int i = 0; i < moves.numMoves && i < RUMMY_MAX_MOVES; ++i)
          if (moves.moves[i].card == last) {
            m_rHooks.GiveReward(0, RUMMY_REWARD_TOOK_DISCARD);
            break;
          }
      }
      break;
    }
    case RUMMY_CHECK_HAND_OVER: {
      // Going from 210 to 340 gains 130 and earns the first reward; 150 or more earns only the
      // second.
      const int gained = b.seat[0].gameTotal - b.seat[0].previousTotal;
      if (gained >= 125 && gained <= 149) m_rHooks.GiveReward(0, RUMMY_REWARD_HAND_125);
      else if (gained >= 150) m_rHooks.GiveReward(0, RUMMY_REWARD_HAND_150);
      break;
    }
    default: break;
  }
}
