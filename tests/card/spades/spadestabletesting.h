// The Spades table in the real card-games shell with the program's own
// data, for the table's tests: the room entered at speed 0, the person's
// moves as a player makes them, and the cards in play.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "Card/cardshell.h"
#include "Card/spades/room/spadesdisplay.h"
#include "Card/spades/room/spadesroom.h"
#include "Card/spades/room/spadesroominterface.h"
#include "Card/spades/room/spadesshellhooks.h"
#include "Card/spades/room/spadesstandings.h"
#include "Card/spades/spadesgame.h"
#include "Card/spades/spadesstate.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/recordstream.h"
#include "shell/allcomputermode.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/statisticsdialog.h"
#include "tests/shell/shelltesting.h"

namespace spadestabletest {

using namespace shelltest;

// Calls the card's own handler directly, with a point 5 units inside its top left corner, so no
// search for the card under the pointer takes place.
inline void RightClick(CardDisplay* card) {
  kivEvent event;
  event.m_nType = EVT_MOUSE_DOWN;
  event.m_nX = card->GetX() + 5;
  event.m_nY = card->GetY() + 5;
  card->RightMouseDown(event);
}

// SetUp only starts the shell; a test must enter the room before it uses State, Table or the
// helpers built on them, since these dereference m_poRoom unchecked.
class SpadesTableTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    UseProgramArchives();
    m_poShell = MakeShell<CardShell>();
    m_poShell->RegisterGame(SPADES_GAME_INDEX, new SpadesRoomInterface);
    gApp->m_poStringManager->LoadStrings(SPADES_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = 0;
  }
  void TearDown() override {
    // The mode is set through a free function, not on the shell, so it is switched off here lest a
    // test that turned it on affect the next.
    SetAllComputerMode(false);
    ShellWorld::TearDown();
  }

  // Returns null when the current room is not a Spades room, so check the result before going on.
  SpadesRoom* Enter(uint32_t seed = 7) {
    m_oDriver.EnterGame(SPADES_GAME_INDEX, seed);
    m_poRoom = dynamic_cast<SpadesRoom*>(g_poCurRoom);
    if (m_poRoom) m_poRoom->CloseGettingStartedDialog();
    Frames(3);
    return m_poRoom;
  }

  SpadesState& State() { return *m_poRoom->GetState(); }
  SpadesDisplay& Table() { return *m_poRoom->GetDisplay(); }

  // Frames until the person must bid or play, or the standings show.
  bool UntilPersonActs(int maxFrames = 6000) {
    return m_oDriver.RunUntil(
        [this] {
          // Tested before the script check, so shown standings end the wait even while a script
          // runs.
          if (Table().GetStandings()->IsShown()) return true;
          if (m_poRoom->IsScriptBusy()) return false;
          const int seat = State().live.currentPlayer;
          if (seat != 0) return false;
          // Being next to bid is not enough: the bid display must be up before PersonActs presses
          // its buttons.
          if (State().GetNextBidder() == 0) return Table().GetBidDisplay()->IsShown();
          return State().GetNextPlayerInTrick() == 0;
        },
        maxFrames);
  }

  // The person's move as a player makes it: show hand and a bid, or the
  // first legal card right-clicked.
  void PersonActs() {
    if (State().GetNextBidder() == 0) {
      // A blind hand is shown first, then button 3 bids three; a hand already seen goes straight
      // to the bid.
      if (State().IsBlind(0)) m_poRoom->ButtonClicked(SPADES_BUTTON_SHOW_HAND);
      m_poRoom->ButtonClicked(3);
      return;
    }
    SpadesPlayerDisplay* south = Table().GetPlayer(0);
    for (int i = 0; i < 13; ++i) {
      SpadesCardDisplay* card = south->GetHandCard(i);
      // The first hidden slot is taken as the end of the hand.
      if (!card->IsShown()) break;
      // A failure here returns from PersonActs alone; the calling test runs on.
      ASSERT_FALSE(card->IsFaceDown());
      if (!State().IsLegalPlay(0, card->GetCard(), nullptr, true)) continue;
      RightClick(card);
      return;
    }
    FAIL() << "no legal card shown";
  }

  // Adds up hands, cards on the table and finished tricks. In trick 3 with two cards played that
  // is 42 + 2 + 8 = 52.
  int CardsInPlay() {
    int count = 0;
    const SpadesStateData& r = State().live;
    for (const SpadesSeat& seat : r.seats) count += CountCardsOfSuit(seat.hand, SPADES_HAND_SIZE, ANY_SUIT) + (seat.cardPlayed != EMPTY_CARD);
    // Stops short of the current trick, whose cards are already counted through cardPlayed; the
    // bound of 13 keeps the index in range once the hand is over.
    for (int t = 0; t < r.trickNumber - 1 && t < 13; ++t)
      for (CardCode c : r.tricks[t].cards) count += c != EMPTY_CARD;
    return count;
  }

  CardShell* m_poShell = nullptr;
  // Null until a room is entered.
  SpadesRoom* m_poRoom = nullptr;
};

}  // namespace spadestabletest
