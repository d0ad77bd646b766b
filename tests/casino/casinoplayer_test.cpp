// The casino's player: the bank block of the profile, promotions, loans,
// one bank for a person seated twice, tournament money, the billion reset,
// and when a changed bankroll reaches the disk.
#include "casino/casinoplayer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesettings.h"
#include "shell/notsaved.h"
#include "tests/casino/casinotesting.h"

namespace {

bool Same(const Money& m, int dollars, int cents = 0) { return m.dollars == dollars && m.cents == cents; }

// The room's side as a test sets it: a bet on the table, the dialogs asked
// for.
class FakeTable : public CasinoTableSide {
 public:
  Money GetPlayerBet(int) override { return bet; }
  void RefreshPlayerMoney(CasinoPlayer&) override {}
  void OnBankrollChanged(CasinoPlayer&, int, const Money&) override { ++changes; }
  void OpenRepayLoanDialog(const char* name) override { repayNotices.push_back(name); }
  void OpenCreditCardDialog(CasinoPlayer& player) override { cardAwards.push_back(player.GetLevel()); }
  Money bet;
  int changes = 0;
  std::vector<std::string> repayNotices;
  std::vector<int> cardAwards;
};

class CasinoPlayerTest : public casinotest::CasinoWorld {
 protected:
  // The casino at its table (room 0) with Maud signed in at seat 0.
  void SetUp() override {
    CasinoWorld::SetUp();
    shell = MakeCasino();
    Start(shell);
    shell->GoToRoom(0, false);
    Frames(2);
    ASSERT_TRUE(shell->IsGameRoom(-1));
    shell->SetTableSide(&table);
    maud = Seat(0, "Maud");
  }
  void TearDown() override {
    if (GetShell()) shell->SetTableSide(nullptr);
    CasinoWorld::TearDown();
  }

  CasinoPlayer* Seat(int seat, const char* name) {
    CasinoPlayer* player = shell->GetCasinoPlayer(seat);
    player->Init(seat, PLAYER_PORTRAIT);
    std::snprintf(player->GetSettings().m_szName, sizeof player->GetSettings().m_szName, "%s", name);
    const std::string path = m_user + "/" + name + std::to_string(seat) + ".log";
    player->SetProfilePath(path.c_str());
    return player;
  }
  void Bank(CasinoPlayer* player, int dollars, int level, bool loan) {
    CasinoPlayerBank bank = player->GetBank();
    bank.bankroll = MakeMoney(dollars, 0);
    bank.level = static_cast<int8_t>(level);
    bank.loanOutstanding = loan ? 1 : 0;
    player->StoreBank(bank);
  }

  CasinoShell* shell = nullptr;
  CasinoPlayer* maud = nullptr;
  FakeTable table;
};

TEST_F(CasinoPlayerTest, ANewBankHoldsFiveThousandOnTheFirstCard) {
  EXPECT_TRUE(Same(maud->GetBankroll(), 5000));
  EXPECT_EQ(maud->GetLevel(), 0);
  EXPECT_FALSE(maud->HasLoan());
  const CasinoPlayerBank bank = maud->GetBank();
  EXPECT_TRUE(std::regex_match(bank.cardNumber, std::regex("7777  \\d{4}  \\d{4}  \\d{4}"))) << bank.cardNumber;
  // Bytes 40 to 51: bet amounts shown, no loan, level 0, five unused, the
  // creation mark, tutorial on, practice off, playing with others.
  ASSERT_EQ(maud->GetProductSettingsSize(), CasinoPlayerBank::SIZE);
  const std::vector<uint8_t> options(maud->GetProductSettings() + 40, maud->GetProductSettings() + 52);
  EXPECT_EQ(options, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1}));
}

