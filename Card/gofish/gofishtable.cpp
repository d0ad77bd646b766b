#include "Card/gofish/gofishtable.h"

#include "Card/gofish/gofishgame.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// Where the still fish of the base table stand.
constexpr int FISH_X[GOFISH_FISH_COUNT] = {60, 150, 280, 420, 540};

// The pause after a move, before the flow steps again.
constexpr int AFTER_MOVE_TICKS = 30;

}  // namespace

GoFishTable::GoFishTable(GoFishGame& game) : m_rGame(game) {
  for (int i = 0; i < GOFISH_FISH_COUNT; ++i) fish[i].x = FISH_X[i];
}

void GoFishTable::Refresh() {
  GoFishState& state = m_rGame.State();
  for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p) SortCardsByRank(state.GetPlayerHand(p), GOFISH_MAX_HAND_SIZE);
}

void GoFishTable::ResetTable() { m_rGame.SetBusy(false); }

void GoFishTable::ShowStandings() { m_rGame.CueNextStep(0); }

// --- Presses --------------------------------------------------------------------

bool GoFishTable::IsPersonAsking() const {
  GoFishState& state = m_rGame.State();
  return !m_rGame.IsBusy() && state.GetGoFishGameStage() == GOFISH_GS_ASKING_FOR_CARDS &&
         state.IsCurrentPlayerHuman() && !state.IsHandOver();
}

bool GoFishTable::ClickCard(int index) {
  GoFishState& state = m_rGame.State();
  // Only a person presses cards: the first press ends the fresh game's
  // wait, even one that asks nothing.
  state.SetFreshGame(false);
  if (!IsPersonAsking() || index < 0 || index >= state.GetPlayerHandSize(state.GetCurrentPlayer())) return false;
  m_rGame.ChooseCard(index);
  return true;
}

bool GoFishTable::ClickPlayer(int player) {
  GoFishState& state = m_rGame.State();
  if (!IsPersonAsking() || player < 0 || player >= GOFISH_NUM_PLAYERS || player == state.GetCurrentPlayer() ||
      state.GetPlayerHandSize(player) == 0)
    return false;
  m_rGame.ChoosePlayer(player);
  return true;
}

bool GoFishTable::ClickBottle(int seat) {
  GoFishState& state = m_rGame.State();
  if (m_rGame.IsBusy() || state.GetGoFishGameStage() != GOFISH_GS_WAITING_FOR_GO_FISH ||
      seat != state.GetAskedPlayer() || !state.IsPlayerHuman(seat))
    return false;
  RunGoFish();
  return true;
}

// --- The moves ------------------------------------------------------------------

void GoFishTable::RunDeal() {
  GoFishState& state = m_rGame.State();
  LogicalDeck deck;
  deck.Build(DECK_STANDARD);
  deck.Shuffle(true, &state.GetRandom());
  // Five each, one at a time round the table from the dealer's left.
  int receiver = GoFishState::NextPlayer(state.GetDealer());
  for (int dealt = 0; dealt < GOFISH_NUM_PLAYERS * GOFISH_HAND_DEALT; ++dealt) {
    AddCard(state.GetPlayerHand(receiver), GOFISH_MAX_HAND_SIZE, deck.DealCard());
    receiver = GoFishState::NextPlayer(receiver);
  }
  for (int i = 0; i < GOFISH_STOCK_SIZE; ++i) state.SetStockCard(i, deck.DealCard());
  state.SetStockPosition(0);
  m_rGame.ApplyDebugDeal();
  Refresh();
  m_rGame.CueNextStep(0);
  state.SetGoFishGameStage(GOFISH_GS_DEALT, true);
}

void GoFishTable::RunRefill() {
  GoFishState& state = m_rGame.State();
  m_rGame.SetBusy(true);
  const int player = state.GetCurrentPlayer();
  DebugPrintf("Player %d refills an empty hand\n", player);
  for (int drawn = 0; drawn < GOFISH_HAND_DEALT && state.HasStockCards(); ++drawn)
    state.AddCards(player, state.DrawFromStock());
  Refresh();
  m_rGame.CueNextStep(0);
  if (state.GetGoFishGameStage() != GOFISH_GS_REFILLING_HAND)
    state.SetGoFishGameStage(GOFISH_GS_HAND_REFILLED, true);
  m_rGame.GiveRewards(GOFISH_REWARDS_REFILL, player);
  state.SetGoFishGameStage(GOFISH_GS_CHECKING_BOOKS, true);
  m_rGame.SetBusy(false);
}

void GoFishTable::RunBook(int i0, int i1, int i2, int i3) {
  GoFishState& state = m_rGame.State();
  const int player = state.GetCurrentPlayer();
  const int rank = GetRank(state.GetHandCard(player, i0));
  DebugPrintf("Removing four cards whose ranks are %i.\n", rank);
  m_rGame.SetBusy(true);
  const bool holds = LayDownBook(rank, i0, i1, i2, i3);
  if (holds) m_rGame.Say(GOFISH_CHAT_BOOK, 0);
  const bool refill = !holds && !state.IsOpeningRound();
  CountBook();
  if (refill) {
    // The refill ends the move and steps the flow.
    RunRefill();
    return;
  }
  m_rGame.SetBusy(false);
  m_rGame.CueNextStep(AFTER_MOVE_TICKS);
}

