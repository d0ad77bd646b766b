// What the blackjack table answers the casino around it: the hooks of its
// room (a table of cases), its menus at the table and on the casino floor,
// the money rule in a tournament, the gamblers' money across Game Settings,
// the statistics across a restart, the gestures, the new gambler for a broke
// one and the last hand's result at the deal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "casino/blackjack/room/blackjackdisplay.h"
#include "casino/blackjack/room/blackjackroominterface.h"
#include "casino/casinosettingsdialog.h"
#include "host/host.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivtext.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/roommenus.h"
#include "shell/settingsdialog.h"
#include "shell/statisticsdialog.h"
#include "tests/casino/blackjack/blackjackroomfixture.h"

namespace {

using Stat = BlackjackRoomInterface::Statistic;

std::vector<int> Items(kivMenu* menu) {
  std::vector<int> ids;
  for (int i = 0; menu && i < menu->GetItemCount(); ++i) ids.push_back(menu->GetItemAt(i)->GetCommandId());
  return ids;
}

class BlackjackTableTest : public BlackjackRoomTest {
 protected:
  CasinoPlayer& Seat(int seat) { return *shell->GetCasinoPlayer(seat); }
  // A computer gambler at the seat (seat 0 is the person's).
  int ComputerSeat() {
    for (int seat = 1; seat < BJ_SEATS; ++seat)
      if (Seat(seat).IsComputer()) return seat;
    return -1;
  }
  // The person's turn to bet.
  bool RunToPersonsBet(BlackjackRoom& room, int frames = 2000) {
    BlackjackState& state = *room.GetState();
    return m_oDriver.RunUntil([&] { return state.GetCurrentSeat() == 0 && state.GetNextBettingSeat() == 0; },
                              frames);
  }
  std::string PlaqueMoney(int seat) {
    Character* character = Seat(seat).GetCharacter();
    kivText* line = character && character->GetPlaque() ? character->GetPlaque()->GetScoreText() : nullptr;
    return line && line->GetText() ? line->GetText() : "";
  }
  static std::string Dollars(const Money& m) {
    char text[48];
    return FormatMoney(m.dollars, m.cents, text, true, true, true);
  }
};

// The room's fixed answers and its simple hooks, as the table's own rules
// give them.
TEST_F(BlackjackTableTest, TheRoomsHooksAnswerAsTheTableDoes) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetPlaqueView(false), BlackjackRoom::PLAQUE);
  EXPECT_FALSE(room->ShowsBetAmounts());
  EXPECT_TRUE(room->UsesTableGame());
  const struct {
    int seat, x, y, dialogX, dialogY;
  } seats[] = {{0, 380, 289, 329, 219}, {1, 163, 289, 134, 219}, {2, 528, 266, 458, 147}, {3, 15, 266, 5, 147}};
  for (const auto& c : seats) {
    EXPECT_EQ(room->GetSeatX(c.seat), c.x) << c.seat;
    EXPECT_EQ(room->GetSeatY(c.seat), c.y) << c.seat;
    int x = -1, y = -1;
    room->GetSeatPosition(x, y, c.seat);
    EXPECT_EQ(x, c.dialogX) << c.seat;
    EXPECT_EQ(y, c.dialogY) << c.seat;
  }
  int x = -1, y = -1;
  room->GetSeatPosition(x, y, 4);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(TakeReportedAsserts(), 1) << "a seat past the table is a fault";

  // A stack's tag: cents and the dollar sign, no minus, wider from a
  // million on.
  const struct {
    Money amount;
    const char* text;
    int width;
  } tags[] = {{MakeMoney(12, 50), "$12.50", 65},
              {MakeMoney(999999, 99), "$999,999.99", 65},
              {MakeMoney(1000000, 0), "$1,000,000.00", 85},
              {MakeMoney(-25, 0), "$25.00", 65}};
  for (const auto& c : tags) {
    std::string text;
    int width = 0;
    EXPECT_TRUE(room->FormatMoneyText(c.amount, text, width));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(width, c.width) << c.text;
  }

  // The gestures of a gambler's lines about its own play.
  const int seat = ComputerSeat();
  ASSERT_NE(seat, -1);
  Character* figure = Seat(seat).GetCharacter();
  ASSERT_NE(figure, nullptr);
  const struct {
    int situation;
    const char* gesture;
  } gestures[] = {{2000, "BJ_HIT"},   {2002, "BJ_DOUBLE"}, {2004, "BJ_SPLIT"}, {2005, "BJ_STAND"}, {2006, "BJ_STAND"},
                  {2007, "BJ_STAND"}, {2008, "BJ_PASS"},   {2001, nullptr},    {2003, nullptr},    {2009, nullptr}};
  for (const auto& c : gestures) {
    const int expected = c.gesture ? figure->FindGesture(c.gesture) : 0;
    if (c.gesture) {
      EXPECT_NE(expected, 0) << c.gesture;
    }
    EXPECT_EQ(room->GetSpeechMode(figure, c.situation), expected) << c.situation;
  }

  // Between rounds the seats are open: the game is over until every seat
  // has bet.
  EXPECT_TRUE(room->IsGameOver());
  EXPECT_FALSE(room->LocksSeatPlayers());
  casinotest::HoldAHandOnTheTable();
  EXPECT_FALSE(room->IsGameOver());
  EXPECT_TRUE(room->LocksSeatPlayers());
}

