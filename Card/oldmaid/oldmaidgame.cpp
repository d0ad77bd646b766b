/*
 * Drives a game of Old Maid as a chain of steps. Start sets up table and state and cues NextStep,
 * which on each call does one thing (the deal, a stage of the game's end, or part of a person's or
 * computer's turn) and returns, leaving the table's action, a person's click or a new cue to bring
 * the next call. The position lives in the shared state, and the snapshot taken at the start of a
 * step is what a save keeps. Tick runs beside this chain and only blinks the tutorial's hints.
 */
#include "Card/oldmaid/oldmaidgame.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Card/oldmaid/oldmaidtable.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

// Ranks 1 to 10, then the troll.
const char* const kRankNames[11] = {"Cat", "Cow", "Dog", "Duck", "Goat", "Horse", "Mouse", "Pig", "Rooster", "Sheep",
                                    "Troll"};
// Indexed by seat. The same words are the ini keys of the development deal and the labels of its
// log, which prints hands in the form ReadDebugHand reads.
const char* const kHandKeys[OLDMAID_NUM_PLAYERS] = {"OldMaidSouthHand", "OldMaidWestHand", "OldMaidNorthHand",
                                                    "OldMaidEastHand"};
constexpr int DEBUG_HAND_SIZE = 255;

}  // namespace

// The other methods use these pointers unchecked, so this has to run before Start, RestoreState,
// Tick or any step.
void OldMaidGame::Attach(OldMaidState* state, OldMaidAI* ai, OldMaidTable* table) {
  m_pState = state;
  m_pAI = ai;
  m_pTable = table;
}

void OldMaidGame::Init() {
  ClearFlags();
  m_nTickCounter = 0;
  m_rHooks.LoadTutorialTopics("SID_OLDMAID_OLDMAID", "SID_OLDMAID");
}

// While m_bBusy is set, Tick holds back the tutorial's hints; the other two flags record how far
// HandleGameOver has come.
void OldMaidGame::ClearFlags() {
  m_bHandDoneStarted = false;
  m_bStandingsShown = false;
  m_bBusy = false;
}

void OldMaidGame::Start() {
  m_pTable->Reset();
  m_pState->NewGame();
  // A save before the first step keeps the fresh game.
  m_pState->TakeSnapshot();
  m_nTickCounter = 0;
  CueNextStep(0);
}

// --- The dispatcher ---------------------------------------------------------------

void OldMaidGame::NextStep() {
  // The order of the tests matters: dealing and a finished game are dealt with first, so the turn
  // code below runs only in a game under way.
  OldMaidState& state = *m_pState;
  // A saved game holds the position at the start of this step.
  state.TakeSnapshot();
  m_pTable->Refresh();
  if (state.IsDealing()) {
    m_pTable->RunDeal();
    return;
  }
  if (state.IsGameOver()) {
    HandleGameOver();
    return;
  }
  if (state.IsPairMatchingPhase() && state.GetHandSize(state.GetCurrentPlayer()) >= 10)
    CheckRewards(OLDMAID_CHECK_DEALT, state.GetCurrentPlayer());
  if (state.IsCurrentPlayerHuman()) HumanStep();
  else ComputerStep();
}

// Runs over three steps: the first records the result and plays the ending, the second gives the
// last rewards and shows the standings, the third starts a new game and clears both flags for its
// end.
bool OldMaidGame::HandleGameOver() {
  if (!m_bHandDoneStarted) {
    RecordGameOver();
    // Set before the table acts, so that the next step goes on to the standings and the game is
    // not counted twice.
    m_bHandDoneStarted = true;
    m_pTable->RunHandDone();
    return true;
  }
  if (!m_bStandingsShown) {
    for (int seat = 0; seat < OLDMAID_NUM_PLAYERS; ++seat) CheckRewards(OLDMAID_CHECK_GAME_OVER, seat);
    m_pTable->ShowStandings(true);
    m_bStandingsShown = true;
    return true;
  }
  m_pState->NewGame();
  m_bHandDoneStarted = false;
  m_bStandingsShown = false;
  CueNextStep(m_rHooks.GetGameSpeed(3));
  return true;
}

