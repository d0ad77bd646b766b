/*
 * Plays the cribbage table without drawing: moves change the shared CribbageState directly and
 * then ask the game to step on. The Open calls go straight to the matching Finish or Settle step,
 * using the claim the game hooks supply where one is needed. Clicks are checked against the
 * current seat and what it may do before they change cards, phase or crib. A count ends in a peg
 * move, which also decides between ending the deal and passing the turn.
 */
#include "Card/cribbage/cribbagetable.h"

#include <cstdlib>

#include "Card/cribbage/cribbagegame.h"
#include "kivlib/platform/osutil.h"

CribbageTable::CribbageTable(CribbageGame& game) : m_rGame(game) {}

// The two flags are kept apart: ClickGo needs both, so a button shown but disabled takes no click.
void CribbageTable::ShowGoButton(bool show, bool enable) {
  m_bGoEnabled = enable;
  m_bGoShown = show;
}

void CribbageTable::HideHands() {
  for (CribbagePlayerState& p : m_rGame.State().gameState.players) p.handVisible = 0;
}

void CribbageTable::ClearTable() { ShowGoButton(false, false); }

// Both seats start again with peg 0 as the one to move, matching the index RunMovePeg uses.
void CribbageTable::ResetPegs() { nextPeg[0] = nextPeg[1] = 0; }

void CribbageTable::ShowStandings() {
  // Closing the standings steps the flow.
  m_rGame.StepLater(0);
}

// A computer seat remarks on the empty count when character speech is on. For a person, or with
// speech off, a delay of 30 stands in for the remark.
void CribbageTable::ZeroHandComment() {
  CribbageState& state = m_rGame.State();
  int seat = state.gameState.currentPlayer;
  if (m_rGame.GameHooks().IsCharacterSpeechOn() && !m_rGame.IsPlayerHuman(seat)) {
    m_rGame.SpeakComment(CRIBBAGE_EVENT_ZERO_HAND, false);
  } else {
    m_rGame.StepLater(30);
  }
}

void CribbageTable::OpenHandScoreDialog(bool) { FinishHandScore(); }

void CribbageTable::FinishHandScore() {
  // The peg moves when the count has anything in it.
  if (m_rGame.State().CountScoringItems() != 0) RunMovePeg(false, false);
  else ZeroHandComment();
}

void CribbageTable::FinishQuickScore() { FinishHandScore(); }

void CribbageTable::OpenMugginsDialog(int points, bool isCrib) {
  CribbageState& state = m_rGame.State();
  SettleMuggins(points, m_rGame.GameHooks().ClaimCount(state.gameState.currentPlayer, points, isCrib), isCrib);
}

// Settles the claim for the current seat. The claim is first held to 0 to 99, so -3 counts as 0
// and 120 as 99.
void CribbageTable::SettleMuggins(int points, int entered, bool isCrib) {
  CribbageState& state = m_rGame.State();
  int seat = state.gameState.currentPlayer;
  if (entered < 0) entered = 0;
  if (entered > 99) entered = 99;
  int other = CribbageState::Other(seat);
  // Read before SettleClaim, because the comparison below needs the score as it was before the
  // claim was settled.
  int otherBefore = state.gameState.players[other].score;
  int result = state.SettleClaim(points, entered, false);
  // The opponent's peg moves to what he took; a claim that won the game
  // leaves him nothing to take.
  if (result != 0 && state.gameState.players[other].score != otherBefore) {
    state.PushLineEvent(seat, CRIBBAGE_EVENT_MUGGINS);
    RunMovePeg(false, true);
  } else {
    m_rGame.StepLater(0);
  }
  // Uses the seat saved at the top, since the peg move above may already have changed the state.
  m_rGame.CheckRewardTriggers(1, seat, points, isCrib);
}

void CribbageTable::OpenQuickCountsDialog() { FinishQuickCounts(); }

