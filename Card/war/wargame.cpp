/*
 * Drives a War game one step at a time. Step recounts the table, snapshots the state, then ends
 * the game, waits for a click or plays the computer's card. PlayAndShow makes the move through
 * WarState and hands the outcome to the table, which shows it, has the rewards reckoned and cues
 * the next Step. Progress between steps sits in the live flags of the state, so a stage sets its
 * flag before it cues.
 */
#include "Card/war/wargame.h"

#include <algorithm>
#include <string>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

const char* const kHandKeys[2] = {"WarSouthHand", "WarNorthHand"};
// The development hands are read up to this many characters.
constexpr int DEBUG_HAND_SIZE = 255;

}  // namespace

// --- The table at once -----------------------------------------------------------

void WarTable::Show() {
  const WarState& state = m_rGame.State();
  for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat)
    m_aOnTable[seat] = state.CountCards(seat, WAR_PILE_TABLE) + state.CountCards(seat, WAR_PILE_WAR);
}

bool WarTable::ChooseTieLine(CardRemark& chat) {
  return m_rGame.AI().ChooseChatLine(WarAI::CHAT_TIE, chat, IsWarOnTable(), -1, false, false);
}

// A battle without a war counts here when it was a close call and the win animations are on.
bool WarTable::FiresAtUnits(bool closeCall) {
  return IsWarOnTable() || (closeCall && m_rGame.GameHooks().IsWinAnimationOn());
}

bool WarTable::ChooseBattleLine(int winner, bool closeCall, CardRemark& chat) {
  return m_rGame.AI().ChooseChatLine(WarAI::CHAT_BATTLE_WON, chat, IsBigWar(), winner, IsWarOnTable(), closeCall);
}

// Runs after PlayCard has moved the cards, so it works from the counts of the last Show plus the
// card just turned. The tie line is chosen before the face-down cards are counted: a first tie
// finds 1 + 1 = 2 cards and no war, a second finds the earlier cards as well. The battle line
// likewise has to come before the counts go to zero.
void WarTable::StartPlayCard(int seat, int winner, bool closeCall, CardCode,
                             const CardCode (&warCards)[2][WAR_CARDS_PER_WAR]) {
  WarGameHooks& hooks = m_rGame.GameHooks();
  ++m_aOnTable[seat & 1];
  CardRemark chat;
  if (winner < 0) {
    if ((warCards[WAR_SOUTH][0] != EMPTY_CARD || warCards[WAR_NORTH][0] != EMPTY_CARD) && ChooseTieLine(chat))
      hooks.Speak(chat, false);
    for (int s = WAR_SOUTH; s <= WAR_NORTH; ++s)
      for (CardCode card : warCards[s])
        if (card != EMPTY_CARD) ++m_aOnTable[s];
  } else {
    if (FiresAtUnits(closeCall) && ChooseBattleLine(winner, closeCall, chat)) hooks.Speak(chat, false);
    m_aOnTable[0] = m_aOnTable[1] = 0;
  }
  // The rewards are reckoned before the next step can change the margin and the war count.
  m_rGame.BattleShown(winner);
  hooks.CueNextStep(0);
}

// --- The turn controller ---------------------------------------------------------

WarGame::WarGame(WarGameHooks& hooks, WarState& state, WarAI& ai) : m_rHooks(hooks), m_rState(state), m_rAI(ai) {}

void WarGame::Init() { m_rHooks.LoadTutorialTopics(); }

void WarGame::StartGame() {
  m_rHooks.DebugHook(1);
  m_rState.NewDeal();
  // LogHands may replace the dealt hands, so it follows the deal and comes before Step takes its
  // snapshot.
  LogHands();
  Step();
}

void WarGame::Step() {
  // The game-over box waits for the person while the room goes on: a step
  // cued meanwhile (a new opponent taking the seat) would end the game
  // again.
  if (m_bShowingGameOver) return;
  m_pTable->Show();
  // A saved game holds the position at the start of this step.
  m_rState.TakeSnapshot();
  if (m_rState.IsGameOver()) {
    GameOverStep();
    return;
  }
  const int seat = m_rState.GetPlayerToPlay();
  // A person's card waits for the click.
  if (m_rHooks.IsPlayerHuman(seat)) return;
  WarStateData& live = m_rState.live;
  // The computer's turn takes two steps: the first sets the flag and cues the wait, the second
  // clears it and plays. A game speed value of 40 waits 15 ticks, a value of 6 waits 6.
  if (!live.computerReady) {
    live.computerReady = 1;
    m_rHooks.CueNextStep(std::min(WAR_MAX_COMPUTER_WAIT, m_rHooks.GetGameSpeed(2)));
    return;
  }
  live.computerReady = 0;
  PlayAndShow();
}

// The two flags carry the ending across steps: the line and the reward first, then the animation,
// then the box and the new deal. When no person has won, the second call goes straight on to the
// box.
void WarGame::GameOverStep() {
  WarStateData& live = m_rState.live;
  if (!live.gameOverChatDone) {
    live.gameOverChatDone = 1;
    m_pTable->Show();
    CardRemark chat;
    if (m_rAI.ChooseChatLine(WarAI::CHAT_GAME_OVER, chat, false, -1, false, false))
      m_rHooks.Speak(chat, true);
    else
      m_rHooks.CueNextStep(0);
    GiveRewards(REWARDS_GAME_OVER, -1);
    return;
  }
  if (!live.winAnimationDone) {
    live.winAnimationDone = 1;
    // Only a person's win is celebrated.
    if (m_rState.IsWinnerHuman()) {
      m_rHooks.PlayWinAnimation(m_rState.GetWinner());
      return;
    }
  }
  live.gameOverChatDone = 0;
  live.winAnimationDone = 0;
  m_bShowingGameOver = true;
  m_pTable->ShowGameOver();
  m_bShowingGameOver = false;
  m_rState.NewDeal();
  LogHands();
  m_rHooks.CueNextStep(0);
}

