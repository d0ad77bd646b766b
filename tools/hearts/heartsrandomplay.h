// A Hearts table of four seats that pass and play random legal cards, or
// play as the computer player, run through HeartsState alone: the deal, the
// pass, the tricks, claims, the characters' chat and the scoring, as the game
// flow orders them. The pellor-hearts tool, the rules' tests and the
// benchmarks play with it; an optional stream receives the game in the card
// notation.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "Card/hearts/heartsai.h"
#include "Card/hearts/heartshooks.h"
#include "Card/hearts/heartsstate.h"
#include "kivlib/platform/random.h"

// Answers for a table without a shell: every seat is a computer player, the
// options are a settings block of their own (the usual defaults to start
// with), and the side effects are counted.
class TableHeartsHooks : public HeartsHooks {
 public:
  TableHeartsHooks();

  uint8_t* GetSettingsBlock() override { return block; }
  bool IsTutorialActive() override { return tutorial; }
  bool IsReplayingHand() override { return replaying; }
  void ClearRewardsBlocked() override { ++rewardsUnblocked; }
  bool IsSettingsDialogOpen() override { return false; }
  bool IsPlayerHuman(int seat) override;
  bool IsPlayerAI(int seat) override { return seat >= 0 && seat < HEARTS_NUM_PLAYERS && !IsPlayerHuman(seat); }
  const char* GetPlayerName(int seat) override;
  const char* GetString(const char* sid) override;
  void AwardLeadReward(int leader) override;
  // Counted, and passed on to the computer player when the table has one.
  void NoteCardPlayed(int observer, int player, CardCode card, int skillLevel) override;
  // Drawn from the table's generator among the computer seats.
  int PickRandomComputerSeat() override;

  uint8_t block[HEARTS_SETTINGS_SIZE] = {};
  bool tutorial = false;
  bool replaying = false;
  int humanSeat = -1;  // none: four computer seats
  int rewardsUnblocked = 0;
  int leadRewards = 0;
  int lastLeadRewardSeat = -1;
  int playsNoted = 0;
  HeartsAI* ai = nullptr;     // the computer player of the seats in aiSeats
  unsigned aiSeats = 0;       // bit p: seat p plays as the computer player
  Random* random = nullptr;
};

// What went wrong over the games played, for the tool's verdict.
struct HeartsPlayTally {
  int games = 0;
  int hands = 0;
  int moons = 0;
  int claims = 0;
  int badHands = 0;  // hands whose scores did not grow by 26 (78 after a moon)
  int illegalPlays = 0;  // cards the computer player chose that the rules refused
  int passMistakes = 0;  // computer passes that were not three cards of the hand
  int asserts = 0;       // assertion lines in the debug output (when drained)
  std::string firstAsserts;  // the first few of them
  int speechRequests = 0;
  int speechWithoutSeat = 0;  // requests naming no seat
  long long points[HEARTS_NUM_PLAYERS] = {};  // points taken by seat (with the jack)
};

class HeartsRandomTable {
 public:
  explicit HeartsRandomTable(std::optional<uint32_t> seed);

  HeartsState& State() { return m_oState; }
  TableHeartsHooks& Hooks() { return m_oHooks; }
  Random& Generator() { return m_oRandom; }
  const HeartsPlayTally& Tally() const { return m_oTally; }
  // The game is written here as it is played (none: silent).
  void SetOutput(std::ostream* out) { m_pOut = out; }
  // Seats whose bit is set (bit p for seat p) pass and play as the computer
  // player at the skill level of the options; the others play random legal
  // cards.
  void SetComputerSeats(unsigned mask);
  void SetSkill(int level) { m_oState.SetSkillLevel(level); }
  HeartsAI& AI() { return m_oAI; }
  // The debug output is taken after every step: its assertions are counted,
  // it is written to the output when logging, and then it is cleared so a
  // long run holds no more than one step of it.
  // Starting to drain forgets what earlier code left in the debug output, so
  // the tally counts only this table's assertions (a test run in one process
  // with others would otherwise count theirs).
  void SetDrainLog(bool drain, bool write);

  // Deals thirteen cards each from a shuffled deck, starting left of the
  // dealer, and sorts the hands; the first hand of a game picks its pass
  // direction here.
  void Deal();
  // Each seat passes three random cards; then the exchange and the first
  // leader.
  void Pass();
  // One trick: each seat plays a random legal card (a leader holding only
  // winners claims the rest when the options allow it); then the trick is
  // recorded and its winner leads.
  void PlayTrick();
  // Deal, pass, thirteen tricks (or a claim) and the score.
  void PlayHand();
  // The next hand of the game: the deal moves on one seat.
  void NextHand();
  // A whole game from NewGame to the limit.
  void PlayGame();

  // A random legal card for the seat to play.
  CardCode ChooseLegalCard(int p);

 private:
  void WriteHands();
  void WritePasses();
  void WriteTrick(int t);
  void WriteScores(const int before[HEARTS_NUM_PLAYERS]);
  bool IsComputerSeat(int p) const { return (m_oHooks.aiSeats >> p) & 1; }
  void Chat(int event);
  void DrainLog();

  Random m_oRandom;
  TableHeartsHooks m_oHooks;
  HeartsState m_oState;
  LogicalDeck m_oDeck;
  HeartsPlayTally m_oTally;
  HeartsAI m_oAI;
  bool m_bDrainLog = false;
  bool m_bWriteLog = false;
  std::ostream* m_pOut = nullptr;
};

// The seat's name as the tool writes it.
const char* HeartsSeatName(int seat);
// The short code of a card ("QS"), or "--" for none.
std::string HeartsCardText(CardCode card);
