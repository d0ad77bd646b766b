/*
 * Drives Spades as a state machine: Step reads the live record, picks the one thing that is due,
 * hands it to a helper and returns. Helpers that need several passes, such as HandOverStep and
 * TrickCompleteStep, set a flag in the record before they call the hooks, so the next Step takes
 * the following branch. Bids enter the state through SetBid, dealt cards through DealCardTo and
 * played cards through FinishPlay. Statistics and rewards hang off the same passes and are skipped
 * in a replay.
 */
#include "Card/spades/spadesgame.h"

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"

// --- The base answers: a script's work at once ------------------------------

void SpadesGameHooks::RunDeal(SpadesGame& game) {
  // The hands must be in the state before the cue, because the step that follows reads them.
  game.DealAtOnce();
  CueStep(0);
}

void SpadesGameHooks::RunPlayCard(SpadesGame& game, int seat, CardCode card) {
  game.FinishPlay(seat, card);
  CueStep(0);
}

// TrickCompleteStep has already completed the trick in the state and clears its cards on a later
// pass, so only the cue is left.
void SpadesGameHooks::RunSweep(SpadesGame&, int) { CueStep(0); }

// --- Lifecycle ----------------------------------------------------------------

void SpadesGame::NewGame() {
  m_rHooks.SetReplayMode(false);
  m_rState.NewGame();
  m_rHooks.HideBidControls();
  m_rHooks.HideStandings();
  // The tutorial cues the room script itself.
  if (m_rHooks.IsTutorialActive()) return;
  Step();
}

// The tests run in order of precedence: undealt hand, finished hand, finished trick, missing bid,
// card to play. No card is asked for while a seat still has to bid.
void SpadesGame::Step() {
  SpadesStateData& r = m_rState.live;
  m_rHooks.Refresh();
  // No seat is on turn until BidStep or PlayStep names one, so IsPersonTurn answers false during
  // the deal, the sweep and the scoring.
  r.currentPlayer = -1;
  if (r.trickNumber == 0) {
    // Raised before the deal starts, so the step cued at its end goes on to the bids and does not
    // deal again.
    r.trickNumber = 1;
    m_rHooks.RunDeal(*this);
    return;
  }
  if (m_rState.IsHandOver(SPADES_NUM_TRICKS)) {
    HandOverStep();
    return;
  }
  if (m_rState.IsTrickComplete()) {
    TrickCompleteStep();
    return;
  }
  if (const int bidder = m_rState.GetNextBidder(); bidder != -1) {
    BidStep(bidder);
    return;
  }
  const int player = m_rState.GetNextPlayerInTrick();
  if (player == -1) {
    Assert("GetNextPlayerInTrick() != -1", __FILE__, __LINE__);
    return;
  }
  PlayStep(player);
}

// Spreads a finished hand over several steps: scoring with its remark, the end of the game if
// reached, the standings, then the next hand. The flags make each of the first three happen once,
// also after a restore between two steps.
void SpadesGame::HandOverStep() {
  SpadesStateData& r = m_rState.live;
  if (!r.handScored) {
    r.handScored = 1;
    const bool fellNS = m_rState.ScoreHand(0, 2, r.scoreLines[0], r.scoreValues[0]);
    const bool fellEW = m_rState.ScoreHand(3, 1, r.scoreLines[1], r.scoreValues[1]);
    AwardRewards(SPADES_AWARD_HAND, 0, 2);
    AwardRewards(SPADES_AWARD_HAND, 3, 1);
    m_rHooks.Refresh();
    Remark(SPADES_EVENT_HAND_SCORED, m_rState.GetCurrentPlayer(), fellNS, fellEW, 0);
    return;
  }
  const bool gameOver = m_rState.IsGameOver();
  if (gameOver && !r.gameEndDone && !IsReplay()) {
    r.gameEndDone = 1;
    RecordStatistics(SPADES_STATS_GAME);
    AwardRewards(SPADES_AWARD_GAME, 0, 2);
    AwardRewards(SPADES_AWARD_GAME, 3, 1);
    // If the person's side is not ahead there is no animation to wait for, and this same call goes
    // on to the standings.
    if (m_rState.IsAhead(0)) {
      m_rHooks.PlayWinAnimation();
      return;
    }
  }
  if (!r.handEndShown) {
    r.handEndShown = 1;
    RecordStatistics(SPADES_STATS_HAND);
    m_rHooks.ShowStandings();
    return;
  }
  if (gameOver) {
    // The standings were closed: a new game, whose first hand is hand 1.
    m_rHooks.SetReplayMode(false);
    m_rState.NewGame();
    StartNewHand(false);
    return;
  }
  StartNewHand(true);
}

