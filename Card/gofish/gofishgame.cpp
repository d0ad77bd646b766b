/*
 * Runs the game in small steps: a step reads the stage, starts one table move or changes the
 * stage, and returns, and play goes on when the next step is cued. NewGame and NextTurn prepare a
 * turn and cue a step, NextStep picks the move, and HandleGameOver takes over once the hands are
 * empty. When a person is to ask, NextStep cues nothing, and ChoosePlayer and ChooseCard start the
 * ask instead. Attach must come before a game is started or stepped, since those calls work
 * through its three pointers.
 */
#include "Card/gofish/gofishgame.h"

#include <string>

#include "Card/gofish/gofishtable.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// Indexed by seat, so the order must stay south, west, north, east. The development deal is read
// and logged under the same keys.
const char* const kHandKeys[GOFISH_NUM_PLAYERS] = {"GoFishSouthHand", "GoFishWestHand", "GoFishNorthHand",
                                                   "GoFishEastHand"};

// The short code of a card for the log ("QS", "10H").
struct CardText {
  explicit CardText(CardCode card) { FormatCardCode(text, GetRank(card), GetSuit(card), false); }
  char text[8] = {};
};

// The card the text names at the index; EMPTY_CARD when it names none of
// this deck's.
CardCode ParsedCard(const std::string& text, int index) {
  int rank = 0, suit = 0;
  ParseCardCode(text.c_str(), index, rank, suit);
  // This deck counts aces high, so a low ace from the parser is turned into the high one before
  // the range test.
  if (rank == ACELOW) rank = ACEHIGH;
  if (rank < TWO || rank > ACEHIGH || suit < CLUBS || suit > SPADES) return EMPTY_CARD;
  return MakeCard(rank, suit);
}

}  // namespace

void GoFishGame::Attach(GoFishState* state, GoFishAI* ai, GoFishTable* table) {
  m_pState = state;
  m_pAI = ai;
  m_pTable = table;
}

void GoFishGame::Init() {
  m_bBusy = false;
  m_bWinAnimationShown = false;
  m_rHooks.LoadTutorialTopics();
}

// The state's NewGame sets the turn count to 0 and the stage to dealing, so it must run before
// NextTurn, whose advance then begins from the dealer.
void GoFishGame::NewGame() {
  m_pTable->ResetTable();
  m_bWinAnimationShown = false;
  m_pState->NewGame();
  NextTurn(true);
  m_pTable->Refresh();
}

// With advance false the same player goes on. In the opening round the stage is left as it is, so
// dealing or the check for dealt books carries over to the next player.
void GoFishGame::NextTurn(bool advance) {
  GoFishState& state = *m_pState;
  if (advance) state.AdvancePlayer();
  int pause = 0;
  if (!state.IsOpeningRound()) {
    // An empty hand means a refill, unless all hands are empty: then there is nothing to play on
    // with, and NextStep tests for the end of the hand before it acts on the stage.
    const bool holds = state.GetPlayerHandSize(state.GetCurrentPlayer()) > 0;
    state.SetGoFishGameStage(holds || state.GetCardsInHands() == 0 ? GOFISH_GS_ASKING_FOR_CARDS
                                                                   : GOFISH_GS_REFILLING_HAND,
                             true);
    state.TakeBackup();
    pause = m_rHooks.GetGameSpeed(3);
  }
  CueNextStep(pause);
  m_pTable->HideBalloons();
}

// ChooseAsk chooses nothing when no other player holds a card, so NextStep tests this before it
// starts an ask.
bool GoFishGame::DoesAnyOpponentHoldCards() const {
  for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p)
    if (p != m_pState->GetCurrentPlayer() && m_pState->GetPlayerHandSize(p) > 0) return true;
  return false;
}

// --- The dispatcher -------------------------------------------------------------

