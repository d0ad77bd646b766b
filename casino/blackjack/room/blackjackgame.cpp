/*
 * Runs a round of blackjack in small steps. Each call of Continue does the first thing still due,
 * judged from the BlackjackState and a set of one-byte flags, then returns; the step hands over to
 * m_rSide with a cue, an animation or a dialog, or leaves a person to act. A pending event is
 * spoken before any further step is taken. Cards, bets and results live in the state, the computer
 * players' choices come from the AI, and the flags only remember what was already announced or
 * begun. The order of the tests in Continue is therefore the order of the round.
 */
#include "casino/blackjack/room/blackjackgame.h"

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"

BlackjackGame::BlackjackGame(BlackjackState& state, BlackjackAI& ai, BlackjackTableSide& side)
    : m_rState(state), m_rAI(ai), m_rSide(side) {}

// Types from CASINO_PLAYER_HUMAN upward count as persons. The range check makes -1 answer false,
// so a seat need not be checked first.
bool BlackjackGame::IsHuman(int seat) {
  return seat >= 0 && seat < BJ_SEATS && m_rState.GetHooks().GetPlayerType(seat) >= CASINO_PLAYER_HUMAN;
}

// These marks are not among the RoundFlags, so they outlast StartRound: a seat's broke remark is
// made once until this is called.
void BlackjackGame::ResetBrokeRemarks() {
  for (uint8_t& made : m_aBrokeRemarkMade) made = 0;
}

void BlackjackGame::StartRound(int delay) {
  for (uint8_t* flag : RoundFlags()) *flag = 0;
  m_nPendingEvent = m_nEventSeat = -1;
  // With a delay the state is left as it stands and only a restart is cued; ResetRound waits for a
  // call without one.
  if (delay > 0) {
    m_rSide.CueRestart(delay);
    return;
  }
  m_rState.ResetRound();
  m_rSide.Cue(0);
}

