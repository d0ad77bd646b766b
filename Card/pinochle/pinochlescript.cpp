/*
 * Runs one step of the room for a given state number: most states make a single call on the game,
 * while 2 and 9 set the following state themselves and cue it, one by a delay and the other by a
 * sound. The function does not loop, so the next step comes from a later call.
 */
#include "Card/pinochle/pinochlescript.h"

#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/osutil.h"

void PinochleRunRoomState(PinochleGame& game, int state) {
  PinochleHooks& hooks = game.Hooks();
  switch (state) {
    case 0: game.NewGame(); return;
    case 1: game.DealOrScoreTrick(true); return;
    case 2:
      // The pause after a trick; table talk only for a pending event, which
      // the game never raises.
      if (game.pendingTalkEvent >= 0) {
        game.TalkAboutEvent(game.pendingTalkEvent, 3, hooks.GetGameSpeed(3));
        return;
      }
      hooks.SetNextState(3);
      hooks.CueAfter(game.claimed ? 0 : hooks.GetGameSpeed(3));
      return;
    case 3: game.EndTrick(); return;
    case 4:
      if (game.IsTwoHand()) game.CollectTwoHandTrick();
      else game.CollectTrick();
      return;
    case 5: game.ScoreTwoHandMeld(); return;
    case 6: game.DrawFromStock(); return;
    case 7: game.NextTurn(); return;
    case 8: ASSERT(false); return;
    case 9:
      hooks.SetNextState(10);
      hooks.PlayCueingSound(4001);
      return;
    case 10: hooks.StartDealScript(); return;
    case 11: game.MeldTurn(false); return;
    case 12: game.BidTurn(false); return;
    // False means the computer's pause is over: PlayTurn(true) leaves state 13 behind with a
    // delay, and this second call plays the card instead of pausing again.
    case 13: game.PlayTurn(false); return;
    case 14: game.TalkAboutEvent(PSL_CARDPLAYED, 7, 0); return;
    case 15: game.EndHand(1); return;
    case 16: game.EndHand(2); return;
    case 17: game.ExchangeDix(); return;
    case 18: game.RelayTwoHandHands(); return;
    case 19: game.WaitForDrawnCards(); return;
    case 20: game.ShowLastDraw(); return;
    case 21: game.ReturnDrawnCards(); return;
    case 22: game.FinishDixExchange(); return;
    default: return;
  }
}