void CribbageTable::FinishQuickCounts() {
  CribbageState& state = m_rGame.State();
  // The scores go back before the phase returns to the pone's count, so that the counts start from
  // the restored values.
  state.RestoreQuickScores();
  state.gameState.phase = CRIBBAGE_PHASE_COUNT_PONE;
  m_rGame.StepLater(0);
}

void CribbageTable::OpenQuickMugginsDialog(int points, bool isCrib) {
  CribbageState& state = m_rGame.State();
  AddQuickClaim(m_rGame.GameHooks().ClaimCount(state.gameState.currentPlayer, points, isCrib));
}

void CribbageTable::AddQuickClaim(int entered) {
  CribbageQuickInfo& q = m_rGame.State().gameState.quickInfo;
  if (entered < 0) entered = 0;
  if (entered > 99) entered = 99;
  // curGuess is the next free slot: the first claim goes to claims[0] and moves it to 1, the
  // second to claims[1] and moves it to 2. A further claim is dropped, yet the flow still steps
  // on.
  if (q.curGuess >= 0 && q.curGuess < 2) q.claims[q.curGuess++] = entered;
  m_rGame.StepLater(0);
}

bool CribbageTable::ClickCard(CardCode card) {
  CribbageState& state = m_rGame.State();
  CribbageGameState& g = state.gameState;
  int seat = g.currentPlayer;
  int owner = state.GetCardOwner(card);
  if (owner != seat || !m_rGame.IsPlayerHuman(seat)) return false;
  // While the crib is being chosen a click toggles: a card in the tray returns to the hand, and a
  // card in the hand goes to the tray while fewer than two lie there.
  if (g.players[seat].choosingCrib) {
    if (g.discards[0] == card || g.discards[1] == card) {
      state.RemoveFromDiscards(card);
      state.AddToHand(owner, card);
      return true;
    }
    if (CountCards(g.discards) >= 2 || !HasCardCode(g.players[owner].hand, 10, card)) return false;
    state.AddToDiscards(card);
    state.RemoveFromHand(owner, card);
    return true;
  }
  // RunPlayCard clears mayPlay, so a second click before the seat may play again is refused here.
  if (g.phase != CRIBBAGE_PHASE_PLAY || !g.players[seat].mayPlay || state.IsPlayOver()) return false;
  if (!HasCardCode(g.players[owner].hand, 10, card)) return false;
  if (!state.CanPlayCard(card)) {
    m_rGame.GameHooks().ShowMessage("SID_CRIBBAGE_ILLEGALPLAY_MESSAGE", "SID_CRIBBAGE_ILLEGALPLAY", nullptr);
    return false;
  }
  RunPlayCard(owner, card);
  return true;
}

bool CribbageTable::ClickTrayOk() {
  CribbageState& state = m_rGame.State();
  CribbageGameState& g = state.gameState;
  int seat = g.currentPlayer;
  // Both tray places must be filled before the choice can be confirmed.
  if (!g.players[seat].choosingCrib || g.discards[0] == EMPTY_CARD || g.discards[1] == EMPTY_CARD) return false;
  if (state.HasNoComputerSeat()) {
    HideHands();
    // With two people at the table the hands are hidden for the change of seat, and the cut waits
    // until the other seat has picked too; until then the phase stays at the discard.
    g.phase = state.GetPickedCribCards(CribbageState::Other(seat)) ? CRIBBAGE_PHASE_CUT : CRIBBAGE_PHASE_DISCARD;
  } else {
    g.phase = CRIBBAGE_PHASE_CUT;
  }
  m_rGame.GameHooks().EnableSaveMenuItem(false);
  m_rGame.PutCardsInCrib(seat, g.discards, 0, 1);
  return true;
}

bool CribbageTable::ClickGo() {
  if (!IsGoButtonEnabled()) return false;
  m_rGame.SayGo();
  return true;
}

// --- The moves, each done at once ----------------------------------------------