void BlackjackGame::Continue() {
  BlackjackState& st = m_rState;
  m_rSide.Refresh();
  // Spoken before anything else moves, because the line is chosen from the current seat, its hand
  // and the pending action, which later steps change.
  if (m_nPendingEvent != -1) {
    SayEventLine(nullptr);
    return;
  }
  if (!m_bBetsAnnounced) {
    m_bBetsAnnounced = 1;
    RaiseEvent(7, BJ_DEALER);
    m_rSide.Cue(0);
    return;
  }
  // One seat bets per step, and nothing below is reached until no seat is left to bet.
  int seat = st.GetNextBettingSeat();
  if (seat != -1) {
    st.SetCurrentSeat(seat, IsHuman(seat));
    BettingTurn(seat);
    return;
  }
  // Later steps pass through here again, after doubling or splitting may have changed the bets, so
  // the flag keeps the opening bets from being recorded twice.
  if (!m_bBetsRecorded) {
    st.RecordOpeningBets();
    m_bBetsRecorded = 1;
  }
  if (!st.IsAnyoneBetting()) {
    st.SetCurrentSeat(-1, false);
    StartRound(NOBODY_BET_DELAY);
    return;
  }
  // No cards on the table after the betting means the deal is still to come; once cards lie there,
  // the steps below come within reach.
  if (st.IsTableEmpty()) {
    st.SetCurrentSeat(-1, false);
    Deal();
    return;
  }
  // The insurance answers are all in before the dealer's blackjack is tested, so nobody answers
  // knowing the outcome.
  seat = st.GetNextInsuranceSeat();
  if (seat != -1) {
    st.SetCurrentSeat(seat, false);
    InsuranceTurn(seat);
    return;
  }
  if (st.DealerHasBlackjack()) {
    st.SetCurrentSeat(-1, false);
    DealerBlackjackStep();
    return;
  }
  // Reached only when the dealer has no blackjack, so each insured seat loses its insurance here,
  // one per step.
  seat = st.GetNextInsuredSeat();
  if (seat != -1) {
    st.SetCurrentSeat(seat, IsHuman(seat));
    st.LoseInsurance(seat);
    m_rSide.Cue(0);
    return;
  }
  seat = st.GetNextSeatToPlay();
  if (seat != -1) {
    st.SetCurrentSeat(seat, IsHuman(seat));
    // A blackjack is paid without a decision. Otherwise m_bActionChosen tells a hand whose action
    // is under way from one still to be decided; it stays set from ApplyAction until
    // FinishAction's second pass.
    if (st.HasBlackjack(seat)) {
      PlayerBlackjackStep(seat);
    } else if (m_bActionChosen) {
      FinishAction(seat);
    } else {
      PlayerTurn(seat);
    }
    return;
  }
  st.SetCurrentSeat(-1, false);
  // The flag makes two steps alternate: one announces the total, the next clears the flag and
  // draws. If the dealer holds 12, draws a 5 and is done at 17, the steps are: announce 12, hit,
  // then announce 17 below.
  if (!st.IsDealerDone()) {
    if (!m_bDealerTotalAnnounced) {
      m_bDealerTotalAnnounced = 1;
      RaiseEvent(11, BJ_DEALER);
      m_rSide.Cue(0);
    } else {
      m_bDealerTotalAnnounced = 0;
      m_rSide.StartHit();
    }
    return;
  }
  // The last hit cleared the flag, so the final total still gets its one announcement. A bust
  // dealer skips it.
  if (!m_bDealerTotalAnnounced && !st.IsBust(BJ_DEALER)) {
    m_bDealerTotalAnnounced = 1;
    RaiseEvent(11, BJ_DEALER);
    m_rSide.Cue(0);
    return;
  }
  seat = st.GetNextSeatToSettle();
  if (seat != -1) {
    st.SetCurrentSeat(seat, IsHuman(seat));
    st.SettleAgainstDealer(seat);
    // The flags lead through three steps: the dealer's line, a remark, then both cleared so that
    // the next result is announced anew.
    if (!m_bResultAnnounced) {
      m_bResultAnnounced = 1;
      RaiseEvent(12, BJ_DEALER);
    } else if (!m_bResultRemarked) {
      m_bResultRemarked = 1;
      RaiseEvent(5, IsHuman(seat) ? -1 : seat);
    } else {
      m_bResultAnnounced = m_bResultRemarked = 0;
    }
    m_rSide.Cue(0);
    return;
  }
  // The flag allows one round of tournament talk, after which the next step finishes the round.
  if (st.GetHooks().IsTournamentRunning() && !m_bTournamentTalkDone) {
    m_bTournamentTalkDone = 1;
    RaiseEvent(6, -1);
    m_rSide.Cue(0);
    return;
  }
  st.SetCurrentSeat(-1, false);
  m_rSide.FinishRound();
}

void BlackjackGame::BettingTurn(int seat) {
  CasinoRoundFlags& flags = m_rState.GetHooks().GetRoundFlags(seat);
  const bool tournament = m_rState.GetHooks().IsTournamentRunning();
  if (IsHuman(seat)) {
    m_rSide.ShowBettingTips();
    // A person short of the minimum sits out in a tournament. Elsewhere the state decides whether
    // the out-of-money box opens, and no step is cued here.
    if (!m_rSide.HasMinimumBet(seat)) {
      if (tournament) {
        flags.sittingOut = 1;
        m_rSide.Cue(0);
      } else if (m_rState.HandleHumanWithoutMoney(seat)) {
        m_rSide.OpenOutOfMoney(seat);
      }
    }
    // Otherwise the person bets at the bet area; the committed bet moves
    // the round on.
    return;
  }
  // The first call only waits and the second bets. Clearing the flag afterwards gives the next
  // computer player a delay too.
  if (!m_bBetDelayDone) {
    m_bBetDelayDone = 1;
    m_rSide.Cue(m_rSide.GetBetDelay());
    return;
  }
  m_bBetDelayDone = 0;
  m_rSide.CloseTips();
  if (m_rSide.HasMinimumBet(seat)) {
    const int dollars = m_rAI.GetBet(seat);
    const Money amount = MakeMoney(dollars, 0);
    m_rState.GetBet(seat).AddToBet(&amount, 0, true);
    flags.betPlaced = 1;
  } else if (tournament) {
    flags.sittingOut = 1;
  } else {
    m_rSide.ReplaceSeat(seat);
  }
  m_rSide.Cue(0);
}

