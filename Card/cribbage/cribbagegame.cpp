/*
 * Drives a match as a chain of small steps, each chosen by the phase kept in the attached state.
 * DoTurn runs the step for that phase; the step writes the next phase itself or leaves it to the
 * state's methods, then asks for another step with StepLater or leaves that to a display call, a
 * dialog or the person. Under muggins, a person's normal count passes through its counting phase
 * twice: the first pass leads to the claim dialog, the second does the count. Attach must supply
 * the state, the computer player and the table before StartMatch.
 */
#include "Card/cribbage/cribbagegame.h"

#include <algorithm>

#include "Card/cribbage/cribbagetable.h"
#include "kivlib/platform/osutil.h"

CribbageGame::CribbageGame(CribbageGameHooks& hooks) : m_rHooks(hooks) {}

CribbageGame::~CribbageGame() = default;

// The three objects are borrowed: this class never deletes them, so whoever attaches them must
// keep them alive for as long as the flow can step.
void CribbageGame::Attach(CribbageState* state, CribbageAI* ai, CribbageTable* display) {
  m_pState = state;
  m_pAI = ai;
  m_pDisplay = display;
}

// --- The rules' outside world -------------------------------------------------

void CribbageGame::ClearTable() { m_pDisplay->ClearTable(); }
void CribbageGame::RefreshCrib() { m_pDisplay->RefreshCrib(); }
void CribbageGame::DimPlayedCards() { m_pDisplay->DimAll(); }
void CribbageGame::DimSeat(int seat) { m_pDisplay->DimSeat(seat); }
void CribbageGame::ShowPegPoints(bool heels, bool go, int goSeat) { m_pDisplay->ShowPegPoints(heels, go, goSeat); }
void CribbageGame::HidePegPoints() { m_pDisplay->HidePegPoints(); }
void CribbageGame::ResetPegs() { m_pDisplay->ResetPegs(); }
void CribbageGame::ShowGoButton(bool show, bool enable) { m_pDisplay->ShowGoButton(show, enable); }

void CribbageGame::MovePeg(bool advanceSeatAfter, bool pegOtherSeat) {
  m_pDisplay->RunMovePeg(advanceSeatAfter, pegOtherSeat);
}

// Points go in as 0 because the check of a play reads the state's playScore instead. It therefore
// has to run before the next PlayTurn, which clears that score.
void CribbageGame::PlayScored(int seat, const CribbageTrickInfo&) { CheckRewardTriggers(0, seat, 0, false); }

// --- Starting and the dispatcher ----------------------------------------------

void CribbageGame::StartMatch() {
  // The state is reset first, since DoTurn acts at once on whatever phase it finds.
  m_pState->NewMatch();
  // A tutorial moves the flow on itself: the room script waits for its cue.
  if (m_rHooks.IsTutorialActive()) StepLater(-1);
  else DoTurn();
}

void CribbageGame::DoTurn() {
  CribbageGameState& g = m_pState->gameState;
  m_pDisplay->Refresh();
  switch (g.phase) {
    case CRIBBAGE_PHASE_DEAL: Deal(); break;
    case CRIBBAGE_PHASE_DISCARD: ChooseCribCards(); break;
    case CRIBBAGE_PHASE_CUT: m_pState->CutStarter(); break;
    case CRIBBAGE_PHASE_PLAY:
      PlayTurn();
      m_pDisplay->Refresh();
      break;
    case CRIBBAGE_PHASE_SCORE_PLAY:
      // The next phase is written before the scoring call, so a step or phase change that
      // ScorePlay sets off is not overwritten on return.
      g.phase = CRIBBAGE_PHASE_PEG_PLAY;
      m_pState->ScorePlay(g.currentPlayer, true);
      break;
    case CRIBBAGE_PHASE_NEXT_PLAYER: m_pState->AfterPlay(); break;
    case CRIBBAGE_PHASE_PEG_PLAY: m_pState->PegPendingPoints(); break;
    case CRIBBAGE_PHASE_COUNT_PONE: CountHand(false); break;
    case CRIBBAGE_PHASE_COUNT_DEALER: CountHand(true); break;
    case CRIBBAGE_PHASE_MUGGINS_HAND: OpenMuggins(false); break;
    case CRIBBAGE_PHASE_MUGGINS_CRIB: OpenMuggins(true); break;
    case CRIBBAGE_PHASE_COUNT_CRIB: CountCrib(); break;
    case CRIBBAGE_PHASE_QUICK_START: StartQuickCount(); break;
    case CRIBBAGE_PHASE_QUICK_CLAIM_HAND:
      // Moving the phase on first lets OpenQuickMuggins merely ask for another step when there is
      // no claim to make: the flow then goes to the second claim, and from there to the list.
      g.phase = CRIBBAGE_PHASE_QUICK_CLAIM_CRIB;
      OpenQuickMuggins(0);
      break;
    case CRIBBAGE_PHASE_QUICK_CLAIM_CRIB:
      g.phase = CRIBBAGE_PHASE_QUICK_LIST;
      OpenQuickMuggins(1);
      break;
    case CRIBBAGE_PHASE_QUICK_LIST:
      m_pState->AddQuickHandScore(g.dealer);
      m_pState->AddQuickHandScore(m_pState->Pone());
      m_pState->AddQuickCribScore();
      g.phase = CRIBBAGE_PHASE_QUICK_DIALOG;
      StepLater(0);
      break;
    case CRIBBAGE_PHASE_QUICK_DIALOG: m_pDisplay->OpenQuickCountsDialog(); break;
    case CRIBBAGE_PHASE_END_DEAL: EndDeal(); break;
    case CRIBBAGE_PHASE_END_GAME: EndGame(); break;
    case CRIBBAGE_PHASE_END_MATCH: EndMatch(); break;
    default: break;  // waits for an outside cue
  }
}

