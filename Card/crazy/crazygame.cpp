/*
 * Drives Crazy Eights one step at a time: NextStep reads the state block, acts on the first thing
 * due and returns. A step ends in a cue, a spoken line or a display script, or leaves the game
 * waiting for a person's move. HandleHandEnd takes over once a hand is finished and PlayTurn
 * handles the current seat; both keep their progress as flags in the block. TakeTurn and
 * ChooseSuit do the bookkeeping and then hand over to the display. Attach must come before any
 * call that reads the state.
 */
#include "Card/crazy/crazygame.h"

#include "Card/crazy/crazytable.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

const CrazyTutorialTopic kTutorialTopics[CRAZY_TUTORIAL_TOPICS] = {
    {"SID_TUTORIAL_SUMMARY", "SID_CRAZYEIGHTS_TUTORIAL_SUMMARY"},
    {"SID_TUTORIAL_HOWTOPLAY", "SID_CRAZYEIGHTS_TUTORIAL_HOWTOPLAY"},
    {"SID_TUTORIAL_RULES", "SID_CRAZYEIGHTS_TUTORIAL_RULES"},
    {"SID_TUTORIAL_OPTIONS", "SID_CRAZYEIGHTS_TUTORIAL_OPTIONS"},
};

// The short code of a card for the debug lines ("8H", "10S").
struct CardText {
  explicit CardText(CardCode card) { FormatCardCode(text, GetRank(card), GetSuit(card), false); }
  char text[8] = {};
};

}  // namespace

const char* CrazyGameHooks::GetPlayerName(int seat) { return CrazyGame::GetSeatName(seat); }

CrazyGame::CrazyGame(CrazyGameHooks& hooks) : m_rHooks(hooks) {}

CrazyGame::~CrazyGame() = default;

// The pointers are borrowed: the destructor deletes none of them. StartGame and NextStep use them
// unchecked.
void CrazyGame::Attach(CrazyState* state, CrazyAI* ai, CrazyTable* display) {
  m_pState = state;
  m_pAI = ai;
  m_pDisplay = display;
}

const char* CrazyGame::GetSeatName(int seat) {
  static const char* const names[4] = {"SOUTH", "WEST", "NORTH", "EAST"};
  return seat >= 0 && seat < 4 ? names[seat] : "NOBODY";
}

void CrazyGame::Init() {
  m_bEndOfGameRequested = false;
  m_rHooks.LoadTutorialTopics("SID_CRAZY_CRAZYEIGHTS", kTutorialTopics, CRAZY_TUTORIAL_TOPICS, CRAZY_TUTORIAL_WIDTH);
}

void CrazyGame::StartGame() {
  m_pState->NewGame();
  NextStep();
}

// --- The dispatcher -------------------------------------------------------------

void CrazyGame::NextStep() {
  CrazyStateBlock& b = m_pState->block;
  // Nobody is waited on until this step says so: a person's input during a
  // line would start a move under the speech.
  b.waitingSeat = -1;
  // A line about what just happened; the room script steps once it is said.
  if (b.event != CRAZY_EVENT_NONE) {
    CardRemark chat;
    bool speak = m_pAI->GetChat(b.event, chat);
    // Cleared before the line is spoken, so the step after the speech moves on instead of saying
    // it again.
    b.event = CRAZY_EVENT_NONE;
    if (speak) {
      m_rHooks.Speak(chat, m_rHooks.GetGameSpeed(2));
      return;
    }
  }
  // With several people at the table, the next one is asked to take over.
  if (b.lookAwayNeeded && !b.lookAwayShown) {
    // The hands go face down before the message box opens, so the next player does not see the
    // last one's cards.
    m_pDisplay->Refresh(true);
    m_rHooks.RedrawAll();
    m_rHooks.ShowMessage("SID_CRAZY_LOOKAWAY_FORMAT", "SID_CRAZY_LOOKAWAY", m_rHooks.GetPlayerName(b.currentSeat));
    b.lookAwayShown = 1;
  }
  m_pDisplay->Refresh(!b.lookAwayNeeded);
  m_pState->TakeSnapshot();
  b.waitingSeat = -1;

  if (m_pState->IsDealPending()) {
    m_pDisplay->RunDeal();
    return;
  }
  if (m_pState->IsHandOver()) {
    HandleHandEnd();
    return;
  }
  PlayTurn();
}