void SpadesGame::StartNewHand(bool nextHandNumber) {
  SpadesStateData& r = m_rState.live;
  r.gameEndDone = r.handScored = r.handEndShown = 0;
  // The dealer moves first, because the leader is the seat after the new dealer.
  r.dealer = static_cast<int8_t>(SpadesState::GetNextSeat(r.dealer));
  r.leader = static_cast<int8_t>(SpadesState::GetNextSeat(r.dealer));
  m_rState.NewHand();
  if (nextHandNumber) ++r.handNumber;
  m_rHooks.CueStep(0);
}

// Needs three passes for one trick: remark or pause, sweep, then clearing the table. The two flags
// are reset only in the last pass, ready for the next trick.
void SpadesGame::TrickCompleteStep() {
  SpadesStateData& r = m_rState.live;
  if (!r.trickChatDone) {
    r.trickChatDone = 1;
    // Every trick ends with a remark or a pause.
    Remark(SPADES_EVENT_TRICK, m_rState.GetCurrentPlayer(), false, false, Pause());
    return;
  }
  if (!r.trickSwept) {
    r.trickSwept = 1;
    const int winner = CompleteTrick();
    // No leader's card: nothing to sweep (it cannot happen in play).
    if (winner != -1) m_rHooks.RunSweep(*this, winner);
    return;
  }
  m_rState.ClearTrick();
  ++r.trickNumber;
  m_rHooks.Refresh();
  r.trickChatDone = r.trickSwept = 0;
  m_rHooks.CueStep(0);
}

// A person's bid ends the step without a cue, as the bid controls carry the game on. A computer
// seat takes two passes: the first only pauses, the second bids.
void SpadesGame::BidStep(int seat) {
  SpadesStateData& r = m_rState.live;
  r.currentPlayer = seat;
  if (m_rState.IsHuman(seat)) {
    m_rHooks.ShowBidControls();
    return;
  }
  if (!r.bidPauseDone) {
    r.bidPauseDone = 1;
    m_rHooks.CueStep(Pause());
    return;
  }
  r.bidPauseDone = 0;
  // No cue from SetBid here: the speech or the pause below gives it, and a second cue would step
  // twice for one bid.
  SetBid(seat, m_rAI.GetBid(seat, m_rState.GetComputerSkill()), false);
  SpadesChat chat;
  if (m_rAI.ChooseComment(SPADES_EVENT_BID, chat, seat, false, false)) {
    m_rHooks.Speak(chat);
    return;
  }
  // A computer always announces its bid; without a line the table would
  // wait for ever, so after the check it goes on.
  Assert("computer bid announced", __FILE__, __LINE__);
  m_rHooks.CueStep(Pause());
}

void SpadesGame::PlayStep(int seat) {
  SpadesStateData& r = m_rState.live;
  r.currentPlayer = seat;
  if (!r.claimOffered && m_rState.CanClaim(seat)) {
    // Set before the answer is known, so a person who declines is not asked again on the next step
    // and simply plays on. A computer seat does not decline.
    r.claimOffered = 1;
    bool claim = true;
    if (m_rState.IsHuman(seat))
      claim = m_rHooks.AskClaim(seat);
    else
      m_rHooks.TellClaim(seat);
    if (claim) {
      m_rState.ClaimRemainingTricks(seat);
      m_rHooks.Refresh();
      m_rHooks.CueStep(SPADES_CLAIM_PAUSE);
      return;
    }
  }
  if (m_rState.IsHuman(seat)) return;
  if (!r.playPauseDone) {
    r.playPauseDone = 1;
    m_rHooks.CueStep(Pause());
    return;
  }
  r.playPauseDone = 0;
  StartPlayCard(seat, m_rAI.GetPlay(seat, m_rState.GetComputerSkill()));
}

// Cues exactly once, through the speech or directly, so callers must not add a cue of their own.
void SpadesGame::Remark(int event, int seat, bool team0Fell, bool team1Fell, int ticksWithout) {
  SpadesChat chat;
  if (m_rAI.ChooseComment(event, chat, seat, team0Fell, team1Fell))
    m_rHooks.Speak(chat);
  else
    m_rHooks.CueStep(ticksWithout);
}

bool SpadesGame::IsPersonTurn() {
  const int seat = m_rState.live.currentPlayer;
  return seat >= 0 && seat < SPADES_NUM_PLAYERS && m_rState.IsHuman(seat);
}

// --- The person's and the computers' moves -----------------------------------

