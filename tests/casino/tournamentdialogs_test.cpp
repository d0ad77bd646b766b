// The tournament's dialogs as the casino room opens them: the buy-in choice
// offers what the player can afford and starts the tournament, the hand
// panel reads "1/25" on the first hand, and the winner's announcement closes
// on a release (never on the press) and returns to the setup room.
#include "casino/tournamentdialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "casino/blackjack/room/blackjackroom.h"
#include "casino/blackjack/room/blackjackroominterface.h"
#include "casino/casinoroom.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "tests/casino/casinotesting.h"

namespace {

constexpr const char* kTournamentTexts =
    "SID_CASINO_SPACE_TOURNAMENT  Tournament\r\n"
    "SID_CASINO_TOURNAMENT Tournament\r\n"
    "SID_TOURNAMENT_GENERIC0 $1,000\r\n";

class TournamentDialogsTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    // The product's table with the tournament's own texts added.
    m_root.Write("user/resource/3200000.txt", std::string(casinotest::kProductTable) + kTournamentTexts);
    // A real window, so that the winner's own message loop has one to pump.
    m_bRealWindow = true;
    shell = MakeCasino();
    Start(shell);
  }

  // Maud signed in with the money, at the setup room.
  void SignIn(int dollars) {
    CasinoPlayer* user = shell->GetCasinoPlayer(0);
    user->Init(0, PLAYER_PORTRAIT);
    std::snprintf(user->GetSettings().m_szName, sizeof user->GetSettings().m_szName, "%s", "Maud");
    user->SetBankroll(MakeMoney(dollars, 0));
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
    TakeReportedAsserts();
  }

  CasinoRoom* Room() { return epoCasinoRoom; }
  static std::string Text(kivDialogBox* dialog, int id) {
    kivText* text = dialog ? dialog->GetText(id) : nullptr;
    return text && text->GetText() ? text->GetText() : "";
  }
  static void Queue(uint32_t code, uint64_t wParam, int64_t lParam) {
    host::Headless().QueueMessage(host::Message{code, wParam, lParam});
  }

  CasinoShell* shell = nullptr;
};

TEST_F(TournamentDialogsTest, TheChoicesAreTheStakesTheMoneyAffords) {
  const struct {
    int dollars;
    int enabled;  // -1: the dialog does not open
  } cases[] = {{999, -1}, {1000, 1}, {30000, 3}, {500000, 5}};
  for (const auto& c : cases) {
    SignIn(c.dollars);
    host::Headless().ClearRecords();
    Room()->OpenTournamentDialog(0);
    TournamentDialog* dialog = Room()->GetTournamentDialog();
    if (c.enabled < 0) {
      EXPECT_EQ(dialog, nullptr);
      ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
      EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_CASINO_TOURNAMENTPLAY");
      continue;
    }
    ASSERT_NE(dialog, nullptr) << c.dollars;
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_STREQ(dialog->GetTitle()->GetText(), "Blackjack Tournament");
    kivRadioButtonGroup* stakes = dialog->GetRadioButtonGroup(TournamentDialog::STAKE_GROUP);
    ASSERT_NE(stakes, nullptr);
    EXPECT_EQ(stakes->GetCheckedId(), TournamentDialog::FIRST_STAKE);
    for (int i = 0; i < TournamentDialog::STAKES; ++i)
      EXPECT_EQ(stakes->FindButton(TournamentDialog::FIRST_STAKE + i)->IsEnabled(), i < c.enabled)
          << c.dollars << " " << TournamentDialog::STAKE_DOLLARS[i];
    // The game's own choice: two decks unless one is chosen.
    kivRadioButtonGroup* decks = dialog->GetRadioButtonGroup(BlackjackRoomInterface::DECKS_GROUP);
    ASSERT_NE(decks, nullptr);
    EXPECT_EQ(decks->GetCheckedId(), BlackjackRoomInterface::TWO_DECKS);
    dialog->ButtonClicked(TournamentDialog::CANCEL_BUTTON);
    EXPECT_EQ(Room()->GetTournamentDialog(), nullptr);
    EXPECT_FALSE(shell->IsTournamentMode());
  }
}

// The blackjack menu's Tournament item opens the dialog at the table.
TEST_F(TournamentDialogsTest, TheTablesTournamentItemOpensTheDialog) {
  SignIn(30000);
  m_oDriver.EnterGame(0, 3);
  TakeReportedAsserts();
  ASSERT_TRUE(shell->IsGameRoom(-1));
  Room()->MenuCommand(BlackjackRoomInterface::COMMAND_TOURNAMENT, BlackjackRoomInterface::GAME_ID);
  ASSERT_NE(Room()->GetTournamentDialog(), nullptr);
  EXPECT_TRUE(Room()->GetTournamentDialog()->IsShown());
}

