// The casino's dialogs on the program's own pictures, texts and fonts,
// measured as the card games' are (tests/support/dialoglayout.h): each
// shown control inside its dialog, no two controls a player clicks over
// each other, every line of text whole in its box and clear of the panel's
// frame, every group box's lines off the frame's wood. The dialogs are
// opened as a player meets them: the setup room's, the sign-in, the table's
// Game Settings on both pages, the statistics and environment, the money
// and results dialogs, the tournament's and the hall of fame, and the
// table's action, insurance and card-count boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "casino/blackjack/room/blackjackdialogs.h"
#include "casino/blackjacksetuproom.h"
#include "casino/casinotutorial.h"
#include "casino/halloffame.h"
#include "casino/halloffamedialog.h"
#include "casino/moneydialogs.h"
#include "casino/resultsdialogs.h"
#include "casino/tournamentdialogs.h"
#include "casino/blackjack/room/blackjackrulespage.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivtext.h"
#include "shell/logindialog.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "tests/casino/blackjack/blackjackroomfixture.h"
#include "tests/support/dialoglayout.h"

namespace {

using dialoglayout::CheckLayout;
using dialoglayout::CheckSeatFrames;

class CasinoDialogLayoutTest : public BlackjackRoomTest {
 protected:
  bool OnProgramData() const override { return true; }

  // Measured as it stands now, named in the failures.
  void Measure(const char* what, kivDialogBox* dialog) {
    SCOPED_TRACE(what);
    ASSERT_NE(dialog, nullptr);
    m_oDriver.Frame();
    CheckLayout(dialog);
  }
};

TEST_F(CasinoDialogLayoutTest, TheSetupRoomsDialogsFit) {
  CasinoPlayer* user = shell->GetCasinoPlayer(0);
  user->Init(0, PLAYER_PORTRAIT);
  std::snprintf(user->GetSettings().m_szName, sizeof user->GetSettings().m_szName, "%s", "Maud");
  user->SetBankroll(MakeMoney(100000, 0));
  m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
  TakeReportedAsserts();
  Measure("setup", epoSetupDialog);
  GetCurrentRoom()->OpenLoginDialog(0, 0, -1, -1, false);
  Measure("sign-in", g_poLoginDialog);
  {
    // The right-hand column's boxes (face area, directions, help) end
    // short of the frame's wood; each one stretched to the width of 270
    // that would reach it is reported.
    std::vector<kivGroupBox*> column;
    kivList& cast = g_poLoginDialog->GetCast();
    for (int i = 0; i < cast.Size(); ++i)
      if (auto* box = dynamic_cast<kivGroupBox*>(cast.At(i)); box && !box->IsHidden() && box->GetX() == 245)
        column.push_back(box);
    EXPECT_EQ(column.size(), 3u) << "the face area, the Face Creator's directions and the help";
    for (kivGroupBox* box : column) {
      const int width = box->GetWidth();
      box->SetSize(270, box->GetHeight());
      const std::vector<std::string> faults = dialoglayout::FrameFaults(g_poLoginDialog);
      EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                              [](const std::string& f) { return f.find("a group box on the 520x428 panel's frame") !=
                                                                std::string::npos; }))
          << "a box 270 wide from (245, " << box->GetY() << ")";
      box->SetSize(width, box->GetHeight());
    }
    EXPECT_TRUE(dialoglayout::FrameFaults(g_poLoginDialog).empty());
  }
  GetCurrentRoom()->CloseLoginDialog();
  GetCurrentRoom()->OpenEnvironmentDialog();
  Measure("environment", g_poEnvironmentDialog);
  GetCurrentRoom()->CloseEnvironmentDialog();
  GetCurrentRoom()->OpenSetupWizard(user);
  Measure("setup wizard", g_poSetupWizardDialog);
  GetCurrentRoom()->CloseSetupWizard();
  shell->GetHallOfFame()->OpenDialog();
  Measure("hall of fame", shell->GetHallOfFame()->GetDialog());
  shell->GetHallOfFame()->CloseDialog();
  TakeReportedAsserts();
}

