// The casino's rooms: the table's money rules, the tournament's standings
// and end, the idle chatter, the loans key, seat changes and the copy of a
// person into a seat, the menu bars and commands, the plaques' money, and
// the setup room's choices.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "casino/blackjack/room/blackjackroominterface.h"
#include "casino/blackjacksetuproom.h"
#include "casino/casinoroom.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivtext.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/gettingstarteddialog.h"
#include "shell/plaque.h"
#include "shell/shelldialogs.h"
#include "shell/player.h"
#include "tests/casino/casinotesting.h"

namespace {

TEST(CasinoRoomRules, TableLimitsFollowTheTableOrTheStake) {
  struct Case {
    bool tournament;
    int tableMinimum;
    int stake;
    int minimum;
    int maximum;
  };
  const Case cases[] = {
      {false, 5, 0, 5, 1000},          {false, 10, 0, 10, 2000},         {false, 25, 0, 25, 3000},
      {false, 100, 0, 100, 1000000000}, {true, 5, 1000, 10, 1000},       {true, 5, 5000, 25, 5000},
      {true, 5, 25000, 250, 25000},    {true, 5, 100000, 1000, 100000}, {true, 5, 500000, 5000, 500000},
      // A stake off the list has no minimum; the stake stays the maximum.
      {true, 5, 7777, 0, 7777},
  };
  for (const Case& c : cases) {
    CasinoState state;
    state.tableMinimum = c.tableMinimum;
    state.tournamentStarting = c.tournament;
    state.tournamentStake = c.stake;
    int minimum = -1, maximum = -1;
    CasinoRoom::TableLimits(state, minimum, maximum);
    EXPECT_EQ(minimum, c.minimum) << c.tableMinimum << " " << c.stake;
    EXPECT_EQ(maximum, c.maximum) << c.tableMinimum << " " << c.stake;
  }
  const int bankrolls[][2] = {{5, 1000}, {10, 5000}, {25, 25000}, {100, 100000}};
  for (const auto& row : bankrolls) EXPECT_EQ(CasinoRoom::ComputerBankroll(row[0]), row[1]) << row[0];
}

TEST(CasinoRoomRules, StandingsFindTheLeaderRunnerUpAndLastInPlay) {
  struct Case {
    std::vector<int> dollars;
    int inPlay;
    int last;
    int leader;
    int runnerUp;
  };
  const Case cases[] = {
      // A tie for the top: no leader, play goes on.
      {{900, 900, 50}, 3, -1, -1, 2},
      {{1200, 800, 300}, 3, -1, 0, 2},
      // Nobody can bet the minimum: no one in play (the room ends the
      // tournament without a winner before it asks for a leader).
      {{5, 0}, 0, -1, 0, -1},
      // One player can still bet: that player wins.
      {{5, 400, 0}, 1, 1, 1, -1},
      // A seat below the minimum ends the runner-up's search.
      {{1200, 5, 300}, 2, -1, 0, -1},
  };
  for (const Case& c : cases) {
    std::vector<Money> bankrolls;
    for (int d : c.dollars) bankrolls.push_back(MakeMoney(d, 0));
    const std::string line = testing::PrintToString(c.dollars);
    EXPECT_EQ(CasinoRoom::CountInPlay(bankrolls, 10), c.inPlay) << line;
    EXPECT_EQ(CasinoRoom::LastInPlay(bankrolls, 10), c.last) << line;
    EXPECT_EQ(CasinoRoom::Leader(bankrolls, 10), c.leader) << line;
    EXPECT_EQ(CasinoRoom::RunnerUp(bankrolls, 10), c.runnerUp) << line;
  }
}

TEST(CasinoRoomRules, IdleLinesByTheTimeOfDay) {
  struct Case {
    int hour;
    int weekday;  // 0 Sunday
    int draw;     // RandomNumber(3): 0 gives the weekday's line
    int situation;
  };
  const Case cases[] = {
      {18, 5, 1, 1029}, {18, 5, 2, 1029}, {18, 5, 0, 1001},  // Friday evening, two draws in three
      {23, 5, 1, 1029},                                      // the Friday evening outranks the night
      {23, 2, 1, 1030}, {3, 0, 2, 1030},  {4, 0, 1, 1004},   // night; 4 o'clock has no hour line
      {7, 1, 1, 1032},  {12, 3, 1, 1031}, {12, 3, 0, 1007},  // morning, noon
      {17, 4, 1, 1005}, {15, 6, 2, 1003},                    // no hour line: the weekday's
  };
  for (const Case& c : cases)
    EXPECT_EQ(CasinoRoom::TimeOfDaySituation(c.hour, c.weekday, c.draw), c.situation) << c.hour << " " << c.weekday;
}

class CasinoRoomTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    shell = MakeCasino();
    Start(shell);
  }

  CasinoRoom* Room() { return dynamic_cast<CasinoRoom*>(GetCurrentRoom()); }

  // The person at seat 0 with a bankroll, three computer gamblers at the
  // other seats.
  void SeatTable(int bankroll) {
    CasinoPlayer* user = shell->GetCasinoPlayer(0);
    user->Init(0, PLAYER_PORTRAIT);
    std::snprintf(user->GetSettings().m_szName, sizeof user->GetSettings().m_szName, "%s", "Maud");
    user->SetBankroll(MakeMoney(bankroll, 0));
    // The setup dialog offers what this bankroll affords.
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
  }

  void Key(char key) { m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, key); }

  CasinoShell* shell = nullptr;
};