// The menus of the table: the person's menu without a new game, sign-in or
// saved games and with the loans desk; the help with the hint and the
// tutorial mode instead of getting started; the table's own menu after the
// options. On the casino floor the shared menus as they stand.
TEST_F(BlackjackTableTest, TheMenusHoldTheTablesItemsAtTheTableAndTheFloorsOnTheFloor) {
  auto bar = [&] {
    std::vector<int> ids;
    kivRoom* room = g_poCurRoom;
    for (int i = 0; room && i < room->m_oMenuBarButtons.Size(); ++i)
      ids.push_back(room->m_oMenuBarButtons.AtAs<kivMenuButton>(i)->GetMenuId());
    return ids;
  };
  auto menu = [&](int id) {
    g_poCurRoom->DeleteMenu(id);
    return Items(g_poCurRoom->CreateMenu(id, 0, false));
  };
  m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
  EXPECT_EQ(bar(), (std::vector<int>{100000, 100031, 100034, 100056}));
  EXPECT_EQ(menu(100000), (std::vector<int>{100007, 100004, 5018, 100006, MENU_SEPARATOR, 100002}));
  EXPECT_EQ(menu(100031), (std::vector<int>{BlackjackRoomInterface::GAME_ID}));
  EXPECT_EQ(menu(BlackjackRoomInterface::GAME_ID), (std::vector<int>{5010, 5011, 5012, 5013, MENU_SEPARATOR, 5015}));

  ASSERT_NE(EnterTable(3), nullptr);
  EXPECT_EQ(bar(), (std::vector<int>{100001, 100032, 100035, 3201001, 100055}));
  EXPECT_EQ(menu(100001), (std::vector<int>{100004, 5018, 100006, MENU_SEPARATOR, 100002, 5017}));
  EXPECT_EQ(menu(100032), (std::vector<int>{100033, MENU_SEPARATOR, BlackjackRoomInterface::GAME_ID}));
  EXPECT_EQ(menu(100055), (std::vector<int>{100059, MENU_SEPARATOR, 100057, 100054, 5009, 5019}));
  EXPECT_EQ(menu(3201001), (std::vector<int>{3201002, 3201003, 3201004, 3201005, 3201006, 3201007}));
}

// The tutorial mode the panel's close button turned off comes back from the
// help menu.
TEST_F(BlackjackTableTest, TheHelpMenusTutorialModeTurnsThePanelOnAgain) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  CasinoPlayer& user = Seat(0);
  ASSERT_TRUE(room->IsTutorialModeOn());
  user.SetTutorialOn(false);
  room->UpdateTutorialMode();
  ASSERT_FALSE(room->IsTutorialModeOn());
  room->MenuCommand(CasinoRoom::COMMAND_TUTORIAL_MODE, 100055);
  EXPECT_TRUE(room->IsTutorialModeOn());
}