void OldMaidGame::HumanStep() {
  OldMaidState& state = *m_pState;
  const int neighbour = state.GetNeighbour();
  const bool pairPhase = state.IsPairMatchingPhase();
  int first = -1, second = -1;
  const bool hasPair = state.FindPair(first, second);
  // At most one prompt sounds per step, and the state remembers each one given so that it is not
  // repeated at every step.
  if (IsTutorialModeOn()) {
    if (hasPair && !state.WasPairPromptGiven()) {
      DebugPrintf("Tell human to remove pairs now.\n");
      m_rHooks.PlaySound(OLDMAID_SOUND_PAIR_PROMPT);
      state.SetPairPromptGiven();
    } else if (!pairPhase && !state.WasDrawPromptGiven()) {
      DebugPrintf("Tell human to choose card from opponent.\n");
      m_rHooks.PlaySound(OLDMAID_SOUND_DRAW_PROMPT);
      state.SetDrawPromptGiven();
    }
  }
  const int neighbourCards = state.GetHandSize(neighbour);
  // While pairs are being matched only a pair holds the turn. Later a pair does, or a draw still
  // to be made from a neighbour with cards; someone who has drawn and has no pair falls through to
  // EndTurn.
  const bool mustAct = pairPhase ? hasPair : hasPair || (!state.HasDrawnThisTurn() && neighbourCards > 0);
  if (mustAct) {
    // The turn waits for the person without a remark. This must stay ahead of Chat, as
    // ChooseChatLine asserts on a neighbour with four or more cards.
    if (neighbourCards >= 4) return;
    if (!IsTutorialModeOn() || state.WasDrawPromptGiven()) LogFewCards(neighbour);
    Chat(OLDMAID_CHAT_NO_CHOICE, state.GetCurrentPlayer());
    return;  // the person's click moves the game on
  }
  // Must come before EndTurn, because the check asserts the matching phase and counts the hand of
  // the player whose turn is ending.
  if (pairPhase) CheckRewards(OLDMAID_CHECK_PAIRS_DONE, state.GetCurrentPlayer());
  EndTurn();
}

// Does one action per step. After a draw the following steps come back to the first branch, take
// off one pair each and end the turn when none is left.
void OldMaidGame::ComputerStep() {
  OldMaidState& state = *m_pState;
  if (state.IsPairMatchingPhase() || state.HasDrawnThisTurn()) {
    int first = -1, second = -1;
    if (state.FindPair(first, second)) m_pTable->RunRemovePair(first, second);
    else EndTurn();
    return;
  }
  const int slot = m_pAI->PickCard();
  // PickCard answers -1 when the neighbour's hand is empty; with nothing to draw the turn simply
  // passes.
  if (slot < 0) EndTurn();
  else m_pTable->RunPickCard(slot, slot);
}

void OldMaidGame::EndTurn() {
  m_pState->NextTurn();
  CueNextStep(m_rHooks.GetGameSpeed(3));
}

void OldMaidGame::LogFewCards(int neighbour) {
  const int size = m_pState->GetHandSize(neighbour);
  if (size == 1) DebugPrintf("Player %d has only one card to choose from\n", neighbour);
  else DebugPrintf("Player %d has only %d cards to choose from\n", neighbour, size);
}

void OldMaidGame::Chat(int event, int seat) {
  CardRemark chat;
  if (m_pAI->ChooseChatLine(event, chat, seat)) m_rHooks.Speak(chat);
}

// --- The tutorial's hints ------------------------------------------------------------

void OldMaidGame::Tick() {
  ++m_nTickCounter;
  OldMaidState& state = *m_pState;
  // The counter runs on even when no hint is due. Hints change on every 15th tick at most: the
  // walking highlight moves each time, the pair blinks on every 30th.
  if (!IsTutorialModeOn() || !state.IsCurrentPlayerHuman() || m_nTickCounter % 15 != 0 || m_bBusy) return;
  const int seat = state.GetCurrentPlayer();
  int i = -1, j = -1;
  if (state.FindPair(i, j)) {
    // A card the person has already selected takes the place of the pair found, so the hint points
    // to its partner and not to some other pair.
    if (state.IsPairMatchingPhase() && state.GetSelected() >= 0) {
      i = state.GetSelected();
      j = state.FindPartner(i);
    }
    if (i < 0 || j < 0) {
      // The selected card has no partner to blink with.
      Assert("firstCard && secondCard", __FILE__, __LINE__);
      return;
    }
    if (m_nTickCounter % 30 == 0) {
      // Both cards light once a second; in between only a selected one.
      const bool both = m_nTickCounter % 60 == 0;
      // At tick 120 both cards are lit, at 150 only a selected one stays lit, and at 135 nothing
      // changes.
      m_pTable->SetHighlight(seat, i, both || state.IsSelected(i));
      m_pTable->SetHighlight(seat, j, both || state.IsSelected(j));
    }
  } else if (!state.HasDrawnThisTurn() && !state.IsPairMatchingPhase() && state.WasDrawPromptGiven()) {
    // A highlight walks along the neighbour's hand.
    const int neighbour = state.GetNeighbour();
    const int n = state.GetHandSize(neighbour);
    if (n == 0) return;
    // A single card is toggled, because the walk below would switch it off and at once on again:
    // (0 + 1) % 1 is 0.
    if (n == 1) {
      m_pTable->SetHighlight(neighbour, 0, !m_pTable->IsHighlighted(neighbour, 0));
    } else {
      // The highlight itself holds the walk's place. With five cards, slot 4 is followed by slot
      // 0, and if none is lit the walk starts at 0.
      int lit = 0;
      while (lit < n && !m_pTable->IsHighlighted(neighbour, lit)) ++lit;
      if (lit == n) {
        m_pTable->SetHighlight(neighbour, 0, true);
      } else {
        m_pTable->SetHighlight(neighbour, lit, false);
        m_pTable->SetHighlight(neighbour, (lit + 1) % n, true);
      }
    }
  }
  if (m_nTickCounter % 30 == 0) m_pTable->SetTutorialSwitchCel(m_nTickCounter % 60 == 0 ? 0 : 3);
}

