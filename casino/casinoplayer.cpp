/*
 * Keeps a player's money as a fixed block of bytes inside the profile. Getters decode the block
 * through GetBank, and setters change a copy and put it back with StoreBank, both on the seat that
 * owns the bank. SetBankroll is the centre: it stores the amount, then may repay a loan, promote
 * or reset the player, and marks the profile for a later write. AddToBankroll builds on it and
 * also tells the table and offers records. The bet, the nets, the streak and the held remainder
 * are members of the seat and are not part of the block.
 */
#include "casino/casinoplayer.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "casino/casinoroom.h"
#include "casino/casinoshell.h"
#include "casino/halloffame.h"
#include "host/codepage.h"
#include "host/host.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/notsaved.h"
#include "shell/util.h"

// The index is the level: 60,000 dollars belongs to level 2, since it reaches 50,000 but not
// 100,000.
const int32_t kCasinoLevelThresholds[CasinoPlayerBank::LEVELS] = {5000,    10000,     50000,     100000,
                                                                  1000000, 100000000, 1000000000};
// Index 7 answers a level byte of 7, which nothing sets but a file may hold.
const int32_t kCasinoLoanAmounts[CasinoPlayerBank::LEVELS + 1] = {2500,   5000,    10000,     50000,
                                                                  100000, 1000000, 100000000, 100000000};

namespace {

constexpr int32_t kBankrollLimit = 999999999;
// A million is exactly the threshold of level 4, so the reset player has the level that the money
// earns and is not promoted again at once.
constexpr int32_t kBillionResetDollars = 1000000;
constexpr int kBillionResetLevel = 4;
constexpr int kTopLevel = CasinoPlayerBank::LEVELS - 1;

void SyncMoney(RecordStream& stream, Money& money) {
  stream.Sync(money.dollars);
  stream.Sync(money.cents);
  if (stream.IsReading()) money.Normalise();
}

CasinoShell* Casino() { return epoCasinoShell; }

// Null away from a game room or while the shell has no table side, so callers test the result
// before using it.
CasinoTableSide* Table() {
  CasinoShell* shell = Casino();
  return shell && shell->IsGameRoom(-1) ? shell->GetTableSide() : nullptr;
}

bool TournamentActive() { return Casino() && Casino()->IsTournamentActive(); }
bool TournamentMode() { return Casino() && Casino()->IsTournamentMode(); }

}  // namespace

// ---------------------------------------------------------------------------
// The bank.

void CasinoPlayerBank::Sync(RecordStream& stream) {
  // The order and widths are the file format, and the same walk reads and writes it. The fields
  // take 8 + 8 + 24 + 3 + 5 skipped + 4 = 52 bytes, which is USED. IsSound walks the same layout
  // by hand, so the two must change together.
  SyncMoney(stream, bankroll);
  SyncMoney(stream, tournamentHold);
  stream.SyncText(cardNumber, sizeof cardNumber);
  stream.Sync(showBetAmounts);
  stream.Sync(loanOutstanding);
  stream.Sync(level);
  stream.Skip(5);
  stream.Sync(created);
  stream.Sync(tutorialOn);
  stream.Sync(practiceMode);
  stream.Sync(playWithOthers);
  stream.Skip(SIZE - USED);
  if (stream.IsReading() && (level < 0 || level > CasinoPlayerBank::LEVELS)) level = 0;
}

// Reads the raw values instead of calling Sync, whose repairs would hide what is wrong: 120 cents
// or a level of 9 must be refused here, not mended.
bool CasinoPlayerBank::IsSound(const std::vector<uint8_t>& block) {
  if (block.size() != static_cast<size_t>(SIZE)) return false;
  RecordStream in(block.data(), block.size());
  int32_t money[4] = {};
  for (int32_t& part : money) in.Sync(part);
  char card[sizeof cardNumber];
  in.SyncBytes(card, sizeof card);
  uint8_t show = 0, loan = 0, created = 0, tutorial = 0, practice = 0, others = 0;
  int8_t rank = 0;
  in.Sync(show);
  in.Sync(loan);
  in.Sync(rank);
  in.Skip(5);
  in.Sync(created);
  in.Sync(tutorial);
  in.Sync(practice);
  in.Sync(others);
  if (in.Failed()) return false;
  // The four numbers are two pairs of dollars and cents: the bankroll, then the tournament hold.
  for (int i = 0; i < 4; i += 2)
    if (money[i] < 0 || money[i + 1] < 0 || money[i + 1] > 99) return false;
  if (!std::memchr(card, 0, sizeof card) || !host::IsPrintable1252(card)) return false;
  return show <= 1 && loan <= 1 && rank >= 0 && rank <= LEVELS && tutorial <= 1 && practice <= 1 && others <= 1;
}

