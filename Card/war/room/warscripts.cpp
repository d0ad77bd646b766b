// One played card's animation: it runs in the room script's place and ends
// by stepping the turn controller again.
#include <algorithm>

#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/war/room/wardisplay.h"
#include "Card/war/room/warroom.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivprop.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/shell.h"

namespace {

// The ticks a card takes per step of its flight at the game speed; 0: it
// jumps.
int FlightTicks() {
  // Speeds 1 and 2 both give 2 ticks, and from 3 up the speed is the tick count itself.
  const int speed = cardshell::GetGameSpeed(4);
  if (speed < 1) return 0;
  return speed < 3 ? 2 : speed;
}

// Has North say the line and cues the script when it is said.
bool SpeakAndCue(const CardRemark& chat, kivScript* script) {
  // On false nothing will cue the script, so the caller has to cue it or the animation stops
  // there.
  Shell* shell = GetShell();
  if (!shell) return false;
  shell->DoLipSyncComplete(LipSyncRequestOf(chat), script, 0, true);
  return true;
}

}  // namespace

WarPlayACardScript::WarPlayACardScript(int seat, int winner, bool closeCall, CardCode card,
                                       const CardCode (&warCards)[2][WAR_CARDS_PER_WAR])
    : m_nSeat(seat & 1), m_nWinner(winner), m_bCloseCall(closeCall), m_nCard(card) {
  // A negative winner means nobody won, and the loser then stays -1; the states that index by
  // loser are reached only from state 20, which needs a winner.
  if (winner >= 0) m_nLoser = 1 - (winner & 1);
  // The script outlives the caller's array, and state 16 empties this copy as it lays the cards.
  std::copy(&warCards[0][0], &warCards[0][0] + 2 * WAR_CARDS_PER_WAR, &m_aWarCards[0][0]);
}

// The caller sets the next state first, because the end of the flight, or the immediate cue,
// brings the script back in that state.
void WarPlayACardScript::DealToTable(int seat, int column, CardCode card, bool faceDown) {
  cardtable::PlaySound(WAR_SOUND_CARD, nullptr);
  WarCardDisplay* shown = warDisplay->GetPlayer(seat)->GetCard(column);
  if (!shown) {
    CueAfter(0);
    return;
  }
  shown->SetCard(card);
  shown->SetFaceDown(faceDown);
  shown->MoveTo(WarGetPileX(seat) + 20, WarGetPileY(seat));
  // Later columns get a higher priority than earlier ones.
  shown->SetPriority(column + 1000);
  shown->Show();
  const int x = WarGetTableX(column), y = WarGetTableY(seat);
  const int ticks = FlightTicks();
  if (ticks == 0) {
    shown->MoveTo(x, y);
    CueAfter(0);
  } else {
    shown->SetTicksPerStep(ticks);
    shown->SetMotion(new kivMotionTo(this, x, y, false));
  }
  warDisplay->AddToCardCount(seat, -1);
}

