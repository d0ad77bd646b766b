// A Skat table of three seats that bid, take up the skat, declare and play
// as the computer player decides (or at random within the rules), run through SkatState alone by a small
// sequencer that takes the game flow's steps in its order: the deal, the
// auction (middlehand to forehand, then rearhand to the survivor, then
// forehand alone), the skat taken up or a hand game, the contract with its
// announcements or a resignation, Kontra and Re, the tricks with a claim of
// the rest when it may be made, the scoring and the next hand; with all
// passing, Ramsch (the Ramsch Grand question and the skat passed round in
// Schieberamsch) or the same dealer again. Each seat also plays out its
// options at random: Kontra, finishing early, Durchmarsch, where the Ramsch
// skat goes. After every step it checks what must always hold: the 32 cards
// each once over the hands, the skat and the cards played, the record one a
// saved game accepts, every card played legal, a finished hand's 120 card
// points, its snapshots reloading to the records written, and the scores the
// sums of the hands' results. The pellor-skat
// tool and the simulator play with it; an optional stream receives the game.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Card/skat/skatai.h"
#include "Card/skat/skatgame.h"
#include "Card/skat/skathooks.h"
#include "Card/skat/skatstate.h"
#include "kivlib/platform/random.h"

// Three computer seats: no person sits at the table.
class TableSkatHooks : public SkatHooks {
 public:
  bool IsPlayerHuman(int) override { return false; }
  bool IsPlayerAI(int seat) override { return seat >= 0 && seat < SKAT_NUM_PLAYERS; }
};

// The game flow's room at the table: no animations, no dialogs (nobody sits
// there), the steps cued at once; the flow's log lines kept for the output.
class TableGameHooks : public SkatGameHooks {
 public:
  bool pending = false;
  bool newGame = false;
  std::string log;
  void Advance(int) override { pending = true; }
  void StartNewGame() override { newGame = true; }
  void Log(const std::string& line) override { log += line; }
};

// The table's options for the games to come: each on (1), off (0) or drawn
// for every game (-1); a game to `points` instead of a number of hands when
// it is above 0.
struct SkatTableOptions {
  int skatToLastTrick = -1;
  int durchmarsch = -1;
  int kontra = -1;
  int finishEarly = -1;
  int schenken = -1;
  int points = 0;
};

// The option sets the simulator turns through game by game: each Ramsch
// version with the options drawn, then fixed sets that switch each option
// both ways (games of six hands: a game to 500 or 1000 points runs to tens
// or hundreds of hands, too long for the simulator's rows).
constexpr int kSkatOptionSets = 6;
void GetSkatOptionSet(int index, int* ramschVersion, SkatTableOptions* options);

// What happened over the games played, and what went wrong.
struct SkatPlayTally {
  int games = 0;
  int hands = 0;      // hands scored
  int passedOut = 0;  // hands all passed and dealt again
  int ramsch = 0;
  int ramschGrand = 0;
  int durchmarsch = 0;
  int ramschLosers = 0;  // seats with the most points of a Ramsch hand
  int resigned = 0;
  int claims = 0;
  int kontras = 0;
  int declarerWon = 0;
  int faults = 0;  // broken invariants
  std::string firstFaults;
  int asserts = 0;
  std::string firstAsserts;
  // The computer player's choices: contracts declared by kind (index the
  // contract number), hand games, announcements made.
  int contracts[SKATCT_RAMSCH + 1] = {};
  int handGames = 0;
  int announcements = 0;
  // The card play, by contract kind and by the skill of the declarer (1 to
  // 3; Ramsch under the forehand's): hands played out, the declarer's wins,
  // and how often a rule list named no card (any seat's skill).
  int playedHands[SKATCT_RAMSCH + 1][SKILL_EXPERT + 1] = {};
  int playedWins[SKATCT_RAMSCH + 1][SKILL_EXPERT + 1] = {};
  int fallThroughs[SKATCT_RAMSCH + 1][SKILL_EXPERT + 1] = {};
};

class SkatRandomTable {
 public:
  explicit SkatRandomTable(std::optional<uint32_t> seed);

