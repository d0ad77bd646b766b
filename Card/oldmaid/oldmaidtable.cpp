/*
 * Carries out the game's moves on the shared state, each within one call. RunRemovePair and
 * RunPickCard log and remark first, while the hands still show the position before the move, then
 * call RemovePair or TakeCard, redraw and cue the flow's next step. ClickCard is the person's way
 * in: depending on the phase it changes the pair selection or starts one of those two moves. The
 * busy flag lives in the game object and blocks clicks while a move runs; the highlights kept here
 * go by seat and slot.
 */
#include "Card/oldmaid/oldmaidtable.h"

#include "Card/oldmaid/oldmaidgame.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// The flow steps this long after a pair is removed or a card taken.
constexpr int MOVE_PAUSE = 30;

}  // namespace

void OldMaidTable::Reset() {
  m_rGame.ClearFlags();
  for (auto& seat : m_aHighlights)
    for (bool& lit : seat) lit = false;
}

void OldMaidTable::SetHighlight(int seat, int slot, bool on) {
  if (seat >= 0 && seat < OLDMAID_NUM_PLAYERS && slot >= 0 && slot < OLDMAID_HAND_SLOTS)
    m_aHighlights[seat][slot] = on;
}

bool OldMaidTable::IsHighlighted(int seat, int slot) const {
  return seat >= 0 && seat < OLDMAID_NUM_PLAYERS && slot >= 0 && slot < OLDMAID_HAND_SLOTS &&
         m_aHighlights[seat][slot];
}

void OldMaidTable::EndMove(int ticks) {
  // The flag drops before the pause, so the person can click again before the cued step runs.
  m_rGame.SetBusy(false);
  Refresh();
  m_rGame.CueNextStep(ticks);
}

// --- The moves, at once ---------------------------------------------------------------

void OldMaidTable::DealAll() {
  OldMaidState& state = m_rGame.State();
  LogicalDeck deck;
  deck.Build(DECK_OLD_MAID);
  deck.Shuffle(true, &state.GetRandom());
  // One card at a time from the dealer's left, round the table.
  int target = OldMaidState::NextSeat(state.GetDealer());
  // 41 cards over four seats: the seat after the dealer gets 11, the others 10.
  for (int dealt = 0; dealt < OLDMAID_DECK_SIZE; ++dealt) {
    AddCard(state.GetHand(target), OLDMAID_HAND_SLOTS, deck.DealCard());
    target = OldMaidState::NextSeat(target);
  }
  FinishDeal();
}

void OldMaidTable::FinishDeal() {
  OldMaidState& state = m_rGame.State();
  // Runs before the holder is looked up because it may replace the hands just dealt.
  m_rGame.ApplyDebugDeal();
  state.SetDealing(false);
  const int holder = state.FindTrollHolder();
  if (holder >= 0) state.SetHeldTroll(holder, true);
}

void OldMaidTable::RunDeal() {
  DealAll();
  Refresh();
  m_rGame.CueNextStep(0);
}

void OldMaidTable::RemovePair(int first, int second) {
  OldMaidState& state = m_rGame.State();
  const int seat = state.GetCurrentPlayer();
  SetHighlight(seat, first, false);
  SetHighlight(seat, second, false);
  state.RemoveCards(seat, first, second);
}

void OldMaidTable::RunRemovePair(int first, int second) {
  OldMaidState& state = m_rGame.State();
  const int seat = state.GetCurrentPlayer();
  DebugPrintf("Removing pair of cards whose ranks are %i.\n", GetRank(state.GetCard(seat, first)));
  m_rGame.SetBusy(true);
  const int event = PairChatEvent();
  if (event >= 0) m_rGame.Chat(event, seat);
  RemovePair(first, second);
  EndMove(MOVE_PAUSE);
}

int OldMaidTable::PairChatEvent() const {
  OldMaidState& state = m_rGame.State();
  const int seat = state.GetCurrentPlayer();
  // Pairs found while drawing are remarked on, but not the game's last.
  if (state.IsPairMatchingPhase() || state.GetTotalCards() <= 1) return -1;
  // The pair is still in the hand, so a size of 2 means removing it empties the hand.
  if (state.GetHandSize(seat) == 2) {
    DebugPrintf("Player %d out of cards\n", seat);
    return OLDMAID_CHAT_OUT_OF_CARDS;
  }
  DebugPrintf("Player %d found a pair\n", seat);
  // With three cards left, all in this hand, the pair is the last and goes unremarked.
  return state.GetTotalCards() != 3 ? OLDMAID_CHAT_PAIR_FOUND : -1;
}

bool OldMaidTable::LogFewChoices() const {
  OldMaidState& state = m_rGame.State();
  const int neighbour = state.GetNeighbour();
  if (state.GetHandSize(neighbour) >= 4) return false;
  m_rGame.LogFewCards(neighbour);
  // The log line is written for any player; the result only allows the spoken remark, which a
  // person's turn goes without.
  return !state.IsCurrentPlayerHuman();
}

