#include "Card/bridge/room/bridgegame.h"

#include "Card/bridge/bridgeaiplayer.h"
#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgeroom.h"
#include "kivlib/platform/osutil.h"
#include "shell/shell.h"
#include "shell/util.h"

BridgeGame* bridgeGame = nullptr;

namespace {

int GameSpeed(int kind) {
  Shell* shell = GetShell();
  return shell ? shell->GetGameSpeed(kind) : 0;
}

}  // namespace

void BridgeGame::NewGame() {
  if (!bridgeState || !bridgeRoom) return;
  bridgeRoom->SetShowingStandings(false);
  bridgeState->NewRubber();
  if (bridgeDisplay) {
    bridgeDisplay->HideCallDialog();
    bridgeDisplay->HideAuctions();
    bridgeDisplay->HidePlaySummary();
    bridgeDisplay->HideRubberScore();
  }
  FreeTrialCache();
  if (bridgeRoom->IsTutorialActive()) {
    if (kivScript* script = bridgeRoom->GetScript()) script->SetNextState(1);
    return;
  }
  TurnStep();
}

// Deals, then waits: the auction and the play are the playable game's.
void BridgeGame::TurnStep() {
  if (!bridgeState || !bridgeRoom) return;
  if (bridgeDisplay) bridgeDisplay->Refresh();
  BridgeHandState& h = bridgeState->GetHandState();
  h.activeSeat = -1;
  if (h.trickNumber == 0) {
    h.trickNumber = 1;
    bridgeRoom->RunAnimation(new BridgeDealScript);
  }
}

void BridgeGame::MakeCall(int seat, int call, bool cueRoom) {
  if (!bridgeState || !bridgeState->ValidCall(seat, call)) {
    Assert("bridgeState->ValidCall(p, call)", "bridgegame", __LINE__);
    return;
  }
  bridgeState->MakeCall(seat, call);
  if (cueRoom && bridgeRoom) bridgeRoom->ContinueScript(bridgeState->IsAuctionOver() ? GameSpeed(3) : 0);
}

void BridgeGame::PlayCard(int seat, CardCode card) {
  if (bridgeRoom) bridgeRoom->RunAnimation(new BridgePlayCardScript(seat, card));
}

int BridgeGame::EndTrick() { return bridgeState ? bridgeState->EndTrick() : -1; }

void BridgeGame::FreeTrialCache() { BridgeAIPlayer::FreeTrialCache(); }