// In a tournament the seat plays with the stake alone: a double or a split
// it cannot pay is refused, and whatever happens at the table the rest of
// the person's bankroll comes back untouched.
TEST_F(BlackjackTableTest, ATournamentNeverStakesMoreThanTheSeatHas) {
  ChooseTournament(1000);
  BlackjackRoom* room = EnterTable(5);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  CasinoPlayer& user = Seat(0);
  ASSERT_EQ(user.GetBankrollDollars(), 1000);
  ASSERT_EQ(user.GetHeldRemainder().dollars, 99000);
  EXPECT_EQ(room->GetBankroll(0).dollars, 1000) << "the held money is not the seat's";

  // A pair of tens with $600 on it and $400 left.
  ASSERT_TRUE(RunToPersonsBet(*room));
  user.SetCurrentBet(MakeMoney(600, 0));
  Key(' ');
  ASSERT_EQ(state.GetBaseBet(0).dollars, 600);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) == 2; }));
  state.SetPlayerCard(0, 0, 0, MakeCard(10, HEARTS));
  state.SetPlayerCard(0, 0, 1, MakeCard(10, SPADES));
  EXPECT_FALSE(state.CanSplit(0));
  EXPECT_FALSE(state.CanDoubleDown(0));
  TakeReportedAsserts();
  state.Split(0);
  state.DoubleDown(0);
  EXPECT_EQ(TakeReportedAsserts(), 2) << "a stake the seat cannot pay is a fault the table refuses";
  EXPECT_EQ(state.GetNumHands(0), 1);
  EXPECT_FALSE(state.IsDoubled(0, 0));
  EXPECT_EQ(user.GetBankroll().dollars, 400);

  // The person then stakes all there is at every chance for the rest of
  // the tournament: the seat's money never goes below nothing.
  bool negative = false;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        if (user.GetBankroll().IsLess(0, 0)) negative = true;
        // The end: a winner, or nobody left to bet (the table then goes).
        if (epoBlackjackRoom != room || room->GetTournamentWinner()) return true;
        if (state.GetNextBettingSeat() == 0 && state.GetCurrentSeat() == 0) {
          user.SetCurrentBet(user.GetBankroll());
          Key(' ');
        }
        if (room->IsActionAsked()) {
          for (char key : {'p', 'd', 'h'})
            if (room->IsActionAsked()) Key(key);
        }
        if (room->IsInsuranceAsked()) Key('y');
        if (FinishedViewingResultsDialog* panel = room->GetResultsDialog())
          panel->ButtonClicked(FinishedViewingResultsDialog::CONTINUE_BUTTON);
        return false;
      },
      40 * 3000));
  EXPECT_FALSE(negative);
  // Leaving the table ends the tournament: the held money comes back with
  // what the seat has left.
  const Money left = user.GetBankroll();
  shell->SetNextRoom(ROOM_CASINO_SETUP);
  m_oDriver.Frames(3);
  TakeReportedAsserts();
  EXPECT_TRUE(user.GetBankroll().IsGreaterOrEqual(99000, 0)) << user.GetBankrollDollars();
  EXPECT_EQ(user.GetBankroll().dollars, 99000 + left.dollars);
}

// A person who buys in with exactly the stake holds nothing back, and still
// leaves the tournament when the table goes: the bankroll is what the
// tournament left, and no bankroll from before it stays in the profile to
// come back at the next sign-in. The tournament's net keeps its cents.
TEST_F(BlackjackTableTest, APersonWhoBoughtInWithTheWholeBankrollLeavesTheTournament) {
  ChooseTournament(1000);
  BlackjackRoom* room = EnterTable(5, true, 1000);
  ASSERT_NE(room, nullptr);
  CasinoPlayer& user = Seat(0);
  ASSERT_EQ(user.GetHeldRemainder().dollars, 0);
  ASSERT_TRUE(user.HoldsTournamentMoney());
  user.AddToBankroll(MakeMoney(37, 50));
  EXPECT_EQ(Dollars(user.GetTournamentNet()), "$37.50");
  const Money left = user.GetBankroll();
  shell->SetNextRoom(ROOM_CASINO_SETUP);
  m_oDriver.Frames(3);
  TakeReportedAsserts();
  EXPECT_FALSE(user.HoldsTournamentMoney());
  EXPECT_TRUE(user.GetTournamentHold().Equals(0, 0));
  EXPECT_TRUE(user.GetBankroll().Equals(left.dollars, left.cents));
}

