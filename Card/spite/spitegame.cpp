/*
 * Advances a game one step per call. DoTurnStep deals with the first thing outstanding, in the
 * order remark, finished game, deal, turn, and returns. What is outstanding is read from fields of
 * the shared state block, so a restored block resumes at the same stage. PlayTurn asks the
 * computer player for a move and hands it to the table, while HandleGameOver walks through
 * scoring, match end, standings and the next game over several calls. Attach must come first,
 * because the other methods work through its three pointers.
 */
#include "Card/spite/spitegame.h"

#include "Card/spite/spitetable.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

void SpiteGame::Attach(SpiteState* state, SpiteAI* ai, SpiteTable* table) {
  m_pState = state;
  m_pAI = ai;
  m_pTable = table;
}

void SpiteGame::StartMatch() {
  m_pState->NewMatch();
  TakeSnapshot();
  // A lesson steps the game itself.
  if (m_rHooks.IsTutorialActive()) CueNextStep(0);
  else DoTurnStep();
}

// --- The turn step ---------------------------------------------------------------

void SpiteGame::DoTurnStep() {
  SpiteState& state = *m_pState;
  SpiteStateBlock& b = state.block;
  // A remark about what just happened; the room script steps once it is said.
  if (b.chatEvent != SPITE_CHAT_NONE) {
    CardRemark remark;
    const bool speak = m_pAI->MakeChatRequest(b.chatEvent, b.chatSeat, remark);
    // Cleared before speaking, since the step that follows the remark comes through here again and
    // would repeat it.
    b.chatEvent = b.chatSeat = -1;
    if (speak) {
      m_rHooks.Speak(remark);
      return;
    }
  }
  state.TidyCenter();
  m_pTable->Refresh();
  b.turnSeat = -1;
  // Taken before any deal or move begins, so the stored block still has that deal or move to do.
  TakeSnapshot();
  // A finished game is scored before anything else; only a cleared table is
  // dealt.
  if (state.IsGameOver()) {
    HandleGameOver();
    return;
  }
  if (state.IsDealNeeded()) {
    m_pTable->RunDeal();
    return;
  }
  PlayTurn();
}

void SpiteGame::PlayTurn() {
  SpiteState& state = *m_pState;
  SpiteStateBlock& b = state.block;
  const int seat = b.currentSeat;
  b.turnSeat = seat;
  // A seat that cannot move passes (the game goes on: were neither able to
  // move it would be over), and the person is told.
  if (state.PassIfLocked()) {
    DebugPrintf("Seat %d has no move and passes\n", seat);
    // PassIfLocked has already given currentSeat to the other seat; the local copy still names the
    // one that passed.
    m_rHooks.ShowMessage("SID_SPITE_NO_MOVE_FORMAT", seat);
    CueNextStep(0);
    return;
  }
  if (!IsPlayerAI(seat)) return;  // the person's drag or click moves on
  int from = -1, to = -1;
  if (!m_pAI->ChooseMove(seat, from, to) || !state.IsLegalMove(seat, from, to)) {
    // The computer player always finds a move where there is one; should
    // it not, the first legal one keeps the game going.
    from = to = -1;
    // Takes the lowest from-pile, then the lowest to-pile. Holding piles are numbered below the
    // centre, so a hand card is discarded if it can be, even when it would also fit a stack.
    for (int f = 1; f < SPITE_PILE_CENTER && from < 0; ++f)
      for (int t = 1; t < SPITE_PILE_WASTE && from < 0; ++t)
        if (state.IsLegalMove(seat, f, t)) {
          from = f;
          to = t;
        }
    if (from < 0) {
      CueNextStep(0);
      return;
    }
  }
  b.reservedMove = 0;
  m_pTable->RunMove(seat, from, to);
}