// Each call does one step and arranges the next. Without a winner the path is 0, 10, perhaps 15,
// 16, 1000, 1001, and the cards stay on the table. With one it is 0, 20, perhaps 100 to 170 for
// the firing, then 30, 40, 1000, 1001.
void WarPlayACardScript::DoState() {
  WarDisplay* display = warDisplay;
  if (!display) return;
  // The script itself shows and hides cards between steps, so the counts are taken afresh each
  // time.
  display->CountShown();
  const int onTable[2] = {display->GetOnTable(0), display->GetOnTable(1)};
  const bool warOnTable = display->IsWarOnTable();
  WarGame& game = display->Game();
  WarState& state = game.State();
  switch (GetState()) {
    case 0:
      SetNextState(m_nWinner < 0 ? 10 : 20);
      // The number of cards the seat has on the table serves as the index of its next free column.
      DealToTable(m_nSeat, onTable[m_nSeat], m_nCard, false);
      break;
    case 10:
      if (m_aWarCards[WAR_SOUTH][0] != EMPTY_CARD || m_aWarCards[WAR_NORTH][0] != EMPTY_CARD) {
        SetNextState(15);
        cardtable::PlaySound(WAR_SOUND_TIE, this);
      } else {
        CueIn(16, 0);
      }
      break;
    case 15: {
      CardRemark chat;
      SetNextState(16);
      if (!display->ChooseTieLine(chat) || !SpeakAndCue(chat, this)) CueIn(16, 0);
      break;
    }
    case 16:
      SetNextState(16);
      for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat)
        for (CardCode& card : m_aWarCards[seat])
          if (card != EMPTY_CARD) {
            const CardCode laid = card;
            // Emptying the entry is what moves the loop on: one card is laid per pass, South's
            // before North's, and the recount at the next pass gives the following column.
            card = EMPTY_CARD;
            DealToTable(seat, onTable[seat], laid, true);
            return;
          }
      CueIn(1000, 0);
      break;
    case 20:
      if (display->FiresAtUnits(m_bCloseCall))
        CueIn(100, 0);
      else
        CueIn(30, std::max(30, cardshell::GetGameSpeed(2)));
      break;
    case 30:
      SetNextState(30);
      for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat)
        for (int k = 0; k < WarPlayerDisplay::COLUMNS; ++k) {
          WarCardDisplay* card = display->GetPlayer(seat)->GetCard(k);
          if (!card->IsShown() || !card->IsFaceDown()) continue;
          // One card turns per pass; being face up, it is skipped when state 30 runs again.
          card->SetFaceDown(false);
          card->Show();
          cardtable::PlaySound(WAR_SOUND_CARD, nullptr);
          CueIn(30, std::max(15, cardshell::GetGameSpeed(3) / 2));
          return;
        }
      CueIn(40, 0);
      break;
    case 40: {
      SetNextState(40);
      const int pileX = WarGetPileX(m_nWinner) + 10, pileY = WarGetPileY(m_nWinner);
      for (int seat = WAR_SOUTH; seat <= WAR_NORTH; ++seat)
        for (int k = 0; k < WarPlayerDisplay::COLUMNS; ++k) {
          WarCardDisplay* card = display->GetPlayer(seat)->GetCard(k);
          // Only a card to the right of pileX still has to be swept. A card that jumped is hidden
          // and one that flew has reached pileX, so neither is counted twice.
          if (!card->IsShown() || card->GetX() <= pileX) continue;
          card->SetPriority(0);
          const int ticks = FlightTicks();
          if (ticks == 0) {
            card->Hide();
            CueAfter(0);
          } else {
            card->SetTicksPerStep(ticks);
            card->SetMotion(new kivMotionTo(this, pileX, pileY, true));
          }
          cardtable::PlaySound(WAR_SOUND_CARD, nullptr);
          display->AddToCardCount(m_nWinner, 1);
          return;
        }
      CueIn(1000, 0);
      break;
    }
    case 100: {
      CardRemark chat;
      SetNextState(105);
      if (!display->ChooseBattleLine(m_nWinner, m_bCloseCall, chat) || !SpeakAndCue(chat, this)) CueIn(105, 0);
      break;
    }
    case 105:
      m_nFiringUnit = display->GetPlayer(m_nWinner)->PickIntactUnit();
      m_nTargetUnit = display->GetPlayer(m_nLoser)->PickIntactUnit();
      display->GetPlayer(m_nWinner)->AimUnit(m_nFiringUnit, m_nTargetUnit);
      m_nFiringStep = 0;
      CueIn(110, 0);
      cardtable::PlaySound(WAR_SOUND_FIRE, nullptr);
      break;
    case 110:
      // Five cels, steps 0 to 4, ten ticks apart.
      if (m_nFiringStep < 5) {
        display->GetPlayer(m_nWinner)->SetFiringCel(m_nFiringUnit, m_nFiringStep++);
        CueIn(110, 10);
      } else {
        CueIn(120, 0);
      }
      break;
    case 120: {
      display->ChooseExplosion(m_nLoser, m_nTargetUnit, warOnTable, m_nExplosionView, m_nExplosionX, m_nExplosionY);
      m_nExplosionCel = 0;
      kivActor* explosion = display->GetExplosion();
      explosion->SetView(m_nExplosionView);
      explosion->SetCel(0);
      // The chosen point is the explosion's middle, so the view is set first and half its size
      // taken off.
      explosion->MoveTo(m_nExplosionX - explosion->GetWidth() / 2, m_nExplosionY - explosion->GetHeight() / 2);
      CueIn(130, 0);
      cardtable::PlaySound(WAR_SOUND_EXPLOSION, nullptr);
      break;
    }
    case 130: {
      kivActor* explosion = display->GetExplosion();
      // The unit is wrecked halfway through the twelve cels, behind the explosion. The cel number
      // goes up below, so this happens once, and only for a war.
      if (m_nExplosionCel == 6 && warOnTable) {
        state.live.seats[m_nLoser].unitDestroyed[m_nTargetUnit] = 1;
        display->GetPlayer(m_nLoser)->RefreshUnits();
      }
      if (m_nExplosionCel < 12) {
        explosion->SetCel(m_nExplosionCel++);
        explosion->Show();
        CueIn(130, 5);
      } else {
        explosion->Hide();
        if (warOnTable)
          CueIn(140, 60);
        else
          CueIn(30, 0);
      }
      break;
    }
    case 140: {
      const WarSeatState& loser = state.live.seats[m_nLoser];
      const int destroyed = static_cast<int>(std::count(std::begin(loser.unitDestroyed), std::end(loser.unitDestroyed), 1));
      const int wars = state.GetWarsToWin();
      // The loser gets a new unit when fewer stay intact than the wars the winner still needs.
      // With three units, one destroyed and 6 wars to win, 2 won gives 2 < 4 and a replacement;
      // with 3 to win and 1 won, 2 < 2 fails and the wreck stays.
      m_bReplaceUnit = wars == 0 || WAR_UNITS - destroyed < wars - state.live.seats[m_nWinner].warsWon;
      if (state.IsHelicopterOn()) {
        SetNextState(150);
        // The flight is given this script to cue; with the helicopter off, state 150 is cued
        // directly.
        display->FlyHelicopter(m_nLoser, destroyed, m_bReplaceUnit, this);
      } else {
        CueIn(150, 0);
      }
      break;
    }
    case 150: {
      if (state.IsHelicopterOn()) {
        display->GetHelicopter()->SetCycle(nullptr);
        display->GetHelicopter()->Hide();
      }
      if (!m_bReplaceUnit || state.IsGameOver()) {
        CueIn(30, 0);
        break;
      }
      SetNextState(160);
      display->GetPlayer(m_nLoser)->GetUnit(m_nTargetUnit)->SetCycle(new kivCycleFade(this, 10, false, -1));
      break;
    }
    case 160: {
      SetNextState(170);
      kivActor* unit = display->GetPlayer(m_nLoser)->GetUnit(m_nTargetUnit);
      unit->SetCycle(nullptr);
      // Undoes the fade of state 150, or the new unit would drive in unseen.
      unit->SetAlpha(255);
      unit->SetView(WAR_UNIT_VIEWS[m_nLoser]);
      unit->SetCel(WarGetAimCel(m_nLoser, state.live.seats[m_nLoser].unitAim[m_nTargetUnit]));
      // The place is read before the unit is moved off the table, so that it drives back to the
      // same spot.
      const int x = unit->GetX(), y = unit->GetY();
      unit->MoveTo(x, m_nLoser == WAR_SOUTH ? WAR_NEW_UNIT_Y_SOUTH : WAR_NEW_UNIT_Y_NORTH);
      unit->SetTicksPerStep(15);
      unit->SetMotion(new kivMotionTo(this, x, y, false));
      cardtable::PlaySound(WAR_SOUND_NEW_UNIT, nullptr);
      state.live.seats[m_nLoser].unitDestroyed[m_nTargetUnit] = 0;
      break;
    }
    case 170: CueIn(30, 0); break;
    case 1000:
      CueIn(1001, 0);
      // A play without a winner comes here too, and is reported with the negative value.
      game.BattleShown(m_nWinner);
      break;
    case 1001:
      // The last act: the room script steps and drops this script, which
      // deletes it.
      display->Room().EndTurnScript(0);
      break;
    default: Assert("false", __FILE__, __LINE__); break;
  }
}