TEST_F(CasinoDialogLayoutTest, TheTablesDialogsFit) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  CasinoPlayer& user = *shell->GetCasinoPlayer(0);
  for (int page : {SettingsDialog::PAGE_GAME, SettingsDialog::PAGE_PLAYERS}) {
    room->OpenSettingsDialog(page, false);
    Measure(page == SettingsDialog::PAGE_GAME ? "Game Settings: the rules" : "Game Settings: the players",
            g_poSettingsDialog);
    // Each rule list shows each of its choices whole.
    for (int list = blackjackpage::LIST_PRESET; page == SettingsDialog::PAGE_GAME && list <= blackjackpage::LIST_SPLITTING;
         ++list) {
      kivDropListButton* button = g_poSettingsDialog->GetDropListButton(list);
      ASSERT_NE(button, nullptr);
      kivMenu* menu = room->GetMenu(button->GetMenuId());
      ASSERT_NE(menu, nullptr);
      for (int item = 0; item < menu->GetItemCount(); ++item) {
        button->SelectIndex(item, false);
        char what[64];
        std::snprintf(what, sizeof what, "rule list %d showing its item %d", list, item);
        Measure(what, g_poSettingsDialog);
        // The arrow takes the button's right end, a square as tall as the
        // button: the item's words end before it.
        kivText* label = button->GetLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->GetX() + label->GetLeftMargin() + label->GetTextWidth(label->GetText()),
                  button->GetX() + button->GetWidth() - button->GetHeight())
            << what << ": \"" << label->GetText() << "\" runs under the list's arrow";
      }
    }
    if (page == SettingsDialog::PAGE_PLAYERS) CheckSeatFrames(g_poSettingsDialog);
    room->CloseSettingsDialog();
  }
  // The page of the person's own profile.
  user.SetProfilePath("user0.log");
  ASSERT_TRUE(user.Save());
  room->OpenStatisticsDialog();
  ASSERT_NE(g_poStatisticsDialog, nullptr);
  ASSERT_NE(g_poStatisticsDialog->GetPlayer(), nullptr) << "the page shows the person's profile";
  g_poStatisticsDialog->SelectGame(0);
  for (int row = 0; row < 6; ++row) ASSERT_NE(g_poStatisticsDialog->GetText(2 * row + 1), nullptr) << row;
  Measure("statistics", g_poStatisticsDialog);
  room->CloseStatisticsDialog();

  room->OpenLoanDialog();
  Measure("loans", room->GetLoanDialog());
  room->CloseLoanDialog();
  room->OpenOutOfMoneyDialog(user);
  Measure("out of money", room->GetOutOfMoneyDialog());
  room->CloseOutOfMoneyDialog();
  // The notice waits in its own loop for Agreed: measured as it opens.
  RepayLoanDialog repaid;
  repaid.Init(user.GetName());
  repaid.Center(0, 0);
  Measure("loan repaid", &repaid);
  user.SetLevel(2);
  room->OpenCreditCardDialog(user);
  Measure("new card", room->GetCreditCardDialog());
  room->CloseCreditCardDialog();
  room->OpenResultsDialog(0, 170);
  Measure("results", room->GetResultsDialog());
  room->CloseResultsDialog();
  room->OpenGamblerStats(shell->GetCasinoPlayer(1)->GetCharacter());
  Measure("a gambler's figures", room->GetGamblerStats());
  room->CloseGamblerStats();
  room->OpenTournamentDialog(0);
  Measure("tournament", room->GetTournamentDialog());
  room->CloseTournamentDialog();

  // The tutorial panel unfolded under the pointer, with the betting tips,
  // then with the tips of the person's hand.
  ASSERT_NE(casinoTutorialDialog, nullptr);
  auto unfold = [&](const char* what) {
    m_oDriver.SendAt(EVT_MOUSE_MOVE, casinoTutorialDialog->GetX() + 40, casinoTutorialDialog->GetY() + 20);
    m_oDriver.Frames(3);
    ASSERT_TRUE(casinoTutorialDialog->IsUnfolded()) << what;
    Measure(what, casinoTutorialDialog);
    m_oDriver.SendAt(EVT_MOUSE_MOVE, 600, 400);
    m_oDriver.Frames(3);
  };
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return room->GetState()->GetNextBettingSeat() == 0; }, 3000));
  unfold("the tutorial's betting tips");

  // The table's own boxes as the round asks them.
  ASSERT_TRUE(RunToPersonsAction(*room));
  unfold("the tutorial's tips of the hand");
  Measure("action", room->GetActionDialog());
  room->OpenInsuranceDialog(0);
  Measure("insurance", room->GetInsuranceDialog());
  room->ShowCardCount();
  Measure("card count", room->GetCardCountDialog());
  TakeReportedAsserts();
}

TEST_F(CasinoDialogLayoutTest, TheTournamentsPanelsFit) {
  ChooseTournament(5000);
  BlackjackRoom* room = EnterTable(4);
  ASSERT_NE(room, nullptr);
  Measure("tournament hand", room->GetTournamentStatus());
  room->ShowTournamentWinner("Maud", 5000);
  Measure("tournament winner", room->GetTournamentWinner());
  TakeReportedAsserts();
}

}  // namespace