void GoFishGame::NextStep() {
  GoFishState& state = *m_pState;
  state.TakeBackup();
  m_pTable->Refresh();
  const int stage = state.GetGoFishGameStage();
  // Dealing is tested before the end of the hand, because before the deal all hands are empty and
  // a table of computers would otherwise count as finished.
  if (stage == GOFISH_GS_DEALING) {
    m_pTable->RunDeal();
    return;
  }
  if (state.IsHandOver()) {
    HandleGameOver();
    return;
  }
  const int me = state.GetCurrentPlayer();
  switch (stage) {
    case GOFISH_GS_DEALT:
      state.SetGoFishGameStage(GOFISH_GS_CHECKING_BOOKS, true);
      m_pTable->StartFish();
      CueNextStep(m_rHooks.GetGameSpeed(2));
      return;
    case GOFISH_GS_CHECKING_BOOKS: {
      int i0, i1, i2, i3;
      if (state.FindFourOfAKind(i0, i1, i2, i3)) {
        m_pTable->RunBook(i0, i1, i2, i3);
        return;
      }
      // With no book left to lay down, the stage before this one decides whose turn follows. After
      // a refill or a plain fish the turn passes; after a lucky draw, or cards won by asking, the
      // same player asks again. An empty hand with stock left goes on to the asking stage, which
      // passes the turn itself.
      const int previous = state.GetPreviousStage();
      if (state.IsOpeningRound() || previous == GOFISH_GS_HAND_REFILLED ||
          (previous == GOFISH_GS_FISHING && !state.IsLuckyDraw()) ||
          (state.GetPlayerHandSize(me) == 0 && !state.HasStockCards())) {
        NextTurn(true);
        return;
      }
      state.SetGoFishGameStage(GOFISH_GS_ASKING_FOR_CARDS, true);
      CueNextStep(m_rHooks.GetGameSpeed(2));
      return;
    }
    case GOFISH_GS_ASKING_FOR_CARDS:
      // Nobody to ask (every other hand empty while the stock still holds
      // cards): no ask starts, and the turn passes, a person's too.
      if (state.GetPlayerHandSize(me) == 0 || !DoesAnyOpponentHoldCards()) {
        NextTurn(true);
        return;
      }
      if (state.IsPlayerHuman(me)) return;  // the presses choose
      m_pAI->ChooseAsk();
      m_pTable->RunAsk();
      return;
    case GOFISH_GS_GO_FISH: {
      if (!state.HasStockCards()) {
        NextTurn(true);
        return;
      }
      // The stage moves to fishing before the table starts, so a further step finds a stage that
      // does nothing and cannot start a second fish.
      const int fish = m_pAI->ChooseFish(*m_pTable);
      state.SetGoFishGameStage(GOFISH_GS_FISHING, true);
      m_pTable->RunFish(fish);
      return;
    }
    case GOFISH_GS_FISHING:
    case GOFISH_GS_WAITING_FOR_GO_FISH:
      return;
    case GOFISH_GS_REFILLING_HAND:
      m_pTable->RunRefill();
      return;
    default:
      Assert("false", __FILE__, __LINE__);
      return;
  }
}

// Takes one step of the ending per call. The first call comes with a stage of play, which must be
// numbered no higher than GOFISH_GS_REFILLING_HAND; it moves the stage on, so the result and
// rewards are booked once. Later calls play the win animation if it is due, show the standings,
// and then begin the next game.
void GoFishGame::HandleGameOver() {
  GoFishState& state = *m_pState;
  const int stage = state.GetGoFishGameStage();
  if (stage <= GOFISH_GS_REFILLING_HAND) {
    state.SetGoFishGameStage(GOFISH_GS_GAME_OVER, true);
    RecordResult();
    for (int seat = 0; seat < GOFISH_NUM_PLAYERS; ++seat) GiveRewards(GOFISH_REWARDS_GAME_OVER, seat);
    Say(GOFISH_CHAT_GAME_OVER, 0, true, m_rHooks.GetGameSpeed(3));
    return;
  }
  if (!m_bWinAnimationShown) {
    // Set even when no animation is due, so the test is made once; a call without an animation
    // falls through to the standings at once.
    m_bWinAnimationShown = true;
    if (state.IsPlayerHuman(0) && state.DidHumanWin(false)) {
      m_rHooks.PlayWinAnimation(0);
      return;
    }
  }
  if (stage == GOFISH_GS_GAME_OVER) {
    state.SetGoFishGameStage(GOFISH_GS_STANDINGS, true);
    m_pTable->ShowStandings();
    return;
  }
  state.NewGame();
  NextTurn(true);
  m_bWinAnimationShown = false;
}