// With one name at seats 1 and 4, seat 4 answers with seat 1, and seat 1 finds no lower match and
// answers with itself. The search looks at lower seats, which is what ends the recursion. Computer
// players keep their own bank.
CasinoPlayer& CasinoPlayer::GetBankOwner() {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsGameRoom(-1) || IsComputer() || shell->CountSeatsWithName(GetSeat()) <= 1) return *this;
  for (int seat = 0; seat < shell->GetNumSeats() && seat < GetSeat(); ++seat) {
    CasinoPlayer* other = shell->GetCasinoPlayer(seat);
    if (other && other != this && other->IsHuman() && std::strcmp(other->GetName(), GetName()) == 0)
      return other->GetBankOwner();
  }
  return *this;
}

// Returns a decoded copy, so a change has no effect until StoreBank. A profile block that is too
// small gives the defaults, with 5,000 dollars.
CasinoPlayerBank CasinoPlayer::GetBank() {
  CasinoPlayer& owner = GetBankOwner();
  CasinoPlayerBank bank;
  if (owner.GetProductSettingsSize() >= CasinoPlayerBank::SIZE) {
    RecordStream in(owner.GetProductSettings(), CasinoPlayerBank::SIZE);
    bank.Sync(in);
  }
  return bank;
}

// Changes the block in memory; writing the file is left to SaveNow. Sync is not const, hence the
// copy. A block that is too small is left alone.
void CasinoPlayer::StoreBank(const CasinoPlayerBank& bank) {
  CasinoPlayer& owner = GetBankOwner();
  if (owner.GetProductSettingsSize() < CasinoPlayerBank::SIZE) return;
  CasinoPlayerBank copy = bank;
  RecordStream out;
  copy.Sync(out);
  std::memcpy(owner.GetProductSettings(), out.Bytes().data(), CasinoPlayerBank::SIZE);
}

void CasinoPlayer::ResetProductSettings() {
  if (GetProductSettingsSize() < CasinoPlayerBank::SIZE) return;
  // The own block, whoever's bank this seat plays from.
  std::memset(GetProductSettings(), 0, static_cast<size_t>(GetProductSettingsSize()));
  CasinoPlayerBank bank;
  // Four groups of four digits with three double spaces make 22 characters, which fit the 24 bytes
  // with their terminator.
  std::snprintf(bank.cardNumber, sizeof bank.cardNumber, "%04d  %04d  %04d  %04d", 7777, RandomNumber(10000),
                RandomNumber(10000), RandomNumber(10000));
  RecordStream out;
  bank.Sync(out);
  std::memcpy(GetProductSettings(), out.Bytes().data(), CasinoPlayerBank::SIZE);
  if (CasinoTableSide* table = Table()) table->RefreshPlayerMoney(*this);
}

void CasinoPlayer::ResetGameStatistics(int game) {
  Player::ResetGameStatistics(game);
  // The seat's nets belong to the current room, so a reset of another game leaves them alone.
  if (game == -1 || (Casino() && Casino()->IsCurrentRoom(game))) {
    m_oTournamentNet = Money();
    m_oSessionNet = Money();
    m_oLastHandNet = Money();
  }
}

// ---------------------------------------------------------------------------
// Money.

