#include "Card/cribbage/room/cribbageroom.h"

#include <algorithm>

#include "Card/cribbage/cribbageai.h"
#include "Card/cribbage/cribbagedisplay.h"
#include "Card/cribbage/cribbagegame.h"
#include "Card/cribbage/cribbagestate.h"
#include "Card/cribbage/room/cribbageshellhooks.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"

void CribbageRoomScript::DoState() {
  if (GetState() != 1) {
    ASSERT(false);
    return;
  }
  if (auto* room = dynamic_cast<CribbageRoom*>(g_poCurRoom)) {
    if (room->IsTutorialActive()) room->AdvanceTutorial();
    else room->DoTurn();
  }
}

CribbageRoom::CribbageRoom() = default;

CribbageRoom::~CribbageRoom() = default;

void CribbageRoom::Init() {
  CardRoom::Init();
  auto* script = new CribbageRoomScript;
  SetScript(script);
  script->CancelCue();
  m_pHooks = std::make_unique<ShellCribbageHooks>(script);
  m_pGame = std::make_unique<CribbageGame>(*m_pHooks);
  m_pState = std::make_unique<CribbageState>(*m_pGame, GetRandom());
  m_pAI = std::make_unique<CribbageAI>(*m_pState);
  m_pDisplay = std::make_unique<CribbageDisplay>(*m_pGame);
  m_pGame->Attach(m_pState.get(), m_pAI.get(), m_pDisplay.get());
  m_pState->Init();
  m_pAI->Init();
  OpenGettingStartedDialog(false, true);
  m_pGame->StartMatch();
}

void CribbageRoom::StepLater(int ticks) {
  if (kivScript* script = GetScript()) script->CueIn(1, ticks);
}

void CribbageRoom::DoTurn() {
  if (m_pGame) m_pGame->DoTurn();
}

bool CribbageRoom::IsGameOver() { return !m_pState || m_pState->IsMatchUntouched(); }

void CribbageRoom::NewGame(bool) {
  if (!m_pState) return;
  if (kivScript* script = GetScript()) script->CancelCue();
  m_pHooks->ReloadSettings();
  m_pState->ChooseFirstDealer();
  m_pGame->StartMatch();
}

int CribbageRoom::GetSaveStateSize() { return CRIBBAGE_RECORD_SIZE; }

void CribbageRoom::SaveState(uint8_t* buffer) {
  if (!m_pState || !buffer) return;
  RecordStream out;
  m_pState->Sync(out);
  std::copy(out.Bytes().begin(), out.Bytes().end(), buffer);
}

void CribbageRoom::RestoreState(const uint8_t* buffer) {
  if (!m_pState || !buffer) return;
  CribbageHooks quiet;
  CribbageState restored(quiet, GetRandom());
  RecordStream in(buffer, CRIBBAGE_RECORD_SIZE);
  restored.Sync(in);
  if (in.Failed() || !restored.IsValid()) {
    ASSERT(restored.IsValid());
    return;
  }
  if (kivScript* script = GetScript()) script->CancelCue();
  m_pState->gameState = restored.gameState;
  StepLater(0);
}