// Game Settings' OK gives each seat back its gambler with the money it had
// and the plaques show it.
TEST_F(BlackjackTableTest, ThePlaquesKeepEachGamblersMoneyAcrossGameSettings) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  std::vector<Money> before;
  for (int seat = 0; seat < BJ_SEATS; ++seat) {
    if (Seat(seat).IsComputer()) Seat(seat).SetBankroll(MakeMoney(1234 + seat, 50));
    before.push_back(Seat(seat).GetBankroll());
  }
  room->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  g_poSettingsDialog->ButtonClicked(SettingsDialog::ID_OK);
  m_oDriver.Frames(10);
  TakeReportedAsserts();
  for (int seat = 0; seat < BJ_SEATS; ++seat) {
    if (Seat(seat).IsEmpty()) continue;
    EXPECT_TRUE(Seat(seat).GetBankroll().Equals(before[seat].dollars, before[seat].cents)) << seat;
    EXPECT_EQ(PlaqueMoney(seat), Dollars(Seat(seat).GetBankroll())) << seat;
  }
  // And the money still changes with the play.
  const int seat = ComputerSeat();
  Seat(seat).AddToBankroll(MakeMoney(-(before[seat].dollars - 1200), -before[seat].cents));
  EXPECT_EQ(PlaqueMoney(seat), "$1,200.00");
}

// What a person won or lost at the table goes to the statistics when the
// table is left by any way (here by quitting), once, and is still there
// after a restart; the bankroll's changes are kept by the true count of
// their moment.
TEST_F(BlackjackTableTest, TheStatisticsSurviveARestart) {
  BlackjackRoom* room = EnterTable(7);
  ASSERT_NE(room, nullptr);
  CasinoPlayer& user = Seat(0);
  user.SetProfilePath("user0.log");
  ASSERT_TRUE(PlayRounds(*room, 6));
  const Money session = user.GetSessionNet();
  ASSERT_TRUE(session.NotEquals(0, 0));
  const Money counted = [&] {
    Money sum;
    for (Stat s : {BlackjackRoomInterface::STAT_COUNT_NEGATIVE, BlackjackRoomInterface::STAT_COUNT_ZERO,
                   BlackjackRoomInterface::STAT_COUNT_POSITIVE}) {
      const Money m = BlackjackRoomInterface::GetStatistic(user, s);
      sum = sum.Plus(m.dollars, m.cents);
    }
    return sum;
  }();
  // Between rounds every bet has come back or gone: the changes by count
  // add up to the session.
  EXPECT_TRUE(counted.Equals(session.dollars, session.cents)) << Dollars(counted) << " " << Dollars(session);
  // The statistics page shows the session at the table before it is
  // stored (the game-play line, row 1).
  auto gamePlayLine = [&] {
    GetCurrentRoom()->OpenStatisticsDialog();
    StatisticsDialog* dialog = g_poStatisticsDialog;
    if (!dialog) return std::string("(no dialog)");
    dialog->SelectGame(0);
    kivText* text = dialog->GetText(4);
    const std::string shown = text && text->GetText() ? text->GetText() : "(none)";
    GetCurrentRoom()->CloseStatisticsDialog();
    return shown;
  };
  EXPECT_EQ(gamePlayLine(), Dollars(session));

  // The way out that passes no menu: the next room straight away.
  shell->SetNextRoom(ROOM_EXIT);
  m_oDriver.Frames(2);
  EXPECT_TRUE(BlackjackRoomInterface::GetStatistic(user, BlackjackRoomInterface::STAT_GAME_PLAY)
                  .Equals(session.dollars, session.cents));
  const Money zero = BlackjackRoomInterface::GetStatistic(user, BlackjackRoomInterface::STAT_COUNT_ZERO);
  DeleteShell();

  shell = MakeCasino();
  Start(shell);
  CasinoPlayer& again = Seat(0);
  ASSERT_TRUE(again.Load("user0.log"));
  const Money stored = BlackjackRoomInterface::GetStatistic(again, BlackjackRoomInterface::STAT_GAME_PLAY);
  EXPECT_TRUE(stored.Equals(session.dollars, session.cents)) << Dollars(stored);
  const Money zeroAgain = BlackjackRoomInterface::GetStatistic(again, BlackjackRoomInterface::STAT_COUNT_ZERO);
  EXPECT_TRUE(zeroAgain.Equals(zero.dollars, zero.cents)) << Dollars(zeroAgain);
  again.SetSeat(0);
  EXPECT_EQ(gamePlayLine(), Dollars(session)) << "the stored total on the page after the restart";
}