void CribbageGame::Deal() { m_pDisplay->RunDeal(); }

// --- Discards -----------------------------------------------------------------

void CribbageGame::ChooseCribCards() {
  CribbageGameState& g = m_pState->gameState;
  // Two people choose in turn, each named in a message before the hand is turned up. Against the
  // computer, the computer discards first and this pass ends there; only a later pass, with its
  // cards already in the crib, lets the person choose.
  if (m_pState->HasNoComputerSeat()) {
    int seat = g.currentPlayer;
    m_rHooks.ShowMessage("SID_CRIBBAGE_SELECT_FORMAT", "SID_CRIBBAGE_CRIBBAGE", m_rHooks.GetPlayerName(seat));
    g.players[seat].choosingCrib = 1;
    g.players[seat].handVisible = 1;
    m_pDisplay->Refresh();
  } else if (!m_pState->HasComputerPickedCrib()) {
    int seat = m_pState->GetComputerSeat();
    g.currentPlayer = seat;
    int index1 = -1;
    int index2 = -1;
    if (m_pAI->ChooseCribCards(index1, index2)) PutCardsInCrib(seat, g.players[seat].hand, index1, index2);
    return;
  } else {
    g.players[m_pState->GetHumanSeat()].choosingCrib = 1;
  }
  m_rHooks.EnableSaveMenuItem(true);
}

// Moves two cards of the seat to the crib. Both indexes must point at cards in the given array,
// and a seat that has already discarded is turned away with nothing changed.
void CribbageGame::PutCardsInCrib(int seat, const CardCode* cards, int index1, int index2) {
  if (m_pState->GetPickedCribCards(seat)) {
    Assert("cribbageState->GetPickedCribCards(p) == false", __FILE__, __LINE__);
    return;
  }
  // Both codes are copied out before anything moves, because the array may be the seat's own hand,
  // as it is for the computer. The seat is also passed on explicitly, so the move does not depend
  // on whose turn it has become.
  CardCode card1 = cards[index1];
  CardCode card2 = cards[index2];
  m_pState->AdvanceSeat();
  m_pDisplay->RunMoveCardsToCrib(seat, card1, card2);
}

// --- The play -----------------------------------------------------------------

void CribbageGame::PlayTurn() {
  CribbageGameState& g = m_pState->gameState;
  int s = g.currentPlayer;
  CribbagePlayerState& p = g.players[s];
  // The last play's points are dropped before this turn can score, whoever is to play.
  m_pState->ClearPlayScore();
  if (IsPlayerHuman(s)) {
    if (m_pState->CanPlay(s)) {
      m_pDisplay->ShowGoButton(true, false);
      p.saidGo = 0;
      p.mayPlay = 1;
      if (m_pState->HasNoComputerSeat()) {
        // Both hands are turned down and redrawn before the message, so neither person sees the
        // other's cards while the seat changes. The new hand is marked visible only after the
        // message, and DoTurn's refresh after PlayTurn draws it.
        g.players[0].handVisible = g.players[1].handVisible = 0;
        m_pDisplay->Refresh();
        m_rHooks.ShowMessage("SID_CRIBBAGE_TURN_FORMAT", "SID_CRIBBAGE_CRIBBAGE", m_rHooks.GetPlayerName(s));
        p.handVisible = 1;
      }
    } else {
      m_pDisplay->ShowGoButton(true, true);
    }
    return;
  }
  m_pDisplay->HidePegPoints();
  // The computer's turn takes two passes. The first sets the flag and asks for a delayed step with
  // the phase unchanged; the second finds the flag set, clears it and plays. Without the flag each
  // pass would only ask for another delay.
  if (!g.computerPaused) {
    g.computerPaused = 1;
    StepLater(m_rHooks.GetGameSpeed(2));
    return;
  }
  g.computerPaused = 0;
  CardCode card = m_pAI->ChoosePlay();
  // An empty card from the computer player means it has nothing to play, so the turn becomes a go.
  if (card != EMPTY_CARD) {
    p.saidGo = 0;
    m_pDisplay->RunPlayCard(s, card);
  } else {
    SayGo();
  }
}