void WarGame::PlayAndShow() {
  int winner = -1;
  bool closeCall = false;
  CardCode card = EMPTY_CARD;
  CardCode warCards[2][WAR_CARDS_PER_WAR];
  const int seat = m_rState.PlayCard(winner, closeCall, card, warCards);
  // A refused move shows nothing and cues nothing.
  if (seat < 0) return;
  // The click that ends the game counts it.
  if (m_rState.IsGameOver()) RecordStatistics();
  m_pTable->StartPlayCard(seat, winner, closeCall, card, warCards);
}

bool WarGame::CanClick(int seat) {
  return m_rHooks.IsPlayerHuman(seat) && m_rState.GetPlayerToPlay() == seat && !m_pTable->IsBusy() &&
         !m_rState.IsGameOver();
}

bool WarGame::ClickHand(int seat) {
  if (!CanClick(seat)) return false;
  PlayAndShow();
  return true;
}

void WarGame::OnMenuCommand(int command) {
  if (command != WAR_COMMAND_PLAY_CARD) return;
  // Stops at the first pile that plays. With two people and a table that acts at once, South's
  // card would pass the turn to North, and one command would play both.
  for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat)
    if (ClickHand(seat)) return;
}

// --- The development hands ---------------------------------------------------------

const char* WarGame::GetHandKey(int seat) { return seat == WAR_SOUTH || seat == WAR_NORTH ? kHandKeys[seat] : ""; }

void WarGame::LogHands() {
  for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat) {
    char line[DEBUG_HAND_SIZE + 1] = {};
    m_rHooks.GetIniString(kHandKeys[seat], line, DEBUG_HAND_SIZE);
    line[DEBUG_HAND_SIZE] = '\0';
    // Without a text the dealt hand stays.
    if (!line[0]) continue;
    CardCode* hand = m_rState.live.seats[seat].hand;
    // The text replaces the whole dealt half, and a code without rank or suit leaves an empty
    // slot. The cards must come without gaps, because CountCards ends a pile at its first empty
    // slot.
    for (int i = 0; i < WAR_PILE_SIZE / 2; ++i) {
      int rank = 0, suit = 0;
      ParseCardCode(line, i, rank, suit);
      hand[i] = rank != 0 && suit != 0 ? MakeCard(rank, suit) : EMPTY_CARD;
    }
  }
  DebugPrintf("SUMMARY: HANDS:\n");
  for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat) {
    std::string text = std::string(kHandKeys[seat]) + "=";
    for (int i = 0; i < WAR_PILE_SIZE / 2; ++i) {
      const CardCode card = m_rState.live.seats[seat].hand[i];
      if (card == EMPTY_CARD) continue;
      char code[8];
      FormatCardCode(code, GetRank(card), GetSuit(card), false);
      text += code;
      text += ' ';
    }
    DebugPrintf("%s\n", text.c_str());
  }
}

// PlayAndShow calls this on the move that ends the game, so the later end-of-game steps do not
// count it again. A tie adds to played and tied, a loss to played alone.
void WarGame::RecordStatistics() {
  WarHooks& hooks = m_rState.Hooks();
  const int result = m_rState.live.result;
  for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat) {
    if (!hooks.IsPlayerHuman(seat)) continue;
    WarSettings* stats = hooks.GetPlayerSettings(seat);
    if (!stats) continue;
    ++stats->gamesPlayed;
    if (result == WAR_TIE) ++stats->gamesTied;
    if ((seat == WAR_SOUTH && result == WAR_SOUTH_WON) || (seat == WAR_NORTH && result == WAR_NORTH_WON))
      ++stats->gamesWon;
    hooks.SavePlayer(seat);
  }
}

void WarGame::GiveRewards(int kind, int battleWinner) {
  WarHooks& hooks = m_rState.Hooks();
  if (!hooks.AreRewardsEnabled() || hooks.IsTutorialActive() || hooks.IsShowingStandings()) return;
  WarStateData& live = m_rState.live;
  for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat) {
    if (hooks.IsPlayerAI(seat)) continue;
    if (kind == REWARDS_GAME_OVER) {
      // After a tie GetWinner is -1, which matches no seat.
      if (seat == m_rState.GetWinner()) hooks.GiveReward(seat, WAR_REWARD_GAME_WON);
    } else if (kind == REWARDS_BATTLE && seat == battleWinner) {
      if (live.lastMargin == 1) hooks.GiveReward(seat, WAR_REWARD_BY_ONE);
      // Ranks 12 and 3 differ by 9 and earn this; a difference of 8 does not.
      if (live.lastMargin > 8) hooks.GiveReward(seat, WAR_REWARD_BY_NINE);
      const int wars = std::min(live.warCount, 4);
      // One war earns nothing here. Two give 282 + 2 = 284, three give 285, and four or more are
      // capped at 286.
      if (wars > 1) hooks.GiveReward(seat, WAR_REWARD_BY_ONE + wars);
      if (live.aceCaptured) hooks.GiveReward(seat, WAR_REWARD_ACE_CAPTURED);
    }
  }
  // With warCount back at 0, BattleShown passes over plain battles until the next tie.
  live.lastMargin = 0;
  live.warCount = 0;
  live.aceCaptured = 0;
}

void WarGame::BattleShown(int battleWinner) {
  // A battle's first card and a tie arrive with winner -1, so the counters last until the battle
  // that decides the war.
  if (m_rState.live.warCount != 0 && battleWinner >= 0) GiveRewards(REWARDS_BATTLE, battleWinner);
}