// The results panel's "Don't ask again" switches the table's pause off for
// good: no panel after the next rounds, and none after a restart.
TEST_F(BlackjackTableTest, DontAskAgainIsKeptAcrossARestart) {
  BlackjackRoom* room = EnterTable(5);
  ASSERT_NE(room, nullptr);
  Seat(0).SetProfilePath("user0.log");
  BlackjackState& state = *room->GetState();
  ASSERT_TRUE(state.IsContinueOn());
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        if (room->GetResultsDialog()) return true;
        if (state.GetNextBettingSeat() == 0 && state.GetCurrentSeat() == 0) Key(' ');
        if (room->IsActionAsked()) Key('s');
        if (room->IsInsuranceAsked()) Key('n');
        return false;
      },
      20000));
  room->GetResultsDialog()->SetDontAskAgain(true);
  room->GetResultsDialog()->ButtonClicked(FinishedViewingResultsDialog::CONTINUE_BUTTON);
  EXPECT_FALSE(state.IsContinueOn());
  // A few rounds on (the person's part as PlayThePerson plays it).
  bool panel = false;
  for (int frame = 0; frame < 3000; ++frame) {
    panel = panel || room->GetResultsDialog();
    PlayThePerson(*room);
    m_oDriver.Frame();
  }
  EXPECT_FALSE(panel) << "no panel after the next rounds";
  DeleteShell();
  shell = MakeCasino();
  Start(shell);
  ASSERT_TRUE(Seat(0).Load("user0.log"));
  BlackjackRules rules;
  ASSERT_TRUE(ReadGameSettingsRecord(Seat(0).GetGameSettings(0), BlackjackRules::SIZE, rules));
  EXPECT_EQ(rules.continueOn, 0);
}

// Only a person's own money outside tournaments, and not a loan paid in,
// goes to the true-count totals; a count of exactly zero has its own.
TEST_F(BlackjackTableTest, TheTrueCountTotalsTakeAPersonsBankrollChangesOnly) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  CasinoPlayer& user = Seat(0);
  auto total = [&](Stat s) { return BlackjackRoomInterface::GetStatistic(user, s).dollars; };
  user.AddToBankroll(MakeMoney(40, 0));
  EXPECT_EQ(total(BlackjackRoomInterface::STAT_COUNT_ZERO), 40);
  Seat(ComputerSeat()).AddToBankroll(MakeMoney(30, 0));
  EXPECT_EQ(total(BlackjackRoomInterface::STAT_COUNT_ZERO), 40);
  user.SetBankroll(MakeMoney(500, 0));
  user.TakeLoan();
  EXPECT_EQ(total(BlackjackRoomInterface::STAT_COUNT_ZERO), 40) << "the loan is no winning";
  EXPECT_EQ(total(BlackjackRoomInterface::STAT_COUNT_NEGATIVE), 0);
  EXPECT_EQ(total(BlackjackRoomInterface::STAT_COUNT_POSITIVE), 0);
}

// A gambler's line about its own play comes with its gesture; a broke
// gambler gives the seat to another with the table's bankroll.
TEST_F(BlackjackTableTest, ABrokeGamblerGivesTheSeatToANewOne) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  const int seat = ComputerSeat();
  CasinoPlayer& gambler = Seat(seat);
  const int32_t before = gambler.GetCharacterNumber();
  gambler.SetBankroll(MakeMoney(2, 0));
  room->ReplaceSeat(seat);
  TakeReportedAsserts();
  EXPECT_TRUE(gambler.IsComputer());
  EXPECT_NE(gambler.GetCharacterNumber(), before);
  EXPECT_EQ(gambler.GetBankrollDollars(), CasinoRoom::ComputerBankroll(room->GetMinimumBet()));
  ASSERT_NE(gambler.GetCharacter(), nullptr);
  EXPECT_EQ(PlaqueMoney(seat), Dollars(gambler.GetBankroll()));
}

// The last hand's result is the last hand's: it starts from nothing at each
// deal.
TEST_F(BlackjackTableTest, TheLastHandsResultStartsAgainAtTheDeal) {
  BlackjackRoom* room = EnterTable(9);
  ASSERT_NE(room, nullptr);
  CasinoPlayer& user = Seat(0);
  BlackjackState& state = *room->GetState();
  ASSERT_TRUE(PlayRounds(*room, 3));
  user.AddHandResult(MakeMoney(-20, 0));
  ASSERT_TRUE(user.GetLastHandNet().NotEquals(0, 0));
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        PlayThePerson(*room);
        return !state.IsTableEmpty();
      },
      5000));
  EXPECT_TRUE(user.GetLastHandNet().Equals(0, 0)) << Dollars(user.GetLastHandNet());
}

