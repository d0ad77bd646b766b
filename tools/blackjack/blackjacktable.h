// A headless blackjack table: the rules and computer players of
// casino/blackjack/ with fake bankrolls and a fake casino room, played round
// by round in the round driver's order (betting, the deal, insurance, the
// dealer's blackjack, the seats' play, the dealer's draw, the settlement).
// pellor-blackjack, pellor-cardsim, the rules' tests and the benchmark play
// with it. After every round it checks that every card is in the shoe's
// cards once, that the bankrolls and the house add up to what they started
// with, and that the state is sound.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "casino/blackjack/blackjackai.h"
#include "casino/blackjack/blackjackhooks.h"
#include "casino/blackjack/blackjackstate.h"
#include "kivlib/platform/money.h"
#include "kivlib/platform/random.h"

// The fake casino room and players: four seats with bankrolls in memory, a
// table minimum and maximum, tournament figures set by hand, the messages a
// person would see.
class BlackjackTableHooks : public BlackjackHooks {
 public:
  struct SeatPlayer {
    int type = CASINO_PLAYER_COMPUTER;
    int character = 0;
    std::string name;
    Money bankroll = MakeMoney(1000, 0);
    Money currentBet;
    CasinoRoundFlags flags;
  };
  struct Message {
    int seat;
    std::string text;
    std::string caption;
    int number;
  };

  BlackjackTableHooks();

  int GetPlayerType(int seat) override { return seats[seat].type; }
  int GetCharacter(int seat) override { return seats[seat].character; }
  const char* GetPlayerName(int seat) override { return seats[seat].name.c_str(); }
  Money GetBankroll(int seat) override { return seats[seat].bankroll; }
  void AddToBankroll(int seat, const Money& change) override;
  void AddHandResult(int seat, const Money& result) override;
  CasinoRoundFlags& GetRoundFlags(int seat) override { return seats[seat].flags; }
  Money GetCurrentBet(int seat) override { return seats[seat].currentBet; }
  void SetCurrentBet(int seat, const Money& amount) override { seats[seat].currentBet = amount; }
  BlackjackRules& GetRuleOptions(int seat) override { return seat < 0 ? rules : seatRules[seat]; }
  int GetMinimumBet() override { return minimumBet; }
  int GetMaximumBet() override { return maximumBet; }
  bool IsTournamentRunning() override { return tournamentRunning; }
  bool IsTournamentStarting() override { return tournamentStarting; }
  int GetTournamentDecks() override { return tournamentDecks; }
  int GetHighestBankroll() override;
  int GetLeadMargin() override;
  int GetTournamentLength() override { return tournamentLength; }
  int GetTournamentHand() override { return tournamentHand; }
  void CommitBet(int seat) override;
  void ShowMessage(int seat, const char* textSid, const char* captionSid, int number) override;
  void PlayChipSound() override { ++chipSounds; }
  std::string ReadSetting(const char* key) override;

  SeatPlayer seats[BJ_SEATS];
  BlackjackRules rules;
  BlackjackRules seatRules[BJ_SEATS];
  int minimumBet = 5;
  int maximumBet = 500;
  bool tournamentRunning = false;
  bool tournamentStarting = false;
  int tournamentDecks = 4;
  int tournamentLength = 30;
  int tournamentHand = 1;
  // The house's takings: what the hands' results took from the players.
  Money house;
  std::vector<Message> messages;
  std::vector<int> commits;
  int chipSounds = 0;
  std::map<std::string, std::string> settings;
};

// What went wrong at the table, counted over the rounds.
struct BlackjackTally {
  long long rounds = 0;
  long long shoes = 0;
  long long hands = 0;
  long long blackjacks = 0;
  long long faults = 0;
  std::string firstFault;
};

class BlackjackTable {
 public:
  explicit BlackjackTable(std::optional<uint32_t> seed);

  // Where each round's cards, actions and payouts are written (none: quiet).
  void SetLog(std::FILE* out) { m_pLog = out; }
  // Plays one round; false when nobody could bet.
  bool PlayRound();
  // Plays rounds until the shoe is due for a shuffle (a shoe of rounds);
  // false when the table emptied first.
  bool PlayShoe();
  // Every card of the shoe's type, and every card now in the shoe (dealt or
  // not) and on the table.
  std::vector<int> GetDeck() const;
  std::vector<int> GetCardsInPlay() const;
  // The bankrolls and the house together, in cents.
  double GetMoneyTotal() const;
  // The seat with the largest bankroll.
  int GetLeader() const;

  BlackjackTableHooks& Hooks() { return m_oHooks; }
  BlackjackState& State() { return *m_pState; }
  BlackjackAI& AI() { return *m_pAI; }
  Random& GetRandom() { return m_oRandom; }
  const BlackjackTally& Tally() const { return m_oTally; }

 private:
  void Deal(int position);
  void Reveal(int position, int hand, int index);
  void PlaySeat(int seat);
  void Check(const char* when);
  void Fault(const std::string& what);
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  std::string HandText(int position, int hand) const;
  std::string MoneyText(const Money& m) const;

  BlackjackTableHooks m_oHooks;
  Random m_oRandom;
  std::unique_ptr<BlackjackState> m_pState;
  std::unique_ptr<BlackjackAI> m_pAI;
  BlackjackTally m_oTally;
  double m_dMoneyAtStart = 0;
  std::FILE* m_pLog = nullptr;
};

// Both directions of the table's state: the state's record and the fake
// bankrolls and flags.
void SyncBlackjackTable(RecordStream& stream, BlackjackTable& table);