void CribbageGame::SayGo() {
  // The button is disabled before the state hears of the go, so a button setting the rules make in
  // response is not undone here.
  m_pDisplay->ShowGoButton(true, false);
  m_pState->SayGo();
}

// --- Counting -----------------------------------------------------------------

void CribbageGame::CountHand(bool isDealer) {
  CribbageGameState& g = m_pState->gameState;
  int s = isDealer ? g.dealer : m_pState->Pone();
  // The counting seat becomes the current player, which FinishCount and the muggins step read.
  // After the dealer's hand it stays the dealer, and CountCrib relies on that to count the crib
  // for the right seat.
  g.currentPlayer = s;
  if (isDealer) {
    g.showCrib = 1;
    RefreshCrib();
  }
  // Under muggins each person claims his own hand first (in a quick count
  // the claims were all entered before the counts).
  if (GetSettings().muggins && !m_pState->QuickCountMode() && IsPlayerHuman(s) && !(g.handClaimed & (1 << s))) {
    g.phase = CRIBBAGE_PHASE_MUGGINS_HAND;
    StepLater(0);
    return;
  }
  // The phase moves on before the count, so a step asked for while pegging or by the dialog
  // continues with the dealer's hand, or with the crib after that.
  g.phase = isDealer ? CRIBBAGE_PHASE_COUNT_CRIB : CRIBBAGE_PHASE_COUNT_DEALER;
  m_pState->CountHandAndPeg();
  FinishCount(false);
}

void CribbageGame::CountCrib() {
  CribbageGameState& g = m_pState->gameState;
  int s = g.currentPlayer;
  if (GetSettings().muggins && !m_pState->QuickCountMode() && IsPlayerHuman(s) && !g.cribClaimed) {
    g.phase = CRIBBAGE_PHASE_MUGGINS_CRIB;
    StepLater(0);
    return;
  }
  g.phase = CRIBBAGE_PHASE_END_DEAL;
  m_pState->CountCribAndPeg();
  FinishCount(true);
}

void CribbageGame::FinishCount(bool isCrib) {
  CribbageGameState& g = m_pState->gameState;
  int s = g.currentPlayer;
  // pendingPoints holds the count only after the state has counted, so FinishCount must follow
  // CountHandAndPeg or CountCribAndPeg directly.
  RecordBestCount(s, g.players[s].pendingPoints, isCrib);
  // A count the muggins dialog did not settle runs the count rewards here.
  bool settledByDialog = GetSettings().muggins && !m_pState->QuickCountMode() && IsPlayerHuman(s);
  if (!settledByDialog) CheckRewardTriggers(1, s, g.players[s].pendingPoints, isCrib);
  if (m_pState->QuickCountMode()) m_pDisplay->FinishQuickScore();
  else m_pDisplay->OpenHandScoreDialog(isCrib);
}

void CribbageGame::RecordBestCount(int seat, int points, bool isCrib) {
  // Only seat 0 keeps a record, and a negative count is ignored. A best of 12 becomes 16 after a
  // count of 16 and stays at 12 after another 12. The cap of 29 is the highest count a cribbage
  // hand can have.
  if (seat != 0 || points < 0) return;
  CribbageSettings& o = GetSettings();
  uint8_t& best = isCrib ? o.highestCrib : o.highestHand;
  if (points > best) best = static_cast<uint8_t>(std::min(points, 29));
}

