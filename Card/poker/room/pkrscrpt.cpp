#include "Card/poker/room/pkrscrpt.h"

#include "Card/poker/pkrgame.h"

namespace {

// The script's work is done: the caller (the room script) is cued as the
// script is deleted. Nothing of the script may be touched afterwards.
void EndScript(kivScript* script) {
  if (kivScript* caller = script->GetCaller())
    caller->SetChild(nullptr);
}

}  // namespace

void DealDrawScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  if (!pokerGame) return;
  const PokerStep step = pokerGame->DealStep(state);
  if (step.end) {
    EndScript(this);
    return;
  }
  CueIn(step.next, step.wait);
}

void PokerDrawPlayScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  if (!pokerGame) return;
  PokerGame& game = *pokerGame;
  PokerHandState& hand = game.GetHandState();
  if (hand.playersDealt >= 2) {
    if (PokerPlayer* human = game.GetPlayer(HUMAN_POSITION);
        human && human->GetPlayerStatus() != PokerPlayer::NOTPLAYING)
      human->SortAndShowHand();
    // Every ante goes back to its player.
    for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat) {
      PokerPlayer* player = game.GetPlayer(seat);
      if (!player || player->GetPotPosition() < 0) continue;
      player->AddToBankroll(game.thePot.GetChipsInPot(static_cast<int16_t>(player->GetPotPosition())) *
                            game.GetChipUnit());
      player->ShowBankroll();
    }
    game.thePot.Init(static_cast<int16_t>(hand.playersDealt));
    game.ShowPotWithChips(0);
    game.ClearChipPiles();
  }
  EndScript(this);
}