// A gambler changed through a plaque's seat menu restarts the round then;
// Game Settings applied later in a round with the bets down changes nothing
// of the money: every dollar is still a bankroll's or on the table.
TEST_F(BlackjackTableTest, GameSettingsAfterASeatChangeKeepsTheBetsOnTheTable) {
  BlackjackRoom* room = EnterTable(4);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  ASSERT_TRUE(RunToPersonsBet(*room));
  int newcomer = -1;
  for (int i = 0; i < shell->GetNumAICharacters() && newcomer == -1; ++i)
    if (!shell->IsCharacterSeated(shell->GetCharacterId(i))) newcomer = shell->GetCharacterId(i);
  ASSERT_NE(newcomer, -1);
  const int seat = ComputerSeat();
  room->ChangeSeatCharacterAt(seat, newcomer);
  ASSERT_EQ(Seat(seat).GetCharacterNumber(), newcomer);
  ASSERT_TRUE(RunToPersonsBet(*room));
  Key(' ');
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) == 2; }));
  TakeReportedAsserts();
  auto money = [&](std::vector<Money>& stakes) {
    double total = 0;
    stakes.clear();
    for (int s = 0; s < BJ_SEATS; ++s) {
      stakes.push_back(state.GetStakes(s));
      total += Seat(s).GetBankroll().Total() + stakes.back().Total();
    }
    return total;
  };
  std::vector<Money> before, after;
  const double total = money(before);
  ASSERT_GT(before[0].Total(), 0.0);

  room->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  g_poSettingsDialog->ButtonClicked(SettingsDialog::ID_OK);
  m_oDriver.Frames(5);
  TakeReportedAsserts();
  EXPECT_DOUBLE_EQ(money(after), total);
  for (int s = 0; s < BJ_SEATS; ++s) EXPECT_EQ(after[s].Total(), before[s].Total()) << "seat " << s << "'s bet";
  EXPECT_EQ(state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0), 2) << "the round goes on";
}

// Bet Again with less money than the last bet: the person is told why and
// no hand is dealt to the seat at $0; the round waits for a bet.
TEST_F(BlackjackTableTest, ARefusedBetAgainPlacesNothingAndSaysWhy) {
  BlackjackRoom* room = EnterTable(6);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  CasinoPlayer& user = Seat(0);
  user.SetCurrentBet(MakeMoney(200, 0));
  ASSERT_TRUE(PlayRounds(*room, 1));
  ASSERT_TRUE(RunToPersonsBet(*room));
  ASSERT_EQ(state.GetOpeningBet(0).dollars, 200);
  user.SetBankroll(MakeMoney(150, 0));
  host::Headless().ClearRecords();
  Key('t');
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, GetString("SID_CASINO_NOTENOUGHMONEYTOPLACEBET"));
  m_oDriver.Frames(300);
  EXPECT_FALSE(state.HasMoneyOnTable(0));
  EXPECT_EQ(state.GetNextBettingSeat(), 0) << "the person is still to bet";
  EXPECT_EQ(state.GetNumCardsPlayerHasInHand(0, 0), 0);
  EXPECT_EQ(state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0), 0);
  EXPECT_EQ(user.GetBankroll().dollars, 150);
}

// While a tournament's bets are being placed the computer gamblers' money
// stays out of sight (their chips, and their plaques keep the money from
// before the bet); once the cards are dealt it shows. At an ordinary table
// it shows all along.
TEST_F(BlackjackTableTest, ATournamentsBettingHidesTheComputersMoney) {
  for (bool tournament : {true, false}) {
    SCOPED_TRACE(tournament ? "tournament" : "ordinary table");
    if (tournament) ChooseTournament(1000);
    BlackjackRoom* room = EnterTable(8);
    ASSERT_NE(room, nullptr);
    BlackjackState& state = *room->GetState();
    ASSERT_TRUE(RunToPersonsBet(*room));
    // Seat 2 bets before the person.
    ASSERT_TRUE(Seat(2).IsComputer());
    ASSERT_TRUE(state.HasMoneyOnTable(2));
    BlackjackBetArea* area = room->GetDisplay()->GetBetArea(2);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(room->HidesSeatMoney(2), tournament);
    EXPECT_FALSE(room->HidesSeatMoney(0));
    EXPECT_EQ(area->CountChips(2, 0) == 0, tournament);
    const std::string before = Dollars(Seat(2).GetBankroll().Plus(state.GetStakes(2).dollars, state.GetStakes(2).cents));
    EXPECT_EQ(PlaqueMoney(2), tournament ? before : Dollars(Seat(2).GetBankroll()));
    Key(' ');
    ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) == 2; }));
    EXPECT_FALSE(room->HidesSeatMoney(2));
    EXPECT_GT(area->CountChips(2, 0), 0);
    EXPECT_EQ(PlaqueMoney(2), Dollars(Seat(2).GetBankroll()));
    shell->GetState().tournamentActive = shell->GetState().tournamentStarting = false;
    TakeReportedAsserts();
  }
}