TEST_F(CasinoRoomTest, TheSetupRoomOffersTablesAndTheTournamentsTheBankrollAffords) {
  struct Case {
    int bankroll;
    int enabledTournaments;
  };
  for (const Case& c : {Case{999, 0}, Case{1000, 1}, Case{30000, 3}, Case{500000, 5}}) {
    shell->GetCasinoPlayer(0)->SetBankroll(MakeMoney(c.bankroll, 0));
    SetupDialog dialog(0);
    dialog.Init();
    kivRadioButtonGroup* group = dialog.GetRadioButtonGroup(SetupDialog::CHOICES_GROUP);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetCheckedId(), SetupDialog::FIRST_TABLE);
    int enabled = 0;
    for (int id = SetupDialog::FIRST_TOURNAMENT; id < SetupDialog::FIRST_TOURNAMENT + SetupDialog::TOURNAMENTS; ++id)
      enabled += group->FindButton(id)->IsEnabled() ? 1 : 0;
    EXPECT_EQ(enabled, c.enabledTournaments) << c.bankroll;
    for (int id = SetupDialog::FIRST_TABLE; id < SetupDialog::FIRST_TABLE + SetupDialog::TABLES; ++id)
      EXPECT_TRUE(group->FindButton(id)->IsEnabled()) << id;
  }
}

// The dialog opens before anyone signs in; the person who then signs in
// (or comes back with less money) is offered only the stakes the bankroll
// covers, and a stake chosen before is chosen no more.
TEST_F(CasinoRoomTest, TheSetupRoomGreysTheStakesOfThePersonWhoSignsIn) {
  ASSERT_NE(epoSetupDialog, nullptr);
  CasinoPlayer* user = shell->GetCasinoPlayer(0);
  user->SetBankroll(MakeMoney(30000, 0));
  Frames(2);
  kivRadioButtonGroup* group = epoSetupDialog->GetRadioButtonGroup(SetupDialog::CHOICES_GROUP);
  ASSERT_NE(group, nullptr);
  const int stake5000 = SetupDialog::FIRST_TOURNAMENT + 1;
  ASSERT_TRUE(group->FindButton(stake5000)->IsEnabled());
  group->CheckId(stake5000);
  user->SetBankroll(MakeMoney(4772, 50));
  Frames(2);
  EXPECT_TRUE(group->FindButton(SetupDialog::FIRST_TOURNAMENT)->IsEnabled());
  EXPECT_FALSE(group->FindButton(stake5000)->IsEnabled());
  EXPECT_EQ(group->GetCheckedId(), SetupDialog::FIRST_TABLE);
  // Chosen all the same, the stake is refused: the dialog stays.
  group->FindButton(stake5000)->Enable();
  group->CheckId(stake5000);
  EXPECT_FALSE(epoSetupDialog->Confirm(0));
  EXPECT_FALSE(shell->IsTournamentMode());
}