// --- The person's choices ------------------------------------------------------

void GoFishGame::ChoosePlayer(int p) {
  ASSERT(m_pState->GetGoFishGameStage() == GOFISH_GS_ASKING_FOR_CARDS);
  m_pState->SetAskedPlayer(p);
  m_pTable->Refresh();
  StartAskIfChosen();
}

void GoFishGame::ChooseCard(int index) {
  ASSERT(m_pState->GetGoFishGameStage() == GOFISH_GS_ASKING_FOR_CARDS);
  m_pState->SetChosenCardIndex(index);
  m_pTable->Refresh();
  StartAskIfChosen();
}

// Player 0 and card index 0 are real choices, and AdvancePlayer sets both to -1, so the test is
// for 0 or more.
void GoFishGame::StartAskIfChosen() {
  if (m_pState->GetChosenCardIndex() >= 0 && m_pState->GetAskedPlayer() >= 0) m_pTable->RunAsk();
}

// --- Statistics and rewards -----------------------------------------------------

void GoFishGame::RecordResult() {
  GoFishState& state = *m_pState;
  ASSERT(state.IsGameOver());
  // The statistics are the user's, at south; a table of computers alone
  // keeps none.
  if (!state.IsPlayerHuman(0)) return;
  GoFishSettings* user = m_rHooks.GetUserRecord();
  if (!user) return;
  user->gamesPlayed += 1;
  // A person who shares the top book count is credited with a win here, while the win animation
  // and GOFISH_REWARD_WON need a win without a tie.
  if (state.DidHumanWin(true)) user->gamesWon += 1;
  m_rHooks.SaveUser();
}

// Computer seats and numbers off the table are turned away here, so a caller may loop over all the
// seats.
void GoFishGame::GiveRewards(int kind, int seat) {
  if (!m_rHooks.AreRewardsEnabled() || m_rHooks.IsTutorialActive() || m_rHooks.IsReplaying()) return;
  if (seat < 0 || seat >= GOFISH_NUM_PLAYERS || m_pState->IsPlayerComputer(seat)) return;
  GoFishState& state = *m_pState;
  auto give = [this, seat](int trigger) { m_rHooks.GiveReward(seat, trigger); };
  switch (kind) {
    case GOFISH_REWARDS_REFILL:
      if (state.HasStockCards()) give(GOFISH_REWARD_REFILLED);
      return;
    case GOFISH_REWARDS_LUCKY:
      give(GOFISH_REWARD_LUCKY_DRAW);
      return;
    case GOFISH_REWARDS_BOOK: {
      if (state.IsOpeningRound()) {
        give(GOFISH_REWARD_DEALT_BOOK);
        return;
      }
      // Looks at what the asker got from each other player this turn. One card from west and two
      // from north make takenFrom 2, which gives the two-player reward; three from west alone set
      // threeFromOne instead.
      bool threeFromOne = false;
      int takenFrom = 0;
      for (int other = 0; other < GOFISH_NUM_PLAYERS; ++other) {
        if (other == seat) continue;
        const int n = state.GetCardsReceived(seat, other);
        if (n == 3) {
          threeFromOne = true;
          break;
        }
        if (n > 0) ++takenFrom;
      }
      if (takenFrom == 2 && !threeFromOne) give(GOFISH_REWARD_TWO_PLAYERS);
      if (state.GetPreviousStage() == GOFISH_GS_FISHING && !state.IsLuckyDraw()) give(GOFISH_REWARD_FISHED_BOOK);
      if (threeFromOne) give(GOFISH_REWARD_THREE_FROM_ONE);
      // Tested for exactly 3, so a fourth book in the same turn does not give the reward again.
      if (state.GetBooksThisTurn(seat) == 3) give(GOFISH_REWARD_THIRD_BOOK);
      return;
    }
    case GOFISH_REWARDS_GAME_OVER: {
      if (!state.IsTie() && state.GetWinner(true) == seat) give(GOFISH_REWARD_WON);
      const int books = state.GetBookCount(seat);
      if (books == 9) give(GOFISH_REWARD_NINE_BOOKS);
      else if (books == 8) give(GOFISH_REWARD_EIGHT_BOOKS);
      else if (books == 7) give(GOFISH_REWARD_SEVEN_BOOKS);
      return;
    }
    default:
      return;
  }
}