void BlackjackGame::Deal() {
  m_rSide.ClearLastHands();
  // The table is still empty after a shuffle, so the next step comes back here and deals. This
  // relies on ShuffleShoe ending what IsReshuffleDue reports, or the shoe would be shuffled over
  // and over.
  if (m_rState.IsReshuffleDue()) {
    m_rState.ShuffleShoe();
    m_rSide.PlayShuffle();
    return;
  }
  m_rSide.StartDeal();
}

void BlackjackGame::InsuranceTurn(int seat) {
  // The flag stays set for the rest of the round, so the dealer offers insurance once and not to
  // each seat.
  if (!m_bInsuranceAnnounced) {
    m_bInsuranceAnnounced = 1;
    RaiseEvent(8, BJ_DEALER);
    m_rSide.Cue(0);
    return;
  }
  if (IsHuman(seat)) {
    m_rSide.OpenInsuranceDialog(seat);
    return;
  }
  const bool taken = m_rAI.TakesInsurance(seat);
  m_rState.SetInsurance(seat, taken);
  if (taken) RaiseEvent(0, seat);
  m_rSide.Cue(0);
}

void BlackjackGame::DealerBlackjackStep() {
  if (!m_bDealerBlackjackAnnounced) {
    m_bDealerBlackjackAnnounced = 1;
    m_rSide.ShowDealerHoleCard();
    RaiseEvent(9, BJ_DEALER);
    m_rSide.Cue(0);
    return;
  }
  const int seat = m_rState.GetNextSeatToSettleAgainstBlackjack();
  if (seat == -1) {
    m_rState.SetCurrentSeat(-1, false);
    m_rSide.FinishRound();
    return;
  }
  m_rState.SetCurrentSeat(seat, IsHuman(seat));
  // Each settlement takes two steps. The remark comes first, while the seat is still the next one
  // to settle; settling it lets the search move on.
  if (!m_bDealerBlackjackRemarkMade) {
    m_bDealerBlackjackRemarkMade = 1;
    RaiseEvent(2, seat);
  } else {
    m_bDealerBlackjackRemarkMade = 0;
    m_rState.SettleDealerBlackjack(seat);
  }
  m_rSide.Cue(0);
}

void BlackjackGame::PlayerBlackjackStep(int seat) {
  // The dealer's line, the remark and the payment each take a step. Payment comes last because the
  // seat has to stay in turn for both lines.
  if (!m_bPlayerBlackjackAnnounced) {
    m_bPlayerBlackjackAnnounced = 1;
    RaiseEvent(10, BJ_DEALER);
  } else if (!m_bPlayerBlackjackRemarkMade) {
    m_bPlayerBlackjackRemarkMade = 1;
    RaiseEvent(3, seat);
  } else {
    m_bPlayerBlackjackAnnounced = m_bPlayerBlackjackRemarkMade = 0;
    m_rState.PayBlackjack(seat);
  }
  m_rSide.Cue(0);
}

void BlackjackGame::PlayerTurn(int seat) {
  if (m_rState.GetNumCardsPlayerHasInHand(seat) == 1) {
    // A fresh split hand takes its second card without a decision.
    ApplyAction(seat, BJ_HIT, false);
    return;
  }
  if (IsHuman(seat)) {
    m_rSide.ShowPlayingTips(seat);
    m_rSide.OpenActionDialog(seat);
    return;
  }
  m_rSide.CloseTips();
  // The choice is stored once, so the action announced in this step is the one applied in the
  // next, where ApplyAction gets -1 and reads it back.
  if (m_rState.GetPendingAction() == -1) m_rState.SetPendingAction(m_rAI.GetPlayAction(seat));
  if (!m_bActionAnnounced) {
    m_bActionAnnounced = 1;
    RaiseEvent(1, seat);
    m_rSide.Cue(0);
    return;
  }
  m_bActionAnnounced = 0;
  ApplyAction(seat, -1, true);
}

