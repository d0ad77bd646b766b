#include "Card/oldmaid/room/oldmaidroom.h"

#include <algorithm>

#include "Card/oldmaid/oldmaidai.h"
#include "Card/oldmaid/oldmaidgame.h"
#include "Card/oldmaid/oldmaidstate.h"
#include "Card/oldmaid/oldmaidtable.h"
#include "Card/oldmaid/room/oldmaidshellhooks.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int GETTING_STARTED_STATE = 0;
constexpr int TURN_STATE = 1;
constexpr int32_t OLDMAID_GAME_ID = 3105000;

OldMaidRoom* CurrentOldMaidRoom() { return dynamic_cast<OldMaidRoom*>(g_poCurRoom); }

// Reads a saved record; false when it is short or could not come from a game.
bool ReadRecord(const uint8_t* bytes, size_t size, OldMaidStateData& record) {
  if (!bytes) return false;
  RecordStream in(bytes, size);
  record.Sync(in);
  return !in.Failed() && record.IsValid();
}

}  // namespace

void OldMaidRoomScript::DoState() {
  OldMaidRoom* room = CurrentOldMaidRoom();
  switch (GetState()) {
    case GETTING_STARTED_STATE:
      if (room) room->OpenGettingStartedDialog(false, true);
      CueIn(TURN_STATE, 10);
      break;
    case TURN_STATE:
      if (room) room->NextStep();
      break;
    default: Assert("false", __FILE__, __LINE__); break;
  }
}

OldMaidRoom::OldMaidRoom() = default;

OldMaidRoom::~OldMaidRoom() {
  // The room script and its animations reach the table: they go first.
  SetScript(nullptr);
}

void OldMaidRoom::Init() {
  CardRoom::Init();
  auto* script = new OldMaidRoomScript;
  SetScript(script);
  script->CancelCue();
  m_pHooks = std::make_unique<ShellOldMaidHooks>(*this);
  m_pGame = std::make_unique<OldMaidGame>(*m_pHooks);
  m_pState = std::make_unique<OldMaidState>(*m_pGame, GetRandom());
  m_pAI = std::make_unique<OldMaidAI>(*m_pState);
  m_pTable = std::make_unique<OldMaidTable>(*m_pGame);
  m_pGame->Attach(m_pState.get(), m_pAI.get(), m_pTable.get());
  m_pState->Reset();
  m_pGame->Init();
  m_pAI->Init();
  m_pGame->Start();
  // The getting-started page first; the first step follows it.
  script->CueIn(GETTING_STARTED_STATE, 0);
}

void OldMaidRoom::Doit() {
  CardRoom::Doit();
  if (m_pGame) m_pGame->Tick();
}

void OldMaidRoom::ScheduleNextStep(int ticks) { CueRoomScript(TURN_STATE, ticks); }

void OldMaidRoom::RunScript(kivScript* script) { RunAsRoomScriptChild(script, TURN_STATE); }

void OldMaidRoom::NextStep() {
  if (m_pGame) m_pGame->NextStep();
}

void OldMaidRoom::UpdateGameMenu() { DisableMenuItem(OLDMAID_GAME_ID); }

bool OldMaidRoom::IsGameOver() { return !m_pState || m_pState->IsGameUntouched(); }

void OldMaidRoom::NewGame(bool) {
  if (!m_pGame) return;
  if (kivScript* script = GetScript()) script->CancelCue();
  m_pHooks->ReloadSettings();
  m_pGame->Start();
}

void OldMaidRoom::SyncState(RecordStream& stream) {
  if (m_pState) m_pState->snapshot.Sync(stream);
}

int OldMaidRoom::GetSaveStateSize() { return OLDMAID_STATE_SIZE; }

void OldMaidRoom::SaveState(uint8_t* buffer) {
  if (!m_pGame || !buffer) return;
  OldMaidStateData record;
  m_pGame->SaveState(record);
  RecordStream out;
  record.Sync(out);
  std::copy(out.Bytes().begin(), out.Bytes().end(), buffer);
}

void OldMaidRoom::RestoreState(const uint8_t* buffer) {
  if (!m_pGame) return;
  OldMaidStateData record;
  if (!ReadRecord(buffer, OLDMAID_STATE_SIZE, record) || !m_pGame->RestoreState(record)) {
    // Nothing of a damaged record is used: the player is told, and the game
    // under way goes on.
    TellRestoreRefused("SID_OLDMAID_OLDMAID");
  }
}

int OldMaidRoom::GetGameNumber() { return OLDMAID_GAME_INDEX; }

bool OldMaidRoom::IsSavedGameSound(const SavedGame& game) {
  OldMaidStateData record;
  return ReadRecord(game.state.data(), game.state.size(), record);
}

Character* OldMaidRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  if (!shell || !m_pState || !m_pGame || m_pState->IsDealing() || m_pState->IsGameOver()) return nullptr;
  return shell->GetCharacter(m_pState->GetCurrentPlayer());
}