// Spread over several steps by two flags in the block. The first visit after a won game records
// the statistics and, for a person's win, stops for the animation. The next stage gives rewards
// and opens the standings, and the visit after that clears both flags and starts the next hand.
bool CrazyGame::HandleHandEnd() {
  CrazyStateBlock& b = m_pState->block;
  if (m_pState->IsGameOver() && !b.gameEndHandled) {
    b.gameEndHandled = 1;
    RecordGameStatistics();
    // Only a person's win is celebrated; a computer's goes on to the standings.
    if (m_pState->IsGameWinnerHuman()) {
      m_rHooks.PlayWinAnimation(m_pState->GetGameWinner());
      return true;
    }
  }
  if (!b.handEndHandled) {
    bool gameOver = m_pState->IsGameOver();
    for (int seat = 0; seat < CRAZY_SEATS; ++seat) {
      // Must come before ShowStandings, since CheckRewards gives nothing while the standings are
      // showing.
      CheckRewards(1, seat);
      if (gameOver) CheckRewards(2, seat);
    }
    b.handEndHandled = 1;
    m_pDisplay->ShowStandings();
    return true;
  }
  b.gameEndHandled = 0;
  b.handEndHandled = 0;
  // NewHand keeps the scores, so a finished game still tests as over below; NewGame then clears
  // them and sets the hand number back to 1.
  m_pState->NewHand();
  b.handNumber += 1;
  if (m_pState->IsGameOver()) m_pState->NewGame();
  CueNextStep(0);
  return true;
}

void CrazyGame::PlayTurn() {
  CrazyStateBlock& b = m_pState->block;
  int s = b.currentSeat;
  b.waitingSeat = s;
  if (m_pState->MustCurrentPlayerPass()) {
    Pass();
    return;
  }
  if (b.penalty > 0) {
    // Owed cards: a computer draws at once, without its thinking pause.
    if (IsPlayerAI(s) || m_pState->IsAutomaticDraw()) TakeTurn(s, EMPTY_CARD);
    return;
  }
  if (IsPlayerAI(s)) {
    // A computer's move takes two steps: the first arms the flag and cues a pause, the second
    // disarms it and moves.
    if (!b.computerDelayArmed) {
      b.computerDelayArmed = 1;
      CueNextStep(m_rHooks.GetGameSpeed(2) / 2);
      return;
    }
    b.computerDelayArmed = 0;
    int skill = m_pState->GetSkillLevel();
    // ANY_SUIT means this seat has just played an eight and still has to name the suit.
    if (b.chosenSuit == ANY_SUIT) ChooseSuit(s, m_pAI->ChooseSuit(s, skill));
    else TakeTurn(s, m_pAI->ChoosePlay(s, skill));
    return;
  }
  if (m_pState->IsAutomaticDraw() && m_pState->CurrentPlayerCannotPlay() && !m_pState->MustCurrentPlayerPass())
    TakeTurn(s, EMPTY_CARD);
  // Otherwise the person's click moves the game on.
}

// --- Moves --------------------------------------------------------------------------