// --- Statistics, rewards, saving --------------------------------------------------------

void OldMaidGame::RecordGameOver() {
  // The loser is read from the finished game, so this must run before NewGame. Only a loss at seat
  // 0 counts as trolled.
  ASSERT(m_pState->IsGameOver());
  OldMaidSettings& settings = m_rHooks.GetSettings();
  settings.gamesPlayed += 1;
  if (m_pState->GetLoser() == 0) settings.gamesTrolled += 1;
  m_rHooks.SaveUser();
}

// Each kind reads the state as it stands at the call, so the caller has to pick the moment: before
// a pair, a card or the turn moves on.
void OldMaidGame::CheckRewards(int kind, int seat, int victim, int slot) {
  if (!m_rHooks.AreRewardsEnabled() || m_rHooks.IsTutorialActive() || m_rHooks.IsReplaying()) return;
  if (seat < 0 || seat >= OLDMAID_NUM_PLAYERS) return;
  OldMaidState& state = *m_pState;
  switch (kind) {
    case OLDMAID_CHECK_DEALT: {
      if (IsPlayerAI(seat)) return;
      // Four of one animal among the first ten cards; the troll never counts.
      int perRank[TEN + 1] = {};
      // Reads slots 0 to 9, which is why NextStep asks only for hands of ten or more. Ten cards
      // can hold four of two animals, and then both sets are rewarded.
      for (int i = 0; i < 10; ++i) {
        const CardCode card = state.GetCard(seat, i);
        if (card != EMPTY_CARD && GetRank(card) >= ACELOW && GetRank(card) <= TEN) ++perRank[GetRank(card)];
      }
      for (int rank = ACELOW; rank <= TEN; ++rank)
        if (perRank[rank] == 4) m_rHooks.GiveReward(seat, OLDMAID_REWARD_FOUR_OF_A_KIND);
      return;
    }
    case OLDMAID_CHECK_PAIRS_DONE: {
      ASSERT(state.IsPairMatchingPhase());
      if (IsPlayerAI(seat)) return;
      // Up to one card, two or three, and four or five earn different rewards; six or more earn
      // nothing.
      const int left = state.GetHandSize(seat);
      if (left <= 1) m_rHooks.GiveReward(seat, OLDMAID_REWARD_ONE_OR_NONE_LEFT);
      else if (left <= 3) m_rHooks.GiveReward(seat, OLDMAID_REWARD_TWO_OR_THREE_LEFT);
      else if (left <= 5) m_rHooks.GiveReward(seat, OLDMAID_REWARD_FOUR_OR_FIVE_LEFT);
      return;
    }
    case OLDMAID_CHECK_CARD_TAKEN: {
      // The victim must still hold both cards, so this has to run before the taken card leaves its
      // slot.
      if (victim < 0 || victim >= OLDMAID_NUM_PLAYERS || state.GetHandSize(victim) != 2) return;
      const bool troll = GetRank(state.GetCard(victim, slot)) == OLDMAID_TROLL_RANK;
      if (!troll && IsPlayerHuman(seat)) m_rHooks.GiveReward(seat, OLDMAID_REWARD_DODGED_TROLL);
      if (troll && IsPlayerHuman(victim)) m_rHooks.GiveReward(victim, OLDMAID_REWARD_PASSED_TROLL);
      return;
    }
    case OLDMAID_CHECK_GAME_OVER:
      if (!IsPlayerAI(seat) && !state.HasHeldTroll(seat)) m_rHooks.GiveReward(seat, OLDMAID_REWARD_NEVER_TROLL);
      return;
    default: return;
  }
}