void CasinoPlayer::SetBankroll(const Money& amount) {
  // The amount is stored before anything else, because the checks below read the bankroll back
  // from the block.
  CasinoPlayerBank bank = GetBank();
  bank.bankroll = amount;
  StoreBank(bank);
  CasinoShell* shell = Casino();
  if (shell && GetSeat() >= 0) shell->RefreshSeatMoney(GetSeat());
  if (IsHuman() && !TournamentMode() && HasReachedNextCard()) {
    // The loan is settled before the promotion, since CheckLevelUp refuses a player who owes.
    // While TakeLoan is paying in, the flag keeps that same money from being taken back at once.
    if (!m_bLoanInProgress && ShouldRepayLoan()) {
      RepayLoan(false);
      if (CasinoTableSide* table = Table()) table->OpenRepayLoanDialog(GetName());
    }
    if (CheckLevelUp()) {
      // The top card is the billion: the player starts again with a million.
      if (GetLevel() == kTopLevel)
        ResetPlayer(true, kBillionResetDollars);
      else if (CasinoTableSide* table = Table())
        table->OpenCreditCardDialog(*this);
    }
  }
  // With the cents: the statistics then add up to the bankroll's change.
  if (TournamentActive() && IsHuman() && !shell->GetState().settlingSeats)
    m_oTournamentNet = GetBankroll().Minus(shell->GetState().tournamentStake, 0);
  // The file is not written here. During a tournament the net above is the bankroll less the
  // stake: 1,250 with a stake of 1,000 gives 250.
  MarkChanged();
}

void CasinoPlayer::AddToBankroll(const Money& amount) {
  const Money before = GetBankroll();
  // The test is on the old amount, so one addition can still carry the bankroll to a billion,
  // which the top level needs.
  if (before.dollars > kBankrollLimit) return;
  SetBankroll(before.Plus(amount.dollars, amount.cents));
  if (CasinoTableSide* table = Table()) table->OnBankrollChanged(*this, GetSeat(), amount);
  // Read again, because SetBankroll may have repaid a loan or reset the player, and the old amount
  // plus the change would then be wrong.
  const Money now = GetBankroll();
  Offer(RECORD_BIGGEST_KAHUNA, now.Total());
  // The record is the climb from the lowest point, offered in cents once the start is reached
  // again. From 5,000 down to 1,200 and up to 6,000 it is (6,000 - 1,200) * 100 = 480,000.
  if (now.dollars < m_oComebackLow.dollars)
    m_oComebackLow = now;
  else if (now.dollars >= m_oComebackStart.dollars)
    Offer(RECORD_COMEBACK, (now.dollars - m_oComebackLow.dollars) * 100.0);
}

void CasinoPlayer::StartComeback() {
  m_oComebackStart = GetBankroll();
  m_oComebackLow = m_oComebackStart;
}

void CasinoPlayer::SetTournamentHold(const Money& amount) {
  CasinoPlayerBank bank = GetBank();
  bank.tournamentHold = amount;
  StoreBank(bank);
  SaveNow();
}

// Stores 0 or 1, as IsSound demands. Like the two setters below, it changes the block without
// marking the profile for writing.
void CasinoPlayer::SetShowBetAmounts(bool on) {
  CasinoPlayerBank bank = GetBank();
  bank.showBetAmounts = on ? 1 : 0;
  StoreBank(bank);
}

void CasinoPlayer::SetTutorialOn(bool on) {
  CasinoPlayerBank bank = GetBank();
  bank.tutorialOn = on ? 1 : 0;
  StoreBank(bank);
}

void CasinoPlayer::SetPracticeMode(bool on) {
  CasinoPlayerBank bank = GetBank();
  bank.practiceMode = on ? 1 : 0;
  StoreBank(bank);
}

// Takes 0 to 6, although a file may hold 7. It does not compare the level with the bankroll and
// does not save; CheckLevelUp does both.
void CasinoPlayer::SetLevel(int level) {
  if (level < 0 || level > kTopLevel) Assert("0<=newLevel && newLevel<7", __FILE__, __LINE__);
  CasinoPlayerBank bank = GetBank();
  bank.level = static_cast<int8_t>(level);
  StoreBank(bank);
}

bool CasinoPlayer::HasMinimumBet() {
  // The table's minimum, or the tournament's by its stake.
  CasinoShell* shell = Casino();
  // Without a shell the minimum stays 0. Cents do not count towards the minimum.
  int minimum = 0, maximum = 0;
  if (shell) CasinoRoom::TableLimits(shell->GetState(), minimum, maximum);
  return GetBankrollDollars() >= minimum;
}

void CasinoPlayer::SetCurrentBet(const Money& amount) {
  if (amount.dollars < 0 || amount.cents < 0) Assert("currentBet.dollars >= 0 && currentBet.cents >= 0", __FILE__, __LINE__);
  m_oCurrentBet = amount;
}

// Adds to both nets, so several results in one round add up until the last-hand net is set or
// reset elsewhere.
void CasinoPlayer::AddHandResult(const Money& result) {
  m_oLastHandNet = m_oLastHandNet.Plus(result.dollars, result.cents);
  m_oSessionNet = m_oSessionNet.Plus(result.dollars, result.cents);
  Offer(RECORD_BEST_SESSION, m_oSessionNet.Total());
}