TEST(CasinoPlayerBankRecord, ReadingRepairsWhatItFinds) {
  struct Case {
    const char* what;
    int8_t level;
    int32_t dollars, cents;
    int expectedLevel;
    int expectedDollars, expectedCents;
  } const cases[] = {
      {"a sound bank", 3, 120, 50, 3, 120, 50},
      {"a level above 7", 9, 100, 0, 0, 100, 0},
      {"a negative level", -2, 100, 0, 0, 100, 0},
      {"cents past a dollar carry", 2, 5, 250, 2, 7, 50},
  };
  for (const Case& c : cases) {
    CasinoPlayerBank bank;
    bank.level = c.level;
    bank.bankroll.dollars = c.dollars;
    bank.bankroll.cents = c.cents;
    std::memset(bank.cardNumber, '7', sizeof bank.cardNumber);  // no terminator
    RecordStream out;
    bank.Sync(out);
    ASSERT_EQ(out.Bytes().size(), static_cast<size_t>(CasinoPlayerBank::SIZE)) << c.what;
    CasinoPlayerBank read;
    RecordStream in(out.Bytes());
    read.Sync(in);
    EXPECT_FALSE(in.Failed()) << c.what;
    EXPECT_EQ(read.level, c.expectedLevel) << c.what;
    EXPECT_TRUE(Same(read.bankroll, c.expectedDollars, c.expectedCents)) << c.what;
    EXPECT_EQ(std::strlen(read.cardNumber), sizeof read.cardNumber - 1) << c.what;
  }
}

struct LevelCase {
  const char* what;
  int dollars;
  int level;
  bool loan;
  int added;
  int expectedDollars;
  int expectedLevel;
  bool expectedLoan;
  int repayNotices;
  int cardAwards;
};

TEST_F(CasinoPlayerTest, BankrollChangesPromoteAndRepay) {
  const LevelCase cases[] = {
      {"$10,000 promotes", 9000, 0, false, 1000, 10000, 1, false, 0, 1},
      {"$60,000 goes straight to level 2", 9000, 0, false, 51000, 60000, 2, false, 0, 1},
      {"just short stays", 9000, 0, false, 999, 9999, 0, false, 0, 0},
      {"a loan is repaid before the level", 9000, 0, true, 1000, 7500, 0, false, 1, 0},
      {"the level never goes down", 100, 3, false, 100, 200, 3, false, 0, 0},
  };
  for (const LevelCase& c : cases) {
    table.repayNotices.clear();
    table.cardAwards.clear();
    Bank(maud, c.dollars, c.level, c.loan);
    maud->AddToBankroll(MakeMoney(c.added, 0));
    EXPECT_TRUE(Same(maud->GetBankroll(), c.expectedDollars)) << c.what << ": " << maud->GetBankrollDollars();
    EXPECT_EQ(maud->GetLevel(), c.expectedLevel) << c.what;
    EXPECT_EQ(maud->HasLoan(), c.expectedLoan) << c.what;
    EXPECT_EQ(table.repayNotices.size(), static_cast<size_t>(c.repayNotices)) << c.what;
    EXPECT_EQ(table.cardAwards.size(), static_cast<size_t>(c.cardAwards)) << c.what;
  }
  // After the repayment, the next change that still meets $10,000 promotes.
  Bank(maud, 7500, 0, false);
  maud->AddToBankroll(MakeMoney(2500, 0));
  EXPECT_EQ(maud->GetLevel(), 1);
}

// The top card has no next one; a level byte of 7 from a file asks no
// threshold past the list.
TEST_F(CasinoPlayerTest, TheTopCardHasNoNextCard) {
  Bank(maud, 999999999, 6, false);
  EXPECT_FALSE(maud->HasReachedNextCard());
  EXPECT_FALSE(maud->CheckLevelUp());
  Bank(maud, 999999999, 7, false);
  EXPECT_FALSE(maud->HasReachedNextCard());
  EXPECT_TRUE(Same(maud->GetLoanAmount(), 100000000));
}

TEST_F(CasinoPlayerTest, ALoanIsOfferedBelowAThousandOnAndOffTheTable) {
  Bank(maud, 999, 0, false);
  EXPECT_TRUE(maud->CanTakeLoan());
  table.bet = MakeMoney(2, 0);  // $1,001 in all
  EXPECT_FALSE(maud->CanTakeLoan());
  table.bet = Money();
  const int syncs = host::Headless().FileSyncs();
  maud->TakeLoan();
  EXPECT_TRUE(Same(maud->GetBankroll(), 3499));
  EXPECT_TRUE(maud->HasLoan());
  EXPECT_FALSE(maud->CanTakeLoan());
  // A loan is written at once.
  EXPECT_EQ(host::Headless().FileSyncs(), syncs + 1);
}