  void SetOutput(std::ostream* out) { m_pOut = out; }
  // Counts the rules' assertions from the headless debug log (and clears it).
  void SetDrainLog(bool on) { m_bDrainLog = on; }
  // The invariants are checked after every step unless switched off (the
  // benchmark times the rules alone).
  void SetChecks(bool on) { m_bChecks = on; }
  // The Ramsch version of the games to come (SKATR_NONE, SKATR_RAMSCH,
  // SKATR_SCHIEBERAMSCH); the other options are drawn for each game.
  void SetRamschVersion(int version) { m_iRamschVersion = version; }
  // The seats bid, pass the skat, lay away and declare as the computer
  // player of this skill (1 to 3) decides; 0 leaves those choices to chance.
  // Cards are played by the computer player too, or at random with 0.
  void SetSkill(int skill) {
    m_iSkill = skill;
    for (int& seat : m_aSkill) seat = skill;
  }
  // One seat at another skill than the others (after SetSkill).
  void SetSeatSkill(int seat, int skill) { m_aSkill[seat] = skill; }
  // Always-announcements on for every game instead of drawn.
  void SetAlwaysAnnouncements(bool on) { m_bAnnounce = on; }
  void SetOptions(const SkatTableOptions& options) { m_oOptions = options; }
  // The computer player's decision lines go to the output.
  void SetLog(bool on) { m_bLog = on; }
  // The game flow's DoTurn steps the game (every seat at the one skill of
  // the options) instead of the table's own sequencer.
  void SetFlow(bool on) { m_bFlow = on; }

  // A new game: options drawn, the first hand shuffled.
  void NewGame();
  // One step of the flow; false once the game is over.
  bool Step();
  // A whole game from NewGame to its end.
  void PlayGame();
  // One hand from its deal to its scoring (or to the redeal of a hand all
  // passed); the game must have begun and not be over.
  void PlayHand();

  // Every card now in the game: the deck before the deal, then the hands,
  // the skat and the cards played.
  std::vector<int> CardsInPlay() const;
  const SkatPlayTally& Tally() const { return m_oTally; }
  SkatState& State() { return m_oState; }
  TableSkatHooks& Hooks() { return m_oHooks; }
  // FNV-1a of the live record's bytes.
  uint64_t StateHash() const;

 private:
  void Deal();
  void Bid();
  void ProcessBid();
  void RamschGrandBid();
  void ExchangeSkat();
  void FinishSkatPass();
  void ChooseContract();
  void LayAway(int p, bool passing);
  void Declare(int p);
  void MakeContract();
  void PlayStep();
  void ScoreHand();
  void SetDeclarer(int p);
  int RandomLimit();
  int RandomAnnouncement();
  void WriteDeal();
  void WriteDeclaration(int p);
  void WriteTrick(int trick, int leader);
  void WriteResult(const int values[SKAT_NUM_PLAYERS]);

  bool FlowStep();
  // Before the flow scores an ended hand: the score dialog's results;
  // after: the scores checked against them and the hand counted.
  void BeforeFlowScoring(int shown[SKAT_NUM_PLAYERS], int before[SKAT_NUM_PLAYERS]);
  void AfterFlowScoring(const int shown[SKAT_NUM_PLAYERS], const int before[SKAT_NUM_PLAYERS]);
  void FlushFlowLog();

  void Check();
  void CheckCards();
  void CheckSnapshots();
  void Fault(const std::string& what);
  void DrainLog();
  std::ostream* Out() { return m_pOut; }

  TableSkatHooks m_oHooks;
  Random m_oRandom;
  SkatState m_oState;
  SkatPlayTally m_oTally;
  std::ostream* m_pOut = nullptr;
  bool m_bDrainLog = false;
  bool m_bChecks = true;
  int m_iRamschVersion = SKATR_NONE;
  SkatAI m_oAI{m_oState};
  int m_iSkill = SKILL_EXPERT;
  int m_aSkill[SKAT_NUM_PLAYERS] = {SKILL_EXPERT, SKILL_EXPERT, SKILL_EXPERT};
  bool m_bAnnounce = false;
  SkatTableOptions m_oOptions;
  bool m_bLog = false;
  bool m_bFlow = false;
  TableGameHooks m_oGameHooks;
  SkatGame m_oGame{m_oState, m_oAI, m_oGameHooks};
  int m_iFellAtHandStart = 0;
  bool m_bHandEnded = false;
  bool m_bOver = false;
  int m_aLimit[SKAT_NUM_PLAYERS] = {};  // the highest bid each seat goes to
  int m_aSums[SKAT_NUM_PLAYERS] = {};   // the hands' results added up
};