void SpadesGame::SetBid(int seat, int bid, bool cue) {
  if (seat < 0 || seat >= SPADES_NUM_PLAYERS) {
    Assert("seat >= 0 && seat < 4", __FILE__, __LINE__);
    return;
  }
  SpadesSeat& s = m_rState.live.seats[seat];
  // A blind nil is stored as a bid of 0 plus the blind mark, so it adds nothing to a team's bid.
  // Other bids clear the mark.
  if (bid == SPADES_BID_DOUBLE_NIL) {
    s.bid = 0;
    s.blind = 1;
  } else {
    s.bid = static_cast<int8_t>(bid);
    s.blind = 0;
  }
  if (cue) m_rHooks.CueStep(0);
}

void SpadesGame::SayChat(int seat, int event) { Remark(event, seat, false, false, 0); }

void SpadesGame::StartPlayCard(int seat, CardCode card) {
  // Asked before the card enters the state, which happens only in RunPlayCard; afterwards the
  // first spade could no longer be told apart.
  if (GetSuit(card) == SPADES && !m_rState.AreSpadesBroken(true)) {
    // The hand's first spade.
    m_rHooks.PlaySound(SPADES_SOUND_FIRST_SPADE);
    if (seat == m_rState.GetLeader()) AwardRewards(SPADES_AWARD_SPADE_LED, seat, -1);
  } else {
    m_rHooks.PlaySound(SPADES_SOUND_PLAY);
  }
  m_rHooks.RunPlayCard(*this, seat, card);
}

// --- The deal -------------------------------------------------------------------

void SpadesGame::DealCardTo(int seat, CardCode card) {
  if (seat < 0 || seat >= SPADES_NUM_PLAYERS) return;
  AddCard(m_rState.live.seats[seat].hand, SPADES_HAND_SIZE, card);
}

void SpadesGame::DealAtOnce() {
  LogicalDeck deck;
  deck.Build(DECK_STANDARD);
  deck.Shuffle(true, &m_rRandom);
  const int dealer = m_rState.GetDealer();
  // Deals one card at a time from the seat after the dealer. With dealer 2 the first cards go to
  // seats 3, 0, 1 and 2, and after 52 cards each seat has 13.
  for (int i = 0; i < SPADES_HAND_SIZE * SPADES_NUM_PLAYERS; ++i)
    DealCardTo((dealer + 1 + i) % SPADES_NUM_PLAYERS, deck.DealCard());
  FinishDeal();
}

void SpadesGame::FinishDeal() {
  for (SpadesSeat& seat : m_rState.live.seats) SortCardsBySuit(seat.hand, SPADES_HAND_SIZE);
  // Must come before the copy below, so that a replay keeps the marks too.
  MarkLongSuits();
  // A replay starts from the hand as dealt.
  m_rState.handStart = m_rState.live;
}

// Counts the full hands, so it has to run before any card is played. It only sets the mark and
// never clears it.
void SpadesGame::MarkLongSuits() {
  for (SpadesSeat& seat : m_rState.live.seats)
    for (int suit = CLUBS; suit <= SPADES; ++suit)
      if (CountCardsOfSuit(seat.hand, SPADES_HAND_SIZE, suit) > 6) seat.longSuit = 1;
}

// --- Statistics and rewards ------------------------------------------------------

void SpadesGame::RecordStatistics(int kind) {
  if (IsReplay()) return;
  SpadesSettings& s = m_rHooks.GetSettings();
  if (kind == SPADES_STATS_GAME) {
    ++s.gamesPlayed;
    if (m_rState.IsAhead(0)) ++s.gamesWon;
  } else {
    // Only seat 0's nil bids are counted per hand; other bids leave the counters as they are,
    // though the profile is still saved.
    const SpadesSeat& user = m_rState.live.seats[0];
    const bool made = m_rState.GetTricksTaken(0) == 0;
    if (user.bid == 0 && user.blind) {
      ++s.doubleNilBids;
      if (made) ++s.doubleNilBidsMade;
    } else if (user.bid == 0) {
      ++s.nilBids;
      if (made) ++s.nilBidsMade;
    }
  }
  m_rHooks.SaveUser();
}

// Drops seat -1 and computer seats, so AwardRewards can name both partners without checking who
// they are.
void SpadesGame::Give(int seat, int32_t trigger) {
  if (seat < 0 || seat >= SPADES_NUM_PLAYERS || m_rState.IsComputer(seat)) return;
  m_rHooks.GiveReward(seat, trigger);
}