// A plaque's seat menu lists the casino's own ten gamblers by name, and the
// one chosen is the one seated (one already at the table is named in the
// message that says so).
TEST_F(BlackjackTableTest, TheSeatMenuNamesTheCasinosGamblersAndSeatsTheOneChosen) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(RunToPersonsBet(*room));
  const int seat = ComputerSeat();
  int shownMenu = -1;
  auto open = [&]() -> kivMenu* {
    room->HideAllMenus();
    room->ShowSeatMenu(10, 10, &Seat(seat));
    for (int id = MENU_SEAT_ALL; id <= MENU_SEAT_CHARACTER; ++id)
      if (room->IsMenuShown(id)) return room->GetMenu(shownMenu = id);
    return nullptr;
  };
  kivMenu* menu = open();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> names, expected;
  std::vector<int> commands;
  for (int i = 0; i < menu->GetItemCount(); ++i) {
    kivMenuItem* item = menu->GetItemAt(i);
    if (shell->GetCharacterForMenuCommand(item->GetCommandId()) == -1) continue;
    commands.push_back(item->GetCommandId());
    names.push_back(item->GetLabelText() ? item->GetLabelText() : "");
  }
  for (int i = 0; i < shell->GetNumAICharacters(); ++i)
    expected.push_back(shell->GetCharacterName(shell->GetCharacterId(i)));
  EXPECT_EQ(names, expected);
  for (size_t k = 0; k < commands.size(); ++k) {
    SCOPED_TRACE(names[k]);
    ASSERT_NE(open(), nullptr);
    const bool seated = shell->IsCharacterSeated(shell->GetCharacterId(static_cast<int>(k)));
    host::Headless().ClearRecords();
    room->MenuCommand(commands[k], shownMenu);
    if (seated) {
      ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
      char text[512];
      std::snprintf(text, sizeof text, GetString("SID_SHELL_ALREADYINGAME_FORMAT"), names[k].c_str());
      EXPECT_EQ(host::Headless().ShownBoxes()[0].text, text);
    } else {
      EXPECT_EQ(Seat(seat).GetCharacterNumber(), shell->GetCharacterId(static_cast<int>(k)));
      EXPECT_EQ(Seat(seat).GetName(), names[k]);
    }
    m_oDriver.Frames(2);
  }
  TakeReportedAsserts();
}

// In a round the seats' players stay: over a seat's disabled list the help
// line says so.
TEST_F(BlackjackTableTest, TheHelpOverALockedSeatSaysItsPlayersStay) {
  BlackjackRoom* room = EnterTable(2);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  ASSERT_TRUE(RunToPersonsBet(*room));
  Key(' ');
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) == 2; }));
  room->OpenSettingsDialog(SettingsDialog::PAGE_PLAYERS, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  m_oDriver.Frame();
  kivButton* list = g_poSettingsDialog->GetDropListButton(SettingsDialog::ID_FIRST_SEAT_CONTROL + 1);
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(list->IsEnabled());
  kivEvent event;
  event.m_nType = EVT_MOUSE_MOVE;
  event.m_nX = list->GetX() + list->GetWidth() / 2;
  event.m_nY = list->GetY() + list->GetHeight() / 2;
  event.m_poPlane = g_poSettingsDialog;
  const char* text = nullptr;
  bool warning = false;
  ASSERT_TRUE(g_poSettingsDialog->FindHelp(event, text, warning));
  EXPECT_STREQ(text, GetString("SID_SHELL_SETTINGS_ROLLOVER13"));
  room->CloseSettingsDialog();
  TakeReportedAsserts();
}

// A refused bet is told: the message box names why.
TEST_F(BlackjackTableTest, ARefusedBetSaysWhy) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  host::Headless().ClearRecords();
  room->ShowMessage(0, "SID_CASINO_MINBETAMOUNT_FORMAT", "SID_CASINO_MINBET", 25);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, GetString("SID_CASINO_MINBET"));
}

}  // namespace
