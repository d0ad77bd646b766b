// Whole Crazy Eights games headless through the real turn controller at game
// speed 0: computer players at every seat, or seeded scripted people at the
// first seats who play a legal card, draw or name a suit through the same
// calls the table's cards, draw pile and suit buttons make. After every step
// the state is checked: a valid block with all 52 cards, no assertion, and
// every move legal when it is made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Card/crazy/crazyai.h"
#include "Card/crazy/crazytable.h"
#include "Card/crazy/crazygame.h"
#include "Card/crazy/crazystate.h"
#include "kivlib/platform/random.h"

struct CrazySimOptions {
  std::optional<uint32_t> seed = 1;
  int games = 1;
  int players = 4;      // 2 to 4
  int people = 0;       // the first seats played by scripted people
  int gameType = 0;     // 0 plain, 1 very crazy eights
  bool reshuffle = false;
  int targetScore = 0;  // 0 (first hand won ends the game) to 400
  int skill = 2;
  bool automaticDraw = false;
  bool verbose = false;  // every move, penalty, skip, reversal and score
};

class CrazySim : public CrazyGameHooks {
 public:
  explicit CrazySim(const CrazySimOptions& options);

  // Plays the games; false at the first broken rule (see Failure).
  bool Run();
  // Starts the first game (the deal included); then each Step performs what
  // is due: the controller's next step when it was cued, else the scripted
  // person's move. False at a broken rule.
  bool Start();
  bool Step();
  bool IsCued() const { return m_bPending; }
  const std::string& Failure() const { return m_sFailure; }
  const std::string& Output() const { return m_sOut; }
  int GamesPlayed() const { return m_nGames; }
  int Hands() const { return m_nHands; }
  int BlockedHands() const { return m_nBlocked; }
  int GamesWon(int seat) const { return m_aWins[seat]; }
  uint64_t StateHash() const { return m_nHash; }
  CrazyState& State() { return m_oState; }
  CrazyGame& Game() { return m_oGame; }
  CrazyTable& Display() { return m_oDisplay; }

  // --- CrazyGameHooks -------------------------------------------------------
  bool IsPlayerEmpty(int seat) override { return seat >= m_oOptions.players; }
  bool IsPlayerHuman(int seat) override { return seat < m_oOptions.people; }
  bool IsPlayerAI(int seat) override { return seat >= m_oOptions.people && seat < m_oOptions.players; }
  CrazySettings& GetSettings() override { return m_oSettings; }
  void CueNextStep(int ticks) override {
    m_bPending = true;
    lastCueTicks = ticks;
  }
  int GetGameSpeed(int kind) override { return kind == 2 ? gameSpeed : 0; }
  void PlayWinAnimation(int seat) override {
    winAnimations.push_back(seat);
    CueNextStep(0);
  }
  void Speak(const CardRemark& chat, int delay) override;
  void ShowMessage(const char* textSid, const char* captionSid, const char* name) override;
  void GiveReward(int seat, int32_t trigger) override { rewards.push_back({seat, trigger}); }
  CrazySettings* GetPlayerSettings(int seat) override { return &players[seat & 3]; }
  void Moving(int seat, CardCode card) override;

  std::vector<std::pair<int, int32_t>> rewards;  // (seat, trigger) awarded
  std::vector<std::string> lookAways;             // names the look-away box showed
  CrazySettings players[4];                       // the seated players' blocks
  std::vector<int> winAnimations;                 // the seats whose win was celebrated
  int lastCueTicks = 0;
  int gameSpeed = 0;  // what GetGameSpeed(2) answers

 private:
  bool Check();
  void ActForPerson();
  void Report(const CrazyStateBlock& before);
  void PrintDeal();
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  CrazySimOptions m_oOptions;
  CrazySettings m_oSettings;
  // The engine's one generator: shuffles, the computer's guesses and the
  // scripted people's choices all draw from it, so a seed gives one run.
  Random m_oRandom;
  CrazyGame m_oGame;
  CrazyState m_oState;
  CrazyAI m_oAI;
  CrazyTable m_oDisplay;
  bool m_bPending = false;
  size_t m_nDebugMark = 0;  // assertions before the run are not ours
  int m_nGames = 0;
  int m_nHands = 0;
  int m_nBlocked = 0;
  long m_nSteps = 0;
  int m_aWins[4] = {};
  uint64_t m_nHash = 1469598103934665603ull;
  std::string m_sFailure;
  std::string m_sOut;
};
