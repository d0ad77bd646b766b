// A seat's player in Pellor Casino: the shared player with the casino's bank
// in its profile (bankroll, card level, loan, credit-card number and a few
// options), the bet being prepared, the round's flags and the session's
// figures. Every change of a bankroll goes through here: promotions, loan
// repayment, tournament money and the billion reset follow from it.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/platform/money.h"
#include "shell/player.h"

class CasinoPlayer;
class RecordStream;
class kivView;

// The casino's block of a profile, 30412 bytes after the settings record.
struct CasinoPlayerBank {
  static constexpr int32_t SIZE = 30412;
  // Bytes 52 on are kept for later and written as zeros.
  static constexpr int32_t USED = 52;
  static constexpr int LEVELS = 7;

  Money bankroll = MakeMoney(5000, 0);
  // The whole bankroll while a tournament runs (zero when none).
  Money tournamentHold;
  char cardNumber[24] = {};
  uint8_t showBetAmounts = 1;
  uint8_t loanOutstanding = 0;
  int8_t level = 0;
  uint8_t created = 1;
  // Blackjack (game room 0): its tutorial and practice mode.
  uint8_t tutorialOn = 1;
  uint8_t practiceMode = 0;
  // 0: play alone, without computer gamblers.
  uint8_t playWithOthers = 1;

  // Reading repairs what it finds: a level outside 0..7 counts as 0, money
  // is normalised, the card number is always terminated.
  void Sync(RecordStream& stream);
  // Whether a profile's block holds what the casino writes there: money of
  // whole dollars and 0 to 99 cents and never below nothing, a card number a
  // player could read, a level 0 to 7 and flags that are on or off.
  static bool IsSound(const std::vector<uint8_t>& block);
};

// The bankroll dollars that promote to each card level, and the loan each
// level may take.
extern const int32_t kCasinoLevelThresholds[CasinoPlayerBank::LEVELS];
extern const int32_t kCasinoLoanAmounts[CasinoPlayerBank::LEVELS + 1];

// What a casino player asks of the table room it sits at. Until the casino
// room answers, the shell has none: no bet lies on a table, no dialog opens.
class CasinoTableSide {
 public:
  virtual ~CasinoTableSide() = default;
  virtual Money GetPlayerBet(int seat) = 0;
  // Sets a new player's money for the table (a tournament's stake).
  virtual void RefreshPlayerMoney(CasinoPlayer& player) = 0;
  virtual void OnBankrollChanged(CasinoPlayer& player, int seat, const Money& change) = 0;
  virtual void OpenRepayLoanDialog(const char* name) = 0;
  virtual void OpenCreditCardDialog(CasinoPlayer& player) = 0;
};

class CasinoPlayer : public Player {
 public:
  // The hall of fame's records a player's money is offered to.
  enum Record { RECORD_BIGGEST_KAHUNA = 0, RECORD_BEST_SESSION = 1, RECORD_COMEBACK = 2, RECORD_WIN_STREAK = 3 };

  static constexpr int STACK_CHIPS = 30;
  static constexpr int32_t STACK_VIEW = 4010;

  CasinoPlayer() = default;
  ~CasinoPlayer() override;
  CasinoPlayer(const CasinoPlayer&) = delete;
  CasinoPlayer& operator=(const CasinoPlayer&) = delete;

  void ResetGameStatistics(int game) override;
  void ResetProductSettings() override;
  // A failed save names the bankroll the profile could not keep.
  void TellProfileNotSaved(host::WriteFailure why) override;

  // The chips drawn beside the player's figure for the bet being prepared
  // (at most STACK_CHIPS, largest first); a bank stack is not drawn.
  virtual void BuildChipStacks(int32_t dollars, int32_t cents, bool forBank);
  virtual void ClearBankChips();
  virtual void ClearBetChips();
  kivView* GetBetChip(int i) const { return i >= 0 && i < STACK_CHIPS ? m_apBetChips[i] : nullptr; }
  int CountBetChips() const;
  // The stack picture's cel for a chip of that denomination; variant 0 to 2
  // picks one of the three looks where a denomination has three.
  static int StackCel(int32_t denomination, int variant);

  // The bank in use: a person seated more than once plays every seat from
  // the first seat's bank.
  CasinoPlayer& GetBankOwner();
  CasinoPlayerBank GetBank();
  void StoreBank(const CasinoPlayerBank& bank);

