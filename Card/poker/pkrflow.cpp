// The flow of a hand after the deal: two betting rounds round the draw, the
// showdown level by level, the payment and the closing remark.
#include <algorithm>

#include "Card/poker/pkrdrwai.h"
#include "Card/poker/pkrgame.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// Raises a betting round allows; cards the user may exchange.
constexpr int16_t RAISE_CAP = 3;
// Binds the user alone: the dialog is told of it and state 21 enforces it. Computer discards are
// not held to it.
constexpr int DISCARD_LIMIT = 3;

PokerStep Next(int state, int wait) {
  PokerStep step;
  step.next = state;
  step.wait = wait;
  return step;
}

// The next state comes with the cue of a dialog, a remark, a card or a
// posted action.
PokerStep Await(int state) { return Next(state, -1); }

PokerHandValue Evaluate(const PokerPlayer& player) {
  PokerHandValue value;
  player.GetHand().Evaluate(value);
  return value;
}

// An all-in player still draws and shows down but no longer bets, so the betting code tests for
// ACTIVE alone where the draw uses this.
bool InHand(const PokerPlayer& player) {
  return player.GetPlayerStatus() == PokerPlayer::ACTIVE || player.GetPlayerStatus() == PokerPlayer::ALLIN;
}

}  // namespace

// Starts with the seat after the dealer and tries the dealer after the others. Returns -1 when no
// occupied seat has either status, which callers must test before using the result as an index.
int PokerGame::FirstSeatAfterDealer(int status1, int status2) const {
  int seat = nDealer;
  for (int i = 0; i < MAX_POKER_PLAYERS; ++i) {
    seat = NextSeat(seat);
    const PokerPlayer* player = thePlayers[seat];
    if (IsOccupied(seat) && (player->GetPlayerStatus() == status1 || player->GetPlayerStatus() == status2))
      return seat;
  }
  return -1;
}

int PokerGame::ComputerPause() const {
  // A hand without the user runs without pauses.
  const int status = thePlayers[HUMAN_POSITION] ? thePlayers[HUMAN_POSITION]->GetPlayerStatus() : 0;
  if (status == PokerPlayer::FOLDED || status == PokerPlayer::NOTPLAYING) return 0;
  // A wait of -1 stands for waiting on a cue, so a negative pause must not get through to Next.
  return std::max(0, m_poHooks->GetComputerPause());
}

// Returns the move without carrying it out. For an open or a raise the size is left in the player
// as the desired chips, which state 5 picks up. The limit depends on whether the draw is over.
int PokerGame::Decide() {
  PokerPlayer& player = *thePlayers[nCurrentPlayer];
  if (player.GetPlayerType() == PokerPlayer::COMPUTER) {
    if (player.GetPlayerStatus() != PokerPlayer::ACTIVE) Assert("player->GetPlayerStatus() == ACTIVE", __FILE__, __LINE__);
    const BettingAction action = DecideDrawBet(!m_oHand.afterDraw, static_cast<int16_t>(m_oHand.playersDealt),
                                               static_cast<int16_t>(m_oHand.playersIn));
    if (action == ACTION_OPEN || action == ACTION_RAISE)
      player.SetDesiredLimitBetOrRaiseChips(player.ChooseLimitBetOrRaiseChips(
          nMinimumBet, m_oHand.afterDraw ? nMaximumBetAfterDraw : nMaximumBetBeforeDraw));
    return action;
  }
  if (player.GetPlayerType() == PokerPlayer::HUMAN) {
    if (player.GetPlayerStatus() != PokerPlayer::ACTIVE) Assert("player->GetPlayerStatus() == ACTIVE", __FILE__, __LINE__);
    return ACTION_ASK_HUMAN;
  }
  Assert("0", __FILE__, __LINE__);
  return ACTION_FOLD;
}

// The pot counts chips and the bankroll counts money: 4 chips at a unit of 5 take 20 from the
// bankroll.
void PokerGame::PayChips(PokerPlayer& player, int32_t chips) {
  player.SubtractFromBankroll(chips * nChipUnit);
  player.ShowBankroll();
}