TEST_F(CasinoPlayerTest, APersonSeatedTwicePlaysFromTheFirstSeatsBank) {
  CasinoPlayer* again = Seat(2, "Maud");
  Bank(maud, 700, 0, false);
  again->AddToBankroll(MakeMoney(100, 0));
  EXPECT_TRUE(Same(maud->GetBankroll(), 800));
  EXPECT_TRUE(Same(again->GetBankroll(), 800));
  // The second seat's own block is untouched.
  CasinoPlayerBank own;
  RecordStream in(again->GetProductSettings(), CasinoPlayerBank::SIZE);
  own.Sync(in);
  EXPECT_TRUE(Same(own.bankroll, 5000));
}

TEST_F(CasinoPlayerTest, ATournamentHoldsWhatIsNotStaked) {
  Bank(maud, 12000, 2, false);
  shell->GetState().tournamentStake = 5000;
  maud->EnterTournament();
  EXPECT_TRUE(Same(maud->GetBankroll(), 5000));
  EXPECT_TRUE(Same(maud->GetTournamentHold(), 12000));
  EXPECT_TRUE(Same(maud->GetHeldRemainder(), 7000));
  shell->GetState().tournamentActive = true;
  maud->SetBankroll(MakeMoney(8000, 0));
  EXPECT_TRUE(Same(maud->GetTournamentNet(), 3000));
  shell->GetState().tournamentActive = false;
  maud->LeaveTournament();
  EXPECT_TRUE(Same(maud->GetBankroll(), 15000));
  EXPECT_TRUE(Same(maud->GetTournamentHold(), 0));
  // Too little money to buy in changes nothing.
  Bank(maud, 4999, 2, false);
  maud->EnterTournament();
  EXPECT_TRUE(Same(maud->GetBankroll(), 4999));
  EXPECT_TRUE(Same(maud->GetHeldRemainder(), 0));
}

// A starting tournament seats the people who can buy in, each once.
TEST_F(CasinoPlayerTest, AStartingTournamentSeatsThoseWhoCanBuyIn) {
  Bank(maud, 6000, 0, false);
  CasinoPlayer* poor = Seat(1, "Otto");
  Bank(poor, 4999, 0, false);
  CasinoPlayer* rich = Seat(2, "Ida");
  Bank(rich, 9000, 0, false);
  Seat(3, "Maud");
  shell->GetState().tournamentStake = 5000;
  shell->GetState().tournamentStarting = true;
  EXPECT_TRUE(shell->IsPlayerNameInUse(poor));
  EXPECT_FALSE(shell->IsPlayerNameInUse(rich));
  shell->SeatPlayers();
  EXPECT_TRUE(shell->GetPlayer(0)->IsHuman());
  // Otto's seat goes to a computer gambler: the table seats four.
  EXPECT_FALSE(shell->GetPlayer(1)->IsHuman());
  EXPECT_STREQ(shell->GetPlayer(2)->GetName(), "Ida");
  EXPECT_FALSE(shell->GetPlayer(3)->IsHuman());
  shell->GetState().tournamentStarting = false;
}

// Playing alone: the people at the table and no computer gamblers (the
// table always counts four players); with others the empty seats get
// computer gamblers.
TEST_F(CasinoPlayerTest, PlayingAloneSeatsNoComputerGamblers) {
  struct Case {
    bool alone;
    int computers;
  } const cases[] = {{true, 0}, {false, 2}};
  for (const Case& c : cases) {
    for (int seat = 1; seat < 4; ++seat) shell->GetPlayer(seat)->Init(seat, PLAYER_EMPTY);
    CasinoPlayerBank bank = maud->GetBank();
    bank.playWithOthers = c.alone ? 0 : 1;
    maud->StoreBank(bank);
    Seat(1, "Otto");
    shell->SeatPlayers();
    EXPECT_STREQ(shell->GetPlayer(0)->GetName(), "Maud");
    EXPECT_STREQ(shell->GetPlayer(1)->GetName(), "Otto");
    int computers = 0;
    for (int seat = 0; seat < 4; ++seat) computers += shell->GetPlayer(seat)->IsComputer() ? 1 : 0;
    EXPECT_EQ(computers, c.computers) << c.alone;
  }
}