bool BlackjackGame::ApplyAction(int seat, int action, bool checkAdvice) {
  // -1 stands for the action already stored in the state.
  if (action == -1) action = m_rState.GetPendingAction();
  if (action < BJ_STAND || action > BJ_SURRENDER || seat < 0 || seat >= BJ_SEATS) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  // In practice mode a person's choice that differs from the AI's is held back once: the dialog
  // opens again with a warning and false is returned. The next choice passes whatever it is,
  // because the flag is set, and clears the flag for later decisions.
  if (IsHuman(seat) && m_rSide.IsPracticeModeOn() && checkAdvice && !m_bAdviceWarningShown &&
      action != m_rAI.GetPlayAction(seat)) {
    m_bAdviceWarningShown = 1;
    m_rSide.OpenActionDialog(seat);
    m_rSide.ShowPracticeWarning();
    return false;
  }
  m_bAdviceWarningShown = 0;
  m_rState.SetPendingAction(action);
  // Set before the switch, as this flag is what makes Continue go to FinishAction once a card has
  // been drawn.
  m_bActionChosen = 1;
  // Stand and surrender have no card to wait for, so they go straight to FinishAction; the other
  // actions get there through Continue.
  switch (action) {
    case BJ_STAND:
      FinishAction(seat);
      break;
    case BJ_HIT:
      m_rSide.StartHit();
      break;
    case BJ_DOUBLE:
      m_rState.DoubleDown(seat);
      // Shows the state as doubling left it before the card is drawn.
      m_rSide.Refresh();
      m_rSide.StartHit();
      break;
    case BJ_SPLIT:
      m_rState.Split(seat);
      m_rSide.RedrawChips(seat);
      m_rSide.Cue(0);
      break;
    default:
      m_rState.Surrender(seat);
      FinishAction(seat);
      break;
  }
  return true;
}

void BlackjackGame::FinishAction(int seat) {
  // The remark is raised first, while the pending action it is chosen from still stands. The
  // second pass clears the flags and lets the state resolve the action.
  if (!m_bActionResultRemarked) {
    m_bActionResultRemarked = 1;
    RaiseEvent(4, IsHuman(seat) ? -1 : seat);
    m_rSide.Cue(0);
    return;
  }
  m_bActionChosen = m_bActionResultRemarked = 0;
  m_rState.ResolveAction(seat);
  m_rSide.Cue(0);
}

int BlackjackGame::LastSettledResult(int seat) {
  // Searching from the last hand back finds the latest result in hand order: with hand 0 lost and
  // hand 1 open it gives BJ_LOST, and once hand 1 has won, BJ_WON.
  for (int hand = m_rState.GetNumHands(seat) - 1; hand >= 0; --hand) {
    const int result = m_rState.GetHandResult(seat, hand);
    if (result != BJ_OPEN) return result;
  }
  return BJ_OPEN;
}

