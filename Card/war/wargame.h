// The War turn controller and what it reckons from the rules: each time the
// room script steps, Step takes the state's snapshot and either runs the end
// of a game (the computer's line with the game's reward, the win animation
// for a person's win, the game-over box and a new deal), waits for the
// person's card, or lets the computer wait its moment and turn up its card,
// which the table then shows. The person's click (or the space bar) comes in
// through ClickHand. It also keeps the players' statistics, awards the
// reward triggers and sets up the development hands of the settings file.
// What it needs of the room and the shell goes through WarGameHooks, and the
// table it shows things on is a WarTable, so the whole flow runs headless.
#pragma once

#include <cstdint>

#include "Card/war/warstate.h"

class WarGame;

// Reward triggers of the game.
enum WarReward {
  WAR_REWARD_GAME_WON = 281,
  WAR_REWARD_BY_ONE = 282,      // a war won by exactly one rank
  WAR_REWARD_BY_NINE = 283,     // a war won by more than eight ranks
  WAR_REWARD_TWO_WARS = 284,    // two ties in a row; 285 three, 286 four or more
  WAR_REWARD_THREE_WARS = 285,
  WAR_REWARD_FOUR_WARS = 286,
  WAR_REWARD_ACE_CAPTURED = 287,  // an ace from the loser's face-down cards
};

// The menu command that plays the person's card, as the space bar does.
constexpr int WAR_COMMAND_PLAY_CARD = 3109002;
// The computer never waits longer than this many ticks before its card.
constexpr int WAR_MAX_COMPUTER_WAIT = 15;

// The room and the shell as the turn flow sees them. The room's version asks
// the shell; these defaults answer for the tests and the simulator, where
// nothing is said or shown and each step is cued at once by the caller.
class WarGameHooks : public WarHooks {
 public:
  // The room script's step runs after the ticks.
  virtual void CueNextStep(int /*ticks*/) {}
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  virtual bool IsWinAnimationOn() { return false; }
  // The character says the line; with cueStep the flow steps once it is
  // said (at once when nothing is said).
  virtual void Speak(const CardRemark& /*chat*/, bool cueStep) {
    if (cueStep) CueNextStep(0);
  }
  // The celebration of the seat's win; the flow steps when it is over.
  virtual void PlayWinAnimation(int /*seat*/) { CueNextStep(0); }
  // The development key of the settings file: the text, "" when it is not
  // set.
  virtual void GetIniString(const char* /*key*/, char* buffer, int size) {
    if (size > 0) buffer[0] = '\0';
  }
  // The room's development hook before a deal.
  virtual void DebugHook(int /*point*/) {}
  // The tutorial panel, when there is one, takes the game's four topics.
  virtual void LoadTutorialTopics() {}
};

// The War table as the turn flow meets it: it is shown again from the
// state, runs the animation of one played card and shows the game-over box.
// This base does each at once, as the table does below game speed 1 (the
// simulator and the tests play through it): the lines and rewards a card's
// animation brings come at once, then the next step is cued.
class WarTable {
 public:
  explicit WarTable(WarGame& game) : m_rGame(game) {}
  virtual ~WarTable() = default;

  // Counts the cards on the table again from the state.
  virtual void Show();
  // The card the seat turned up, and what PlayCard said of it.
  virtual void StartPlayCard(int seat, int winner, bool closeCall, CardCode card,
                             const CardCode (&warCards)[2][WAR_CARDS_PER_WAR]);
  // The box naming the winner (or the tie).
  virtual void ShowGameOver() {}
  // While a card's animation runs no hand pile takes a click.
  virtual bool IsBusy() { return false; }

  // The cards the table shows for the seat, face up and face down.
  int GetOnTable(int seat) const { return m_aOnTable[seat & 1]; }

 protected:
  // The played card's moment as the table shows it: more than the tied
  // pair on the table (a war), more than eight cards (a big one).
  bool IsWarOnTable() const { return m_aOnTable[0] + m_aOnTable[1] > 2; }
  bool IsBigWar() const { return m_aOnTable[0] + m_aOnTable[1] > 8; }
  // The computer's line on a tie before the face-down cards are laid, and
  // on a won battle (a war's end, or a close call with the celebrations
  // on); false when the table says nothing.
  bool ChooseTieLine(CardRemark& chat);
  bool ChooseBattleLine(int winner, bool closeCall, CardRemark& chat);
  // Whether the battle's winner fires at the loser's units.
  bool FiresAtUnits(bool closeCall);

  WarGame& m_rGame;
  int m_aOnTable[2] = {};
};

class WarGame : public kivObject {
 public:
  // The kinds of GiveRewards.
  enum RewardKind { REWARDS_BATTLE = 0, REWARDS_GAME_OVER = 1 };

  WarGame(WarGameHooks& hooks, WarState& state, WarAI& ai);
  ~WarGame() override = default;

  // The table the flow shows things on; none: the base that acts at once.
  void SetTable(WarTable* table) { m_pTable = table ? table : &m_oAtOnce; }
  WarTable& Table() { return *m_pTable; }
  WarState& State() { return m_rState; }
  WarAI& AI() { return m_rAI; }
  WarGameHooks& GameHooks() { return m_rHooks; }

  void Init();
  // A new game from its deal (the room's opening and New Game).
  void StartGame();
  // The room script's step.
  void Step();
  // The menu's play-a-card command: the hand pile that takes a click plays.
  void OnMenuCommand(int command);
  // Whether the seat's hand pile takes a click now: a person's seat, its
  // turn, no card moving and the game not over.
  bool CanClick(int seat);
  // The person's card from the seat's pile; false when the pile takes no
  // click now.
  bool ClickHand(int seat);

  // Counts the ended game for each human seat and saves its player.
  void RecordStatistics();
  // Awards the triggers of a battle won by battleWinner (REWARDS_BATTLE) or
  // of the game's end, to the seats that are not computers; then starts the
  // next reckoning.
  void GiveRewards(int kind, int battleWinner);
  // The end of a battle's animation: only a battle that ends a war is
  // reckoned.
  void BattleShown(int battleWinner);

  // The development hands after a deal ("WarSouthHand", "WarNorthHand"),
  // then the deal's SUMMARY lines in the debug log.
  void LogHands();
  static const char* GetHandKey(int seat);

 private:
  void GameOverStep();
  // Plays the card of the seat to play and has the table show it.
  void PlayAndShow();

  WarGameHooks& m_rHooks;
  WarState& m_rState;
  WarAI& m_rAI;
  WarTable m_oAtOnce{*this};
  WarTable* m_pTable = &m_oAtOnce;
  bool m_bShowingGameOver = false;
};