// Leaving the table during a round: the bet still on it is lost.
TEST_F(CasinoPlayerTest, LeavingDuringARoundBooksTheBetOnTheTableAsLost) {
  casinotest::HoldAHandOnTheTable();
  table.bet = MakeMoney(25, 50);
  maud->settled = false;
  shell->StorePlayers();
  EXPECT_TRUE(maud->GetSessionNet().Equals(-25, -50));
  maud->settled = true;
  shell->StorePlayers();
  EXPECT_TRUE(maud->GetSessionNet().Equals(-25, -50));
}

TEST_F(CasinoPlayerTest, ABillionStartsThePlayerAgainWithAMillion) {
  Bank(maud, 999999000, 5, false);
  host::Headless().ClearRecords();
  maud->AddToBankroll(MakeMoney(1000, 0));
  EXPECT_TRUE(Same(maud->GetBankroll(), 1000000));
  EXPECT_EQ(maud->GetLevel(), 4);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_CASINO_RESETBANKAFTERBILLION_TITLE");
  // Past 999,999,999 dollars nothing changes a bankroll.
  Bank(maud, 1000000000, 5, false);
  maud->AddToBankroll(MakeMoney(-5, 0));
  EXPECT_TRUE(Same(maud->GetBankroll(), 1000000000));
}

TEST_F(CasinoPlayerTest, AChangedBankrollIsWrittenWhenThePlayersAreStored) {
  CasinoPlayer* guest = Seat(1, "Otto");
  const int syncs = host::Headless().FileSyncs();
  for (int chip = 0; chip < 10; ++chip) maud->AddToBankroll(MakeMoney(-5, 0));
  guest->AddToBankroll(MakeMoney(5, 0));
  EXPECT_EQ(host::Headless().FileSyncs(), syncs);
  EXPECT_TRUE(maud->IsSavePending());
  shell->StorePlayers();
  EXPECT_EQ(host::Headless().FileSyncs(), syncs + 2);  // each person once
  EXPECT_FALSE(maud->IsSavePending());
  shell->StorePlayers();
  EXPECT_EQ(host::Headless().FileSyncs(), syncs + 2);
  // Quitting writes too.
  maud->AddToBankroll(MakeMoney(5, 0));
  shell->Shutdown();
  EXPECT_EQ(host::Headless().FileSyncs(), syncs + 3);
}

// A bankroll the disk refuses is said at once, with the amount and why;
// later rounds of the same run are not told again, but each tries again,
// and the end of the program says once more what it could not keep.
TEST_F(CasinoPlayerTest, AFailedWriteNamesTheBankrollAndIsToldOnce) {
  gApp->m_poStringManager->AddPair(strdup("SID_CASINO_PROFILESAVEFAILED_FORMAT"), strdup("Not kept: %s."));
  host::Headless().ClearRecords();
  host::Headless().SetFileWriteLimit(100);
  const int syncs = host::Headless().FileSyncs();
  for (int round = 0; round < 3; ++round) {
    maud->AddToBankroll(MakeMoney(-5, 0));
    shell->SavePendingPlayers();
    EXPECT_TRUE(maud->IsSavePending());
  }
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  char amount[32];
  FormatMoney(4995, 0, amount, true, true, true);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text,
            NotSavedText("Not kept: " + std::string(amount) + ".", host::WriteFailure::NO_ROOM));
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_CASINO_PROFILESAVEFAILED_TITLE");
  shell->Shutdown();
  EXPECT_EQ(host::Headless().ShownBoxes().size(), 2u);
  host::Headless().SetFileWriteLimit(-1);
  EXPECT_EQ(host::Headless().FileSyncs(), syncs);
}

// With room again, the next round's end writes what was kept waiting.
TEST_F(CasinoPlayerTest, TheNextRoundWritesABankrollThatCouldNotBeSaved) {
  host::Headless().SetFileCreateError(EACCES);
  maud->AddToBankroll(MakeMoney(-5, 0));
  shell->SavePendingPlayers();
  host::Headless().SetFileCreateError(0);
  ASSERT_TRUE(maud->IsSavePending());
  shell->SavePendingPlayers();
  EXPECT_FALSE(maud->IsSavePending());
  CasinoPlayer* back = shell->GetCasinoPlayer(1);
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->Load(maud->GetProfilePath()));
  EXPECT_TRUE(Same(back->GetBankroll(), 4995));
}

}  // namespace
