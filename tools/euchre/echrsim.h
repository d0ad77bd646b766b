// Headless Euchre: the room script's sequencer of states, the deal and
// pick-up scripts and a stand-in for every table object, at game speed 0,
// so whole games run through the real game operations without a window.
// Computer players sit at every seat after the scripted people (who pass,
// name a suit when stuck, discard their first card and play their first
// legal card). After every step the pack is checked (24 different cards)
// and no assertion may have been raised.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Card/euchre/echrgame.h"
#include "kivlib/platform/random.h"

struct EuchreSimOptions {
  std::optional<uint32_t> seed = 1;
  int hands = 0;   // stop after this many hands (0: play the games out)
  int games = 1;
  int people = 0;  // the first seats played by scripted people
  unsigned peopleSeats = 0;  // else, when not 0, the seats (bits 0 to 3) of the scripted people
  int winningScore = 0;
  int skill = 2;
  int cardSorting = 1;
  bool stickTheDealer = false;
  bool leftAlwaysLeads = false;
  bool verbose = false;
};

class EuchreSim : public EuchreHooks {
 public:
  explicit EuchreSim(const EuchreSimOptions& options);

  // Plays what the options ask for; false at the first broken rule.
  bool Run();
  // Enters the room (state 0 is cued); each Step runs what is cued (the
  // child script first), else the scripted person's move. False when
  // nothing can go on or a rule broke.
  void Enter();
  bool Step();
  // Steps until the room script is about to enter the state (true), or a
  // failure or the step budget (false).
  bool RunUntilState(int state, int budget = 2000);
  // Steps while something is cued (the person is never acted for); false
  // on a failure.
  bool Settle(int budget = 2000);
  bool IsCued() const { return m_bRoomCued || m_bChildCued; }
  const std::string& Failure() const { return m_sFailure; }
  const std::string& Output() const { return m_sOut; }
  int Hands() const { return m_nHands; }
  int GamesPlayed() const { return m_nGames; }
  int GamesWon(int team) const { return m_aWins[team & 1]; }
  Euchre_Game& Game() { return m_oGame; }
  int ChildState() const { return m_nChildNext; }
  bool HasChild() const { return m_nChild >= 0; }

  // --- EuchreHooks ------------------------------------------------------------
  int IsComputer(int seat) override {
    if (m_oOptions.peopleSeats != 0) return (m_oOptions.peopleSeats >> seat) & 1 ? 0 : 1;
    return seat < m_oOptions.people ? 0 : 1;
  }
  EuchreSettings& GetSettings() override { return m_oSettings; }
  bool IsCharacterSpeechOn() override { return speech; }
  int GetGameSpeed(int kind) override { return kind == 2 ? thinkTicks : 0; }
  void SetNextState(int state) override { m_nRoomNext = state; }
  int GetNextState() override { return m_nRoomNext; }
  int GetState() override { return m_nRoomState; }
  void Cue(EuchreScript script, int ticks) override;
  void StartChild(EuchreChildScript child) override;
  void RemoveChild() override;
  void SetChildNextState(int state) override { m_nChildNext = state; }
  void SetPlaqueText(int seat, const char* text) override { plaques[seat & 3] = text; }
  void ShowMessage(const char* textSid, const char*) override { messages.push_back(textSid); }
  void DoLipSyncComplete(const CardRemark& request, EuchreScript script) override;
  void GiveReward(int seat, int32_t trigger) override { rewards.push_back({seat, trigger}); }
  void OpenBidDialog(int kind) override { bidDialog = kind; }
  void CloseBidDialogs() override { bidDialog = 0; }
  void ShowStandings() override;
  void SaveUser() override { ++userSaves; }
  void GetDebugString(const char* key, char* out, int size) override;
  int GetDebugInt(const char* key, int def) override;

  EuchreSettings m_oSettings;
  bool speech = true;
  int thinkTicks = 0;  // what GetGameSpeed(2) answers
  std::string plaques[4];
  std::vector<std::string> messages;
  std::vector<CardRemark> remarks;
  std::vector<std::pair<int, int32_t>> rewards;
  int bidDialog = 0;
  int standingsShown = 0;
  int userSaves = 0;
  int lastCueTicks = 0;
  // The development keys the debug deal reads; when empty, the settings
  // file's.
  std::vector<std::pair<std::string, std::string>> debugKeys;

 private:
  void RunRoomState(int state);
  void RunChildState(int state);
  void ActForPerson();
  bool Check();
  void Report(int state);
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  EuchreSimOptions m_oOptions;
  ::Random m_oRandom;
  Euchre_Game m_oGame;
  int m_nRoomNext = 0;
  int m_nRoomState = -1;
  bool m_bRoomCued = false;
  int m_nChild = -1;
  int m_nChildNext = 0;
  bool m_bChildCued = false;
  bool m_bGettingStarted = false;
  size_t m_nDebugMark = 0;
  long m_nSteps = 0;
  int m_nHands = 0;
  int m_nGames = 0;
  int m_aWins[2] = {};
  int m_nTrickCards = 0;
  std::string m_sTrick;
  std::string m_sFailure;
  std::string m_sOut;
};

// A card in the card notation ("JH", "10C").
std::string EuchreCardText(const EuchreCard* card);