// A person at the table who cannot buy in keeps the tournament from
// starting, and is named.
TEST_F(CasinoRoomTest, ATournamentStartsOnlyWhenEveryPersonAtTheTableBuysIn) {
  ASSERT_NE(epoSetupDialog, nullptr);
  CasinoPlayer* user = shell->GetCasinoPlayer(0);
  user->Init(0, PLAYER_PORTRAIT);
  user->SetBankroll(MakeMoney(30000, 0));
  CasinoPlayer* guest = shell->GetCasinoPlayer(2);
  guest->Init(2, PLAYER_PORTRAIT);
  std::snprintf(guest->GetSettings().m_szName, GameSettings::NAME_SIZE, "Ilse");
  guest->SetBankroll(MakeMoney(999, 99));
  Frames(2);
  epoSetupDialog->GetRadioButtonGroup(SetupDialog::CHOICES_GROUP)->CheckId(SetupDialog::FIRST_TOURNAMENT);
  host::Headless().ClearRecords();
  EXPECT_FALSE(epoSetupDialog->Confirm(0));
  EXPECT_FALSE(shell->IsTournamentMode());
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  char text[256];
  std::snprintf(text, sizeof text, GetString("SID_CASINO_TOURNAMENT_PLAYER_NOTENOUGHMONEY_FORMAT"), "Ilse");
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, text);
  guest->SetBankroll(MakeMoney(1000, 0));
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  EXPECT_TRUE(epoSetupDialog->Confirm(0));
  EXPECT_TRUE(shell->IsTournamentStarting());
  shell->GetState().tournamentStarting = false;
  TakeReportedAsserts();
}

TEST_F(CasinoRoomTest, ATableChoiceSetsItsMinimumAndOpensTheTable) {
  ASSERT_TRUE(shell->IsCurrentRoom(ROOM_CASINO_SETUP));
  ASSERT_NE(epoSetupDialog, nullptr);
  SeatTable(3000);
  epoSetupDialog->GetRadioButtonGroup(SetupDialog::CHOICES_GROUP)->CheckId(12);
  const CasinoState before = shell->GetState();
  epoSetupDialog->ButtonClicked(SetupDialog::OK_BUTTON);
  EXPECT_EQ(epoSetupDialog, nullptr);
  EXPECT_EQ(shell->GetState().tableMinimum, 25);
  EXPECT_EQ(shell->GetState().tournamentStake, before.tournamentStake);
  EXPECT_FALSE(shell->IsTournamentMode());
  Frames(2);
  ASSERT_TRUE(shell->IsGameRoom(-1));
  ASSERT_NE(Room(), nullptr);
  int minimum = 0, maximum = 0;
  Room()->GetTableLimits(minimum, maximum);
  EXPECT_EQ(minimum, 25);
  EXPECT_EQ(maximum, 3000);
  // The computer gamblers get the table's bankroll; the person keeps theirs.
  EXPECT_EQ(shell->GetCasinoPlayer(1)->GetBankrollDollars(), 25000);
  EXPECT_EQ(shell->GetCasinoPlayer(0)->GetBankrollDollars(), 3000);
}

TEST_F(CasinoRoomTest, ATournamentChoiceSetsTheCasinoStateBeforeTheRoomChanges) {
  SeatTable(30000);
  kivRadioButtonGroup* group = epoSetupDialog->GetRadioButtonGroup(SetupDialog::CHOICES_GROUP);
  group->CheckId(4);  // a stake of 25,000
  epoSetupDialog->GetRadioButtonGroup(BlackjackRoomInterface::DECKS_GROUP)->CheckId(BlackjackRoomInterface::ONE_DECK);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  ASSERT_TRUE(epoSetupDialog->Confirm(0));
  const CasinoState& state = shell->GetState();
  EXPECT_TRUE(state.tournamentStarting);
  EXPECT_EQ(state.tournamentStake, 25000);
  EXPECT_EQ(state.tournamentLength, 25);
  EXPECT_EQ(state.tournamentHand, 1);
  EXPECT_EQ(state.tournamentDecks, 1);
  EXPECT_FALSE(state.chooseTournamentOpponents);
  EXPECT_EQ(shell->GetNextRoom(), 0);
  Frames(2);
  ASSERT_TRUE(shell->IsGameRoom(-1));
  // Everyone plays with the stake: the computers get it, the person holds
  // the rest of the bankroll back.
  EXPECT_EQ(shell->GetCasinoPlayer(2)->GetBankrollDollars(), 25000);
  EXPECT_EQ(shell->GetCasinoPlayer(0)->GetBankrollDollars(), 25000);
  EXPECT_EQ(shell->GetCasinoPlayer(0)->GetHeldRemainder().dollars, 5000);
  int minimum = 0, maximum = 0;
  Room()->GetTableLimits(minimum, maximum);
  EXPECT_EQ(minimum, 250);
  EXPECT_EQ(maximum, 25000);
}