// Judges one team, a and its partner b, where b may be -1 for none. Nothing is given when a's team
// is not human, so callers can pass both sides.
void SpadesGame::AwardRewards(int kind, int a, int b) {
  if (!m_rHooks.AreRewardsEnabled() || m_rHooks.IsTutorialActive() || IsReplay()) return;
  if (a < 0 || a >= SPADES_NUM_PLAYERS || !m_rState.IsHumanTeam(a)) return;
  const SpadesStateData& r = m_rState.live;
  auto madeNil = [&](int seat) {
    return seat >= 0 && r.seats[seat].bid == 0 && m_rState.GetTricksTaken(seat) == 0;
  };
  if (kind == SPADES_AWARD_SPADE_LED) {
    Give(a, SPADES_REWARD_SPADE_LED);
    return;
  }
  // The opponents are a's two neighbours, ordered by seat number: for seat 0 they are 1 and 3.
  const int lowOpponent = SpadesState::GetNextSeat(a) < SpadesState::GetPreviousSeat(a) ? SpadesState::GetNextSeat(a)
                                                                                         : SpadesState::GetPreviousSeat(a);
  const int highOpponent = SpadesState::GetPartner(lowOpponent);
  if (kind == SPADES_AWARD_HAND) {
    if (madeNil(a)) {
      Give(a, r.seats[a].blind ? SPADES_REWARD_DOUBLE_NIL : SPADES_REWARD_NIL);
      Give(b, r.seats[a].blind ? SPADES_REWARD_PARTNER_DOUBLE_NIL : SPADES_REWARD_PARTNER_NIL);
    }
    if (madeNil(b)) {
      Give(b, r.seats[b].blind ? SPADES_REWARD_DOUBLE_NIL : SPADES_REWARD_NIL);
      Give(a, r.seats[b].blind ? SPADES_REWARD_PARTNER_DOUBLE_NIL : SPADES_REWARD_PARTNER_NIL);
    }
    const int teamBid = r.seats[a].bid + (b >= 0 ? r.seats[b].bid : 0);
    const int teamTricks = m_rState.GetTricksTaken(a) + (b >= 0 ? m_rState.GetTricksTaken(b) : 0);
    // Only the four team bids of 10 to 13 have a trigger of their own.
    if (teamBid >= 10 && teamBid <= 13 && teamTricks >= 10) {
      // The triggers are consecutive, so bids of 5 and 6 make 11 and give 254 + 11 - 10 = 255.
      Give(a, SPADES_REWARD_TEAM_BID_10 + teamBid - 10);
      Give(b, SPADES_REWARD_TEAM_BID_10 + teamBid - 10);
    }
    for (int o : {lowOpponent, highOpponent}) {
      if (r.seats[o].bid == 0 && m_rState.GetTricksTaken(o) > 0) {
        const int32_t trigger = r.seats[o].blind ? SPADES_REWARD_SET_DOUBLE_NIL : SPADES_REWARD_SET_NIL;
        Give(a, trigger);
        Give(b, trigger);
      }
    }
    // A team bid of 0 cannot fall short, so opponents who both bid nil are judged only by the loop
    // above.
    if (m_rState.GetTeamBid(highOpponent) > 0 &&
        m_rState.GetTeamTricks(highOpponent) < m_rState.GetTeamBid(highOpponent)) {
      Give(a, SPADES_REWARD_SET_OPPONENTS);
      Give(b, SPADES_REWARD_SET_OPPONENTS);
    }
    if (r.bagPenalty[SpadesState::GetTeam(lowOpponent)]) {
      Give(a, SPADES_REWARD_BAG_PENALTY);
      Give(b, SPADES_REWARD_BAG_PENALTY);
    }
    if (r.seats[a].longSuit) Give(a, SPADES_REWARD_LONG_SUIT);
    if (b >= 0 && r.seats[b].longSuit) Give(b, SPADES_REWARD_LONG_SUIT);
    return;
  }
  const int mine = r.score[SpadesState::GetTeam(a)];
  const int theirs = r.score[SpadesState::GetTeam(lowOpponent)];
  if (mine >= SpadesSettings::GetWinningScore(m_rHooks)) {
    // A winner gets one of the two triggers: the shutout if the opponents are below zero, the
    // plain win if they are merely behind. A tie gives neither.
    if (theirs < 0) {
      Give(a, SPADES_REWARD_WIN_SHUTOUT);
      Give(b, SPADES_REWARD_WIN_SHUTOUT);
    } else if (theirs < mine) {
      Give(a, SPADES_REWARD_WIN);
      Give(b, SPADES_REWARD_WIN);
    }
  }
  // Bags are judged whether or not the team won, and a team with 0 bags gets both rewards.
  const int bags = m_rState.GetTotalBags(SpadesState::GetTeam(a));
  if (bags == 0) {
    Give(a, SPADES_REWARD_NO_BAGS);
    Give(b, SPADES_REWARD_NO_BAGS);
  }
  if (bags < 10) {
    Give(a, SPADES_REWARD_FEW_BAGS);
    Give(b, SPADES_REWARD_FEW_BAGS);
  }
}