// The new status takes the player out of later betting but keeps him in the draw and the showdown.
void PokerGame::GoAllIn(PokerPlayer& player, int32_t chips) {
  PayChips(player, chips);
  player.ShowAction(PokerPlayer::SHOW_ALLIN, 0);
  player.SetPlayerStatus(PokerPlayer::ALLIN);
}

void PokerGame::FoldCurrent() {
  PokerPlayer& player = *thePlayers[nCurrentPlayer];
  player.SetPlayerStatus(PokerPlayer::FOLDED);
  player.HideCards(7);
  player.ShowAction(PokerPlayer::SHOW_FOLD, 0);
  // The folded cards stay, hidden, in the hand; the pile takes them for the
  // draw, the last dealt first.
  const std::vector<PokerCard*>& cards = player.GetCards();
  for (int index = 4; index >= 0; --index)
    if (index < static_cast<int>(cards.size())) discardPile.push_back(cards[static_cast<size_t>(index)]);
  // The count feeds the computer players' later decisions, so it must drop with each fold. The pot
  // answers with the next position to act or one of the end codes that state 12 tests.
  --m_oHand.playersIn;
  m_oHand.nextPosition = thePot.Fold();
}

// Carries out h.action for the current player: the bankroll pays, the pot records the move, and
// the pot's answer goes to h.nextPosition for state 12. Amounts are chips here and are multiplied
// by nChipUnit for display.
void PokerGame::MakeMove() {
  PokerPlayer& player = *thePlayers[nCurrentPlayer];
  PokerHandState& h = m_oHand;
  // Whole chips only: a bankroll of 23 at a unit of 5 counts as 4 chips.
  const int32_t left = player.GetBankroll() / nChipUnit;
  const int32_t toCall = thePot.GetAmountToCall();
  const int32_t x = h.actionChips;
  auto call = [&]() {
    int32_t paid;
    // Having exactly the amount to call is all in as well, since no chip would be left to bet.
    if (left <= toCall) {
      GoAllIn(player, left);
      h.nextPosition = thePot.CallChips(left);
      paid = left;
    } else {
      PayChips(player, toCall);
      player.ShowAction(PokerPlayer::SHOW_CALL, 0);
      h.nextPosition = thePot.Call();
      paid = toCall;
    }
    ShowPotWithChips(paid * nChipUnit);
    PlayChipSound();
  };
  switch (h.action) {
    case ACTION_CHECK:
      h.nextPosition = thePot.Check();
      player.ShowAction(PokerPlayer::SHOW_CHECK, 0);
      break;
    case ACTION_OPEN:
      if (left <= x) {
        GoAllIn(player, left);
        h.nextPosition = thePot.AllInBet(left);
        ShowPotWithChips(left * nChipUnit);
      } else {
        PayChips(player, x);
        player.ShowAction(PokerPlayer::SHOW_OPEN, x * nChipUnit);
        h.nextPosition = thePot.Bet(x);
        ShowPotWithChips(x * nChipUnit);
      }
      PlayChipSound();
      break;
    case ACTION_CALL:
      call();
      break;
    case ACTION_RAISE:
      // A raise the player cannot cover is a call, or an all-in raise when
      // at least the minimum bet is left above the call.
      if (left <= toCall || (left <= toCall + x && left - toCall < nMinimumBet)) {
        // With 10 to call, a raise of 5 and a minimum bet of 3, a player with 12 left has just 2
        // above the call and calls. With 14 left, the 4 above it make an all-in raise.
        call();
      } else if (left <= toCall + x) {
        GoAllIn(player, left);
        h.nextPosition = thePot.AllInRaise(left - toCall);
        ShowPotWithChips(left * nChipUnit);
        PlayChipSound();
      } else {
        PayChips(player, toCall + x);
        player.ShowAction(PokerPlayer::SHOW_RAISE, x * nChipUnit);
        // The pot is told the raise alone, while the bankroll and the display take the call and
        // the raise together.
        h.nextPosition = thePot.Raise(x);
        ShowPotWithChips((toCall + x) * nChipUnit);
        PlayChipSound();
      }
      break;
    case ACTION_FOLD:
      FoldCurrent();
      break;
    default:
      Assert("0", __FILE__, __LINE__);
      break;
  }
}