bool SpiteGame::HandleGameOver() {
  SpiteState& state = *m_pState;
  SpiteStateBlock& b = state.block;
  // Each flag marks a stage as done, and the piles stay as they are until the last stage, so every
  // new step finds the game still over and comes back for the next stage.
  if (!b.gameScored) {
    b.gameScored = 1;
    const int winner = state.GetGameWinner();
    state.ScoreGame();
    CountGame(winner);
    CheckReward(SPITE_CHECK_GAME_SCORED, EMPTY_CARD);
    if (state.IsMatchOver()) {
      b.chatEvent = SPITE_CHAT_MATCH_OVER;
      b.chatSeat = state.GetMatchWinner();
    } else if (winner >= 0) {
      b.chatEvent = SPITE_CHAT_GAME_OVER;
      b.chatSeat = winner;
    }
    CueNextStep(0);
    return true;
  }
  const bool matchOver = state.IsMatchOver();
  if (matchOver && !b.matchEndDone) {
    b.matchEndDone = 1;
    const int winner = state.GetMatchWinner();
    CountMatch(winner);
    CheckReward(SPITE_CHECK_MATCH_OVER, EMPTY_CARD);
    // When no person won, control runs on to the standings in this same call.
    if (IsPlayerHuman(winner)) {
      m_rHooks.PlayWinAnimation(winner);
      return true;
    }
  }
  if (!b.standingsShown) {
    b.standingsShown = 1;
    m_pTable->ShowStandings();
    return true;
  }
  // The next game starts with every pile cleared, so the following step finds a deal needed.
  b.gameScored = b.matchEndDone = b.standingsShown = 0;
  if (matchOver)
    state.NewMatch();
  else
    state.NewGame();
  CueNextStep(0);
  return true;
}

bool SpiteGame::RestoreState(const SpiteStateBlock& block) {
  if (!block.IsValid()) return false;
  // The piles point into this block's arrays, so it is overwritten in place and they need no
  // repointing.
  m_pState->block = block;
  m_pState->backup = block;
  TakeSnapshot();
  m_pTable->Refresh();
  CueNextStep(0);
  return true;
}

// --- Statistics and rewards ------------------------------------------------------------

void SpiteGame::CountGame(int winner) {
  if (!IsPlayerHuman(0)) return;
  SpiteSettings& settings = GetSettings();
  ++settings.gamesPlayed;
  // A drawn game arrives as -1 and counts as played but not won.
  if (winner == 0) ++settings.gamesWon;
  m_rHooks.SaveUser();
}

void SpiteGame::CountMatch(int winner) {
  if (!IsPlayerHuman(0)) return;
  SpiteSettings& settings = GetSettings();
  ++settings.matchesPlayed;
  if (winner == 0) ++settings.matchesWon;
  m_rHooks.SaveUser();
}

bool SpiteGame::RewardsAllowed() {
  return m_rHooks.AreRewardsEnabled() && !m_rHooks.IsTutorialActive() && !m_rHooks.IsShowingStandings() &&
         m_rHooks.AllowsRewards() && IsPlayerHuman(0) && !IsPlayerHuman(1);
}

void SpiteGame::CheckReward(int event, CardCode card) {
  if (!RewardsAllowed()) return;
  SpiteState& state = *m_pState;
  SpiteSeatState& user = state.block.seats[0];
  switch (event) {
    case SPITE_CHECK_PAYOFF_PLAYED: {
      ++user.payoffPlaysThisTurn;
      const SpitePile& payoff = state.GetPile(SpitePayoffPile(0));
      if (payoff.IsEmpty()) return;
      // The played card has already left the pile, so Top is the card it uncovered: a 6 that
      // uncovers a 7 earns the higher reward, one that uncovers a 5 the lower.
      const int next = GetRank(payoff.Top()), played = GetRank(card);
      if (next == played + 1)
        m_rHooks.GiveReward(0, SPITE_REWARD_NEXT_HIGHER);
      else if (played == next + 1)
        m_rHooks.GiveReward(0, SPITE_REWARD_NEXT_LOWER);
      return;
    }
    case SPITE_CHECK_HAND_EMPTIED: m_rHooks.GiveReward(0, SPITE_REWARD_HAND_EMPTIED); return;
    case SPITE_CHECK_DISCARD: {
      const int plays = user.payoffPlaysThisTurn;
      // Five plays give the first of five consecutive triggers, seven the third, and nine or more
      // the last.
      if (plays >= 5) m_rHooks.GiveReward(0, SPITE_REWARD_FIVE_PAYOFF + (plays > 9 ? 4 : plays - 5));
      return;
    }
    case SPITE_CHECK_GAME_SCORED:
      if (state.GetGameWinner() == 0) m_rHooks.GiveReward(0, SPITE_REWARD_GAME_WON);
      return;
    default: return;
  }
}
