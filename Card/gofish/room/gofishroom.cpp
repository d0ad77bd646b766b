#include "Card/gofish/room/gofishroom.h"

#include <algorithm>

#include "Card/gofish/gofishai.h"
#include "Card/gofish/gofishgame.h"
#include "Card/gofish/gofishstate.h"
#include "Card/gofish/gofishtable.h"
#include "Card/gofish/room/gofishshellhooks.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/util.h"

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;

// Reads a saved block; false when it is short or could not come from a game.
bool ReadBlock(const uint8_t* bytes, size_t size, GoFishStateBlock& block) {
  if (!bytes || size < static_cast<size_t>(GOFISH_STATE_SIZE)) return false;
  RecordStream in(bytes, GOFISH_STATE_SIZE);
  block.Sync(in);
  return !in.Failed() && block.IsValid();
}

}  // namespace

GoFishRoom::GoFishRoom() = default;

GoFishRoom::~GoFishRoom() {
  // The room script and its moves reach the table: they go first.
  SetScript(nullptr);
}

void GoFishRoom::Init() {
  CardRoom::Init();
  kivScript* script = StartTurnScript();
  m_pHooks = std::make_unique<ShellGoFishHooks>(script);
  m_pGame = std::make_unique<GoFishGame>(*m_pHooks);
  m_pState = std::make_unique<GoFishState>(*m_pGame, GetRandom());
  m_pAI = std::make_unique<GoFishAI>(*m_pState);
  m_pTable = std::make_unique<GoFishTable>(*m_pGame);
  m_pGame->Attach(m_pState.get(), m_pAI.get(), m_pTable.get());
  m_pState->Reset();
  m_pGame->Init();
  m_pAI->Init();
  m_pGame->NewGame();
}

bool GoFishRoom::IsGameOver() { return !m_pState || m_pState->IsFreshGame() || m_pState->IsGameOver(); }

void GoFishRoom::NewGame(bool) {
  if (!m_pGame) return;
  m_pHooks->ReloadSettings();
  m_pGame->NewGame();
}

void GoFishRoom::CueNextStep(int ticks) { CueRoomScript(TURN_STATE, ticks); }

void GoFishRoom::RunScript(kivScript* script) { RunAsRoomScriptChild(script, TURN_STATE); }

void GoFishRoom::NextStep() {
  if (m_pGame) m_pGame->NextStep();
}

void GoFishRoom::SyncState(RecordStream& stream) {
  if (m_pState) m_pState->backup.Sync(stream);
}

int GoFishRoom::GetSaveStateSize() { return GOFISH_STATE_SIZE; }

void GoFishRoom::SaveState(uint8_t* buffer) {
  if (!m_pState || !buffer) return;
  RecordStream out;
  m_pState->backup.Sync(out);
  std::copy(out.Bytes().begin(), out.Bytes().end(), buffer);
}

void GoFishRoom::RestoreState(const uint8_t* buffer) {
  if (!m_pGame) return;
  GoFishStateBlock restored;
  if (!ReadBlock(buffer, GOFISH_STATE_SIZE, restored)) {
    // Nothing of a damaged block is used: the player is told, and the game
    // under way goes on.
    TellRestoreRefused("SID_GOFISH_GOFISH");
    return;
  }
  m_pGame->RestoreState(restored);
}

int GoFishRoom::GetGameNumber() { return GOFISH_GAME_INDEX; }

bool GoFishRoom::IsSavedGameSound(const SavedGame& game) {
  GoFishStateBlock check;
  return ReadBlock(game.state.data(), game.state.size(), check);
}