// Picks a random computer player to speak about the user's win. After a showdown it is one still
// active, if there is one; otherwise any computer seat will do. The hand then waits for the
// remark's cue.
PokerStep PokerGame::RemarkOnUserWin() {
  int computers[MAX_POKER_PLAYERS];
  int active[MAX_POKER_PLAYERS];
  int m = 0, a = 0;
  for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat) {
    if (!thePlayers[seat] || thePlayers[seat]->GetPlayerType() != PokerPlayer::COMPUTER) continue;
    computers[m++] = seat;
    if (thePlayers[seat]->GetPlayerStatus() == PokerPlayer::ACTIVE) active[a++] = seat;
  }
  const int seatA = a > 0 ? active[RandomNumber(a)] : -1;
  const int seatB = m > 0 ? computers[RandomNumber(m)] : -1;
  // With no computer player seated nobody would give the cue, so the hand moves on by time.
  if (seatB < 0) return Next(41, 1);
  kivScript* cue = m_poHooks->GetHandScript();
  if (m_oHand.handRemark == REMARK_SHOWDOWN_WIN) {
    if (seatA >= 0) {
      PokerCharacter* character = thePlayers[seatA]->GetCharacter();
      // A speaker who lost with a straight or better complains about the result half the time. The
      // comparison relies on the categories being ordered by strength.
      if (Evaluate(*thePlayers[seatA]).GetCategory() >= Straight && RandomNumber(2) == 0)
        character->CommentBadResult(cue);
      else
        character->CommentUserWinsHand(cue);
    } else {
      thePlayers[seatB]->GetCharacter()->CommentUserWinsHand(cue);
    }
  } else {
    thePlayers[seatB]->GetCharacter()->CommentUserWinsWithoutShowdown(cue);
  }
  return Await(41);
}