void CrazyGame::TakeTurn(int seat, CardCode card) {
  CrazyStateBlock& b = m_pState->block;
  CrazySeatRecord& me = b.seats[seat & 3];
  if (card == EMPTY_CARD) {
    CardCode top = b.drawPileTop >= 0 ? m_pState->GetDrawPileTop() : EMPTY_CARD;
    DebugPrintf("DRAW: %s: %s\n", GetSeatName(seat), CardText(top).text);
    me.playStreak = 0;
    b.consecutiveTwos = 0;
    me.hasDrawn = 1;
    // The card moves only in RunPlayCard below, so the count adds the one about to be drawn.
    int held = m_pState->CountHand(seat & 3) + 1;
    if (held > me.mostCardsHeld) me.mostCardsHeld = held;
  } else {
    DebugPrintf("PLAY: %s: %s\n", GetSeatName(seat), CardText(card).text);
    me.playStreak += 1;
    if (m_pState->GetGameType() == 1) {
      // The run belongs to the table, not to a seat: twos from different players add up, and
      // another card or a draw ends it.
      if (GetRank(card) == TWO) b.consecutiveTwos += 1;
      else b.consecutiveTwos = 0;
    }
    CheckRewards(0, seat);
  }
  // Tested before the card moves. After four draws that left the seat stuck, a fifth that gives a
  // playable card keeps failedDraws at 4, so the seat's next move raises this event.
  if (!m_pState->CurrentPlayerCannotPlay() && b.failedDraws >= 4) {
    b.failedDraws = 0;
    b.event = CRAZY_EVENT_DREW_THEN_PLAYABLE;
    b.eventSeat = b.currentSeat;
  }
  m_pDisplay->RunPlayCard(seat, card);
}

void CrazyGame::ChooseSuit(int seat, int suit) {
  DebugPrintf("CHOOSE: %s: %s\n", GetSeatName(seat),
              CardText(MakeCard(CrazyState::GetSpecialValue(CRAZY_RANK_WILD), suit)).text);
  m_pState->SetChosenSuit(suit);
  m_pDisplay->RunChooseSuit();
}

void CrazyGame::Pass() {
  DebugPrintf("PASS: %s\n", GetSeatName(m_pState->block.currentSeat));
  m_pState->PassTurn();
  // No display script runs for a pass, so the next step is cued here.
  CueNextStep(m_rHooks.GetGameSpeed(2));
}

// --- Statistics and rewards ---------------------------------------------------------

void CrazyGame::RecordGameStatistics() {
  int winner = m_pState->GetGameWinner();
  for (int seat = 0; seat < CRAZY_SEATS; ++seat) {
    if (!IsPlayerHuman(seat)) continue;
    CrazySettings* settings = m_rHooks.GetPlayerSettings(seat);
    if (!settings) continue;
    settings->gamesPlayed += 1;
    if (seat == winner) settings->gamesWon += 1;
    m_rHooks.SavePlayer(seat);
  }
}

// The kind says when it is called: 0 as a card is played, 1 at the end of a hand, 2 at the end of
// a game. Only seated people earn rewards.
void CrazyGame::CheckRewards(int kind, int seat) {
  if (!m_rHooks.AreRewardsEnabled() || m_rHooks.IsTutorialActive() || m_rHooks.IsShowingStandings()) return;
  if (seat < 0 || seat >= CRAZY_SEATS || IsPlayerEmpty(seat) || IsPlayerAI(seat)) return;
  CrazyStateBlock& b = m_pState->block;
  CrazySeatRecord& me = b.seats[seat];
  auto give = [this, seat](int trigger) { m_rHooks.GiveReward(seat, trigger); };
  if (kind == 0) {
    // Starting again from 0 means another reward needs six more plays in a row.
    if (me.playStreak == 6) {
      give(CRAZY_REWARD_SIX_IN_A_ROW);
      me.playStreak = 0;
    }
    if (m_pState->GetGameType() == 1) {
      if (b.consecutiveTwos == 3) give(CRAZY_REWARD_THREE_TWOS);
      else if (b.consecutiveTwos == 4) give(CRAZY_REWARD_FOUR_TWOS);
    }
  } else if (kind == 1) {
    if (!me.hasDrawn) give(CRAZY_REWARD_NO_DRAW);
    if (m_pState->GetHandWinner() == seat && me.mostCardsHeld >= 10) give(CRAZY_REWARD_WON_FROM_TEN);
  } else if (kind == 2) {
    if (m_pState->GetGameWinner() != seat) return;
    give(CRAZY_REWARD_GAME_WON);
    // One opponent still at 0 is enough, and the break keeps it to one reward however many there
    // are.
    if (m_pState->GetTargetScore() > 0)
      for (int s = 0; s < CRAZY_SEATS; ++s)
        if (s != seat && !IsPlayerEmpty(s) && b.seats[s].score == 0) {
          give(CRAZY_REWARD_SHUTOUT);
          break;
        }
  }
}