int BlackjackGame::DealerLineFor(int event) {
  BlackjackState& st = m_rState;
  switch (event) {
    case 7:
      return LINE_BETS;
    case 8:
      return LINE_INSURANCE;
    case 9:
      return LINE_DEALER_BLACKJACK;
    case 10:
      return LINE_PLAYER_BLACKJACK;
    case 11: {
      int position = st.GetCurrentSeat();
      if (position < 0) position = BJ_DEALER;
      // With a single deck only the dealer's own total is called.
      if (!st.ShowsHandTotals() || (st.GetNumDecks() == 1 && position != BJ_DEALER)) return -1;
      const int total = st.GetHandTotal(position);
      // The total is added to a base line. A hard 16 gives LINE_TOTAL + 16, and a soft 17 of ace
      // and six gives LINE_SOFT_TOTAL + 7. A soft 20 is over 19 and is called as a plain 20.
      if (st.IsHardHand(position) || total > 19) return LINE_TOTAL + total;
      return LINE_SOFT_TOTAL + st.GetHardTotal(position);
    }
    case 12: {
      const int seat = st.GetCurrentSeat();
      if (seat < 0 || seat >= BJ_SEATS) return -1;
      // Bust, surrender and blackjack get no line from the dealer here.
      switch (LastSettledResult(seat)) {
        case BJ_LOST:
          return LINE_LOST;
        case BJ_WON:
          return LINE_WON;
        case BJ_PUSH:
          return LINE_PUSH;
        default:
          return -1;
      }
    }
    default:
      return -1;
  }
}

namespace {

// An alternative of -1 goes with a chance of 0, and a mood of -1 leaves the seat's mood as it is.
BlackjackRemark Remark(int seat, int situation, int alternative, double chance, double importance, int mood = -1) {
  BlackjackRemark r;
  r.seat = seat;
  r.situation = situation;
  r.alternativeSituation = alternative;
  r.alternativeChance = chance;
  r.importance = importance;
  r.mood = mood;
  return r;
}

// No remark, only a mood.
BlackjackRemark Mood(int mood) {
  BlackjackRemark r;
  r.mood = mood;
  return r;
}

constexpr int PLEASED = BJ_MOOD_PLEASED;
constexpr int DISPLEASED = BJ_MOOD_DISPLEASED;

}  // namespace