void CribbageGame::OpenMuggins(bool isCrib) {
  CribbageGameState& g = m_pState->gameState;
  ASSERT(!m_pState->QuickCountMode());
  int s = g.currentPlayer;
  int points = 0;
  if (isCrib) {
    // Going back to the counting phase with the claim marked brings the flow to the real count
    // after the dialog. For a dealer in seat 1, handClaimed gains 2 and the phase returns to the
    // dealer's count, which then no longer asks.
    g.phase = CRIBBAGE_PHASE_COUNT_CRIB;
    g.cribClaimed = 1;
    points = m_pState->CountCribForClaim();
  } else {
    g.handClaimed |= static_cast<uint8_t>(1 << s);
    g.phase = s == g.dealer ? CRIBBAGE_PHASE_COUNT_DEALER : CRIBBAGE_PHASE_COUNT_PONE;
    m_pDisplay->HidePegPoints();
    m_pDisplay->DimSeat(CribbageState::Other(s));
    points = m_pState->CountPlayedHand(s);
  }
  m_pDisplay->OpenMugginsDialog(points, isCrib);
}

void CribbageGame::StartQuickCount() {
  CribbageGameState& g = m_pState->gameState;
  m_pDisplay->ClearDimming();
  g.showCrib = 1;
  RefreshCrib();
  m_pDisplay->HidePegPoints();
  m_pState->QuickStart();
  m_pState->UpdateQuickCountMode();
  // The mode is read again after the update, because the quick count may have been turned down;
  // the hands are then counted one by one, starting with the pone.
  if (!m_pState->QuickCountMode()) g.phase = CRIBBAGE_PHASE_COUNT_PONE;
  else g.phase = GetSettings().muggins ? CRIBBAGE_PHASE_QUICK_CLAIM_HAND : CRIBBAGE_PHASE_QUICK_LIST;
  StepLater(0);
}

bool CribbageGame::GetQuickClaim(int n, int& seat, bool& isCrib) const {
  const CribbageGameState& g = m_pState->gameState;
  int found = 0;
  int pone = CribbageState::Other(g.dealer);
  // The order is the pone's hand, the dealer's hand, the crib. When the one person deals, claim 0
  // is their hand and claim 1 the crib; when they are the pone, claim 0 is their hand and claim 1
  // does not exist.
  const int seats[3] = {pone, g.dealer, g.dealer};
  for (int k = 0; k < 3; ++k) {
    if (!m_rHooks.IsPlayerHuman(seats[k])) continue;
    if (found == n) {
      seat = seats[k];
      isCrib = k == 2;
      return true;
    }
    ++found;
  }
  return false;
}

void CribbageGame::OpenQuickMuggins(int n) {
  CribbageGameState& g = m_pState->gameState;
  int seat = 0;
  bool isCrib = false;
  if (!GetQuickClaim(n, seat, isCrib)) {
    StepLater(0);
    return;
  }
  // The counts are the claimant's: the dialog asks the seat whose count it is.
  g.currentPlayer = seat;
  int points = 0;
  if (isCrib) {
    g.cribClaimed = 1;
    points = m_pState->CountCribForClaim();
  } else {
    g.handClaimed |= static_cast<uint8_t>(1 << seat);
    m_pDisplay->HidePegPoints();
    m_pDisplay->DimSeat(CribbageState::Other(seat));
    points = m_pState->CountPlayedHand(seat);
  }
  m_pDisplay->OpenQuickMugginsDialog(points, isCrib);
}

// --- Ends ---------------------------------------------------------------------

void CribbageGame::EndDeal() {
  CribbageGameState& g = m_pState->gameState;
  if (m_pState->IsGameWon()) {
    int w = m_pState->GetGameWinner();
    CribbageSettings& o = GetSettings();
    o.gamesPlayed += 1;
    if (IsPlayerHuman(w)) o.gamesWon += 1;
    // Seat 0's skunks, given less taken.
    int skunk = m_pState->GetSkunkLevel();
    // A skunk by seat 0 adds one and a skunk by the other seat takes one away, so the totals can
    // fall below zero.
    if (skunk == 1) o.netSkunks += w == 0 ? 1 : -1;
    if (skunk == 2) o.netDoubleSkunks += w == 0 ? 1 : -1;
    m_rHooks.SaveUser();
    // Rewards are checked before the standings open, since CheckRewardTriggers gives nothing while
    // standings are showing. No step is asked for here: the next one is left to the standings.
    CheckRewardTriggers(2, w, 0, false);
    g.phase = CRIBBAGE_PHASE_END_GAME;
    m_pDisplay->ShowStandings();
    return;
  }
  m_pState->PassDeal();
  m_pState->NewDeal();
  StepLater(0);
}

void CribbageGame::EndGame() {
  CribbageGameState& g = m_pState->gameState;
  if (m_pState->IsMatchPlay() && m_pState->IsMatchOver()) g.phase = CRIBBAGE_PHASE_END_MATCH;
  else m_pState->NewGame();
  StepLater(0);
}