// This counts upwards; a streak is ended through SetStreak or one of the resets.
void CasinoPlayer::RecordWin() {
  ++m_nStreak;
  Offer(RECORD_WIN_STREAK, m_nStreak);
}

// The held remainder is cleared too, so a call between EnterTournament and LeaveTournament would
// leave nothing to pay back.
void CasinoPlayer::ResetRoundState() {
  betPlaced = sittingOut = settled = false;
  m_nStreak = 0;
  m_oHeld = m_oCurrentBet = m_oSessionNet = m_oLastHandNet = m_oTournamentNet = Money();
}

// ---------------------------------------------------------------------------
// Levels and loans.

Money CasinoPlayer::GetLoanAmount() {
  const int level = GetLevel();
  return MakeMoney(kCasinoLoanAmounts[level >= 0 && level <= CasinoPlayerBank::LEVELS ? level : 0], 0);
}

// The top card has no next one.
bool CasinoPlayer::HasReachedNextCard() {
  // A player at level 1 has reached the next card with 50,000 dollars.
  const int level = GetLevel();
  if (level < 0 || level >= kTopLevel) return false;
  return GetBankrollDollars() >= kCasinoLevelThresholds[level + 1];
}

bool CasinoPlayer::CanTakeLoan() {
  if (HasLoan() || TournamentActive()) return false;
  Money total = GetBankroll();
  // Money already bet still counts as the player's: 600 in the bank and 500 on the table make
  // 1,100, too much for a loan.
  if (CasinoTableSide* table = Table()) {
    const Money bet = table->GetPlayerBet(GetSeat());
    total = total.Plus(bet.dollars, bet.cents);
  }
  return total.dollars < 1000;
}

void CasinoPlayer::TakeLoan() {
  // The conditions of CanTakeLoan are not tested here; that is up to the caller. The loan is noted
  // before the money arrives, so the payment cannot promote the player.
  CasinoPlayerBank bank = GetBank();
  if (bank.level != CasinoPlayerBank::LEVELS) {
    bank.loanOutstanding = 1;
    StoreBank(bank);
  }
  m_bLoanInProgress = true;
  AddToBankroll(GetLoanAmount());
  m_bLoanInProgress = false;
  SaveNow();
}

bool CasinoPlayer::ShouldRepayLoan() {
  return HasLoan() && HasReachedNextCard() && !TournamentActive() && GetBankroll().IsGreaterOrEqual(GetLoanAmount().dollars, 0);
}

// With force, neither the loan nor the threshold is tested, and the amount is taken in any case.
bool CasinoPlayer::RepayLoan(bool force) {
  if (!force && !(HasLoan() && HasReachedNextCard())) return false;
  CasinoPlayerBank bank = GetBank();
  // Cleared before the money is taken, because SetBankroll runs again below and would otherwise
  // start a second repayment.
  bank.loanOutstanding = 0;
  StoreBank(bank);
  // Worked out before SetBankroll, which may promote the player and so change the loan of the
  // level. At level 0 with 12,500, paying 2,500 leaves 10,000, and that call promotes to level 1.
  const Money loan = GetLoanAmount();
  SetBankroll(GetBankroll().Minus(loan.dollars, loan.cents));
  SaveNow();
  return true;
}

// Several levels can be climbed at once. From level 0 with 60,000, p passes 10,000 and 50,000 and
// stops at 3, so the level becomes 2.
bool CasinoPlayer::CheckLevelUp() {
  const int level = GetLevel();
  if (!HasReachedNextCard() || HasLoan() || level >= CasinoPlayerBank::LEVELS) return false;
  int p = level + 1;
  while (p <= kTopLevel && GetBankrollDollars() >= kCasinoLevelThresholds[p]) ++p;
  SetLevel(p - 1);
  SaveNow();
  return true;
}

