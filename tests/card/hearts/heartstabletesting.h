// The Hearts table in the real card-games shell with the program's own
// data, and a scripted person who clicks and drags cards as a player would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Card/cardshell.h"
#include "Card/hearts/heartsstate.h"
#include "Card/hearts/room/heartsdisplay.h"
#include "Card/hearts/room/heartsgame.h"
#include "Card/hearts/room/heartsroom.h"
#include "Card/hearts/room/heartsroominterface.h"
#include "Card/hearts/room/heartsstandings.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivplane.h"
#include "kivlib/platform/recordstream.h"
#include "shell/player.h"
#include "tests/shell/shelltesting.h"

namespace heartstest {

using namespace shelltest;

class HeartsTableTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // The program's own archives instead of the shell tests' small tables.
    std::filesystem::remove_all(std::filesystem::path(m_user) / "resource");
    for (const char* pod : {"Pellor Card Games.pod", "l8n-en.pod"})
      std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/" + pod, std::filesystem::path(m_user) / pod);
    AddArchiveName("Pellor Card Games.pod");
    m_poShell = MakeShell<CardShell>();
    m_poShell->RegisterGame(HEARTS_GAME_NUMBER, new HeartsRoomInterface);
    gApp->m_poStringManager->LoadStrings(HEARTS_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = 0;
    m_nLogStart = DebugText().size();
  }

  HeartsRoom* Enter() {
    m_oDriver.EnterGame(HEARTS_GAME_NUMBER, 7);
    if (heartsRoom) heartsRoom->CloseGettingStartedDialog();
    Frames(3);
    return heartsRoom;
  }

  HeartsStateRecord& Rec() { return heartsState->m_oRecord; }
  // The live record's bytes.
  std::string Bytes() {
    RecordStream out;
    Rec().Sync(out);
    return out.Bytes();
  }
  std::string Log() const { return DebugText().substr(m_nLogStart); }

  // Runs frames until the person must act (or the frames run out); the
  // standings after a hand are closed with their OK as a player would.
  bool UntilPersonActs(int maxFrames = 4000) {
    return m_oDriver.RunUntil(
        [this] {
          if (StandingsShown()) ClickInDialog(heartsDisplay->GetHandResults()->GetOkButton());
          return heartsState->GetCurrentPlayer() == 0 && !heartsRoom->IsScriptBusy() && !StandingsShown() &&
                 (!heartsState->AllHavePassed() || heartsState->m_oRecord.passStarted);
        },
        maxFrames);
  }
  static bool StandingsShown() {
    return heartsDisplay && heartsDisplay->GetHandResults() && heartsDisplay->GetHandResults()->IsShown();
  }
  // A click on a feature of a dialog, at an offset from its corner.
  void ClickInDialog(kivFeature* feature, int dx = 4, int dy = 4) {
    kivPlane* plane = feature->GetPlane();
    m_oDriver.ClickAt(plane->GetX() + feature->GetX() + dx, plane->GetY() + feature->GetY() + dy);
  }

  // South's hand display showing the card.
  HeartsCardDisplay* Shown(CardCode card) { return heartsDisplay->GetPlayer(0)->FindHandCard(card); }

  // Clicks a card where it shows (its left strip lies above its neighbour).
  void ClickCard(HeartsCardDisplay* card) {
    m_oDriver.ClickAt(card->GetX() + 6, card->GetY() + 40);
    Frames(1);
  }
  // Drags a card by the mouse to the point and lets go.
  void DragCard(HeartsCardDisplay* card, int x, int y) {
    const int grabX = card->GetX() + 6, grabY = card->GetY() + 40;
    m_oDriver.SendAt(EVT_MOUSE_MOVE, grabX, grabY);
    m_oDriver.SendAt(EVT_MOUSE_DOWN, grabX, grabY);
    m_oDriver.SendAt(EVT_MOUSE_MOVE, x + 6, y + 40);
    m_oDriver.SendAt(EVT_MOUSE_UP, x + 6, y + 40);
    Frames(1);
  }

  CardCode FirstLegal() {
    for (CardCode card : Rec().seats[0].hand)
      if (card != EMPTY_CARD && heartsState->IsLegalPlay(0, card)) return card;
    return EMPTY_CARD;
  }

  // The person's turn, as a player would take it: three cards clicked and
  // OK for a pass; the first legal card clicked, or every other time dragged
  // onto the table.
  void PersonActs(int turn) {
    if (heartsState->GetNextToPass() == 0) {
      for (int k = 0; k < HEARTS_PASS_SIZE; ++k) {
        CardCode next = EMPTY_CARD;
        for (CardCode c : Rec().seats[0].hand)
          if (c != EMPTY_CARD) next = c;
        ClickCard(Shown(next));
      }
      kivButton* ok = heartsDisplay->GetPassDisplay()->GetOkButton();
      ASSERT_TRUE(ok->IsEnabled());
      m_oDriver.ClickAt(ok->GetX() + 10, ok->GetY() + 10);
      return;
    }
    const CardCode card = FirstLegal();
    ASSERT_NE(card, EMPTY_CARD) << "trick " << int(Rec().trickNumber) << " played " << int(Rec().seats[0].cardPlayed)
                                << " scored " << Rec().handScored << " hand " << Rec().handNumber << " state "
                                << heartsRoom->GetScript()->GetNextState() << " wake "
                                << heartsRoom->GetScript()->GetWakeTick();
    HeartsCardDisplay* shown = Shown(card);
    ASSERT_NE(shown, nullptr);
    if (turn % 2)
      DragCard(shown, 340, 250);
    else
      ClickCard(shown);
  }

  CardShell* m_poShell = nullptr;
  size_t m_nLogStart = 0;
};

}  // namespace heartstest
