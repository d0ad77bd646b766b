// The Pitch table in the real card-games shell with the program's own data,
// for the tests of the table, its review and its moves: a fixed deal, the
// person's dialogs and cards, and a driver that runs the room until a state
// is reached.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Card/cardshell.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/pitchstate.h"
#include "Card/pitch/room/pitchdialogs.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "Card/pitch/room/pitchroom.h"
#include "Card/pitch/room/pitchroominterface.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "shell/player.h"
#include "tests/shell/shelltesting.h"

namespace pitchtabletest {

using namespace shelltest;

// South bids first (East deals) and holds every spade that counts; the
// others hold low cards of the other suits and pass.
const char* const kSpadesDeal =
    "PitchSouthHand=AS KS QS JS 10S 2S\r\nPitchWestHand=3H 4H 5D 6D 7C 8C\r\n"
    "PitchNorthHand=3C 4C 5H 6H 7D 8D\r\nPitchEastHand=3D 4D 5C 6C 7H "
    "8H\r\nPitchDealer=3\r\n";

class PitchTableTest : public ShellWorld {
 protected:
  PitchRoom* Open(const std::string& ini = kSpadesDeal, int speed = 0) {
    if (!m_bArchives) UseProgramArchives();
    m_bArchives = true;
    m_poShell = MakeShell<CardShell>(ini);
    m_poShell->RegisterGame(PITCH_GAME_INDEX, new PitchRoomInterface);
    gApp->m_poStringManager->LoadStrings(PITCH_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = speed;
    m_oDriver.EnterGame(PITCH_GAME_INDEX, 7);
    m_poRoom = dynamic_cast<PitchRoom*>(g_poCurRoom);
    if (m_poRoom) m_poRoom->CloseGettingStartedDialog();
    return m_poRoom;
  }

  PitchState& State() { return *m_poRoom->GetState(); }
  PitchDisplay& Table() { return *m_poRoom->GetDisplay(); }
  PitchBidDialog& Bid() { return *Table().GetBidDialog(); }
  PitchStandingsDialog& Standings() { return *Table().GetStandings(); }
  PitchCardDisplay* Hand(int seat, int slot) { return Table().GetPlayer(seat)->GetHandCard(slot); }
  // The person's turn to play a card: the flow asks for it.
  bool SouthToPlay() {
    return !m_poRoom->IsScriptBusy() && m_poRoom->GetGame()->IsAwaitingCard(0) && State().IsBiddingOver() &&
           !State().IsHandOver() &&
           State().GetCurrentPlayer() == 0 && State().GetPlayerCardPlayed(0) == EMPTY_CARD &&
           !State().IsTrickComplete();
  }
  bool Until(const std::function<bool()>& test) { return m_oDriver.RunUntil(test, 3000); }
  // Through the deal to South's bid, and South bids.
  void BidAndWaitForLead(int bid) {
    ASSERT_TRUE(Until([this] { return Bid().IsShown(); }));
    m_poRoom->ButtonClicked(bid);
    ASSERT_TRUE(Until([this] { return SouthToPlay(); }));
  }
  // Until the standings are up: South makes the bid when asked and plays
  // its first legal card each time it is to play.
  void PlayHand(int bid) {
    while (!Standings().IsShown()) {
      ASSERT_TRUE(Until([this] { return SouthToPlay() || Standings().IsShown() || Bid().IsShown(); }));
      if (Bid().IsShown()) {
        m_poRoom->ButtonClicked(bid);
        continue;
      }
      if (Standings().IsShown()) break;
      for (int slot = 0; slot < PITCH_HAND_SIZE; ++slot) {
        PitchCardDisplay* card = Hand(0, slot);
        if (card->IsShown() && State().IsValidPlay(0, card->GetCard())) {
          RightPress(card);
          break;
        }
      }
      ASSERT_TRUE(Until([this] { return !SouthToPlay(); }));
    }
  }
  // A right press on the picture, as the pointer gives it.
  static void RightPress(kivFeature* feature) {
    kivEvent event;
    event.m_nType = EVT_MOUSE_DOWN;
    event.m_nModifiers = MOD_RIGHT_BUTTON;
    event.m_nX = feature->GetX() + 5;
    event.m_nY = feature->GetY() + 5;
    feature->RightMouseDown(event);
  }
  // The bid dialog's enabled buttons, in the order 1 to 4, smudge, pass.
  std::string Enabled() {
    std::string out;
    for (int id : {1, 2, 3, 4, PITCH_BUTTON_SMUDGE, PITCH_BUTTON_PASS}) {
      kivButton* button = Bid().GetBidButton(id);
      const bool on = button->IsShown() && button->IsEnabled();
      out += on ? (id == PITCH_BUTTON_SMUDGE ? "S" : id == PITCH_BUTTON_PASS ? "P" : std::to_string(id)) : "-";
    }
    return out;
  }

  CardShell* m_poShell = nullptr;
  PitchRoom* m_poRoom = nullptr;
  bool m_bArchives = false;
};

}  // namespace pitchtabletest
