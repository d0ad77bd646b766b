/*
 * Turns a state number into one step of a hand: 0 to 3 deal and turn up a card, 4 to 7 settle the
 * bid, 8 starts play, 9 to 12 and 16 handle cards and tricks, and 13 and 14 score the hand and end
 * the game. The next state is set before the operation runs, so a state set by the operation
 * itself wins.
 */
#include "Card/euchre/echrscript.h"

#include "Card/euchre/echrgame.h"

void EuchreRunRoomState(Euchre_Game& g, int state, bool& gettingStartedShown) {
  EuchreHooks& h = g.Hooks();
  switch (state) {
    case 0:
      h.SetNextState(1);
      g.StartHand();
      // Set again after StartHand, so a state named inside it cannot replace 1.
      h.SetNextState(1);
      h.Cue(EUCHRE_ROOM_SCRIPT, 10);
      if (!gettingStartedShown) {
        gettingStartedShown = true;
        h.OpenGettingStarted();
      }
      break;
    case 1: h.SetNextState(2); h.PlaySound(4001, EUCHRE_ROOM_SCRIPT); break;
    case 2: h.SetNextState(3); h.StartChild(EUCHRE_DEAL_SCRIPT); break;
    case 3: h.SetNextState(4); g.TurnUpCard(true); break;
    case 4: h.SetNextState(5); g.Bid(); break;
    case 5: h.SetNextState(6); g.ApplyBid(); break;
    case 6: h.SetNextState(7); g.SitOutPartner(); break;
    case 7: h.SetNextState(8); g.PickUpUpcard(); break;
    case 8:
      h.SetNextState(9);
      g.StartPlay();
      g.SaveCheckpoint(1);
      h.Cue(EUCHRE_ROOM_SCRIPT, 0);
      break;
    case 9: h.SetNextState(10); g.AskForCard(); break;
    case 10: h.SetNextState(11); g.CardArrived(); break;
    // CompleteTrick replaces 12 with 16, and in state 16 SweepTrick replaces 17 with 12, so a
    // trick runs 11, 16, 12.
    case 11: h.SetNextState(12); g.GetTrick()->CompleteTrick(); break;
    case 12: h.SetNextState(13); g.AfterTrick(); break;
    case 13: h.SetNextState(14); g.ScoreHand(); break;
    case 14: h.SetNextState(15); g.EndGame(); break;
    case 15: h.SetNextState(6); g.Talk(4, EUCHRE_ROOM_SCRIPT); break;
    case 16: h.SetNextState(17); g.GetTrick()->SweepTrick(); break;
    case 17:
      // A finished game goes on to EndGame in state 14; otherwise state 0 starts another hand.
      h.SetNextState(g.IsGameOver() ? 14 : 0);
      g.SaveCheckpoint(6);
      g.ShowStandings();
      break;
    case 18: h.SetNextState(17); h.PlayWinAnimation(); break;
    case 19:
      h.SetNextState(20);
      if (h.IsCharacterSpeechOn())
        g.Talk(13, EUCHRE_ROOM_SCRIPT);
      else
        h.Cue(EUCHRE_ROOM_SCRIPT, 0);
      break;
    case 20:
      h.SetNextState(0);
      g.HideAllCards();
      g.SaveCheckpoint(6);
      g.ShowStandings();
      break;
    default: break;
  }
}

void EuchreRunChildState(Euchre_Game& game, int child, int state) {
  if (child == EUCHRE_DEAL_SCRIPT)
    game.DealStep(state);
  else if (child == EUCHRE_PICKUP_SCRIPT)
    game.PickUpStep(state);
}
