#include "Card/pitch/room/pitchscripts.h"

#include "Card/pitch/pitchgame.h"
#include "Card/pitch/room/pitchroom.h"

namespace {

PitchGame* Game() { return pitchRoom ? pitchRoom->GetGame() : nullptr; }

// The move's last act: the room script drops it, which deletes it; nothing
// may touch the script after. The flow's operation has cued the next step.
void EndMove() {
  if (kivScript* room = pitchRoom ? pitchRoom->GetScript() : nullptr) room->SetChild(nullptr);
}

}  // namespace

void PitchDealScript::DoState() {
  if (PitchGame* game = Game()) {
    game->Hooks().PlaySound(PITCH_SOUND_SHUFFLE);
    game->DealHands();
    game->FinishDeal();
  }
  EndMove();
}

void PitchPlayCardScript::DoState() {
  if (PitchGame* game = Game()) {
    game->Hooks().PlaySound(PITCH_SOUND_CARD);
    game->FinishPlay(m_nSeat, m_nCard);
  }
  EndMove();
}

void PitchSweepCardsScript::DoState() {
  if (PitchGame* game = Game()) {
    game->Hooks().PlaySound(PITCH_SOUND_SWEEP);
    game->FinishSweep();
  }
  EndMove();
}