  Money GetBankroll() { return GetBank().bankroll; }
  int32_t GetBankrollDollars() { return GetBankroll().dollars; }
  void SetBankroll(const Money& amount);
  // Ignored once the bankroll is past 999,999,999 dollars.
  void AddToBankroll(const Money& amount);
  Money GetTournamentHold() { return GetBank().tournamentHold; }
  void SetTournamentHold(const Money& amount);
  bool GetShowBetAmounts() { return GetBank().showBetAmounts != 0; }
  void SetShowBetAmounts(bool on);
  bool IsTutorialOn() { return GetBank().tutorialOn != 0; }
  void SetTutorialOn(bool on);
  bool IsPracticeMode() { return GetBank().practiceMode != 0; }
  void SetPracticeMode(bool on);
  bool PlaysWithOthers() { return GetBank().playWithOthers != 0; }
  int GetLevel() { return GetBank().level; }
  void SetLevel(int level);
  bool HasLoan() { return GetBank().loanOutstanding != 0; }
  bool HasMinimumBet();

  const Money& GetCurrentBet() const { return m_oCurrentBet; }
  void SetCurrentBet(const Money& amount);
  const Money& GetSessionNet() const { return m_oSessionNet; }
  const Money& GetLastHandNet() const { return m_oLastHandNet; }
  const Money& GetTournamentNet() const { return m_oTournamentNet; }
  const Money& GetHeldRemainder() const { return m_oHeld; }
  // The player entered a tournament that has not been left: part of the
  // bankroll is held back, or the whole bankroll is kept in the profile
  // (a player who bought in with exactly the stake holds back nothing).
  bool HoldsTournamentMoney() { return m_oHeld.NotEquals(0, 0) || GetTournamentHold().NotEquals(0, 0); }
  void AddHandResult(const Money& result);
  void SetSessionNet(const Money& net) { m_oSessionNet = net; }
  void SetLastHandNet(const Money& net) { m_oLastHandNet = net; }
  // While a loan is paid into the bankroll.
  bool IsLoanInProgress() const { return m_bLoanInProgress; }
  bool IsLastHandLoss() const { return m_oLastHandNet.IsLess(0, 0); }
  void RecordWin();
  int GetStreak() const { return m_nStreak; }
  void SetStreak(int streak) { m_nStreak = streak; }
  // The round's flags: the bet is committed, the player sits the round out,
  // the player's hands are settled.
  bool betPlaced = false;
  bool sittingOut = false;
  bool settled = false;
  void ResetRoundState();
  // The reference for the comeback record, set when the room sets the
  // player's money.
  void StartComeback();

  Money GetLoanAmount();
  bool HasReachedNextCard();
  bool CanTakeLoan();
  void TakeLoan();
  bool ShouldRepayLoan();
  bool RepayLoan(bool force);
  bool CheckLevelUp();
  // Starts again with the given bankroll (after asking, unless noConfirm);
  // a million dollars is the billion reset, at level 4.
  bool ResetPlayer(bool noConfirm, int32_t bankrollDollars);
  void EnterTournament();
  void LeaveTournament();
  // Takes the other player's casino values (figures, round flags, the
  // bet being prepared); nothing either player owns is shared.
  void CopyCasinoValues(const CasinoPlayer& other);

  // Saving: a change of the bankroll only marks a person's profile; it is
  // written when the round settles, on leaving the table and at quitting
  // (loans, levels and tournament holds write at once). A write that fails
  // leaves the profile marked, so the next of these tries again.
  bool IsSavePending() const { return m_bSavePending; }
  void SaveIfPending();
  // A person's profile is to be written with the next pending writes.
  void MarkChanged();

 private:
  void SaveNow();
  void Offer(Record record, double value);

  int m_nStreak = 0;
  bool m_bLoanInProgress = false;
  bool m_bSavePending = false;
  Money m_oHeld;
  Money m_oCurrentBet;
  Money m_oSessionNet;
  Money m_oLastHandNet;
  Money m_oTournamentNet;
  Money m_oComebackStart;
  Money m_oComebackLow;
  kivView* m_apBankChips[STACK_CHIPS] = {};
  kivView* m_apBetChips[STACK_CHIPS] = {};
};