// During a tournament the sign-in opens only when some other profile can
// buy in; Maud's own profile does not count while she sits at the table.
TEST_F(CasinoRoomTest, TheSignInIsRefusedWhenNobodyElseCanBuyIn) {
  SeatTable(30000);
  const std::string profile = m_user + "/user0.log";
  shell->GetUser()->SetProfilePath(profile.c_str());
  ASSERT_TRUE(shell->GetUser()->Save());
  shell->GetState().tournamentStarting = true;
  shell->GetState().tournamentStake = 25000;
  host::Headless().ClearRecords();
  Room()->OpenLoginDialog(0, 0, -1, -1, true);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_CASINO_TOURNAMENTPLAY");
  EXPECT_EQ(g_poLoginDialog, nullptr);
  shell->GetState().tournamentStarting = false;
}

TEST_F(CasinoRoomTest, TheTournamentEndsWithAWinnerOrWithNoOneLeft) {
  SeatTable(30000);
  m_oDriver.EnterGame(0, 1);
  CasinoState& state = shell->GetState();
  state.tournamentActive = true;
  state.tournamentStake = 1000;
  state.tournamentLength = 25;
  state.tournamentHand = 10;
  const int dollars[] = {5, 400, 0, 3};
  for (int seat = 0; seat < 4; ++seat) shell->GetCasinoPlayer(seat)->SetBankroll(MakeMoney(dollars[seat], 0));
  // Seat 1 alone can still bet: it takes the stake before the last hand.
  EXPECT_TRUE(Room()->IsTournamentDecided());
  EXPECT_FALSE(Room()->FinishTournamentHand());
  EXPECT_EQ(shell->GetCasinoPlayer(1)->GetBankrollDollars(), 1400);

  shell->GetCasinoPlayer(1)->SetBankroll(MakeMoney(9, 0));
  host::Headless().ClearRecords();
  EXPECT_FALSE(Room()->FinishTournamentHand());
  ASSERT_FALSE(host::Headless().ShownBoxes().empty());
  EXPECT_EQ(host::Headless().ShownBoxes().back().caption, "SID_CASINO_TOURNAMENTOVER");
  EXPECT_EQ(shell->GetNextRoom(), ROOM_CASINO_SETUP);
}

TEST_F(CasinoRoomTest, ComputersSpeakAfterFiveIdleMinutesNotBefore) {
  SeatTable(3000);
  m_oDriver.EnterGame(0, 1);
  ASSERT_NE(Room(), nullptr);
  auto spoken = [this]() {
    int count = 0;
    for (int seat = 1; seat < 4; ++seat)
      if (Character* character = shell->GetPlayer(seat)->GetCharacter()) count += character->GetRequestCount();
    return count;
  };
  // The room's step ms after the last input.
  auto frameAt = [this](uint32_t ms) {
    host::Headless().SetMilliseconds(Room()->GetIdleClock() + ms);
    Room()->Doit();
  };
  Room()->TouchIdleClock();
  frameAt(CasinoRoom::IDLE_CHATTER_MS - 1);
  EXPECT_EQ(spoken(), 0);
  frameAt(CasinoRoom::IDLE_CHATTER_MS);
  ASSERT_EQ(spoken(), 1);
  EXPECT_EQ(Room()->GetIdleClock(), host::Milliseconds());
}

TEST_F(CasinoRoomTest, TheLoansKeyWorksOnlyWhereLoansAreOffered) {
  ASSERT_NE(Room(), nullptr);
  Key('l');
  EXPECT_EQ(Room()->GetLoanDialogOpenings(), 1);
  SeatTable(3000);
  m_oDriver.EnterGame(0, 1);
  ASSERT_TRUE(shell->IsGameRoom(-1));
  // At the table no seat has betting controls yet.
  Key('L');
  EXPECT_EQ(Room()->GetLoanDialogOpenings(), 0);
  Room()->SetUpSeatMarker(true, 0, true);
  Key('l');
  EXPECT_EQ(Room()->GetLoanDialogOpenings(), 1);
  ASSERT_NE(Room()->GetSeatMarker(), nullptr);
  Room()->SetUpSeatMarker(false, -1, false);
  EXPECT_EQ(Room()->GetSeatMarker(), nullptr);
  Key('l');
  EXPECT_EQ(Room()->GetLoanDialogOpenings(), 1);
}