void CribbageTable::RunDeal() {
  CribbageGame& game = m_rGame;
  CribbageState& state = game.State();
  CribbageGameState& g = state.gameState;
  // With no computer seat both hands start hidden; otherwise the person's hand is shown and the
  // computer's is not.
  if (state.HasNoComputerSeat()) {
    g.players[0].handVisible = g.players[1].handVisible = 0;
  } else {
    g.players[state.GetComputerSeat()].handVisible = 0;
    g.players[state.GetHumanSeat()].handVisible = 1;
  }
  LogicalDeck deck;
  deck.Build(5);
  // The shuffle draws on the state's own random generator, so the order of the cards depends on
  // that generator.
  deck.Shuffle(true, &state.GetRandom());
  state.DealFrom(deck);
  game.StepLater(0);
}

void CribbageTable::RunMoveCardsToCrib(int seat, CardCode card1, CardCode card2) {
  CribbageGame& game = m_rGame;
  CribbageState& state = game.State();
  CribbagePlayerState& p = state.gameState.players[seat];
  // Each card is taken from the tray if it lies there, else from the hand, before it joins the
  // crib, so it is not held in two places. A card found in neither is left out of the crib.
  for (CardCode card : {card1, card2}) {
    if (HasCardCode(state.gameState.discards, 2, card)) {
      state.RemoveFromDiscards(card);
    } else if (HasCardCode(p.hand, 10, card)) {
      state.RemoveFromHand(seat, card);
    } else {
      ASSERT(0);
      continue;
    }
    state.AddToCrib(card);
  }
  p.pickedCribCards = 1;
  p.choosingCrib = 0;
  game.StepLater(0);
}

void CribbageTable::RunPlayCard(int seat, CardCode card) {
  CribbageGame& game = m_rGame;
  CribbageState& state = game.State();
  state.gameState.players[seat].mayPlay = 0;
  state.PlayCard(seat, card);
  game.GameHooks().Played(seat, card);
  state.gameState.phase = CRIBBAGE_PHASE_SCORE_PLAY;
  game.StepLater(0);
}

void CribbageTable::RunMovePeg(bool advanceSeatAfter, bool pegOtherSeat) {
  CribbageGame& game = m_rGame;
  CribbageState& state = game.State();
  CribbageGameState& g = state.gameState;
  int seat = pegOtherSeat ? CribbageState::Other(g.currentPlayer) : g.currentPlayer;
  // Every comment the seat has queued is spoken before the peg moves.
  for (int event = state.PopLineEvent(seat); event != -1; event = state.PopLineEvent(seat))
    game.SayComment(event, seat);
  // The back peg leapfrogs to the hole of the new score. A seat still at 0
  // (a person who claimed nothing under muggins) keeps its pegs at the start.
  CribbagePlayerState& p = g.players[seat];
  int& next = nextPeg[seat];
  // Holes count from 0, so score 12 stands in hole 11. With pegs in holes 4 and 7 and peg 0 next,
  // peg 0 goes to 11 and peg 1 is next. If a peg already stands there, neither moves and the turn
  // of the pegs is kept.
  if (p.score >= 1 && p.pegHoles[0] != p.score - 1 && p.pegHoles[1] != p.score - 1) {
    p.pegHoles[next] = p.score - 1;
    next = 1 - next;
  }
  if (state.WonGame(seat)) {
    int skunk = state.GetSkunkLevel();
    bool human = game.IsPlayerHuman(seat);
    if (skunk == 0) {
      // Without a skunk a margin of 10 or more is a wide win, and 9 or less a close one.
      int margin = std::abs(g.players[0].score - g.players[1].score);
      game.SayComment(margin > 9 ? CRIBBAGE_EVENT_WIDE_WIN : CRIBBAGE_EVENT_CLOSE_WIN, human ? 0 : 1);
    } else {
      game.SayComment(skunk == 2 ? CRIBBAGE_EVENT_DOUBLE_SKUNK : CRIBBAGE_EVENT_SKUNK, 1);
    }
    // A win ends the deal and leaves the current seat as it is, even when the caller asked to
    // advance it.
    g.phase = CRIBBAGE_PHASE_END_DEAL;
  } else if (advanceSeatAfter) {
    state.AdvanceSeat();
  }
  game.StepLater(0);
}
