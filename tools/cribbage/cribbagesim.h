// Whole cribbage games headless: seat 1 the computer player, seat 0 a seeded
// scripted person who discards on the tray, plays a legal card or says go and
// claims his counts (true, low or high) through the same calls the table's
// cards, buttons and dialogs make. After every step the record is checked:
// every card accounted for, count at most 31, scores at most 121.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Card/cribbage/cribbageai.h"
#include "Card/cribbage/cribbagetable.h"
#include "Card/cribbage/cribbagegame.h"
#include "Card/cribbage/cribbagestate.h"
#include "kivlib/platform/random.h"

struct CribbageSimOptions {
  std::optional<uint32_t> seed = 1;
  int games = 1;
  bool muggins = false;
  bool quickCount = false;
  bool sevenGameMatch = false;
  int skill = 2;
  bool verbose = false;  // the deal, discards, plays with their points and counts
  bool twoPeople = false;  // seat 1 is a second scripted person
};

// One claim the scripted person entered.
struct CribbageSimClaim {
  int seat;
  int actual;
  bool isCrib;
  int dealer;
};

class CribbageSim : public CribbageGameHooks {
 public:
  explicit CribbageSim(const CribbageSimOptions& options);

  // Plays the games from a fresh start (the generator goes on: each call
  // plays as many more); false at the first broken rule (see Failure).
  bool Run();
  const std::string& Failure() const { return m_sFailure; }
  const std::string& Output() const { return m_sOut; }
  int GamesPlayed() const { return m_nGames; }
  int Deals() const { return m_nDeals; }
  int GamesWon(int seat) const { return m_aWins[seat]; }
  uint64_t StateHash() const { return m_nHash; }
  CribbageState& State() { return m_oState; }

  // --- CribbageGameHooks --------------------------------------------------
  bool IsPlayerHuman(int seat) override { return seat == 0 || m_oOptions.twoPeople; }
  bool IsPlayerAI(int seat) override { return seat == 1 && !m_oOptions.twoPeople; }
  CribbageSettings& GetSettings() override { return m_oSettings; }
  void StepLater(int) override { m_bPending = true; }
  void Speak(const CardRemark& chat, bool cue) override;
  int ClaimCount(int seat, int actual, bool isCrib) override;
  void Played(int seat, CardCode card) override;
  void GiveReward(int seat, int32_t trigger) override { rewards.push_back({seat, trigger}); }

  std::vector<CribbageSimClaim> claims;             // every claim entered
  std::vector<std::pair<int, int32_t>> rewards;    // (seat, trigger) awarded

 private:
  bool Check();
  const char* PegReason(int phase, int seat) const;
  void ActForPerson();
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void PrintCards(const char* label, const CardCode* cards, int count);

  CribbageSimOptions m_oOptions;
  CribbageSettings m_oSettings;
  // The engine's one generator: shuffles, coin flips and the scripted
  // person's choices all draw from it, so a seed gives one game.
  Random m_oRandom;
  CribbageGame m_oGame;
  CribbageState m_oState;
  CribbageAI m_oAI;
  CribbageTable m_oDisplay;
  bool m_bPending = false;
  size_t m_nDebugMark = 0;  // assertions before the run are not ours
  int m_nGames = 0;
  int m_nDeals = 0;
  int m_aWins[2] = {};
  int m_aScores[2] = {};
  uint64_t m_nHash = 1469598103934665603ull;
  std::string m_sFailure;
  std::string m_sOut;
};