bool CasinoPlayer::ResetPlayer(bool noConfirm, int32_t bankrollDollars) {
  if (!noConfirm && ShowMessageBox(GetString("SID_CASINO_RESETPLAYER_MESSAGE"), GetString("SID_CASINO_RESETPLAYER_TITLE"),
                                   host::MBS_YESNO) != host::IDR_YES)
    return false;
  // The bank is stored directly, so the new amount sets off no repayment or promotion. The card
  // number, the options and a tournament hold stay as they are.
  CasinoPlayerBank bank = GetBank();
  bank.bankroll = MakeMoney(bankrollDollars, 0);
  bank.loanOutstanding = 0;
  bank.level = static_cast<int8_t>(bankrollDollars == kBillionResetDollars ? kBillionResetLevel : 0);
  StoreBank(bank);
  ResetGameStatistics(0);
  // ResetGameStatistics clears these just when game 0 is the current room, so they are cleared
  // here for the other cases.
  m_oSessionNet = m_oLastHandNet = Money();
  m_nStreak = 0;
  SaveNow();
  // StoreBank does not refresh the seat's display as SetBankroll does, so it is done here.
  if (Casino() && Casino()->IsGameRoom(-1)) Casino()->RefreshSeatMoney(GetSeat());
  if (bankrollDollars == kBillionResetDollars) {
    char key[64];
    std::snprintf(key, sizeof key, "SID_CASINO_RESETBANKAFTERBILLION_MESSAGE_%d", RandomBetween(0, 5));
    ShowMessageBox(GetString(key), GetString("SID_CASINO_RESETBANKAFTERBILLION_TITLE"), host::MBS_OK);
    // The bankroll is down to a million by now, so the offer in AddToBankroll would miss the
    // billion. The amount is in cents and is computed as a double because it exceeds 32 bits.
    Offer(RECORD_BIGGEST_KAHUNA, 1000000000.0 * 100);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Tournaments.

void CasinoPlayer::EnterTournament() {
  CasinoShell* shell = Casino();
  const int32_t stake = shell ? shell->GetState().tournamentStake : 0;
  const Money bankroll = GetBankroll();
  if (bankroll.dollars < stake) return;
  // The hold is saved first, so a tournament cut short still leaves the full amount in the file
  // for the sign-in to restore. With 5,350.50 and a stake of 1,000, the hold is 5,350.50, the seat
  // keeps 4,350.50 and the bankroll is 1,000.
  SetTournamentHold(bankroll);
  m_oHeld = bankroll.Minus(stake, 0);
  SetBankroll(MakeMoney(stake, 0));
}

void CasinoPlayer::LeaveTournament() {
  // Taken over and cleared before the payment, so the remainder is not counted twice while
  // AddToBankroll runs. A bankroll of 1,250 and a remainder of 4,350.50 end as 5,600.50.
  const Money held = m_oHeld;
  m_oHeld = Money();
  SetTournamentHold(Money());
  AddToBankroll(held);
}

// ---------------------------------------------------------------------------
// Saving and records.

void CasinoPlayer::MarkChanged() {
  // The mark goes on the seat that owns the bank, since its profile holds the changed block.
  CasinoPlayer& owner = GetBankOwner();
  if (owner.IsHuman()) owner.m_bSavePending = true;
}

void CasinoPlayer::SaveNow() {
  CasinoPlayer& owner = GetBankOwner();
  // Computer players and players without a profile path are not written.
  if (!owner.IsHuman() || !*owner.GetProfilePath()) return;
  owner.m_bSavePending = !owner.Save();
}

void CasinoPlayer::TellProfileNotSaved(host::WriteFailure why) {
  const Money bankroll = GetBankroll();
  char amount[32];
  FormatMoney(bankroll.dollars, bankroll.cents, amount, true, true, true);
  char what[256];
  std::snprintf(what, sizeof what, GetString("SID_CASINO_PROFILESAVEFAILED_FORMAT"), amount);
  TellNotSaved(what, why, "SID_CASINO_PROFILESAVEFAILED_TITLE");
}

void CasinoPlayer::SaveIfPending() {
  // This looks at the seat's own mark. For a person at several seats MarkChanged sets it on the
  // first one, so the call for that seat does the writing.
  if (m_bSavePending) SaveNow();
  // A record the round set is written with the profiles.
  if (Casino() && Casino()->GetHallOfFame()) Casino()->GetHallOfFame()->SaveIfPending();
}

void CasinoPlayer::Offer(Record record, double value) {
  if (Casino() && Casino()->GetHallOfFame()) Casino()->GetHallOfFame()->Offer(*this, record, value);
}

void CasinoPlayer::CopyCasinoValues(const CasinoPlayer& other) {
  // The bank is not copied, as it lies in the profile block. The chip pictures are left out as
  // well, because each player deletes its own.
  if (&other == this) return;
  betPlaced = other.betPlaced;
  sittingOut = other.sittingOut;
  settled = other.settled;
  m_nStreak = other.m_nStreak;
  m_bLoanInProgress = other.m_bLoanInProgress;
  m_bSavePending = other.m_bSavePending;
  m_oHeld = other.m_oHeld;
  m_oCurrentBet = other.m_oCurrentBet;
  m_oSessionNet = other.m_oSessionNet;
  m_oLastHandNet = other.m_oLastHandNet;
  m_oTournamentNet = other.m_oTournamentNet;
  m_oComebackStart = other.m_oComebackStart;
  m_oComebackLow = other.m_oComebackLow;
}

// ---------------------------------------------------------------------------
// The chips beside the figure.

namespace {

// Largest first: the stack is made as change is given.
constexpr int32_t kStackDenominations[] = {100000000, 10000000, 1000000, 500000, 100000, 50000, 25000, 10000, 5000,
                                           1000,      500,      100,     50,     25,     10,    5,     1};
// Where the stack stands from the figure's corner, each chip two pixels
// above the one under it, and its drawing priority.
constexpr int STACK_DX = 75, STACK_DY = 81, STACK_STEP = 2, STACK_PRIORITY = 201;

void ClearStack(kivView* (&chips)[CasinoPlayer::STACK_CHIPS]) {
  for (kivView*& chip : chips) {
    if (!chip) continue;
    chip->Hide();
    delete chip;
    // Emptying the slot makes a second call harmless and keeps CountBetChips right.
    chip = nullptr;
  }
}

}  // namespace

CasinoPlayer::~CasinoPlayer() {
  ClearBankChips();
  ClearBetChips();
}

// A chip of 25 has index 2, so its looks are cels 3 * 3 - 2 = 7 to 9. A chip of 1 falls through to
// cel 0.
int CasinoPlayer::StackCel(int32_t denomination, int variant) {
  // 5 to 25,000 have three looks each (cels 1 to 30), the bigger chips one.
  static constexpr int32_t kThreeLooks[] = {5, 10, 25, 50, 100, 500, 1000, 5000, 10000, 25000};
  for (int j = 0; j < static_cast<int>(std::size(kThreeLooks)); ++j)
    if (kThreeLooks[j] == denomination) return 3 * (j + 1) - 2 + variant;
  if (denomination >= 1000000) return 32;
  if (denomination >= 50000) return 31;
  return 0;
}

void CasinoPlayer::BuildChipStacks(int32_t dollars, int32_t cents, bool forBank) {
  if (forBank) return;
  // The old stack goes before the checks below, so a bet of zero or a seat without a figure ends
  // up with no chips.
  ClearBetChips();
  if (dollars == 0 && cents == 0) return;
  // The stack stands beside the figure; a seat without one shows none.
  Character* figure = GetCharacter();
  if (!figure) return;
  kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr;
  const int x = figure->GetX() + STACK_DX, y = figure->GetY() + STACK_DY;
  int k = 0;
  for (int32_t denomination : kStackDenominations) {
    // 1,780 dollars become 1,000, 500, two 100s, 50, 25 and 5, seven chips in all. Cents get no
    // chip, and a negative amount gives none either.
    int32_t count = dollars > 0 ? dollars / denomination : 0;
    if (count > 0) dollars -= count * denomination;
    // At 30 chips the stack is full and the rest of the amount is not drawn.
    for (; count > 0 && k < STACK_CHIPS; --count, ++k) {
      auto* chip = new kivView;
      if (plane) chip->SetPlane(plane);
      chip->SetViewAndInit(STACK_VIEW, x, y - STACK_STEP * k, STACK_PRIORITY + k, -1);
      chip->SetCel(StackCel(denomination, RandomNumber(3)));
      chip->Show();
      m_apBetChips[k] = chip;
    }
    if (k == STACK_CHIPS) break;
  }
}

void CasinoPlayer::ClearBankChips() { ClearStack(m_apBankChips); }
void CasinoPlayer::ClearBetChips() { ClearStack(m_apBetChips); }

int CasinoPlayer::CountBetChips() const {
  int n = 0;
  for (const kivView* chip : m_apBetChips) n += chip != nullptr;
  return n;
}