BlackjackRemark BlackjackGame::RemarkFor(int event, int eventSeat) {
  BlackjackState& st = m_rState;
  // Tournament talk needs no seat in turn, so it is handled before the check below, which would
  // drop it.
  if (event == 6) return TournamentRemark();
  // The remark is about the seat in turn, while eventSeat is who speaks. When a person is in turn
  // the speaker may be -1, and the human wordings are used.
  const int seat = st.GetCurrentSeat();
  if (seat < 0 || seat >= BJ_SEATS) return BlackjackRemark();
  const bool human = IsHuman(seat);
  const int total = st.GetHandTotal(seat);
  BlackjackRemark none;
  switch (event) {
    case 0:
      return Remark(eventSeat, 2008, -1, 0, 1.0);
    case 1: {
      const int action = st.GetPendingAction();
      if (action == BJ_STAND) {
        // Standing on 20 or 21 gives 2007, on 17 to 19 gives 2006, and on less gives 2005.
        const int situation = total >= 20 && total <= 21 ? 2007 : total >= 17 && total <= 19 ? 2006 : 2005;
        return Remark(eventSeat, situation, -1, 0, 1.0);
      }
      if (action == BJ_SURRENDER) {
        BlackjackRemark r = Remark(eventSeat, 1026, 1014, 0, 1.0, DISPLEASED);
        r.handOver = false;
        return r;
      }
      // Indexed by action. The first entry only fills the place of stand, which has returned
      // above, as has surrender.
      static const int kActionLines[] = {0, 2000, 2002, 2004};
      return Remark(eventSeat, kActionLines[action], -1, 0, 1.0);
    }
    case 2:
      // A seat that holds 21 itself is left pleased even against the dealer's blackjack; for a
      // computer player only the mood changes.
      if (st.GetHandTotal(seat, 0) == 21) return human ? Remark(eventSeat, 1037, -1, 0, 0.5, PLEASED) : Mood(PLEASED);
      return human ? Remark(eventSeat, 1000, -1, 0, 0.25, DISPLEASED)
                   : Remark(eventSeat, 1025, 1026, 0.4, 0.5, DISPLEASED);
    case 3:
      return Remark(eventSeat, 2003, -1, 0, 1.0);
    case 4: {
      const int action = st.GetPendingAction();
      if (action != BJ_HIT && action != BJ_DOUBLE) return none;
      const bool oneDeck = st.GetNumDecks() == 1;
      const bool bust = total > 21;
      // With one deck, a hand gets a remark here only when it is bust.
      if (oneDeck && !bust) return none;
      // Stays empty when no branch fits: after a hit to 18 a computer player says nothing, and a
      // person's hand draws a line only from five cards up.
      BlackjackRemark r;
      if (action == BJ_HIT) {
        if (bust) {
          r = human ? Remark(eventSeat, 1000, 1039, 0.4, 0.75, DISPLEASED)
                    : Remark(eventSeat, 2001, 1026, 0.4, 0.75, DISPLEASED);
        } else if (total == 21) {
          r = human ? Remark(eventSeat, 1008, 2012, 0.5, 0.5, PLEASED) : Remark(eventSeat, 1028, 1012, 0.2, 0.5, PLEASED);
        } else if (total >= 12 && total <= 16) {
          r = human ? Remark(eventSeat, 2011, 1000, 0.2, 0.25, DISPLEASED)
                    : Remark(eventSeat, 1026, 1014, 0.5, 0.5, DISPLEASED);
        } else if (human && st.GetNumCardsPlayerHasInHand(seat) > 4) {
          r = Remark(eventSeat, 2010, -1, 0, 0.5);
        }
      } else if (bust) {
        r = Remark(eventSeat, human ? 1000 : 2001, -1, 0, 0.5, DISPLEASED);
      } else if (total == 21) {
        r = human ? Remark(eventSeat, 2009, 1037, 0.4, 0.5, PLEASED) : Remark(eventSeat, 1028, 1012, 0.4, 0.5, PLEASED);
      } else if (total < 15) {
        r = human ? Remark(eventSeat, 1033, 1039, 0.2, 0.5, DISPLEASED)
                  : Remark(eventSeat, 1025, 1014, 0.2, 0.5, DISPLEASED);
      }
      if (oneDeck) r.handOver = false;
      return r;
    }
    case 5: {
      const int result = LastSettledResult(seat);
      const int streak = st.GetHooks().GetRoundFlags(seat).streak;
      if (result == BJ_LOST) {
        if (human) return Remark(eventSeat, 1000, 1039, 0.2, 0.5, DISPLEASED);
        // A streak of -5 still gets the ordinary lines; from -6 down one of two others is drawn at
        // random.
        if (streak < -5)
          return Remark(eventSeat, st.GetRandom().Range(2) == 0 ? 1009 : 1023, -1, 0, 0.5, DISPLEASED);
        return Remark(eventSeat, 1026, 1014, 0.2, 0.5, DISPLEASED);
      }
      if (result == BJ_WON) {
        if (human) return Remark(eventSeat, 1008, 1037, 0.2, 0.5, PLEASED);
        if (streak > 5) return Remark(eventSeat, 1024, -1, 0, 0.5, PLEASED);
        return Remark(eventSeat, 1020, 1028, 0.4, 0.5, PLEASED);
      }
      return none;
    }
    default:
      return none;
  }
}