void OldMaidTable::TakeCard(int cardSlot) {
  OldMaidState& state = m_rGame.State();
  const int seat = state.GetCurrentPlayer();
  const int neighbour = state.GetNeighbour();
  // The last three cards lie in these two hands. The check runs before the card moves because the
  // slot it gets refers to the neighbour's hand as it stands.
  if (state.GetHandSize(neighbour) + state.GetHandSize(seat) == 3 && state.GetTotalCards() == 3)
    m_rGame.CheckRewards(OLDMAID_CHECK_CARD_TAKEN, seat, neighbour, cardSlot);
  const CardCode card = state.GetCard(neighbour, cardSlot);
  // An empty slot leaves the drawn flag unset, so the turn still awaits its draw.
  if (card == EMPTY_CARD) return;
  // A taken card goes to the end of the hand.
  AddCard(state.GetHand(seat), OLDMAID_HAND_SLOTS, card);
  state.RemoveCards(neighbour, cardSlot, -1);
  state.SetDrawnThisTurn();
  if (GetRank(card) == OLDMAID_TROLL_RANK) state.SetHeldTroll(seat, true);
}

void OldMaidTable::RunPickCard(int displaySlot, int cardSlot) {
  OldMaidState& state = m_rGame.State();
  const int neighbour = state.GetNeighbour();
  const CardCode card = state.GetCard(neighbour, cardSlot);
  DebugPrintf("Picking card.  Rank = %i, Suit = %d.\n", GetRank(card), GetSuit(card));
  m_rGame.SetBusy(true);
  // Must come before TakeCard, which shrinks the neighbour's hand: a hand of 4 would count as 3
  // afterwards.
  if (LogFewChoices()) m_rGame.Chat(OLDMAID_CHAT_NO_CHOICE, state.GetCurrentPlayer());
  SetHighlight(neighbour, displaySlot, false);
  TakeCard(cardSlot);
  EndMove(MOVE_PAUSE);
}

void OldMaidTable::RunHandDone() {
  OldMaidState& state = m_rGame.State();
  Refresh();
  m_rGame.Chat(OLDMAID_CHAT_BECAME_TROLL, state.FindTrollHolder());
  m_rGame.CueNextStep(0);
}

void OldMaidTable::ShowStandings(bool restart) {
  if (restart) m_rGame.CueNextStep(0);
}

// --- The person's clicks -------------------------------------------------------------

bool OldMaidTable::ClickCard(int seat, int slot) {
  OldMaidGame& game = m_rGame;
  OldMaidState& state = game.State();
  OldMaidGameHooks& hooks = game.GameHooks();
  // Nothing is clicked while a move runs or the cards are dealt.
  if (game.IsBusy() || state.IsDealing() || state.IsGameOver()) return false;
  // Cleared before the turn is checked, so a click during a computer's turn also counts as
  // touching the game.
  state.SetGameUntouched(false);
  if (!state.IsCurrentPlayerHuman()) return false;
  hooks.StopSound(OLDMAID_SOUND_PAIR_PROMPT);
  hooks.StopSound(OLDMAID_SOUND_DRAW_PROMPT);
  const int current = state.GetCurrentPlayer();
  const bool tutorial = game.IsTutorialModeOn();
  int pairFirst = -1, pairSecond = -1;
  // A pair can be removed in the four opening turns or after drawing; before the draw, a pair in
  // the hand is ignored and the click must go to the neighbour.
  const bool pairsNow = (state.IsPairMatchingPhase() || state.HasDrawnThisTurn()) && state.FindPair(pairFirst, pairSecond);
  auto refuse = [&hooks] {
    hooks.PlaySound(OLDMAID_SOUND_REFUSED);
    return false;
  };
  if (pairsNow) {
    if (seat != current || slot < 0 || slot >= state.GetHandSize(current)) return refuse();
    // In the tutorial a card without a partner does nothing at all.
    if (tutorial && state.FindPartner(slot) < 0) return false;
    if (state.IsSelected(slot)) {
      state.ToggleSelection(slot);
      SetHighlight(current, slot, false);
      return true;
    }
    // The lowest selected slot, -1 when none.
    int selected = -1;
    for (int chosen : {state.data.firstSelection, state.data.secondSelection})
      if (chosen >= 0 && (selected < 0 || chosen < selected)) selected = chosen;
    if (tutorial)
      for (int k = 0; k < OLDMAID_HAND_SLOTS; ++k)
        if (k != selected) SetHighlight(current, k, false);
    if (selected < 0) {
      state.ToggleSelection(slot);
      SetHighlight(current, slot, true);
      return true;
    }
    if (GetRank(state.GetCard(current, slot)) == GetRank(state.GetCard(current, selected))) {
      // Cleared before the removal, because compacting the hand could leave this slot pointing at
      // another card.
      state.ToggleSelection(selected);
      SetHighlight(current, slot, true);
      // The lower slot goes first: RemoveCards takes a second slot of 0 as none, so slots 3 and 0
      // are passed as 0 and 3.
      RunRemovePair(slot < selected ? slot : selected, slot < selected ? selected : slot);
      return true;
    }
    // Another animal: the selection moves to the new card.
    state.ToggleSelection(slot);
    state.ToggleSelection(selected);
    SetHighlight(current, selected, false);
    SetHighlight(current, slot, true);
    return true;
  }
  if (!state.IsPairMatchingPhase() && !state.HasDrawnThisTurn()) {
    const int neighbour = state.GetNeighbour();
    const int size = state.GetHandSize(neighbour);
    if (seat != neighbour || slot < 0 || slot >= size) return refuse();
    // The clicked picture travels; the card taken is drawn at random.
    RunPickCard(slot, state.RandomNumber(size));
    return true;
  }
  // Reached in an opening turn without pairs, or after a draw that left none.
  return refuse();
}