// --- The development deal ---------------------------------------------------------

void GoFishGame::ApplyDebugDeal() {
  GoFishState& state = *m_pState;
  // A named card is fetched from wherever the deal put it and the card it
  // replaces goes there, so the 52 cards stay whole.
  auto place = [&state](CardCode* slot, CardCode card) {
    // An empty card leaves the slot as dealt. If a card is named twice the later place wins: a
    // queen of spades put in south's hand and then named in the pile moves to the pile, and south
    // gets the stock card it displaced.
    if (card == EMPTY_CARD || *slot == card) return;
    for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p)
      for (int i = 0; i < GOFISH_MAX_HAND_SIZE; ++i)
        if (state.GetPlayerHand(p)[i] == card) state.GetPlayerHand(p)[i] = *slot;
    for (CardCode& stockCard : state.block.stock)
      if (stockCard == card) stockCard = *slot;
    *slot = card;
  };
  for (int seat = 0; seat < GOFISH_NUM_PLAYERS; ++seat) {
    const std::string text = m_rHooks.GetDevelopmentString(kHandKeys[seat], 255);
    if (text.empty()) continue;
    for (int c = 0; c < GOFISH_HAND_DEALT; ++c) place(&state.GetPlayerHand(seat)[c], ParsedCard(text, c));
  }
  const std::string pile = m_rHooks.GetDevelopmentString("GoFishDrawPile", 512);
  if (!pile.empty())
    for (int c = 0; c < GOFISH_STOCK_SIZE; ++c) place(&state.block.stock[c], ParsedCard(pile, c));
  const int dealer = m_rHooks.GetDevelopmentInt("GoFishDealer", state.GetDealer());
  // A dealer the table does not have keeps the dealt one.
  if (dealer >= 0 && dealer < GOFISH_NUM_PLAYERS) state.SetDealer(dealer);
  // AdvancePlayer goes by the dealer only while the turn count is 0, so once a turn has begun a
  // changed dealer has to move the current player here.
  state.SetCurrentPlayer(GoFishState::NextPlayer(state.GetDealer()));

  // Written after the replacements, so the log shows the deal as it now stands.
  std::string log = "SUMMARY: HANDS:\n";
  auto append = [&log](const CardCode* cards, int count) {
    for (int i = 0; i < count; ++i)
      if (cards[i] != EMPTY_CARD) log += std::string(CardText(cards[i]).text) + " ";
    log += "\n";
  };
  for (int seat = 0; seat < GOFISH_NUM_PLAYERS; ++seat) {
    log += std::string(kHandKeys[seat]) + "=";
    append(state.GetPlayerHand(seat), GOFISH_HAND_DEALT);
  }
  log += "GoFishDrawPile=";
  append(state.GetStock(), GOFISH_STOCK_SIZE);
  log += "GoFishDealer=" + std::to_string(state.GetDealer()) + "\n";
  DebugString(log.c_str());
}

// --- Save, restore and speech -------------------------------------------------------

void GoFishGame::RestoreState(const GoFishStateBlock& block) {
  m_pTable->ResetTable();
  m_pState->block = block;
  m_pState->TakeBackup();
  m_pTable->StartFish();
  // NextStep does nothing in this waiting stage, so the step cued below would not bring the
  // blinking bottle back.
  if (m_pState->GetGoFishGameStage() == GOFISH_GS_WAITING_FOR_GO_FISH)
    m_pTable->BlinkBottle(m_pState->GetAskedPlayer());
  m_pTable->Refresh();
  CueNextStep(0);
}

// Chat chooses the line from the state as it is now, so call this while the state still shows the
// moment to be spoken about.
void GoFishGame::Say(int situation, int count, bool cueNextStep, int delay) {
  m_rHooks.Speak(m_pAI->Chat(situation, count), cueNextStep, delay);
}