void CribbageGame::EndMatch() {
  CribbageGameState& g = m_pState->gameState;
  // The flag keeps the result from being recorded twice. When a person wins, the step after the
  // animation enters here again, skips this block and starts the new match.
  if (!g.matchEndHandled) {
    g.matchEndHandled = 1;
    RecordMatchResult();
    int winner = m_pState->GetMatchWinner();
    if (IsPlayerHuman(winner)) {
      m_rHooks.PlayWinAnimation(winner);
      return;
    }
  }
  m_pState->NewMatch();
  StepLater(0);
}

void CribbageGame::RecordMatchResult() {
  if (m_pState->IsMatchPlay() && m_pState->IsMatchOver()) {
    CribbageSettings& o = GetSettings();
    o.matchesPlayed += 1;
    if (m_pState->GetMatchWinner() == 0) o.matchesWon += 1;
  }
  m_rHooks.SaveUser();
}

// --- Comments and rewards -----------------------------------------------------

void CribbageGame::SpeakComment(int event, bool humanSpeaks) {
  CardRemark chat;
  // With no line to speak, the step has to be asked for here, or the flow would stop: the cue
  // comes only from a spoken comment. SayComment needs no such step, as nothing waits for it.
  if (m_pAI->MakeChat(event, humanSpeaks ? 0 : 1, chat)) m_rHooks.Speak(chat, true);
  else StepLater(0);
}

void CribbageGame::SayComment(int event, int seat) {
  CardRemark chat;
  if (m_pAI->MakeChat(event, seat, chat)) m_rHooks.Speak(chat, false);
}

void CribbageGame::CheckRewardTriggers(int kind, int seat, int points, bool) {
  if (!m_rHooks.AreRewardsEnabled() || m_rHooks.IsTutorialActive() || m_rHooks.IsShowingStandings()) return;
  if (!IsPlayerHuman(seat)) return;
  const CribbageGameState& g = m_pState->gameState;
  // Kind 0 is a scored play, 1 a count and 2 a won game. Within a group the branches run from the
  // highest down and only one is given, but the groups add up: 24 points with two runs gives both
  // COUNT23 and RUNS2.
  auto give = [this, seat](int trigger) { m_rHooks.GiveReward(seat, trigger); };
  if (kind == 0) {
    if (g.playScore.run >= 5) give(CRIBBAGE_REWARD_PLAY_RUN5);
    else if (g.playScore.run == 4) give(CRIBBAGE_REWARD_PLAY_RUN4);
    if (g.playScore.pairs == 12) give(CRIBBAGE_REWARD_DOUBLE_PAIR_ROYAL);
    else if (g.playScore.pairs == 6) give(CRIBBAGE_REWARD_PAIR_ROYAL);
  } else if (kind == 1) {
    // The details come from the state's last count, not from the arguments, so this must run
    // before another hand or crib is counted.
    const CribbageHandScore& h = g.handScore;
    if (points >= 29) give(CRIBBAGE_REWARD_COUNT29);
    else if (points >= 23) give(CRIBBAGE_REWARD_COUNT23);
    else if (points >= 18) give(CRIBBAGE_REWARD_COUNT18);
    int runs = m_pState->GetLastRunCount();
    if (runs == 4) give(CRIBBAGE_REWARD_RUNS4);
    else if (runs == 3) give(CRIBBAGE_REWARD_RUNS3);
    else if (runs == 2) give(CRIBBAGE_REWARD_RUNS2);
    if (h.flush) give(runs > 0 ? CRIBBAGE_REWARD_FLUSH_RUNS : CRIBBAGE_REWARD_FLUSH);
    if (h.fifteens >= 10) give(CRIBBAGE_REWARD_FIFTEENS);
    if (h.pairs == 12) give(CRIBBAGE_REWARD_PAIRS12);
    else if (h.pairs >= 6) give(CRIBBAGE_REWARD_PAIRS6);
  } else if (kind == 2) {
    if (!m_pState->WonGame(seat)) {
      Assert("cribbageState->WonGame(p)", __FILE__, __LINE__);
      return;
    }
    if (m_pState->IsMatchPlay() && m_pState->IsMatchOver() && m_pState->GetMatchWinner() == seat)
      give(CRIBBAGE_REWARD_MATCH);
    // The game reward comes on top of the match reward, and a skunk replaces the plain game reward
    // rather than adding to it.
    int skunk = m_pState->GetSkunkLevel();
    give(skunk == 2 ? CRIBBAGE_REWARD_DOUBLE_SKUNK : skunk == 1 ? CRIBBAGE_REWARD_SKUNK : CRIBBAGE_REWARD_GAME);
  }
}