// Runs one step of the hand and returns the next state with either a wait or a cue to await.
// States 3 to 14 are a betting round, run before and after the draw; 15 to 26 are the draw, 35 to
// 38 the showdown and payment, 39 to 44 the end. What must survive between steps lives in m_oHand,
// nCurrentPlayer and the players.
PokerStep PokerGame::HandStep(int state) {
  PokerHandState& h = m_oHand;
  kivScript* cue = m_poHooks->GetHandScript();
  // Fetched once on entry, so a state that changes nCurrentPlayer must not use this pointer for
  // the new player; the next step fetches it again.
  PokerPlayer* current = GetPlayer(nCurrentPlayer);
  switch (state) {
    case 0:
      // Fewer than two players dealt in make no hand, so it ends before any statistics are
      // counted.
      if (h.playersDealt < 2) return Next(44, 0);
      h.afterDraw = false;
      for (int i = 0; i < MAX_POKER_PLAYERS; ++i) {
        if (!IsOccupied(i)) continue;
        // Each seat keeps its own record of every active seat, itself included.
        for (int j = 0; j < MAX_POKER_PLAYERS; ++j)
          if (IsOccupied(j) && thePlayers[j]->GetPlayerStatus() == PokerPlayer::ACTIVE)
            thePlayers[i]->GetDrawOpponentStats()->CountHandDealt(static_cast<int16_t>(j),
                                                                  static_cast<int16_t>(h.playersDealt));
      }
      return Next(1, 4);
    case 1:
      for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat) {
        PokerPlayer& player = *thePlayers[seat];
        if (!IsOccupied(seat) || player.GetPlayerStatus() == PokerPlayer::NOTPLAYING) continue;
        player.SortHand();
        if (IsHuman(&player) || bShowAllHands) player.ShowHandCards(true);
      }
      return Next(3, 4);

    // The betting rounds.
    case 3: {
      // The round is skipped once betting is over for the hand or nobody is left who can bet.
      // State 14 then leads on to the draw or the showdown.
      const int first = h.noMoreBetting ? -1 : FirstSeatAfterDealer(PokerPlayer::ACTIVE);
      if (first < 0) return Next(14, 30);
      nCurrentPlayer = first;
      thePot.StartBettingRound(static_cast<int16_t>(thePlayers[first]->GetPotPosition()), RAISE_CAP);
      return Next(4, 0);
    }
    case 4: {
      m_poHooks->SetTurnSeat(nCurrentPlayer);
      // The user gets neither the thinking mark nor the pause.
      if (IsHuman(current)) return Next(5, 0);
      current->ShowAction(PokerPlayer::SHOW_THINKING, 0);
      return Next(5, ComputerPause());
    }
    case 5: {
      // Coming back from a cancelled or unknown dialog answer, the user is simply asked again. The
      // flag is cleared so that it serves one return only.
      if (h.betCancelled) {
        h.betCancelled = false;
        h.action = ACTION_ASK_HUMAN;
      } else {
        h.action = Decide();
      }
      const int32_t left = current->GetBankroll() / nChipUnit;
      if (h.action == ACTION_ASK_HUMAN) {
        const int32_t toCall = thePot.GetAmountToCall();
        const int allowance = !thePot.IsCheckOrBetPossible() && toCall >= left ? 0 : -1;
        m_poHooks->AskMakePlay(current->GetBankroll(), toCall, thePot.IsRaisePossible(), thePot.IsCheckOrBetPossible(),
                               allowance);
        return Await(6);
      }
      if (h.action == ACTION_OPEN || h.action == ACTION_RAISE) h.actionChips = current->GetDesiredLimitBetOrRaiseChips();
      // A player short of the minimum bet cannot open, and checking costs nothing.
      if (h.action == ACTION_OPEN && left < nMinimumBet) h.action = ACTION_CHECK;
      return Next(10, 0);
    }
    case 6: {
      const int answer = m_poHooks->GetMakePlayAnswer();
      // Answer 2 bets or raises and needs a second dialog for the size; 1 checks or calls, and 3
      // folds.
      if (answer == 2) {
        const bool open = thePot.IsCheckOrBetPossible();
        h.action = open ? ACTION_OPEN : ACTION_RAISE;
        const int32_t maximum = (h.afterDraw ? nMaximumBetAfterDraw : nMaximumBetBeforeDraw) * nChipUnit;
        if (thePot.IsCallPossible()) {
          if (!thePot.IsRaisePossible()) Assert("pokerGame->thePot.IsRaisePossible()", __FILE__, __LINE__);
          // The dialog works in money, so chip amounts are multiplied. For a raise, the cost of
          // the call is taken off the bankroll first.
          m_poHooks->AskBet(true, current->GetBankroll() - thePot.GetAmountToCall() * nChipUnit,
                            nMinimumBet * nChipUnit, maximum);
        } else {
          m_poHooks->AskBet(false, current->GetBankroll(), nMinimumBet * nChipUnit, maximum);
        }
        return Await(7);
      }
      if (answer == 1) {
        h.action = thePot.IsCheckOrBetPossible() ? ACTION_CHECK : ACTION_CALL;
      } else if (answer == 3) {
        h.action = ACTION_FOLD;
      } else {
        // Not an answer of the dialog's: it is asked again.
        Assert("0", __FILE__, __LINE__);
        h.betCancelled = true;
        return Next(5, 0);
      }
      // The move is posted instead of made here; state 8 reads it from the player's pending
      // fields.
      PostBetAction(1, h.actionChips, static_cast<char>(h.action));
      return Await(8);
    }
    case 7: {
      const int answer = m_poHooks->GetBetAnswer();
      if (answer == 30001) {
        // The amount comes back in money and is rounded down to whole chips: 17 at a unit of 5
        // gives 3.
        h.actionChips = m_poHooks->GetBetAmount() / nChipUnit;
        PostBetAction(1, h.actionChips, static_cast<char>(h.action));
        return Await(8);
      }
      if (answer != 30002) Assert("false", __FILE__, __LINE__);
      // Cancel: the play dialog again, with no new decision.
      h.betCancelled = true;
      return Next(5, 0);
    }
    case 8:
      h.action = current->ucPendingAction;
      if (h.action == ACTION_OPEN || h.action == ACTION_RAISE) h.actionChips = current->lPendingActionChips;
      current->HideAction();
      // Goes straight to the move, past state 10, because the remark there belongs to computer
      // players.
      return Next(11, 0);
    case 10: {
      // The computer player's remark, before its move.
      PokerCharacter* character = current->GetCharacter();
      const int32_t left = current->GetBankroll() / nChipUnit;
      switch (h.action) {
        case ACTION_FOLD: {
          const int r1 = RandomNumber(2 * h.playersDealt);
          const int r2 = RandomNumber(2 * h.playersDealt);
          // The bar for a large pot varies. With five players dealt in, each roll is 0 to 9, so
          // the pot must exceed between 5 and 23 maximum bets.
          if (thePot.GetTotal() > (r1 + r2 + 5) * nMaximumBetAfterDraw)
            character->CommentFoldLargePot(cue);
          else
            character->CommentFold(cue);
          break;
        }
        case ACTION_CHECK:
          character->CommentCheck(cue);
          break;
        case ACTION_CALL:
          character->CommentCall(cue);
          break;
        case ACTION_OPEN:
          character->CommentOpen(cue);
          break;
        default:
          // MakeMove turns a raise with nothing left above the call into a call, so the remark has
          // to say the same.
          if (left <= thePot.GetAmountToCall())
            character->CommentCall(cue);
          else
            character->CommentRaise(cue);
          break;
      }
      return Await(11);
    }
    case 11:
      MakeMove();
      return Next(12, 20);
    case 12:
      // The pot's answer is an end code or a position, so the codes must be ruled out before it is
      // turned into a seat.
      if (h.nextPosition == PokerPot::ENDOFROUND) return Next(14, 0);
      if (h.nextPosition == PokerPot::ONEPLAYERLEFT) return Next(38, 0);
      if (h.nextPosition == PokerPot::NOMOREBETTING) return Next(13, 0);
      nCurrentPlayer = GetSeatOfPotPosition(h.nextPosition);
      return Next(4, 0);
    case 13:
      // Chips that no one matched go back first. The flag then makes state 3 skip the later
      // betting, while any draw still to come is played.
      ReturnUncalledChips();
      h.noMoreBetting = true;
      return Next(14, 4);
    case 14:
      return Next(h.afterDraw ? 35 : 15, 60);

    // The draw.
    case 15: {
      for (PokerPlayer* player : thePlayers) {
        player->HideAction();
        // Marks a seat that has not drawn yet, as 0 would mean standing pat. EstimateWinChance
        // adds no threat for it.
        player->nCardsDrawn = -1;
      }
      // Set before any card changes hands, so that state 14, when reached again, leads to the
      // showdown and not to a second draw.
      h.afterDraw = true;
      const int first = FirstSeatAfterDealer(PokerPlayer::ACTIVE, PokerPlayer::ALLIN);
      if (first < 0) return Next(26, 0);
      nCurrentPlayer = first;
      return Next(17, 0);
    }
    case 17:
      m_poHooks->SetTurnSeat(nCurrentPlayer);
      // State 22 counts the cards dealt to one seat, so the count restarts with every turn.
      h.cardsGiven = 0;
      if (IsOccupied(nCurrentPlayer) && InHand(*current)) {
        if (IsHuman(current)) {
          std::fill(std::begin(h.discardFlags), std::end(h.discardFlags), 0);
          m_poHooks->AskDiscard(DISCARD_LIMIT);
          return Await(21);
        }
        return Next(18, 0);
      }
      // Folded and empty seats are passed over. The walk began after the dealer, so reaching him
      // means everyone has had a turn.
      if (nCurrentPlayer == nDealer) return Next(26, 0);
      NextPlayer();
      return Next(17, 0);
    case 21: {
      uint8_t selection[5] = {};
      m_poHooks->GetDiscardSelection(selection);
      char flags[5] = {};
      // The user discards three cards at the most.
      int marked = 0;
      // An overlong selection keeps its first three cards in hand order: marks on 0, 1, 3 and 4
      // become 0, 1 and 3.
      for (int k = 0; k < 5; ++k)
        if (selection[k] && marked < DISCARD_LIMIT) {
          flags[k] = 1;
          ++marked;
        }
      PostAction(2, flags);
      return Await(16);
    }
    case 16:
      return Next(22, 0);
    case 18: {
      current->nCardsDrawn = 0;
      bool discard[5] = {};
      // Needs the hand still complete, so the cards leave it only later, in state 20.
      DecideDrawDiscards(discard, static_cast<int16_t>(h.playersIn));
      for (int k = 0; k < 5; ++k) {
        h.discardFlags[k] = discard[k] ? 1 : 0;
        current->nCardsDrawn += discard[k] ? 1 : 0;
      }
      return Next(19, ComputerPause());
    }
    case 19: {
      const int drawn = current->nCardsDrawn;
      // A draw of two or three cards passes without a remark, and so does the dealer's. State 24
      // follows the same rule for the user's draw.
      if ((drawn == 0 || drawn == 1 || drawn >= 4) && nCurrentPlayer != nDealer) {
        current->GetCharacter()->CommentNothing(cue);
        return Await(20);
      }
      return Next(20, 0);
    }
    case 20: {
      std::vector<PokerCard*>& cards = current->GetCards();
      // Runs from the last card down, because erasing one shifts those behind it and would make
      // the remaining flags point at the wrong cards.
      for (int k = 4; k >= 0; --k) {
        if (!h.discardFlags[k] || k >= static_cast<int>(cards.size())) continue;
        PokerCard* card = cards[static_cast<size_t>(k)];
        if (PokerCardPicture* picture = card->GetPicture()) picture->HideCard();
        discardPile.push_back(card);
        cards.erase(cards.begin() + k);
      }
      current->PlaceCards(false);
      return Next(22, 4);
    }
    case 22:
      ArrangeHands(static_cast<int16_t>(nCurrentPlayer), true);
      // Relies on the marks for one card and up following SHOW_STOOD_PAT in order. A count still
      // at -1 is shown as standing pat.
      current->ShowAction(PokerPlayer::SHOW_STOOD_PAT + std::max(current->nCardsDrawn, 0), 0);
      if (current->nCardsDrawn <= 0) return Next(23, 4);
      // The state repeats once per card. For three cards, the first two return here by time and
      // the third waits for its cue before state 23.
      if (++h.cardsGiven < current->nCardsDrawn) {
        DealCard(current, nullptr);
        return Next(22, m_poHooks->IsSoundOn() ? 8 : 0);
      }
      DealCard(current, cue);
      return Await(23);
    case 23: {
      ArrangeHands(static_cast<int16_t>(nCurrentPlayer), true);
      current->SortHand();
      const bool humanIn = IsHuman(current) && InHand(*current);
      if (humanIn || bShowAllHands) current->ShowHandCards(true);
      if (humanIn) AwardReward(0, nCurrentPlayer, Evaluate(*current));
      current->PlaceCards(IsHuman(current) || bShowAllHands);
      // State 24 lets a computer player comment on the user's draw; an all-in user is passed over.
      return Next(IsHuman(current) && current->GetPlayerStatus() == PokerPlayer::ACTIVE ? 24 : 25, 0);
    }
    case 24: {
      int active[MAX_POKER_PLAYERS];
      int n = 0;
      for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat)
        if (IsOccupied(seat) && thePlayers[seat]->GetPlayerType() == PokerPlayer::COMPUTER &&
            thePlayers[seat]->GetPlayerStatus() == PokerPlayer::ACTIVE)
          active[n++] = seat;
      if (n == 0) return Next(25, 0);
      const int whiner = active[RandomNumber(n)];
      const int drawn = current->nCardsDrawn;
      if (nCurrentPlayer == nDealer || drawn == 2 || drawn == 3) return Next(25, 0);
      thePlayers[whiner]->GetCharacter()->CommentNothing(cue);
      return Await(25);
    }
    case 25:
      // The dealer draws last, so his turn closes the draw.
      if (nCurrentPlayer == nDealer) return Next(26, 4);
      NextPlayer();
      return Next(17, 4);
    case 26:
      // Back to the betting states for the second round.
      return Next(3, 30);

    // The showdown and the payment.
    case 35:
      m_poHooks->SetTurnSeat(-1);
      for (PokerPlayer* player : thePlayers) player->HideAction();
      // Asked again after every level that state 37 pays; when it answers false, nothing is left
      // to settle and the closing remark follows.
      return Next(thePot.StartShowdown() ? 36 : 39, 0);
    case 36: {
      // One hand is shown per step. The state returns to itself until the pot has no more
      // positions to show, and state 37 then compares the hands recorded here.
      const int16_t position = thePot.GetShowdownPlayer();
      if (position == PokerPot::ENDOFROUND) return Next(37, 10);
      const int seat = GetSeatOfPotPosition(position);
      PokerPlayer& player = *thePlayers[seat];
      if (player.GetPlayerStatus() == PokerPlayer::FOLDED)
        Assert("player->GetPlayerStatus() != FOLDED", __FILE__, __LINE__);
      if (player.GetPlayerStatus() == PokerPlayer::NOTPLAYING)
        Assert("player->GetPlayerStatus() != NOTPLAYING", __FILE__, __LINE__);
      player.SortAndShowHand();
      const PokerHandValue value = Evaluate(player);
      player.ShowHandCategory(value.GetDisplayCategory());
      thePot.SetShowdownHand(position, value);
      for (int s = 0; s < MAX_POKER_PLAYERS; ++s)
        if (IsOccupied(s))
          thePlayers[s]->GetDrawOpponentStats()->CountShowdown(static_cast<int16_t>(seat),
                                                               static_cast<int16_t>(h.playersDealt));
      return Next(36, 30);
    }
    case 37: {
      h.winner = thePot.Showdown(true);
      auto pay = [this](int16_t position) {
        PokerPlayer& player = *thePlayers[GetSeatOfPotPosition(position)];
        // The pot's share is in chips, so it is turned into money for the bankroll.
        player.AddToBankroll(thePot.GetShowdownChips(position) * nChipUnit);
        player.ShowBankroll();
        player.ShowWinnerMark();
      };
      if (h.winner == PokerPot::TIEDWINNERS) {
        // The iterator hands out one tied winner per call and ends with -1; each is paid the share
        // the pot holds for his position.
        for (int16_t w = thePot.GetNextTiedWinner(); w != -1; w = thePot.GetNextTiedWinner()) pay(w);
        // Each level overwrites the remark, so the last one paid decides it, and a tie there
        // leaves the hand without one.
        h.handRemark = REMARK_NONE;
      } else if (h.winner >= 0) {
        pay(h.winner);
        h.handRemark = REMARK_SHOWDOWN_WIN;
        h.remarkSeat = GetSeatOfPotPosition(h.winner);
      } else {
        Assert("shWinner >= 0", __FILE__, __LINE__);
      }
      return Next(35, 30);
    }
    // Reached when the others have folded: the last player takes the whole pot without showing his
    // cards.
    case 38: {
      const int16_t last = thePot.GetLastPlayer();
      const int seat = GetSeatOfPotPosition(last);
      PokerPlayer& winner = *thePlayers[seat];
      winner.ShowWinnerMark();
      for (int s = 0; s < MAX_POKER_PLAYERS; ++s)
        if (IsOccupied(s))
          thePlayers[s]->GetDrawOpponentStats()->CountUncontestedWin(static_cast<int16_t>(seat),
                                                                     static_cast<int16_t>(h.playersDealt));
      winner.AddToBankroll(thePot.GetTotal() * nChipUnit);
      winner.ShowBankroll();
      h.handRemark = REMARK_UNCONTESTED_WIN;
      h.remarkSeat = seat;
      return Next(39, 45);
    }

    // The end of the hand.
    case 39: {
      // Without a remark or a player to make it, no cue would arrive, so the hand goes on by time.
      if (h.handRemark == REMARK_NONE || !GetPlayer(h.remarkSeat)) return Next(41, 1);
      PokerPlayer& player = *thePlayers[h.remarkSeat];
      if (player.GetPlayerType() == PokerPlayer::COMPUTER) {
        if (h.handRemark == REMARK_SHOWDOWN_WIN)
          player.GetCharacter()->CommentWinHand(cue);
        else
          player.GetCharacter()->CommentWinWithoutShowdown(cue);
        return Await(41);
      }
      return RemarkOnUserWin();
    }
    case 41:
      m_poHooks->SetTurnSeat(-1);
      return Next(42, 60);
    case 42:
      return Next(44, 0);
    case 44: {
      m_poHooks->SetTurnSeat(-1);
      PokerStep step;
      step.end = true;
      return step;
    }
    default:
      Assert("false", __FILE__, __LINE__);
      // An unknown state waits on a cue where it is instead of running into another part of the
      // hand.
      return Await(state);
  }
}