bool GoFishTable::LayDownBook(int rank, int i0, int i1, int i2, int i3) {
  GoFishState& state = m_rGame.State();
  const int player = state.GetCurrentPlayer();
  state.SetBookCount(player, state.GetBookCount(player) + 1);
  m_rGame.AI().ForgetRank(rank);
  state.RemoveCards(player, i0, i1, i2, i3);
  Refresh();
  if (state.GetPlayerHandSize(player) == 0) return false;
  if (!state.IsOpeningRound()) {
    // After a fished card of another rank the turn ends once the books are
    // down; else the player asks again.
    if (state.GetPreviousStage() == GOFISH_GS_FISHING && !state.IsLuckyDraw())
      state.SetGoFishGameStage(GOFISH_GS_CHECKING_BOOKS, false);
    else
      state.SetGoFishGameStage(GOFISH_GS_ASKING_FOR_CARDS, true);
  }
  return true;
}

void GoFishTable::CountBook() {
  GoFishState& state = m_rGame.State();
  const int player = state.GetCurrentPlayer();
  state.SetBooksThisTurn(player, state.GetBooksThisTurn(player) + 1);
  m_rGame.GiveRewards(GOFISH_REWARDS_BOOK, player);
  for (int other = 0; other < GOFISH_NUM_PLAYERS; ++other)
    if (other != player) state.SetCardsReceived(player, other, 0);
}

void GoFishTable::RunAsk() {
  GoFishState& state = m_rGame.State();
  const int asker = state.GetCurrentPlayer();
  const int asked = state.GetAskedPlayer();
  const int rank = state.GetAskedRank();
  m_rGame.SetBusy(true);
  Refresh();
  if (state.GetPlayerHandSize(asker) == 0) {
    // Nothing left to ask with: the hand is refilled and the turn passes.
    RunRefill();
    return;
  }
  // A speaking asker puts the question; he names the rank unless he is a
  // person whose character's speech is off.
  if (state.CanPlayerSpeak(asker)) {
    m_rGame.Say(GOFISH_CHAT_ASK, 0);
    if (!state.IsPlayerHuman(asker) || m_rGame.GameHooks().IsCharacterSpeechOn()) m_rGame.Say(GOFISH_CHAT_RANK, 0);
  }
  DebugPrintf("Player %d asking for cards of rank: %d\n", asker, rank);
  HideBalloons();
  int at[3];
  const int n = state.FindCardsOfRank(asked, rank, at[0], at[1], at[2]);
  m_rGame.AI().RememberAsk(asked, asker, rank);
  if (n > 0) {
    CardCode taken[3] = {EMPTY_CARD, EMPTY_CARD, EMPTY_CARD};
    for (int j = 0; j < n; ++j) taken[j] = state.GetHandCard(asked, at[j]);
    state.SetCardsReceived(asker, asked, n);
    state.RemoveCards(asked, at[0], at[1], at[2], -1);
    DebugPrintf("Player %d gives %d card(s) of rank %d to player %d\n", asked, n, rank, asker);
    m_rGame.Say(GOFISH_CHAT_HAND_OVER, n);
    state.AddCards(asker, taken[0], taken[1], taken[2]);
    state.SetAskedPlayer(-1);
    state.SetChosenCardIndex(-1);
    Refresh();
    state.SetGoFishGameStage(GOFISH_GS_CHECKING_BOOKS, true);
    m_rGame.SetBusy(false);
    m_rGame.CueNextStep(AFTER_MOVE_TICKS);
    return;
  }
  if (state.IsPlayerHuman(asked)) {
    // The asked person says Go Fish himself, by pressing his bottle.
    state.SetGoFishGameStage(GOFISH_GS_WAITING_FOR_GO_FISH, true);
    BlinkBottle(asked);
    m_rGame.SetBusy(false);
    m_rGame.CueNextStep(AFTER_MOVE_TICKS);
    return;
  }
  RunGoFish();
}

void GoFishTable::RunGoFish() {
  GoFishState& state = m_rGame.State();
  m_rGame.SetBusy(true);
  state.SetGoFishGameStage(GOFISH_GS_GO_FISH, true);
  Refresh();
  DebugPrintf("Player %d says Go Fish\n", state.GetAskedPlayer());
  m_rGame.Say(GOFISH_CHAT_GO_FISH, 0);
  m_rGame.SetBusy(false);
  m_rGame.CueNextStep(AFTER_MOVE_TICKS);
}

void GoFishTable::RunFish(int /*fish*/) {
  GoFishState& state = m_rGame.State();
  HideBalloons();
  const int player = state.GetCurrentPlayer();
  const CardCode card = state.DrawFromStock();
  char text[8];
  FormatCardCode(text, GetRank(card), GetSuit(card), false);
  DebugPrintf("Player %d fishes %s\n", player, text);
  if (GetRank(card) == state.GetAskedRank()) {
    state.SetLuckyDraw(true);
    m_rGame.Say(GOFISH_CHAT_LUCKY, 0);
    m_rGame.GiveRewards(GOFISH_REWARDS_LUCKY, player);
  } else {
    state.SetLuckyDraw(false);
  }
  state.SetChosenCardIndex(-1);
  state.SetAskedPlayer(-1);
  state.AddCards(player, card);
  Refresh();
  m_rGame.AI().AgeMemory(player);
  state.SetGoFishGameStage(GOFISH_GS_CHECKING_BOOKS, true);
  m_rGame.SetBusy(false);
  m_rGame.CueNextStep(AFTER_MOVE_TICKS);
}
