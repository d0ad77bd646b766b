// The Euchre table in the real card-games shell with the program's own data,
// and a scripted person who answers the bidding dialogs, the discard tray,
// the cards and the standings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/euchre/echrgame.h"
#include "Card/euchre/room/echrbid.h"
#include "Card/euchre/room/echrroom.h"
#include "Card/euchre/room/echrroominterface.h"
#include "Card/euchre/room/echrscore.h"
#include "Card/euchre/room/echrtable.h"
#include "kivlib/kivplane.h"
#include "shell/player.h"
#include "shell/shelldialogs.h"
#include "tests/shell/shelltesting.h"

namespace euchretest {

using namespace shelltest;

class EuchreTableTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // The program's own archives instead of the shell tests' small tables.
    std::filesystem::remove_all(std::filesystem::path(m_user) / "resource");
    for (const char* pod : {"Pellor Card Games.pod", "l8n-en.pod"})
      std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/" + pod, std::filesystem::path(m_user) / pod);
    AddArchiveName("Pellor Card Games.pod");
  }

  // The shell with the settings file's lines (the development deal).
  void StartShell(const std::string& settings = "") {
    m_poShell = MakeShell<CardShell>(settings);
    m_poShell->RegisterGame(EUCHRE_GAME_NUMBER, new EuchreRoomInterface);
    gApp->m_poStringManager->LoadStrings(EUCHRE_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = 0;
    m_nLogStart = DebugText().size();
  }

  RoomEuchre* Enter() {
    if (!m_poShell) StartShell();
    m_oDriver.EnterGame(EUCHRE_GAME_NUMBER, 7);
    if (roomEuchre) roomEuchre->CloseGettingStartedDialog();
    Frames(3);
    return roomEuchre;
  }

  EuchreTable* Table() { return roomEuchre->GetTable(); }
  std::string Log() const { return DebugText().substr(m_nLogStart); }
  int State() { return roomEuchre->GetScript()->GetState(); }
  EuchreSettings& Options() { return euchGame->Settings(); }

  // Something waits for the person: a dialog, the tray or a card.
  bool PersonMustAct() {
    EuchreTable* table = Table();
    if (StandingsShown()) return true;
    if (table->GetPassTakeDialog() || table->GetPickTrumpDialog()) return true;
    if (!table->GetTray()->IsHidden()) return true;
    EuchrePlayer* current = euchGame->GetCurrentPlayer();
    return current && current->IsHuman() && euchGame->IsWaitingForHumanCard() && State() == 9 &&
           !euchGame->IsCardInFlight();
  }
  bool UntilPersonActs(int maxFrames = 4000) {
    return m_oDriver.RunUntil([this] { return PersonMustAct(); }, maxFrames);
  }

  bool StandingsShown() {
    EuchreStandingsDialog* standings = Table()->GetStandings();
    return standings && standings->IsShown();
  }
  // The person plays on until the standings of the hand show.
  bool PlayUntilStandings(int maxTurns = 200) {
    for (int turn = 0; turn < maxTurns; ++turn) {
      if (!UntilPersonActs()) return false;
      if (StandingsShown()) return true;
      PersonActs(turn);
      if (::testing::Test::HasFatalFailure()) return false;
      Frames(2);
    }
    return false;
  }

  EuchreCardDisplay* Picture(const EuchreCard* card) { return Table()->FindCardDisplay(card); }
  // A click on a button, in a dialog or on the table.
  void Press(kivFeature* feature) {
    kivPlane* plane = feature->GetPlane();
    const int x = plane ? plane->GetX() : 0, y = plane ? plane->GetY() : 0;
    m_oDriver.ClickAt(x + feature->GetX() + 8, y + feature->GetY() + 8);
    Frames(1);
  }
  void RightClick(EuchreCardDisplay* card) {
    const int x = card->GetX() + 6, y = card->GetY() + 40;
    m_oDriver.SendAt(EVT_MOUSE_MOVE, x, y);
    SendAtWindowPoint(KIVshell, EVT_MOUSE_DOWN, x, y, MOD_RIGHT_BUTTON, 0);
    SendAtWindowPoint(KIVshell, EVT_MOUSE_UP, x, y, MOD_RIGHT_BUTTON, 0);
    Frames(1);
  }
  // Drags a card by the mouse so that its corner lands at (x, y).
  void DragCard(EuchreCardDisplay* card, int x, int y) {
    const int grabX = card->GetX() + 6, grabY = card->GetY() + 40;
    m_oDriver.SendAt(EVT_MOUSE_MOVE, grabX, grabY);
    m_oDriver.SendAt(EVT_MOUSE_DOWN, grabX, grabY);
    m_oDriver.SendAt(EVT_MOUSE_MOVE, x + 6, y + 40);
    m_oDriver.SendAt(EVT_MOUSE_UP, x + 6, y + 40);
    Frames(1);
  }

  // The person's turn as a player takes it: the dialogs' buttons, a card
  // dragged into the tray and OK, or a legal card right-clicked or dragged
  // onto the table.
  void PersonActs(int turn) {
    EuchreTable* table = Table();
    if (StandingsShown()) {
      Press(table->GetStandings()->GetOkButton());
      return;
    }
    if (PassTakeOrAloneDialog* dialog = table->GetPassTakeDialog()) {
      // The take button reads "pick it up" for the dealer only.
      const bool dealer = euchGame->GetDealer() == euchGame->GetPlayer(0);
      EXPECT_STREQ(dialog->GetTakeButton()->GetLabelText(),
                   GetString(dealer ? "SID_EUCHRE_PICKITUP" : "SID_EUCHRE_ORDERITUP"));
      Press(turn % 3 == 0 ? static_cast<kivButton*>(dialog->GetTakeButton()) : dialog->GetPassButton());
      return;
    }
    if (PickTrumpDialog* dialog = table->GetPickTrumpDialog()) {
      if (turn % 2 && dialog->GetPassButton()->IsEnabled()) {
        Press(dialog->GetPassButton());
        return;
      }
      for (int suit = 0; suit < 4; ++suit)
        if (dialog->GetSuitButton(suit)->IsEnabled()) {
          Press(dialog->GetSuitButton(suit));
          return;
        }
      FAIL() << "no suit can be named";
    }
    EuchreHand* hand = euchGame->GetCurrentPlayer()->GetHand();
    if (!table->GetTray()->IsHidden()) {
      DragCard(Picture(hand->At(turn % hand->Size())), 300, 200);
      ASSERT_TRUE(table->GetTray()->GetOkButton()->IsEnabled());
      Press(table->GetTray()->GetOkButton());
      return;
    }
    for (int i = 0; i < hand->Size(); ++i)
      if (euchGame->GetTrick()->CanFollow(hand->At(i), hand)) {
        if (turn % 2)
          RightClick(Picture(hand->At(i)));
        else
          DragCard(Picture(hand->At(i)), 340, 240);
        return;
      }
    FAIL() << "no legal card";
  }

  CardShell* m_poShell = nullptr;
  size_t m_nLogStart = 0;
};

// South deals the first hand, fixed by the development keys: every heart
// but the turned jack is South's, and nobody else can bid in either round.
inline constexpr const char* kSouthDeals =
    "EuchreSouthHand=9H 10H QH KH AH\r\nEuchreWestHand=JS 9S 10C 9D QD\r\n"
    "EuchreNorthHand=10S QS 9C KC 10D\r\nEuchreEastHand=KS AS QC AC KD\r\n"
    "EuchreDrawPile=JH JD AD JC\r\nEuchreDealer=0\r\n";

}  // namespace euchretest
