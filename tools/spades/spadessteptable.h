// A Spades table that runs the real turn controller (SpadesGame::Step)
// headless: the base hooks do each animation's work at once, and this table
// runs the cued steps one after another until the person must act (the bid
// controls or a card of the person's seat), the standings are left open, or
// a game ends. It records what the table would show and the shell would do
// (sounds, speech, rewards, standings, the win animation, saves) for the
// tests, the simulator and pellor-spades; seats given to the person are
// played by the caller through the controller's entry points, as the bid
// buttons and the cards do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Card/spades/spadesai.h"
#include "Card/spades/spadesgame.h"
#include "Card/spades/spadesstate.h"
#include "kivlib/platform/random.h"
#include "tools/spades/spadesrandomplay.h"

class SpadesStepTable : public SpadesGameHooks {
 public:
  explicit SpadesStepTable(std::optional<uint32_t> seed);

  // --- SpadesHooks: the answers of a table without a shell ------------------
  SpadesSettings& GetSettings() override { return answers.settings; }
  bool IsTutorialActive() override { return answers.IsTutorialActive(); }
  bool IsReplayMode() override { return answers.IsReplayMode(); }
  void ClearRewardsBlocked() override { answers.ClearRewardsBlocked(); }
  bool IsPlayerHuman(int seat) override { return answers.IsPlayerHuman(seat); }
  bool IsPlayerAI(int seat) override { return answers.IsPlayerAI(seat); }
  const char* GetPlayerName(int seat) override { return answers.GetPlayerName(seat); }
  const char* GetString(const char* sid) override { return answers.GetString(sid); }
  bool CanSpeak(int seat) override { return answers.CanSpeak(seat); }
  int PickRandomComputerSeat() override { return answers.PickRandomComputerSeat(); }

  // --- SpadesGameHooks ------------------------------------------------------
  void CueStep(int ticks) override;
  void SetReplayMode(bool on) override { answers.replaying = on; }
  void Speak(const SpadesChat& chat) override;
  void PlayWinAnimation() override;
  void ShowBidControls() override { bidControlsShown = true; }
  void HideBidControls() override { bidControlsShown = false; }
  // Closed at once unless keepStandings: then they stay until CloseStandings.
  void ShowStandings() override;
  void HideStandings() override { standingsOpen = false; }
  bool AskClaim(int) override { ++claimsOffered; return claimAnswer; }
  void TellClaim(int) override { ++claimsTold; }
  void PlaySound(int sound) override { sounds.push_back(sound); }
  bool AreRewardsEnabled() override { return rewardsOn; }
  void GiveReward(int seat, int32_t trigger) override { rewards.emplace_back(seat, trigger); }
  void SaveUser() override { ++saves; }

  // Runs the cued steps until none is cued; false when maxSteps ran out.
  bool Run(int maxSteps = 20000);
  void CloseStandings();
  // The person's seats bid and play at random within the rules, through
  // the controller as the table's buttons and cards do; true when something
  // was done.
  bool PersonActs();
  // Whole games: runs and lets the person act until games have ended (the
  // standings of a finished game closed); false when the table got stuck.
  bool PlayGames(int games);

  SpadesState& State() { return m_oState; }
  SpadesAI& AI() { return m_oAI; }
  SpadesGame& Game() { return m_oGame; }
  Random& Generator() { return m_oRandom; }
  bool IsCued() const { return m_bCued; }
  int LastCueTicks() const { return m_nLastCue; }
  // FNV-1a of the live record's bytes.
  uint64_t StateHash() const;

  TableSpadesHooks answers;
  bool rewardsOn = true;
  bool claimAnswer = true;
  bool keepStandings = false;
  bool bidControlsShown = false;
  bool standingsOpen = false;
  int claimsOffered = 0;
  int claimsTold = 0;
  int speeches = 0;
  int saves = 0;
  int gamesEnded = 0;
  std::vector<int> sounds;
  std::vector<std::pair<int, int32_t>> rewards;
  // "deal", "win", "standings", "speak" in the order they came.
  std::vector<std::string> events;

 private:
  Random m_oRandom;
  SpadesState m_oState;
  SpadesAI m_oAI;
  SpadesGame m_oGame;
  bool m_bCued = false;
  int m_nLastCue = 0;
};