BlackjackRemark BlackjackGame::TournamentRemark() {
  BlackjackRemark none;
  if (m_rSide.WouldTournamentBeDecided()) {
    const int leader = m_rSide.GetTournamentLeader();
    if (leader < 0) return none;
    return IsHuman(leader) ? Remark(-1, 1042, -1, 0, 1.0) : Remark(leader, 1021, -1, 0, 1.0);
  }
  Random& random = m_rState.GetRandom();
  // Six of the ten values from 0 to 9 lead to talk of the leader or the runner-up; the second draw
  // picks which.
  if (random.Range(10) < 6) {
    const bool leads = random.Range(2) != 0;
    const int seat = leads ? m_rSide.GetTournamentLeader() : m_rSide.GetTournamentRunnerUp();
    if (seat < 0) return none;
    if (IsHuman(seat)) return Remark(-1, leads ? 1035 : 1036, -1, 0, 0.25);
    return Remark(seat, leads ? 1010 : 1011, -1, 0, 0.25);
  }
  BlackjackHooks& hooks = m_rState.GetHooks();
  const int runnerUp = m_rSide.GetTournamentRunnerUp();
  // With a stake of 1000 the runner-up must be below 100 dollars; exactly 100 does not count.
  if (runnerUp >= 0 && hooks.GetBankroll(runnerUp).dollars < m_rSide.GetTournamentStake() / 10)
    return IsHuman(runnerUp) ? Remark(-1, 1040, -1, 0, 0.5) : Remark(runnerUp, 1015, -1, 0, 0.5);
  // Only the first seat found without dollars is spoken of. It is marked at once, so another broke
  // seat gets its turn in a later round.
  for (int seat = 0; seat < BJ_SEATS; ++seat) {
    if (hooks.GetPlayerType(seat) == CASINO_PLAYER_NONE || hooks.GetBankroll(seat).dollars != 0 ||
        m_aBrokeRemarkMade[seat])
      continue;
    m_aBrokeRemarkMade[seat] = 1;
    return IsHuman(seat) ? Remark(-1, 1038, -1, 0, 0.75) : Remark(seat, 1013, -1, 0, 0.75);
  }
  return none;
}

void BlackjackGame::SayEventLine(kivScript* script) {
  const int event = m_nPendingEvent;
  const int eventSeat = m_nEventSeat;
  // Copied and cleared first, so the next step moves on instead of speaking the same event again.
  m_nPendingEvent = m_nEventSeat = -1;
  if (eventSeat == BJ_DEALER) {
    const int line = DealerLineFor(event);
    // The side is called even without a line, since nothing is cued here and this call is what
    // passes the script on.
    if (line == -1) {
      m_rSide.SayDealerLine(-1, -1, false, script);
      return;
    }
    const bool speakNext = line == LINE_DEALER_BLACKJACK || line == LINE_PLAYER_BLACKJACK;
    m_rSide.SayDealerLine(line, event == 11 ? 0 : -1, speakNext, script);
    return;
  }
  BlackjackRemark remark = RemarkFor(event, eventSeat);
  // The event leaves the seat in turn pleased or displeased, whoever
  // speaks of it.
  const int current = m_rState.GetCurrentSeat();
  // Stored before a speaker is picked, because the pick reads seat 0's mood, which this may just
  // have changed.
  if (remark.mood != -1 && current >= 0 && current < BJ_SEATS) m_rState.SetMood(current, remark.mood);
  if (remark.situation != -1 && remark.seat == -1) remark.seat = m_rState.ChooseRemarkSeat(m_rState.GetMood(0));
  m_rSide.SayRemark(remark, script);
}

// StartRound clears exactly the flags listed here, so one left out would carry over into the next
// round. A new flag also needs the array size raised.
std::array<uint8_t*, 16> BlackjackGame::RoundFlags() {
  return {&m_bBetDelayDone,       &m_bBetsAnnounced,      &m_bInsuranceAnnounced,       &m_bDealerBlackjackAnnounced,
          &m_bDealerBlackjackRemarkMade, &m_bPlayerBlackjackAnnounced, &m_bActionAnnounced, &m_bActionChosen,
          &m_bPlayerBlackjackRemarkMade, &m_bDealerTotalAnnounced, &m_bResultAnnounced, &m_bResultRemarked,
          &m_bActionResultRemarked, &m_bTournamentTalkDone, &m_bBetsRecorded, &m_bAdviceWarningShown};
}

// The order of these calls, and of the list in RoundFlags, is the layout of the record; moving,
// adding or dropping an entry makes it differ from records made before.
void BlackjackGame::Sync(RecordStream& stream) {
  for (uint8_t* flag : RoundFlags()) stream.Sync(*flag);
  for (uint8_t& made : m_aBrokeRemarkMade) stream.Sync(made);
  stream.Sync(m_nPendingEvent);
  stream.Sync(m_nEventSeat);
}