// The casino menu's loans and hall-of-fame items belong to the shell, in
// every casino room; other items are not the shell's.
TEST_F(CasinoRoomTest, TheShellTakesTheLoansAndHallOfFameItems) {
  ASSERT_NE(Room(), nullptr);
  EXPECT_TRUE(shell->HandleMenuCommand(CasinoRoom::COMMAND_LOANS, 0));
  EXPECT_EQ(Room()->GetLoanDialogOpenings(), 1);
  EXPECT_TRUE(shell->HandleMenuCommand(5018, 0));
  EXPECT_FALSE(shell->HandleMenuCommand(5016, 0));
  EXPECT_EQ(Room()->GetLoanDialogOpenings(), 1);
}

TEST_F(CasinoRoomTest, ASeatChangeSettlesTheSeatsAndSetsTheNewcomersMoney) {
  SeatTable(3000);
  m_oDriver.EnterGame(0, 1);
  CasinoRoom* room = Room();
  ASSERT_NE(room, nullptr);
  // The same player again changes nothing.
  EXPECT_TRUE(room->ConfirmSeatChange(1, shell->GetCasinoPlayer(1), false));
  EXPECT_FALSE(room->SeatsChanged());
  CasinoPlayer newcomer;
  newcomer.Init(1, PLAYER_COMPUTER);
  std::snprintf(newcomer.GetSettings().m_szName, sizeof newcomer.GetSettings().m_szName, "%s", "Other");
  EXPECT_TRUE(room->ConfirmSeatChange(1, &newcomer, false));
  EXPECT_TRUE(room->SeatsChanged());
  EXPECT_EQ(newcomer.GetBankrollDollars(), CasinoRoom::ComputerBankroll(shell->GetState().tableMinimum));
}

// Copying a person into a seat copies values: each player keeps its own
// figure, and both are deleted cleanly (the sanitizer build checks that
// nothing is freed twice).
TEST_F(CasinoRoomTest, ACopiedPersonSharesNothingWithTheOriginal) {
  SeatTable(3000);
  m_oDriver.EnterGame(0, 1);
  auto* from = new CasinoPlayer;
  from->Init(2, PLAYER_COMPUTER);
  from->CreateCharacter(shell->GetCharacterId(2), nullptr, true, true, true);
  from->SetCurrentBet(MakeMoney(25, 0));
  from->SetStreak(3);
  auto* to = new CasinoPlayer;
  to->Init(2, PLAYER_COMPUTER);
  to->CreateCharacter(shell->GetCharacterId(3), nullptr, true, true, true);
  Room()->CopyPlayer(to, from);
  EXPECT_EQ(to->GetCurrentBet().dollars, 25);
  EXPECT_EQ(to->GetStreak(), 3);
  EXPECT_EQ(to->GetCharacterNumber(), from->GetCharacterNumber());
  EXPECT_NE(to->GetCharacter(), from->GetCharacter());
  delete to;
  delete from;
}

// A table keeps the Games menu (the way back to the casino floor, to another
// table and into a tournament) beside the player, options and help menus.
TEST_F(CasinoRoomTest, TheMenuBarHasFourMenusAtATableAndFourElsewhere) {
  int x = 0, y = 0;
  const MenuBarItem* items = nullptr;
  auto ids = [&]() {
    std::vector<int> out;
    Room()->GetMenuBarItems(x, y, items);
    for (const MenuBarItem* item = items; item->menuId != MENU_END; ++item) out.push_back(item->menuId);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int>{100000, 100031, 100034, 100056}));
  SeatTable(3000);
  m_oDriver.EnterGame(0, 1);
  EXPECT_EQ(ids(), (std::vector<int>{100001, 100032, 100035, 100055}));
  MenuDefinition games{};
  ASSERT_TRUE(Room()->GetMenuData(100032, &games));
  EXPECT_EQ(games.items[0], 100033);
  EXPECT_EQ(games.items[1], MENU_SEPARATOR);
  EXPECT_EQ(games.items[2], MENU_END);
  // The seat and voice menus by the casino's item numbers.
  MenuDefinition seat{}, voices{};
  ASSERT_TRUE(Room()->GetMenuData(5000, &seat));
  EXPECT_EQ(std::vector<int>(seat.items, seat.items + 5),
            (std::vector<int>{100074, MENU_SEPARATOR, 100075, MENU_SEPARATOR, MENU_END}));
  ASSERT_TRUE(Room()->GetMenuData(5007, &voices));
  EXPECT_EQ(voices.items[0], 100064);
  EXPECT_EQ(voices.items[9], 100073);
  EXPECT_EQ(voices.items[10], MENU_END);
  // The casino's items by its own numbers, shared labels included.
  const struct {
    int command;
    const char* label;
  } labels[] = {{100095, "SID_SHELL_ANNE"},
                {100064, "SID_MALE_VOICE_1"},
                {100118, "SID_SHELL_COLOR_CREAM"},
                {100036, "SID_SHELL_MENU_ENVIRONMENT"},
                {100006, "SID_SHELL_MENU_FACEMAKER"},
                {100033, "SID_SHELL_MENU_MAINSCREEN"}};
  for (const auto& row : labels) {
    MenuItemRecord item{};
    ASSERT_TRUE(Room()->GetMenuItemData(row.command, &item)) << row.command;
    EXPECT_EQ(item.commandId, row.command);
    EXPECT_STREQ(item.label, row.label) << row.command;
  }
}

