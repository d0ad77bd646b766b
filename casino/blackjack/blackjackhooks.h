// What the blackjack rules ask of the world around them: each seat's casino
// player (who sits there, the bankroll, the round's flags, the amount chosen
// with the betting controls) and the casino room (table limits, tournament
// figures, committing and taking back a seat's bet, messages, the chip sound,
// redrawing). The room answers for the program; tests and tools give their
// own answers, so the rules run without a window or a shell.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/platform/money.h"

struct BlackjackRules;

// Who sits at a seat.
constexpr int CASINO_PLAYER_NONE = 0;
constexpr int CASINO_PLAYER_COMPUTER = 1;
// 2 and 3 are people (the user and a guest at the same table).
constexpr int CASINO_PLAYER_HUMAN = 2;

// The round's flags of a seat's casino player.
struct CasinoRoundFlags {
  uint8_t betPlaced = 0;   // the seat's bet is committed for the round
  uint8_t sittingOut = 0;  // the seat sits this round out
  uint8_t settled = 0;     // nothing more is pending for the seat
  int32_t streak = 0;      // wins in a row (positive) or losses (negative)
};

class BlackjackHooks {
 public:
  virtual ~BlackjackHooks() = default;

  // --- The seat's casino player ---------------------------------------------
  virtual int GetPlayerType(int seat) = 0;
  // The computer character seated (its number in the character table).
  virtual int GetCharacter(int seat) = 0;
  virtual const char* GetPlayerName(int seat) = 0;
  virtual Money GetBankroll(int seat) = 0;
  // Every change of a bankroll goes through here.
  virtual void AddToBankroll(int seat, const Money& change) = 0;
  // The hand's result for the player's statistics (a loss negative).
  virtual void AddHandResult(int seat, const Money& result) = 0;
  virtual CasinoRoundFlags& GetRoundFlags(int seat) = 0;
  // The amount chosen with the betting controls.
  virtual Money GetCurrentBet(int seat) = 0;
  virtual void SetCurrentBet(int seat, const Money& amount) = 0;
  // The 56-byte blackjack block of the seat's player (-1: the user's).
  virtual BlackjackRules& GetRuleOptions(int seat) = 0;

  // --- The casino room --------------------------------------------------------
  virtual int GetMinimumBet() = 0;
  virtual int GetMaximumBet() = 0;
  virtual bool IsTournamentRunning() = 0;
  virtual bool IsTournamentStarting() = 0;
  // The tournament's deck count (1, 2, 4 or 6).
  virtual int GetTournamentDecks() = 0;
  virtual int GetHighestBankroll() = 0;
  virtual int GetLeadMargin() = 0;
  virtual int GetTournamentLength() = 0;
  virtual int GetTournamentHand() = 0;
  // A person's first chip commits the seat's bet and moves the round on.
  virtual void CommitBet(int seat) = 0;
  // A person is told why a bet was refused (captionSid over textSid; a %d in
  // the text takes number).
  virtual void ShowMessage(int seat, const char* textSid, const char* captionSid, int number) = 0;
  // A chip is put down or taken back.
  virtual void PlayChipSound() {}
  // The (position, hand) bet changed: the table redraws it.
  virtual void OnAmountChanged(int /*seat*/, int /*position*/, int /*hand*/) {}
  // The seat whose turn it is (-1: none) and whether it takes bets by hand.
  virtual void SetUpSeatMarker(bool /*show*/, int /*seat*/, bool /*human*/) {}
  // The table is redrawn and the room's script moves on at the next frame.
  virtual void RefreshAndCue() {}
  // --- What the bet area asks ----------------------------------------------------
  // Whether the position's money stays hidden (a tournament's end).
  virtual bool HidesSeatMoney(int /*position*/) { return false; }
  // The signed-in user's choice to see the amount of a stack under the
  // pointer (a room's own ShowsBetAmounts says whether the menu frame shows
  // the user's money).
  virtual bool ShowsBetTags() { return true; }
  // The room may word a stack's amount itself (the text and its width in
  // pixels); false leaves it to the bet area.
  virtual bool FormatMoneyText(const Money& /*amount*/, std::string& /*text*/, int& /*width*/) { return false; }
  // A stack's amount is shown at the position: the room hides the others'.
  virtual void HideOtherPlayerDisplays(int /*position*/) {}
  // A development setting ("" when unset): the debug deal's hands.
  virtual std::string ReadSetting(const char* /*key*/) { return std::string(); }
};