// OK with a stake and one deck, "no" to choosing the opponents: the table
// opens in the tournament with the hand panel at its first hand.
TEST_F(TournamentDialogsTest, OkStartsTheTournamentAndThePanelReadsTheFirstHand) {
  SignIn(30000);
  Room()->OpenTournamentDialog(0);
  TournamentDialog* dialog = Room()->GetTournamentDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->GetRadioButtonGroup(TournamentDialog::STAKE_GROUP)->CheckId(TournamentDialog::FIRST_STAKE + 1);
  dialog->GetRadioButtonGroup(BlackjackRoomInterface::DECKS_GROUP)->CheckId(BlackjackRoomInterface::ONE_DECK);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  dialog->ButtonClicked(TournamentDialog::OK_BUTTON);
  EXPECT_EQ(Room()->GetTournamentDialog(), nullptr);
  const CasinoState& state = shell->GetState();
  EXPECT_TRUE(state.tournamentStarting);
  EXPECT_FALSE(state.chooseTournamentOpponents);
  EXPECT_EQ(state.tournamentStake, 5000);
  EXPECT_EQ(state.tournamentLength, 25);
  EXPECT_EQ(state.tournamentHand, 1);
  EXPECT_EQ(state.tournamentDecks, 1);
  Frames(2);
  TakeReportedAsserts();
  ASSERT_TRUE(shell->IsGameRoom(-1));
  EXPECT_TRUE(shell->IsTournamentActive());
  TournamentStatusDialog* status = Room()->GetTournamentStatus();
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->IsShown());
  EXPECT_EQ(Text(status, TournamentStatusDialog::HAND_TEXT), "1/25");
  EXPECT_EQ(status->GetX(), 0);
  EXPECT_EQ(status->GetY(), 0);
  shell->GetState().tournamentHand = 12;
  Room()->ShowTournamentStatus();
  EXPECT_EQ(Room()->GetTournamentStatus(), status) << "the panel is made once";
  EXPECT_EQ(Text(status, TournamentStatusDialog::HAND_TEXT), "12/25");
}

// The winner's announcement: the name and the prize; a press is held, the
// release (or Escape) closes it with the hand panel and goes to the setup
// room.
TEST_F(TournamentDialogsTest, TheWinnerClosesOnTheReleaseNotThePress) {
  for (const bool escape : {false, true}) {
    SignIn(30000);
    Room()->ShowTournamentStatus();
    Room()->ShowTournamentWinner("Maud", 25000);
    TournamentWinnerDialog* winner = Room()->GetTournamentWinner();
    ASSERT_NE(winner, nullptr);
    EXPECT_TRUE(winner->IsShown());
    EXPECT_EQ(shell->GetModalPlane(), winner);
    EXPECT_EQ(Text(winner, TournamentWinnerDialog::NAME_TEXT), "Maud");
    EXPECT_EQ(Text(winner, TournamentWinnerDialog::AMOUNT_TEXT), "wins $25,000!");
    const int x = winner->GetX() + 200, y = winner->GetY() + 120;
    m_oDriver.SendAt(EVT_MOUSE_DOWN, x, y);
    m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, 'x');
    EXPECT_EQ(Room()->GetTournamentWinner(), winner) << "a press or another key does not close it";
    EXPECT_FALSE(winner->IsDone());
    if (escape)
      m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, 27);
    else
      m_oDriver.SendAt(EVT_MOUSE_UP, x, y);
    EXPECT_EQ(Room()->GetTournamentWinner(), nullptr) << escape;
    EXPECT_EQ(Room()->GetTournamentStatus(), nullptr) << escape;
    EXPECT_EQ(shell->GetModalPlane(), nullptr);
    EXPECT_EQ(shell->GetNextRoom(), ROOM_CASINO_SETUP);
    Frames(1);
  }
}

// Run waits for the answer with the window's messages pumped: the press
// leaves it waiting, the release answers; nothing of the table steps
// meanwhile. Headless with no message left it is dismissed at once.
TEST_F(TournamentDialogsTest, RunWaitsForTheReleaseWhileTheTableStandsStill) {
  SignIn(30000);
  Room()->ShowTournamentWinner("Maud", 1000);
  TournamentWinnerDialog* winner = Room()->GetTournamentWinner();
  ASSERT_NE(winner, nullptr);
  ASSERT_EQ(host::Headless().PendingMessages(), 0u);
  winner->Run();
  EXPECT_TRUE(winner->IsDone());
  EXPECT_EQ(Room()->GetTournamentWinner(), nullptr);
  Frames(2);

  m_oDriver.EnterGame(0, 3);
  TakeReportedAsserts();
  ASSERT_TRUE(shell->IsGameRoom(-1));
  m_oDriver.Frames(20);
  Room()->ShowTournamentWinner("Maud", 1000);
  winner = Room()->GetTournamentWinner();
  ASSERT_NE(winner, nullptr);
  const uint64_t before = GameDriver::StateHash();
  const int64_t at = host::MakeLParam(winner->GetX() + 200, winner->GetY() + 120);
  Queue(host::WM_LBUTTONDOWN, 1, at);
  Queue(host::WM_LBUTTONUP, 0, at);
  winner->Run();
  EXPECT_TRUE(winner->IsDone());
  EXPECT_EQ(GameDriver::StateHash(), before);
  EXPECT_EQ(Room()->GetTournamentWinner(), nullptr);
  EXPECT_EQ(shell->GetNextRoom(), ROOM_CASINO_SETUP);
  // The floor comes up with the players kept.
  m_oDriver.Frames(3);
  EXPECT_EQ(epoBlackjackRoom, nullptr);
}

}  // namespace