// The casino's restart command reaches the shared restart: where the game
// is over it deals again without asking.
TEST_F(CasinoRoomTest, RestartAtTheEndOfAGameAsksNothing) {
  host::Headless().ClearRecords();
  Room()->MenuCommand(100010, 100001);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
}

TEST_F(CasinoRoomTest, ATutorialStartsOnlyInARoomThatHasOne) {
  SeatTable(3000);
  m_oDriver.EnterGame(0, 1);
  EXPECT_FALSE(Room()->StartTutorial());
  EXPECT_EQ(Room()->GetTutorial(), nullptr);
  EXPECT_FALSE(Room()->IsTutorialActive());
}

// The end of a tutorial deals a new game and greets the player with the
// getting-started page and its Leave button; ended with no tutorial
// running, it reports that and still does both.
TEST_F(CasinoRoomTest, TheEndOfATutorialDealsAgainAndOffersTheGettingStartedPage) {
  SeatTable(3000);
  m_oDriver.EnterGame(0, 1);
  TakeReportedAsserts();
  Room()->SetTutorialActive(true);
  Room()->EndTutorial();
  // The missing tutorial is reported (the page's texts, which this world
  // lacks, report too).
  EXPECT_NE(host::Headless().DebugText().find("Assert: false\tcasinoroom"), std::string::npos);
  TakeReportedAsserts();
  EXPECT_FALSE(Room()->IsTutorialActive());
  ASSERT_NE(g_poGettingStartedDialog, nullptr);
  EXPECT_TRUE(g_poGettingStartedDialog->IsAtGameStart());
  EXPECT_TRUE(shell->IsGameRoom(-1));
}

TEST_F(CasinoRoomTest, TheMainScreenCommandReturnsToTheSetupRoom) {
  SeatTable(3000);
  m_oDriver.EnterGame(0, 1);
  // The stand-in table has no hand in play to ask about.
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  Room()->MenuCommand(100033, 100032);
  EXPECT_EQ(shell->GetNextRoom(), ROOM_CASINO_SETUP);
}

TEST_F(CasinoRoomTest, APlaqueShowsTheNameAndTheBankroll) {
  SeatTable(3000);
  m_oDriver.EnterGame(0, 1);
  Frames(2);
  Character* character = shell->GetCasinoPlayer(1)->GetCharacter();
  ASSERT_NE(character, nullptr);
  Plaque* plaque = character->GetPlaque();
  ASSERT_NE(plaque, nullptr);
  EXPECT_STREQ(plaque->GetScoreText()->GetText(), "$1,000.00");
  EXPECT_EQ(plaque->GetX(), character->GetX() - 10);
  EXPECT_EQ(plaque->GetNameText()->GetY(), plaque->GetY() + 9);
  EXPECT_EQ(plaque->GetScoreText()->GetY(), plaque->GetY() + 26);
  // At the table the person's money stands on the person's plaque.
  Character* user = shell->GetCasinoPlayer(0)->GetCharacter();
  ASSERT_NE(user, nullptr);
  EXPECT_STREQ(user->GetPlaque()->GetScoreText()->GetText(), "$3,000.00");
  // (The name is fitted to the plaque picture's width, which the headless
  // world has no picture for; the window check reads it.)
}

}  // namespace
