/*
 * Ties the Go Fish turn flow to the shell by reading and writing the user's settings block and by
 * moving the room script on. It keeps two separate copies of that block: m_oSettings holds the
 * options, and m_oUserRecord holds the statistics. SaveUser stores the counters from
 * m_oUserRecord, so GetUserRecord has to fill that copy first. Speech and the win animation
 * receive the room script so that it can go on after them, and a plain cue takes their place when
 * they can't run.
 */
#include "Card/gofish/room/gofishshellhooks.h"

#include "Card/cardtutorial.h"
#include "kivlib/kivscript.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/util.h"

ShellGoFishHooks::ShellGoFishHooks(kivScript* roomScript)
    : CardShellHooks(GOFISH_GAME_INDEX), m_poRoomScript(roomScript) {
  ReloadSettings();
}

void ShellGoFishHooks::ReloadSettings() {
  m_oSettings = GoFishSettings();
  ReadGameSettingsRecord(GetUserSettings(), GOFISH_SETTINGS_SIZE, m_oSettings);
  // A stored skill outside the range from POOR to EXPERT becomes POOR in memory; the user's block
  // keeps its value until StoreSkill runs.
  if (m_oSettings.skill < GOFISH_SKILL_POOR || m_oSettings.skill > GOFISH_SKILL_EXPERT)
    m_oSettings.skill = GOFISH_SKILL_POOR;
}

void ShellGoFishHooks::CueNextStep(int ticks) {
  if (m_poRoomScript) m_poRoomScript->CueIn(1, ticks);
}

bool ShellGoFishHooks::CanCharacterSpeak(int seat) {
  Shell* shell = GetShell();
  Character* character = shell ? shell->GetCharacter(seat) : nullptr;
  return character && character->CanSpeak();
}

void ShellGoFishHooks::Speak(const GoFishChat& chat, bool cueNextStep, int delay) {
  Shell* shell = GetShell();
  kivScript* cue = cueNextStep ? m_poRoomScript : nullptr;
  // With no shell, speech switched off or chat.speak false, the remark is dropped but the step is
  // still cued after the same delay, so the turn flow doesn't wait for speech that never starts.
  if (shell && chat.speak && IsCharacterSpeechOn()) {
    if (cue) cue->SetNextState(1);
    shell->DoLipSyncComplete(LipSyncRequestOf(chat.remark), cue, delay, true);
    return;
  }
  if (cueNextStep) CueNextStep(delay);
}

void ShellGoFishHooks::PlayWinAnimation(int seat) {
  if (Room* room = GetCurrentRoom()) {
    if (m_poRoomScript) m_poRoomScript->SetNextState(1);
    room->PlayWinAnimation(m_poRoomScript, seat, -1);
  } else {
    CueNextStep(0);
  }
}

void ShellGoFishHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

GoFishSettings* ShellGoFishHooks::GetUserRecord() {
  if (!ReadGameSettingsRecord(GetUserSettings(), GOFISH_SETTINGS_SIZE, m_oUserRecord)) return nullptr;
  return &m_oUserRecord;
}

void ShellGoFishHooks::SaveUser() {
  // Only the statistics change here; the skill stays as the player set it.
  StoreInUserBlock([this](GoFishSettings& stored) {
    stored.gamesPlayed = m_oUserRecord.gamesPlayed;
    stored.gamesWon = m_oUserRecord.gamesWon;
  });
}

void ShellGoFishHooks::StoreSkill() {
  StoreInUserBlock([this](GoFishSettings& stored) { stored.skill = m_oSettings.skill; });
}

void ShellGoFishHooks::StoreInUserBlock(const std::function<void(GoFishSettings&)>& change) {
  GameSettingsBlock* block = GetUserSettings();
  GoFishSettings stored;
  // The block is read afresh so that fields the change leaves alone keep their stored values. A
  // failed read ends here, before anything is written or saved.
  if (!ReadGameSettingsRecord(block, GOFISH_SETTINGS_SIZE, stored)) return;
  change(stored);
  WriteGameSettingsRecord(stored, block, GOFISH_SETTINGS_SIZE);
  Shell* shell = GetShell();
  if (Player* user = shell ? shell->GetUser() : nullptr) user->Save();
}

void ShellGoFishHooks::LoadTutorialTopics() {
  if (!cardTutorialDialog) return;
  const CardTutorialRecord record = MakeCardTutorialRecord(0, "SID_GOFISH_GOFISH", "SID_GOFISH");
  cardTutorialDialog->LoadTopics(4, &record);
}