bool OldMaidGame::RestoreState(const OldMaidStateData& record) {
  // Refused before anything is touched, so a bad record leaves the running game as it was.
  if (!record.IsValid()) return false;
  m_pTable->Reset();
  m_pState->data = record;
  // Lets a save made before the next step keep the restored position.
  m_pState->TakeSnapshot();
  m_pTable->Refresh();
  CueNextStep(0);
  return true;
}

// --- The development deal -----------------------------------------------------------

const char* OldMaidGame::GetHandKey(int seat) { return seat >= 0 && seat < OLDMAID_NUM_PLAYERS ? kHandKeys[seat] : ""; }

const char* OldMaidGame::GetRankName(int rank) {
  // Rank 1 is at index 0, so rank 3 gives "Dog"; the troll's rank does not follow this rule and
  // has the last entry.
  if (rank >= ACELOW && rank <= TEN) return kRankNames[rank - 1];
  if (rank == OLDMAID_TROLL_RANK) return kRankNames[10];
  Assert("false", __FILE__, __LINE__);
  return "";
}

void OldMaidGame::FormatCard(char* buffer, int size, CardCode card) {
  // The animal followed by the suit number, such as "Dog2"; text that does not fit the buffer is
  // cut off.
  std::snprintf(buffer, static_cast<size_t>(size), "%s%d", GetRankName(GetRank(card)), GetSuit(card));
}

// Finds entry k by stepping over k blanks, so entries are parted by exactly one. In "Cat1 Dog3", k
// = 1 gives the name "Dog" and suit 3; k = 2 finds no second blank and answers EMPTY_CARD without
// an assert.
CardCode OldMaidGame::ReadCardToken(const char* line, int k) {
  const char* at = line;
  for (int blanks = 0; blanks < k; ++blanks) {
    at = std::strchr(at, ' ');
    if (!at) return EMPTY_CARD;
    ++at;
  }
  // The name runs up to the first suit digit.
  const char* digit = at;
  while (*digit && (*digit < '1' || *digit > '4')) ++digit;
  if (!*digit) {
    Assert("false", __FILE__, __LINE__);
    return EMPTY_CARD;
  }
  const std::string name(at, digit);
  for (int i = 0; i < 11; ++i)
    if (name == kRankNames[i]) return MakeCard(i < 10 ? i + 1 : OLDMAID_TROLL_RANK, *digit - '0');
  Assert("false", __FILE__, __LINE__);
  return EMPTY_CARD;
}

void OldMaidGame::ReadDebugHand(const char* key, int seat) {
  char line[DEBUG_HAND_SIZE + 1] = {};
  m_rHooks.GetIniString(key, line, DEBUG_HAND_SIZE);
  line[DEBUG_HAND_SIZE] = '\0';
  // Without an entry the seat keeps the hand it was dealt; with one, every slot is overwritten,
  // and those past the last card become empty.
  if (!line[0]) return;
  for (int k = 0; k < OLDMAID_HAND_SLOTS; ++k) m_pState->SetCard(seat, k, ReadCardToken(line, k));
}

void OldMaidGame::ApplyDebugDeal() {
  OldMaidState& state = *m_pState;
  for (int seat = 0; seat < OLDMAID_NUM_PLAYERS; ++seat) ReadDebugHand(kHandKeys[seat], seat);
  // A dealer the table does not have keeps the one there is.
  const int dealer = m_rHooks.GetIniInt("OldMaidDealer", state.GetDealer());
  if (dealer >= 0 && dealer < OLDMAID_NUM_PLAYERS) state.SetDealer(dealer);
  // Has to follow the choice of dealer, since the seat after the dealer begins.
  state.SetCurrentPlayer(OldMaidState::NextSeat(state.GetDealer()));
  DebugPrintf("\nSUMMARY: HANDS:\n");
  for (int seat = 0; seat < OLDMAID_NUM_PLAYERS; ++seat) {
    std::string line = std::string(kHandKeys[seat]) + "=";
    for (int slot = 0; slot < OLDMAID_HAND_SLOTS; ++slot) {
      const CardCode card = state.GetCard(seat, slot);
      if (card == EMPTY_CARD) continue;
      char text[32];
      FormatCard(text, sizeof text, card);
      line += text;
      line += ' ';
    }
    DebugPrintf("%s\n", line.c_str());
  }
  DebugPrintf("OldMaidDealer=%d\n", state.GetDealer());
}
